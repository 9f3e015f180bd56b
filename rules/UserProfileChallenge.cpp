// The challenge ladder on the profile: setting up a challenge's innings,
// counting every ball against its task, completing or failing it, and
// opening the next challenge in the challenge document and the profile.
//
// A challenge is an innings from nothing with a task: after every ball
// (CheckForChallengeComplete, called by the innings with the effective runs
// or -1 for a wicket) the counters move, then the task is judged:
//   completed  -> reward, the match screen's completion, the next challenge opened
//   failed     -> the same reward (credited, not shown), the match screen's failure
//   neither    -> the match screen's task lines are refreshed
#include <optional>
#include <string>
#include <utility>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "core/ChallengeRules.h"
#include "core/LevelRecords.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "rules/ChallengeModeScreen.h"
#include "rules/RunRecorder.h"

std::vector<ChallengeData> UserProfile::_challengeDetails;

namespace {

using ChallengeRules::Verdict;

std::string AtLeastZero(int left) { return std::to_string(left < 0 ? 0 : left); }

// The two batsman lines of a challenge: its task and what is left of it.
std::optional<std::pair<std::string, std::string>> TaskLines(const ChallengeData& c, const UserProfile& p) {
  const std::string n = std::to_string(c.Count);
  const std::string& kind = c.Challenge;
  if (kind == "ConsicutiveSix") {
    return std::make_pair("Hit " + n + " consecutive six", "Remaining\n" + std::to_string(c.Count - p.Challenge_ConsecutiveSix));
  }
  if (kind == "SaveWkt") return std::make_pair(std::string("Don't loose a wicket"), std::string("Don't loose a wicket"));
  if (kind == "Six") return std::make_pair("Target six\n" + n, "Remaining six\n" + AtLeastZero(c.Count - p.Challenge_SixCount));
  if (kind == "Boundry") {
    return std::make_pair("Target boundry\n" + n,
                          "Remaining boundry :" + std::to_string(c.Count - p.Challenge_FourCount - p.Challenge_SixCount));
  }
  if (kind == "Six/SaveWkt") {
    return std::make_pair("Save wicket & Hit " + n + " six", "Remaining six\n" + AtLeastZero(c.Count - p.Challenge_SixCount));
  }
  if (kind == "Run") return std::make_pair("Target\n" + n, "Required run\n" + std::to_string(c.Count - p.CurrentScore));
  if (kind == "Four") return std::make_pair("Target four\n" + n, "Remaining four\n" + std::to_string(c.Count - p.Challenge_FourCount));
  return std::nullopt;
}

}  // namespace

// ---- The ladder's records ----

void UserProfile::LoadChallengeData() {
  _challengeDetails.clear();
  if (xdoc_ChallengeData) _challengeDetails = ReadChallengeData(*xdoc_ChallengeData);
}

const ChallengeData* UserProfile::FindChallenge(int level) {
  if (level < 1 || static_cast<size_t>(level) > _challengeDetails.size()) return nullptr;
  return &_challengeDetails[static_cast<size_t>(level - 1)];
}

int UserProfile::NextPlayableChallenge(int level) {
  for (size_t i = level < 0 ? 0 : static_cast<size_t>(level); i < _challengeDetails.size(); ++i) {
    if (_challengeDetails[i].isPlayable) return static_cast<int>(i) + 1;
  }
  return 0;
}

// ---- Setting up a challenge ----

void UserProfile::FillChallengeModeData(const ChallengeData& element) {
  OppTeam = ChooseRandomTeam();
  MatchBetween = OppTeam + "-" + PlayerSelectedTeam;
  MyTeam = PlayerSelectedTeam;
  BatsmanOnstrike = 1;
  CurrentScore = 0;
  WktFallen = 0;
  currentBalls = 0;
  requiredRuns = 0;
  remainingBalls = element.RemainingBalls;
  RunRecorder::BeginChallenge(CurrentChallengeLevel, remainingBalls);
  EnableLowerBallPanel(remainingBalls);
  if (UIManager* ui = UIManager::Instance) ui->ShowStartControl();
  UpdateChallengeTextUpdate(element);
  // The challenge writes its own texts, so no HUD refresh dresses the sides here.
  if (GameManagerCustom* staging = GameManagerCustom::instance) staging->setupTeamDress();
  callbacks().SetBatsMenCenturyStatus();
}

