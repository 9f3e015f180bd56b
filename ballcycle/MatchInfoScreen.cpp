/*
 * Fills one of three panels with the state of the match, read from the profile when the screen is
 * enabled. Free play is tested first, then challenge, and anything else counts as career. OK only
 * goes back; the work of letting the match carry on sits in OnDestroy, so it happens however the
 * screen is closed.
 */
#include "ballcycle/MatchInfoScreen.h"

#include <pugixml.hpp>

#include "ballcycle/UIManager.h"
#include "core/UserProfile.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

void MatchInfoScreen::SetText(engine::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

void MatchInfoScreen::Show(engine::GameObject* panel, bool shown) {
  if (panel != nullptr) panel->SetActive(shown);
}

void MatchInfoScreen::OnEnable() {
  const UserProfile& profile = *UserProfile::Instance();
  const std::string remaining = std::to_string(profile.remainingBalls);
  // The three conditions exclude each other, so exactly one panel is asked to show, even if the
  // free-play and challenge flags are both set.
  Show(FreePlayMode, profile.IsFreePlayGame);
  Show(ChallengeMode, !profile.IsFreePlayGame && profile.IsChallengeMode);
  Show(CareerMode, !profile.IsFreePlayGame && !profile.IsChallengeMode);
  if (profile.IsFreePlayGame) {
    // Six balls make an over and the division drops the rest: 30 balls give 5 overs, and so do 32.
    SetText(Free_info, "Score more runs in next " + std::to_string(profile.remainingBalls / 6) +
                           " overs to top the leaderboard");
    SetText(Free_RemainingBalls, "Remaining Balls : " + remaining);
  } else if (profile.IsChallengeMode) {
    SetText(Challenge_TargetChallenge, GetChallengeTarget(profile.CurrentChallengeLevel));
    SetText(Challenge_RemainingBalls, "Remaining balls : " + remaining);
  } else {
    SetText(Career_CurrentRun, std::to_string(profile.CurrentScore) + "/" + std::to_string(profile.WktFallen));
    SetText(Career_TargetRun, std::to_string(profile.Target));
    SetText(Career_RequiredRun, "Need " + std::to_string(profile.requiredRuns) + " runs");
    SetText(Career_RemainingBalls, "Remaining balls : " + remaining);
  }
}

// The match may be paused and touched again once the situation was read.
void MatchInfoScreen::OnDestroy() {
  UIManager::isPauseOff = false;
  if (InputController::HasInstance()) InputController::Instance()->EnableInput();
  if (UIManager* ui = UIManager::Instance; ui != nullptr && ui->IsTutorialShowing()) {
    ui->EnableTutorialPanel("OnLevelPlay");
  }
}

void MatchInfoScreen::OnOKButtonPressed() {
  if (!InputController::canInput()) return;
  StackManager::Instance()->OnBackButtonPressed(false);
}

std::string MatchInfoScreen::GetChallengeTarget(int level) {
  const UserProfile* profile = UserProfile::HasInstance() ? UserProfile::Instance() : nullptr;
  if (profile == nullptr || !profile->xdoc_ChallengeData) return "";
  for (pugi::xpath_node found : profile->xdoc_ChallengeData->select_nodes("//Level")) {
    const pugi::xml_node node = found.node();
    // The level is compared as text, so level 5 matches "5" but not "05". The first matching node
    // settles the answer, and a later duplicate is not reached.
    if (node.attribute("LevelNo").as_string() != std::to_string(level)) continue;
    const std::string kind = node.attribute("Challenge").as_string();
    const std::string count = node.attribute("Count").as_string();
    // These two kinds ignore Count; the others put it into the sentence as it stands, so "Six"
    // with a Count of 4 gives "Hit 4 sixes".
    if (kind == "ConsicutiveSix") return "Hit consicutive six";
    if (kind == "SaveWkt") return "Don't loose a wkt";
    if (kind == "Six") return "Hit " + count + " sixes";
    if (kind == "Boundry") return "Hit " + count + " boundry";
    if (kind == "Six/SaveWkt") return "Hit " + count + " six & save wkt";
    if (kind == "Run") return "Hit " + count + " runs";
    if (kind == "Four") return "Hit " + count + " fours";
    return "";
  }
  return "";
}
