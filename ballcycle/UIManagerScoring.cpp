// UIManager: applying the wheel's final reading to the innings, the ball
// strip, the result pop-up and the statistics, then offering the next ball.
#include <cmath>
#include <sstream>

#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "core/GameRandom.h"
#include "core/SavedInnings.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "scene/Ball.h"
#include "scene/UmpireHandler.h"

namespace {

struct TagRow {
  const char* tag;
  engine::GameObject* UIManager::*popup;
  int runs;      // -1: a wicket
  bool isExtra;
  int stripCode;
};

const TagRow kRows[] = {
    {"Zero", &UIManager::obj_Result_Zero, 0, false, 0},
    {"One", &UIManager::obj_Result_One, 1, false, 1},
    {"Two", &UIManager::obj_Result_Two, 2, false, 2},
    {"Three", &UIManager::obj_Result_Three, 3, false, 3},
    {"Four", &UIManager::obj_Result_Four, 4, false, 4},
    {"Six", &UIManager::obj_Result_Six, 6, false, 6},
    {"Extra", &UIManager::obj_Result_Extra, 1, true, 8},
    {"Out", &UIManager::obj_Result_Out, -1, false, 7},
};

// One decimal, without a trailing ".0" (65 shows as "65", 72.35 as "72.4").
std::string OneDecimal(float value) {
  const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
  std::ostringstream out;
  if (rounded == std::floor(rounded)) {
    out << static_cast<long long>(rounded);
  } else {
    out.setf(std::ios::fixed);
    out.precision(1);
    out << rounded;
  }
  return out.str();
}

std::string Plain(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void UIManager::CancelPendingScoring() {
  // Whatever path scored this ball, no other one may score it again.
  CancelInvoke("checkForUmpireAnimation");
  CancelInvoke("autoTransitionToAndScore");
  CancelInvoke("endUmpireResult");
  if (script_UmpireHandler != nullptr) script_UmpireHandler->CancelInvoke("endUmpireResult");
}

void UIManager::EnableNextAndRun(const std::string& tag) {
  CancelPendingScoring();
  SetShown(ShotSelectionCircle, false);
  SetShown(BtnStart, false);
  SetShown(runObj, false);
  if (UserProfile* profile = Profile()) {
    ApplyOutcome(tag, *profile);
    // Saved in the same frame as the statistics the ball added, so a game
    // killed later resumes at this ball and counts none of it twice.
    SavedInnings::Keep(*profile);
  } else {
    engine::Log::Error("No profile to score the ball " + tag + " on");
  }
  resetAll();
  CancelInvoke("autoStartNext");
  // An innings that has just ended offers no next ball; a call left pending
  // would fire into the next match if it were started within the 1.5 s.
  if (shouldNextPressed) Invoke("autoStartNext", [this] { OnNextButtonPressed(); }, 1.5f);
}

void UIManager::ApplyOutcome(const std::string& tag, UserProfile& profile) {
  const TagRow* row = nullptr;
  for (const TagRow& r : kRows) {
    if (tag == r.tag) row = &r;
  }
  if (row == nullptr) {
    engine::Log::Error("The ball's reading '" + tag + "' is not an outcome; the ball is not scored");
    return;
  }
  SetShown(this->*(row->popup), true);
  if (row->runs < 0) {
    profile.AddWkts();
    Play("play_Result_Out");
  } else {
    profile.AddRunsWktsBalls(row->runs, row->isExtra);
    if (row->runs == 4 || row->runs == 6) Play("play_Result_Boundries");
  }
  profile.SetLowerBallPositionAndRun(profile.remainingBalls, row->stripCode);
  GameManagerCustom* staging = GameManagerCustom::instance;
  if (tag == "Four" && staging != nullptr) staging->addFourRunCountToPrefs();
  if (tag == "Six") {
    ShowSixDistance();
    if (staging != nullptr) staging->addSixRunCountToPrefs();
  }
}

void UIManager::ShowSixDistance() {
  // A look only: the distance comes from the presentation stream.
  engine::RandomStream& random = GameRandom::Presentation();
  std::optional<glm::vec3> landed;
  if (obj_CurrentBallInGame != nullptr) {
    if (hook_SixLandingPoint) {
      landed = hook_SixLandingPoint(*obj_CurrentBallInGame);
    } else if (const Ball* ball = obj_CurrentBallInGame->GetComponent<Ball>()) {
      landed = ball->isBallTouchedGroundOnSix ? ball->firstPitchPosWhenSix : ball->transform().position();
    }
  }
  std::string shown;
  if (landed.has_value()) {
    const glm::vec3 stumps =
        batsManStumpsAnimator != nullptr ? batsManStumpsAnimator->transform().position() : glm::vec3(0.0f);
    float d = glm::distance(*landed, stumps);
    if (isTowringSix) {
      d = random.Range(90.0f, 120.0f);
    } else {
      d *= 0.5f;
      if (d < 60.0f) d = random.Range(70.0f, 80.0f);
    }
    shown = OneDecimal(d);
    engine::Log::Info("Six Distance : " + shown);
  } else {
    shown = Plain(random.Range(90.0f, 120.0f));
  }
  if (text_SixDistance != nullptr) text_SixDistance->text = shown + " M";
}