void UserProfile::UpdateChallengeTextUpdate(const ChallengeData& element) {
  UpdateScoreEvent();
  UIManager* ui = UIManager::Instance;
  if (ui == nullptr) return;
  ui->ShowChallengeRemainingBalls(remainingBalls);
  if (const auto lines = TaskLines(element, *this)) ui->SetBatsmanLines(lines->first, lines->second);
}

// ---- Ball by ball ----

void UserProfile::CheckForChallengeComplete(int run) {
  const ChallengeData* challenge = FindChallenge(CurrentChallengeLevel);
  if (challenge == nullptr) {
    engine::Log::Error("Challenge " + std::to_string(CurrentChallengeLevel) + " is not on the ladder; the ball is not judged");
    return;
  }
  ChallengeRules::CountBall(*this, run);
  const Verdict verdict = ChallengeRules::Judge(*challenge, *this, run < 0, remainingBalls <= 0);
  if (verdict != Verdict::Going) RunRecorder::Finish(CurrentScore, WktFallen, false);
  switch (verdict) {
    case Verdict::Completed:
      ChallengeComplete();
      if (UIManager* ui = UIManager::Instance) ui->SetBatsmanLines("Congratulations..!", "Challenge completed!");
      break;
    case Verdict::Failed:
      ChallengeFailed();
      UpdateChallengeTextUpdate(*challenge);
      break;
    case Verdict::Going:
      UpdateChallengeTextUpdate(*challenge);
      break;
  }
}

// The next challenge is opened in the document before it is marked on the
// ladder, so the ladder shows it open.
void UserProfile::ChallengeComplete() {
  AddCointAfterWon("Challenge", true);
  if (UIManager* ui = UIManager::Instance) ui->CompleteChallange();
  UpdateChallengeModeLevelComplete(CurrentChallengeLevel);
  EnableChallangeNextLevel();
}

// The coins and the power are credited after a failure too; the result
// screen shows no reward for it.
void UserProfile::ChallengeFailed() {
  AddCointAfterWon("Challenge", true);
  if (UIManager* ui = UIManager::Instance) ui->FailChallange();
}

// ---- Opening the next challenge ----

// The mark of the latest challenge moves to the one after the challenge
// just completed, back down the ladder too when an earlier one was replayed.
void UserProfile::EnableChallangeNextLevel() {
  const int before = _ChallengeLevel;
  const int next = NextPlayableChallenge(CurrentChallengeLevel);
  if (next != 0) {
    _ChallengeLevel = next;
    UpdateChallengeLevelInUserData();
  }
  if (ChallengeModeScreen* screen = ChallengeModeScreen::Instance) {
    for (int level : {CurrentChallengeLevel, before, next}) screen->RefreshEntry(level);
  }
}

void UserProfile::UpdateChallengeLevelInUserData() { SetChallengeLevel(_ChallengeLevel); }

// The challenge after the one being played is opened in the document
// (the argument is not used: the challenge being played decides).
void UserProfile::UpdateChallengeModeLevelComplete(int /*level*/) {
  if (!xdoc_ChallengeData) return;
  const int next = NextPlayableChallenge(CurrentChallengeLevel);
  if (next == 0) return;
  const std::string levelNo = std::to_string(next);
  for (pugi::xml_node node : xdoc_ChallengeData->document_element().children("Level")) {
    if (std::string(node.attribute("LevelNo").as_string()) != levelNo) continue;
    pugi::xml_attribute completed = node.attribute("IsCompleted");
    if (!completed) completed = node.append_attribute("IsCompleted");
    completed.set_value("1");
    _challengeDetails[static_cast<size_t>(next - 1)].IsCompleted = 1;
    SaveXML(*xdoc_ChallengeData, ChallengeDataXMLName, true);
    engine::prefs().SetInt("ChallengeLevel", _ChallengeLevel);
    return;
  }
}
