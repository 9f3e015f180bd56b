#pragma once
// LeaderBoardScreen: the world-wide ranking ("FreePlayLeaderBoard") in five
// tabs — best in 3 overs, best in 5 overs, total runs, fours and sixes. Each
// tab lists the best 99 players and the player, who is always listed, with
// medals for the first three and a two-digit rank badge for the others.
// When the player ranks below tenth, a pinned copy of the player's row stays
// at the foot of the list until the list is scrolled to the real row.
// On the 3- and 5-over tabs a tick beside the score marks a score the cloud
// service reproduced by replaying the run record of its innings.
//
// Built from FirebaseController's records when shown; the screen is made
// afresh for each showing, so its rows never pile up.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/world/Component.h"
#include "online/CloudClient.h"
#include "online/PlayerScoreData.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A sprite of the screen's template: its name and the colour it is drawn in.
struct LeaderBoardSprite {
  std::string sprite;
  engine::Color32 color{};
  void ApplyTo(engine::Image* image) const;
};

class LeaderBoardScreen : public engine::Component {
 public:
  static constexpr float kRowHeight = 85.0f;  // canvas units between rows
  // Builds one row under `parent` (with the children named below) and returns it.
  using RowTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;
  static constexpr const char* kMedalPath = "RankPanel/Img-Top3";
  static constexpr const char* kBadgePath = "RankPanel/Img-After3";
  static constexpr const char* kBadgeTextPath = "RankPanel/Img-After3/Text";
  static constexpr const char* kNamePath = "Txt-Name/Txt-PlayerName";
  static constexpr const char* kScorePath = "Img-Score/Txt-Score";
  static constexpr const char* kVerifiedPath = "Img-Score/Img-Verified";  // the tick of a verified score
  static constexpr const char* kPinnedRowName = "Content_MyStat";
  // A page's caption of the player's place among every player (optional).
  static constexpr const char* kWorldRankName = "Txt-WorldRank";

  LeaderBoardSprite myImage, Image1st, Image2nd, Image3rd, ImageTabEnable, ImageTabDisable;
  engine::GameObject* scrollContent_3Overs = nullptr;  // the tab pages; each holds a "Content_MyStat"
  engine::GameObject* scrollContent_5Overs = nullptr;
  engine::GameObject* scrollContent_Runs = nullptr;
  engine::GameObject* scrollContent_Fours = nullptr;
  engine::GameObject* scrollContent_Sixes = nullptr;
  engine::GameObject* scrollContentParent_3Overs = nullptr;  // the scrolled list parents
  engine::GameObject* scrollContentParent_5Overs = nullptr;
  engine::GameObject* scrollContentParent_Runs = nullptr;
  engine::GameObject* scrollContentParent_Fours = nullptr;
  engine::GameObject* scrollContentParent_Sixes = nullptr;
  RowTemplate Obj_3Overs, Obj_5Overs, Obj_Runs, Obj_Fours, Obj_Sixes;
  engine::GameObject* tabParent = nullptr;  // the five tab buttons, in tab order

  int my3overRank = 0, my5overRank = 0, myTotalRunRank = 0, myTotalFourRank = 0, myTotalSixRank = 0;
  int pos3over = 0, pos5over = 0, posTotalRun = 0, posTotalFour = 0, posTotalSix = 0;
  int idealRank = 10;
  int defaultPos = -5;
  bool SartCallUpdate = false;
  std::vector<PlayerScoreData> tempList;

  void SwitchTab(int id);
  void ChangeEnableImageOfTab(int id);
  void OnBackButtonPressed();
  void OnGotItbuttonPressed();
  void Spawn3OversScoreObjects();
  void Spawn5OversScoreObjects();
  void SpawnTotalRunsObjects();
  void SpawnTotalFoursObjects();
  void SpawnTotalSixesObjects();

  void OnEnable() override;
  void Update() override;
  std::string_view TypeName() const override { return "LeaderBoardScreen"; }

 private:
  // One tab's fields, by tab id 1..5.
  struct Tab {
    int PlayerScoreData::*value;
    const char* localKey;  // the preference of the player's own value
    engine::GameObject* page;
    engine::GameObject* listParent;
    const RowTemplate* row;
    int* rank;
    int* offset;
    int WorldRanks::*worldRank;
    const std::map<std::string, int>* verified;  // the proven bests of a score tab, else null
  };
  std::optional<Tab> TabOf(int id);
  void SpawnTab(int id);
  void FillRow(engine::GameObject& row, int position, const PlayerScoreData& record, int value, bool verified);
  static bool IsVerified(const Tab& tab, const PlayerScoreData& record, int value);
  void FillPinnedRow(const Tab& tab, int position);
  void UpdatePinnedRow(const Tab& tab);
  int activeTab_ = 3;
};
