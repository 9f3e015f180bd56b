/*
 * Turns the records FirebaseController has read into five ranked lists and keeps the player's own
 * row in view while a list is scrolled. Enabling the screen builds all five tabs at once, and
 * switching tabs afterwards only shows and hides pages. TabOf ties a tab id to its score member,
 * stored preference, scene objects and the rank and offset fields, which SpawnTab writes and the
 * per-frame pinned row check reads. The controller's data must therefore be complete before the
 * screen is enabled.
 */
#include "online/LeaderBoardScreen.h"

#include "ballcycle/GameManagerCustom.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "online/FirebaseController.h"
#include "online/LeaderBoardRanking.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {

// Null when the path does not exist; SetText and SetShown accept that, so a row without one of the
// optional children is still filled.
engine::GameObject* Child(engine::GameObject& parent, const char* path) {
  engine::Transform* found = parent.transform().Find(path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

void SetText(engine::GameObject& parent, const char* path, const std::string& text) {
  engine::GameObject* child = Child(parent, path);
  if (auto* label = child != nullptr ? child->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

std::string Thousands(long long n) {
  std::string digits = std::to_string(n);
  // Works from the right, so an inserted comma never shifts a place still to be visited: 1234567
  // becomes 1234,567 and then 1,234,567. Three digits or fewer skip the loop.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

}  // namespace

// Callers pass the result of GetComponent straight in, so an object without an Image is left as it
// is.
void LeaderBoardSprite::ApplyTo(engine::Image* image) const {
  if (image == nullptr) return;
  image->sprite = sprite;
  image->color = color;
}

// A Tab is rebuilt on each call, but its rank and offset are pointers into this screen, so what
// SpawnTab stores through one Tab is read through the next. The verified map is null for the three
// totals, which carry no mark. An id outside 1 to 5 gives nullopt.
std::optional<LeaderBoardScreen::Tab> LeaderBoardScreen::TabOf(int id) {
  const FirebaseController* cloud = FirebaseController::Instance;
  switch (id) {
    case 1:
      return Tab{&PlayerScoreData::Score_3Overs, "3OversHighScore", scrollContent_3Overs, scrollContentParent_3Overs,
                 &Obj_3Overs, &my3overRank, &pos3over, &WorldRanks::Score_3Overs,
                 cloud != nullptr ? &cloud->verifiedThreeOvers : nullptr};
    case 2:
      return Tab{&PlayerScoreData::Score_5Overs, "5OversHighScore", scrollContent_5Overs, scrollContentParent_5Overs,
                 &Obj_5Overs, &my5overRank, &pos5over, &WorldRanks::Score_5Overs,
                 cloud != nullptr ? &cloud->verifiedFiveOvers : nullptr};
    case 3:
      return Tab{&PlayerScoreData::TotalRuns, GameManagerCustom::kTotalRunKey, scrollContent_Runs,
                 scrollContentParent_Runs, &Obj_Runs, &myTotalRunRank, &posTotalRun, &WorldRanks::TotalRuns, nullptr};
    case 4:
      return Tab{&PlayerScoreData::TotalFours, GameManagerCustom::kFourCountKey, scrollContent_Fours,
                 scrollContentParent_Fours, &Obj_Fours, &myTotalFourRank, &posTotalFour, &WorldRanks::TotalFours,
                 nullptr};
    case 5:
      return Tab{&PlayerScoreData::TotalSixes, GameManagerCustom::kSixCountKey, scrollContent_Sixes,
                 scrollContentParent_Sixes, &Obj_Sixes, &myTotalSixRank, &posTotalSix, &WorldRanks::TotalSixes,
                 nullptr};
    default:
      return std::nullopt;
  }
}

// ---- Shown ----

void LeaderBoardScreen::OnEnable() {
  FirebaseController* cloud = FirebaseController::Instance;
  if (cloud == nullptr) {
    engine::Log::Error("The leaderboard has no cloud records to show");
    return;
  }
  Spawn3OversScoreObjects();
  Spawn5OversScoreObjects();
  SpawnTotalRunsObjects();
  SpawnTotalFoursObjects();
  SpawnTotalSixesObjects();
  SwitchTab(3);
  SartCallUpdate = true;
  // OpenLeaderBoard raised the loading screen and closed the input gate; both are undone only
  // here, after the rows exist, so no press lands on a half-built list.
  cloud->HideLoading();
  if (InputController* gate = InputController::Instance()) gate->EnableInput();
}

void LeaderBoardScreen::Spawn3OversScoreObjects() { SpawnTab(1); }
void LeaderBoardScreen::Spawn5OversScoreObjects() { SpawnTab(2); }
void LeaderBoardScreen::SpawnTotalRunsObjects() { SpawnTab(3); }
void LeaderBoardScreen::SpawnTotalFoursObjects() { SpawnTab(4); }
void LeaderBoardScreen::SpawnTotalSixesObjects() { SpawnTab(5); }

// Ranks one tab, creates a row per record under its list, and notes the player's place for the
// pinned row. The ranked rows stay in the shared tempList, which the next tab's call overwrites.
void LeaderBoardScreen::SpawnTab(int id) {
  const std::optional<Tab> tab = TabOf(id);
  const FirebaseController* cloud = FirebaseController::Instance;
  if (!tab || cloud == nullptr || tab->listParent == nullptr || !*tab->row) return;
  const UserProfile* profile = UserProfile::instance;
  const std::string myId = profile != nullptr ? profile->UniqueID : cloud->myScoreData.UniqueID;
  // The preference holds the local best, which for 3 and 5 overs may be ahead of the score the
  // service has verified.
  const int localValue = engine::prefs().GetInt(tab->localKey, 0);
  tempList = RankForTab(cloud->playerDataList, tab->value, myId, localValue, cloud->myScoreData);
  int myPosition = -1;
  for (size_t i = 0; i < tempList.size(); ++i) {
    engine::GameObject* row = (*tab->row)(tab->listParent);
    if (auto* rect = row->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition.y -= kRowHeight * static_cast<float>(i);  // the template places the first row
    }
    // The stored rank is 1-based, leaving 0 for a player not listed, while myPosition is 0-based
    // like FillRow's argument.
    if (tempList[i].UniqueID == myId) {
      *tab->rank = static_cast<int>(i) + 1;
      myPosition = static_cast<int>(i);
      myImage.ApplyTo(row->GetComponent<engine::Image>());
    }
    const int value = tempList[i].*tab->value;
    FillRow(*row, static_cast<int>(i), tempList[i], value, IsVerified(*tab, tempList[i], value));
  }
  *tab->offset = *tab->rank > idealRank ? (*tab->rank - idealRank) * static_cast<int>(kRowHeight) : 0;
  // Must run before another tab is spawned, because it reads the player's record from tempList.
  if (myPosition >= 0) FillPinnedRow(*tab, myPosition);
}

// The shown score is the best the service proved for that player (a local
// best not yet proven is not).
bool LeaderBoardScreen::IsVerified(const Tab& tab, const PlayerScoreData& record, int value) {
  // A zero score is never marked. The match must be exact: a local best of 52 with a verified 48
  // shows no mark until the service has confirmed the 52.
  if (tab.verified == nullptr || value <= 0) return false;
  const auto best = tab.verified->find(record.UniqueID);
  return best != tab.verified->end() && best->second == value;
}

// Position is 0-based: medals for the first three, else the rank badge.
void LeaderBoardScreen::FillRow(engine::GameObject& row, int position, const PlayerScoreData& record, int value,
                                bool verified) {
  engine::GameObject* medal = Child(row, kMedalPath);
  engine::GameObject* badge = Child(row, kBadgePath);
  // Both are hidden first because the pinned row is filled again and may still show the other one
  // from an earlier place. Position 2 then gets the third medal, position 3 the badge "04".
  SetShown(medal, false);
  SetShown(badge, false);
  if (position < 3) {
    SetShown(medal, true);
    const LeaderBoardSprite& sprite = position == 0 ? Image1st : position == 1 ? Image2nd : Image3rd;
    if (medal != nullptr) sprite.ApplyTo(medal->GetComponent<engine::Image>());
  } else {
    SetShown(badge, true);
    SetText(row, kBadgeTextPath, RankText(position + 1));
  }
  SetText(row, kNamePath, record.PlayerName);
  SetText(row, kScorePath, std::to_string(value));
  SetShown(Child(row, kVerifiedPath), verified);
}

// Copies the player's row into the page's fixed one and adds the world rank. Whether the row is
// visible is left to UpdatePinnedRow.
void LeaderBoardScreen::FillPinnedRow(const Tab& tab, int position) {
  engine::GameObject* pinned = tab.page != nullptr ? Child(*tab.page, kPinnedRowName) : nullptr;
  if (pinned == nullptr) return;
  myImage.ApplyTo(pinned->GetComponent<engine::Image>());
  const PlayerScoreData& record = tempList[static_cast<size_t>(position)];
  FillRow(*pinned, position, record, record.*tab.value, IsVerified(tab, record, record.*tab.value));
  const FirebaseController* cloud = FirebaseController::Instance;
  // The ranks are optional: without them the caption keeps the text it had, and the row is already
  // filled.
  if (cloud == nullptr || !cloud->myWorldRanks) return;
  if (engine::GameObject* caption = Child(*tab.page, kWorldRankName)) {
    if (auto* text = caption->GetComponent<engine::Text>()) {
      text->text = "Your world rank: " + Thousands((*cloud->myWorldRanks).*tab.worldRank) + " of " +
                   Thousands(cloud->myWorldRanks->players);
    }
  }
}

// ---- Tabs ----

void LeaderBoardScreen::SwitchTab(int id) {
  // An unknown id leaves the open page alone. The unchecked dereference of TabOf relies on it
  // answering every id from 1 to 5, so a new tab needs its case there as well as a wider range
  // here.
  if (id >= 1 && id <= 5) {
    for (int other = 1; other <= 5; ++other) SetShown(TabOf(other)->page, other == id);
    activeTab_ = id;
  }
  ChangeEnableImageOfTab(id);
}

void LeaderBoardScreen::ChangeEnableImageOfTab(int id) {
  if (tabParent == nullptr) return;
  int index = 0;
  for (engine::Transform* child : tabParent->transform().children()) {
    // Buttons are matched by child order under tabParent, so id 3 lights the child at index 2;
    // reordering the children would light the wrong button.
    const LeaderBoardSprite& sprite = index == id - 1 ? ImageTabEnable : ImageTabDisable;
    sprite.ApplyTo(child->gameObject().GetComponent<engine::Image>());
    ++index;
  }
}

// ---- Each frame: the pinned row ----

void LeaderBoardScreen::Update() {
  // Holds the check back until OnEnable has filled the ranks and offsets.
  if (!SartCallUpdate) return;
  if (const std::optional<Tab> tab = TabOf(activeTab_)) UpdatePinnedRow(*tab);
}

// The offset is one row height for each place below idealRank, so three places below gives three
// row heights. The pinned row shows while the list's y is more than 5 units short of that, then
// gives way to the real row.
void LeaderBoardScreen::UpdatePinnedRow(const Tab& tab) {
  engine::GameObject* pinned = tab.page != nullptr ? Child(*tab.page, kPinnedRowName) : nullptr;
  if (pinned == nullptr) return;
  if (*tab.rank <= idealRank) {  // 0 too: not listed
    SetShown(pinned, false);
    return;
  }
  const auto* list = tab.listParent != nullptr ? tab.listParent->GetComponent<engine::RectTransform>() : nullptr;
  // A list without a RectTransform counts as unscrolled.
  const float y = list != nullptr ? list->anchoredPosition.y : 0.0f;
  SetShown(pinned, y < static_cast<float>(*tab.offset - 5));
}

// ---- Closing ----

void LeaderBoardScreen::OnBackButtonPressed() { OnGotItbuttonPressed(); }

void LeaderBoardScreen::OnGotItbuttonPressed() {
  // The back button takes this path too, so neither closes the screen while the input gate is
  // shut.
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}
