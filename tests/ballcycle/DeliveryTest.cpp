// The delivery controller through the real scene: the tap's conditions, the
// launch choice per outcome, the time line of a ball with its named delayed
// calls, the skip control, the milestones and the scoring of each outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "scene/Ball.h"
#include "scene/ShotAnimationData.h"

namespace {

using matchtest::MatchFixture;

// ---- The tap ------------------------------------------------------------------

TEST_F(MatchFixture, TapIsTakenOnlyWhileAllFourConditionsHold) {
  // Each entry undoes one condition of a freshly shown, turning wheel and leaves the others alone,
  // so a refused tap can be put down to that entry by its name in the trace.
  struct Case {
    const char* name;
    std::function<void(MatchFixture&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"pausing disabled", [](MatchFixture&) { UIManager::isPauseOff = true; }},
      {"wheel hidden", [](MatchFixture& f) { f.ui->ShotSelectionCircle->SetActive(false); }},
      {"input blocked", [](MatchFixture&) { InputController::Instance()->DisableInput(); }},
      {"arrow stopped", [](MatchFixture&) { WheelControl::isRotateArrow = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowFirstWheel();
    ASSERT_TRUE(WheelControl::isRotateArrow);
    // Emptied first, because the check after the tap reads an outcome that is still empty as proof
    // that nothing was bowled.
    ui->curShotResult.clear();
    c.breakIt(*this);
    Tap();
    EXPECT_EQ(ui->curShotResult, "");
    EXPECT_EQ(BowlingIndex(), 0);
    EXPECT_FALSE(ui->IsInvoking("setOffWheelUI"));
    // Restore for the next case.
    UIManager::isPauseOff = false;
    // The pause flag is static and the input controller is reached through a global instance, so
    // both would carry over into the next pass. The arrow flag is not put back here: after the
    // last case it is up to ShowFirstWheel() below to set the arrow turning again, or the good tap
    // would be refused as well.
    InputController::Instance()->EnableInput();
    ui->ShotSelectionCircle->SetActive(false);
  }

  ShowFirstWheel();
  ForceWheel("Two");
  Tap();
  EXPECT_EQ(ui->curShotResult, "Two");
  EXPECT_TRUE(UIManager::isPauseOff);
  EXPECT_FALSE(WheelControl::isRotateArrow);
  // The index stayed at 0 through the refused taps, so 1 stands for exactly this one delivery.
  EXPECT_EQ(BowlingIndex(), 1);
  // A second tap on the stopped wheel does not bowl again.
  ui->curShotResult = "unchanged";
  Tap();
  EXPECT_EQ(ui->curShotResult, "unchanged");
}

// ---- Launch table ---------------------------------------------------------------

struct LaunchRow {
  const char* outcome;
  // Both bounds are inclusive and in degrees. A more negative pitch is a steeper loft, so pitchMin
  // is the highest launch allowed for the outcome.
  float pitchMin, pitchMax;
  // Index into list_ShotRunData of the struck region, used below to look up which strokes are
  // allowed for this outcome.
  int group;
};

TEST_F(MatchFixture, LaunchPitchForceAndStrokeFollowTheOutcome) {
  const std::vector<LaunchRow> rows = {
      {"Zero", -40, 0, 5}, {"One", -35, 0, 4}, {"Two", -25, 0, 3},  {"Three", -20, 0, 2},
      {"Four", -28, 0, 1}, {"Extra", -35, 0, 7}, {"Out", -35, 0, 6},
  };
  const ShotAnimationData* strokes = ShotAnimationData::instance;
  ASSERT_NE(strokes, nullptr);
  for (const LaunchRow& row : rows) {
    SCOPED_TRACE(row.outcome);
    std::set<float> fourForces;
    // Pitch, force and stroke vary from draw to draw, so one call would prove little. The repeats
    // try the range checks on many values and give a Four the chance to show all its forces.
    for (int draw = 0; draw < 300; ++draw) {
      // The remainder walks through the regions in turn, so the stroke lookup is tried against
      // every region's own groups and not just the first.
      UIManager::shotTypeIndex = draw % static_cast<int>(strokes->list_ShotTypeData.size());
      ui->curShotResult = row.outcome;
      // This call has to come before the reads that follow: besides returning the force it leaves
      // behind the launch pitch and the stroke index, which would otherwise still belong to the
      // previous draw.
      const float force = ui->getBallVelocity(row.outcome);
      const float pitch = ui->launchPitch();
      ASSERT_GE(pitch, row.pitchMin);
      ASSERT_LE(pitch, row.pitchMax);
      const std::string o = row.outcome;
      if (o == "Zero") { ASSERT_EQ(force, 400.0f); }
      if (o == "One") { ASSERT_EQ(force, 800.0f); }
      if (o == "Two") { ASSERT_EQ(force, 1200.0f); }
      if (o == "Three") {
        ASSERT_GE(force, 700.0f);
        ASSERT_LE(force, 799.0f);
        // Equal to its own floor means a whole number, so a Three gets one of the steps 700, 701
        // and so on up to 799.
        ASSERT_EQ(force, std::floor(force));
      }
      if (o == "Four") {
        // No fielder stands in the shot's part: the force follows the pitch.
        const float expected = pitch >= -7.0f ? 2100.0f : pitch >= -15.0f ? 2000.0f : 1800.0f;
        ASSERT_EQ(force, expected) << "pitch " << pitch;
        fourForces.insert(force);
      }
      if (o == "Extra") { ASSERT_EQ(force, 2.0f); }
      if (o == "Out") { ASSERT_EQ(force, 1.0f); }
      // The stroke comes from the outcome's group of the region, or is the fallback.
      const auto& allowed = strokes->list_ShotTypeData[UIManager::shotTypeIndex].list_ShotRunData[row.group];
      // Looks for the chosen stroke among those listed for this region and outcome. A miss is not
      // yet a failure, since the fallback stroke 13 is accepted next.
      const bool listed = std::any_of(allowed.list_ShotAnimData.begin(), allowed.list_ShotAnimData.end(),
                                      [&](const ShotAnimData& s) { return s.animIndex == ui->shotAnimationIndex; });
      ASSERT_TRUE(listed || ui->shotAnimationIndex == 13) << "stroke " << ui->shotAnimationIndex;
      ASSERT_GE(ui->curBallEndPointIndex, 0);
      ASSERT_GE(ui->ballTypeIndex(), 0);
      ASSERT_LE(ui->ballTypeIndex(), 4);
    }
    // The equality check above would also pass if the pitch never left one band. Three different
    // forces prove that all three bands were drawn.
    if (std::string(row.outcome) == "Four") { EXPECT_EQ(fourForces.size(), 3u); }
  }
}

TEST_F(MatchFixture, SixesAreToweringAboutOneInTenAndUnknownOutcomesKeepThePitch) {
  int towering = 0;
  const int draws = 1000;
  for (int draw = 0; draw < draws; ++draw) {
    // Cleared before each draw, so that a true flag afterwards was set by this draw and a towering
    // six is not counted twice.
    ui->isTowringSix = false;
    ui->curShotResult = "Six";
    const float force = ui->getBallVelocity("Six");
    const float pitch = ui->launchPitch();
    if (ui->isTowringSix) {
      ++towering;
      ASSERT_EQ(force, 4000.0f);
      ASSERT_GE(pitch, -60.0f);
      ASSERT_LE(pitch, -55.0f);
    } else {
      ASSERT_EQ(force, 2200.0f);
      ASSERT_GE(pitch, -60.0f);
      // This range contains the towering one from -60 to -55, so the pitch alone does not tell the
      // two kinds apart; the flag and the force do.
      ASSERT_LE(pitch, -25.0f);
    }
  }
  // At one in ten, 1000 draws give 100 on average with a standard deviation of about 9.5. The
  // limits 60 and 140 lie some four deviations away, so chance alone will hardly ever fail the
  // test, while a rate of one in five would.
  EXPECT_GT(towering, 60);
  EXPECT_LT(towering, 140);

  // Holds the pitch left by the last six above. An outcome without a launch rule must not touch
  // it.
  const float before = ui->launchPitch();
  // 99 is planted as a marker, so that any stroke chosen by the next call would overwrite it and
  // be noticed.
  const int strokeBefore = ui->shotAnimationIndex = 99;
  EXPECT_EQ(ui->getBallVelocity("Wide"), 10.0f);
  EXPECT_EQ(ui->launchPitch(), before);
  EXPECT_EQ(ui->shotAnimationIndex, strokeBefore);  // no group: no stroke chosen
}

TEST_F(MatchFixture, StraightRunsAreLoftedAtMinus45WithForce1200) {
  // Parts run from 0 to 35, so 0 and 35 are neighbours across the wrap and form the straight
  // sector. Part 10 lies outside it and serves as the control, which must keep the force and pitch
  // it was given.
  for (int part : {0, 35, 10}) {
    SCOPED_TRACE(part);
    UIManager::curArrowStopIndex = part;
    ui->curShotResult = "One";
    // Force and angles are set by hand instead of through getBallVelocity(), so that every change
    // seen on the ball was made by generateBall().
    ui->ballForce = 800.0f;
    ui->pos_BallGeneration->SetEulerAngles({-20.0f, 170.0f, 0.0f});
    ui->generateBall();
    ASSERT_NE(ui->obj_CurrentBallInGame, nullptr);
    const glm::vec3 e = ui->obj_CurrentBallInGame->transform().eulerAngles();
    const Ball* ball = ui->obj_CurrentBallInGame->GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    if (part == 10) {
      EXPECT_EQ(ui->lastLaunchForce(), 800.0f);
      // Angles read back from the transform lie between 0 and 360, so the pitch of -20 appears as
      // 340 and the lofted -45 as 315.
      EXPECT_NEAR(e.x, 340.0f, 0.01f);
    } else {
      EXPECT_EQ(ui->lastLaunchForce(), 1200.0f);
      EXPECT_NEAR(e.x, 315.0f, 0.01f);
    }
    // The loft may replace only the pitch; the heading of 170 set above has to survive, or the
    // ball would leave the sector the arrow chose.
    EXPECT_NEAR(e.y, 170.0f, 0.01f);
    // The ball must carry the force after the straight-run change, which for parts 0 and 35 is
    // 1200 and not the 800 set above.
    EXPECT_EQ(ball->force, ui->lastLaunchForce());
  }
}

// ---- Time line --------------------------------------------------------------------

struct Marks {
  // Times on the world clock in seconds. -1 means the step has not been seen, and PlayBall()
  // relies on this to record only the first sighting of each.
  double tap = -1, hidden = -1, release = -1, stroke = -1, skip = -1, scored = -1, next = -1;
  int strokePlayed = -1;  // the striker's "ShotNumber" at the stroke
};

class TimelineTest : public MatchFixture {
 protected:
  // Plays one ball of the given outcome and records when each step happened.
  Marks PlayBall(const std::string& outcome, double limit = 25.0) {
    ShowFirstWheel();
    ForceWheel(outcome);
    Marks m;
    // Taken before the tap, because Scored() finds the moment of scoring by comparing the profile
    // with these values.
    const int balls = profile->currentBalls, wkts = profile->WktFallen, score = profile->CurrentScore;
    Tap();
    // One frame is taken off for the frame that Tap() itself uses up, so that the delays are
    // measured from the press.
    m.tap = now() - matchtest::kFrame;
    const double end = now() + limit;
    // Ends when the next wheel shows or when the limit runs out. In the second case the steps not
    // reached keep -1, which the last-ball test uses to prove that no wheel came.
    while (now() < end && m.next < 0) {
      if (m.hidden < 0 && !Active(ui->ShotSelectionCircle)) m.hidden = now();
      if (m.release < 0 && Released()) m.release = now();
      // The stroke is recognised by the call it leaves pending, the one that shows the skip button
      // later. The stroke number is read in the same frame, before a later animation can change
      // it.
      if (m.stroke < 0 && ui->IsInvoking("activateSkipButton")) {
        m.stroke = now();
        m.strokePlayed = actors.striker->gameObject().GetComponent<engine::Animator>()->GetInteger("ShotNumber");
      }
      if (m.skip < 0 && Active(ui->obj_SkipButton)) m.skip = now();
      if (m.scored < 0 && Scored(balls, wkts, score)) m.scored = now();
      // The same wheel is still on show just after the tap, so it counts as the next one only once
      // the ball has been scored. Without that condition the loop would end on its first pass.
      if (m.scored >= 0 && m.next < 0 && Active(ui->ShotSelectionCircle)) m.next = now();
      world().Step(matchtest::kFrame);
    }
    return m;
  }
};

// Marks are taken once a frame, so each can be late by up to a frame and a difference between two
// of them is off by a little more. Two and a half frames cover this and still tell apart the
// delays tested here.
constexpr double kTol = 2.5 * matchtest::kFrame;

TEST_F(TimelineTest, RunsAreScoredSevenSecondsAfterReleaseAndTheNextWheelFollows) {
  const Marks m = PlayBall("Two");
  ASSERT_GT(m.release, 0.0);
  EXPECT_NEAR(m.hidden - m.tap, 1.5, kTol);
  EXPECT_GT(m.release, m.tap);
  EXPECT_NEAR(m.stroke - m.release, 0.7, kTol);
  EXPECT_NEAR(m.skip - m.stroke, 2.0, kTol);
  // Measured from the release, not from the stroke: the stroke comes at 0.7 s and the skip button
  // at 2.7 s, which leaves about 4.3 s in which the ball can be skipped.
  EXPECT_NEAR(m.scored - m.release, 7.0, kTol);
  EXPECT_NEAR(m.next - m.scored, 1.5, kTol);
  EXPECT_EQ(m.strokePlayed, ui->shotAnimationIndex);
  EXPECT_EQ(profile->CurrentScore, 2);
  EXPECT_FALSE(UIManager::isPauseOff);  // the next ball may be paused again
  EXPECT_TRUE(WheelControl::isRotateArrow);
}

TEST_F(TimelineTest, WicketsAndExtrasWaitForTheUmpireFourSeconds) {
  for (const char* outcome : {"Out", "Extra"}) {
    SCOPED_TRACE(outcome);
    const Marks m = PlayBall(outcome);
    ASSERT_GT(m.release, 0.0);
    // The 7 s that a ball with runs takes, plus 4 s for the umpire's signal.
    EXPECT_NEAR(m.scored - m.release, 11.0, kTol);
    EXPECT_NEAR(m.next - m.scored, 1.5, kTol);
  }
  EXPECT_EQ(profile->WktFallen, 1);
  // Both balls belong to one innings, so the totals add up: the wicket brings no run and the extra
  // brings one.
  EXPECT_EQ(profile->CurrentScore, 1);
  EXPECT_EQ(profile->currentBalls, 1);  // the extra is not a ball
}

TEST_F(TimelineTest, MisfieldSparesTheBatsmanWithoutTheUmpire) {
  ShowFirstWheel();
  ForceWheel("Out");
  Tap();
  PowerFlags::isPowerInUse_Misfield = true;  // spent on this ball
  ASSERT_TRUE(RunUntil([&] { return Released(); }, 5.0));
  const double release = now();
  // The limit of 9 s lies between the 7 s of a plain ball and the 11 s of one with the umpire, so
  // a wait for his signal would already fail here.
  ASSERT_TRUE(RunUntil([&] { return profile->currentBalls == 1; }, 9.0));
  EXPECT_NEAR(now() - release, 7.0, kTol);
  EXPECT_EQ(profile->WktFallen, 0);
  EXPECT_EQ(actors.batsManStumpsAnimator->GetInteger("StumpState"), 0);
  EXPECT_EQ(actors.umpire->myAnimator->GetInteger("UmpireAnimState"), 0);
}

TEST_F(TimelineTest, SkipScoresAtOnceAndNothingScoresTheBallAgain) {
  for (const char* outcome : {"Three", "Out"}) {
    SCOPED_TRACE(outcome);
    ShowFirstWheel();
    ForceWheel(outcome);
    const int balls = profile->currentBalls;
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Active(ui->obj_SkipButton); }, 6.0));
    if (std::string(outcome) == "Out") {
      // Skip while the umpire is signalling.
      ASSERT_TRUE(RunUntil([&] { return actors.umpire->IsInvoking("endUmpireResult"); }, 8.0));
    }
    auto* skip = ui->obj_SkipButton->GetComponent<engine::Button>();
    ASSERT_TRUE(skip->Press());
    // Checked before the world steps again, so the scoring must happen inside the button press and
    // not in a delayed call.
    EXPECT_EQ(profile->currentBalls, balls + 1);
    EXPECT_FALSE(ui->IsInvoking("checkForUmpireAnimation"));
    EXPECT_FALSE(actors.umpire->IsInvoking("endUmpireResult"));
    EXPECT_TRUE(ui->IsInvoking("autoStartNext"));
    // Longer than the 11 s a wicket needs from its release, so any scoring call that survived the
    // skip would have fired by now and raised the ball count a second time.
    Wait(12.0);
    EXPECT_EQ(profile->currentBalls, balls + 1);
    InputController::Instance()->EnableInput();
    ui->ShotSelectionCircle->SetActive(false);
  }
  EXPECT_EQ(profile->CurrentScore, 3);
  EXPECT_EQ(profile->WktFallen, 1);
}

// ---- Milestones --------------------------------------------------------------------

TEST_F(MatchFixture, MilestoneTestPerBatsmanAndFlags) {
  struct Case {
    int score;
    int onStrike;
    int runs;
    bool fiftyDone, hundredDone;
    bool expected;
  };
  const std::vector<Case> cases = {
      {48, 1, 4, false, false, true},   // 48 -> 52
      {48, 1, 1, false, false, false},  // 49 is short
      {49, 2, 2, false, false, true},   // a doubled single from 49
      {52, 1, 4, true, false, false},   // fifty already celebrated
      {98, 1, 4, true, false, true},    // the hundred
      {102, 1, 6, true, true, false},   // both celebrated
      {60, 1, 0, false, false, true},   // reached earlier without a celebration
  };
  GameManagerCustom* staging = GameManagerCustom::instance;
  ASSERT_NE(staging, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    profile->BatsmanOnstrike = c.onStrike;
    // The partner stays at 10, far from any milestone, so only the striker's score can bring about
    // the expected answer.
    profile->Batsman1Score = c.onStrike == 1 ? c.score : 10;
    profile->Batsman2Score = c.onStrike == 2 ? c.score : 10;
    // These are references into the staging, chosen by who is on strike. The four flags are
    // cleared first and the case's values written through the references after that; the other way
    // round they would be lost.
    bool& fifty = c.onStrike == 1 ? staging->isPlayer_1_Done50 : staging->isPlayer_2_Done50;
    bool& hundred = c.onStrike == 1 ? staging->isPlayer_1_Done100 : staging->isPlayer_2_Done100;
    staging->isPlayer_1_Done50 = staging->isPlayer_1_Done100 = false;
    staging->isPlayer_2_Done50 = staging->isPlayer_2_Done100 = false;
    fifty = c.fiftyDone;
    hundred = c.hundredDone;
    ui->curShotRuns = c.runs;
    EXPECT_EQ(ui->isPlayerCentury(), c.expected);
    EXPECT_EQ(fifty, c.fiftyDone);  // the test has no side effects
    EXPECT_EQ(ui->checkForPlayerCentury(), c.expected);
    // With the fifty already celebrated the new milestone is the hundred, otherwise it is the
    // fifty. This is where the second method differs from the first: it records what it reports.
    if (c.expected) { EXPECT_TRUE(c.fiftyDone ? hundred : fifty); }
  }

  profile->Batsman1Score = 120;
  profile->Batsman2Score = 49;
  // Sets the flags from the scores as they stand, so a batsman on 120 is not celebrated again,
  // while one on 49 still has both milestones ahead.
  ui->SetBatsMenCenturyStatus();
  EXPECT_TRUE(staging->isPlayer_1_Done50 && staging->isPlayer_1_Done100);
  EXPECT_FALSE(staging->isPlayer_2_Done50 || staging->isPlayer_2_Done100);
}

TEST_F(TimelineTest, FiftyAndHundredAreCelebratedOnceEachBeforeScoring) {
  profile->Batsman1Score = 48;
  ui->SetBatsMenCenturyStatus();
  struct Ball {
    int scoreBefore;
    bool celebrated;
  };
  // The order matters, because the flags carry over from ball to ball. 48 becomes 52 and uses up
  // the fifty, 98 becomes 102 and uses up the hundred, and 102 becomes 106 with nothing left to
  // celebrate.
  for (const Ball& b : {Ball{48, true}, Ball{98, true}, Ball{102, false}}) {
    SCOPED_TRACE(b.scoreBefore);
    profile->Batsman1Score = b.scoreBefore;
    profile->BatsmanOnstrike = 1;
    ShowFirstWheel();
    ForceWheel("Four");
    const int balls = profile->currentBalls;
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Released(); }, 5.0));
    const double release = now();
    bool sawSkip = false;
    bool sawCentury = false;
    double centuryAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
          sawSkip = sawSkip || Active(ui->obj_SkipButton);
          if (!sawCentury && Active(ui->obj_CenturyPlayer)) {
            sawCentury = true;
            centuryAt = now();
          }
          return profile->currentBalls == balls + 1;
        },
        20.0));
    EXPECT_EQ(sawCentury, b.celebrated);
    EXPECT_EQ(sawSkip, !b.celebrated);  // no skipping a celebration
    // Slow motion stretches the wait before the 7 s check, so the
    // celebration is timed from its start.
    if (b.celebrated) { EXPECT_NEAR(now() - centuryAt, 3.0, kTol); }
    EXPECT_GT(now() - release, 7.0 - kTol);
    Wait(2.0);
    ui->ShotSelectionCircle->SetActive(false);
  }
}

// ---- Scoring ------------------------------------------------------------------------

struct ScoreRow {
  const char* tag;
  int runs, wkts, balls;
  const char* stripText;
  // A pointer to member, so the table can name the popup without a scene; it is resolved on the
  // current screen with ui->*.
  engine::GameObject* UIManager::*popup;
};

TEST_F(MatchFixture, EachOutcomeIsAppliedWithItsPopupAndStripMark) {
  const std::vector<ScoreRow> rows = {
      {"Zero", 0, 0, 1, "0", &UIManager::obj_Result_Zero},   {"One", 1, 0, 1, "1", &UIManager::obj_Result_One},
      {"Two", 2, 0, 1, "2", &UIManager::obj_Result_Two},     {"Three", 3, 0, 1, "3", &UIManager::obj_Result_Three},
      {"Four", 4, 0, 1, "4", &UIManager::obj_Result_Four},   {"Six", 6, 0, 1, "6", &UIManager::obj_Result_Six},
      {"Extra", 1, 0, 0, "Ex", &UIManager::obj_Result_Extra}, {"Out", 0, 1, 1, "W", &UIManager::obj_Result_Out},
  };
  std::vector<std::string> sounds;
  ui->hook_PlaySound = [&](const std::string& s) { sounds.push_back(s); };
  for (const ScoreRow& row : rows) {
    SCOPED_TRACE(row.tag);
    StartCareerInnings(200, 12);
    sounds.clear();
    // The counts of fours and sixes are kept in the preferences and outlast an innings. Clearing
    // them makes a 1 below mean this ball alone.
    engine::prefs().DeleteAll();
    ui->EnableNextAndRun(row.tag);
    EXPECT_EQ(profile->CurrentScore, row.runs);
    EXPECT_EQ(profile->WktFallen, row.wkts);
    EXPECT_EQ(profile->currentBalls, row.balls);
    EXPECT_TRUE(Active(ui->*(row.popup)));
    for (engine::GameObject* other : ui->ResultPopups()) {
      if (other != ui->*(row.popup)) { EXPECT_FALSE(Active(other)); }
    }
    engine::Transform* marker = ui->runOnBallParent->transform().GetChild(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Find("Img-Ball/Text")->gameObject().GetComponent<engine::Text>()->text, row.stripText);
    const std::string tag = row.tag;
    const bool boundary = tag == "Four" || tag == "Six";
    // Comparing the whole list also demands that the sound was played exactly once and that no
    // other came with it.
    EXPECT_EQ(sounds == std::vector<std::string>{"play_Result_Boundries"}, boundary);
    EXPECT_EQ(sounds == std::vector<std::string>{"play_Result_Out"}, tag == "Out");
    EXPECT_EQ(engine::prefs().GetInt(GameManagerCustom::kFourCountKey, 0), tag == "Four" ? 1 : 0);
    EXPECT_EQ(engine::prefs().GetInt(GameManagerCustom::kSixCountKey, 0), tag == "Six" ? 1 : 0);
    EXPECT_TRUE(ui->IsInvoking("autoStartNext"));
    // Just past the 1.5 s between scoring and the next wheel.
    Wait(1.6);
    EXPECT_TRUE(Active(ui->ShotSelectionCircle));
    ui->ShotSelectionCircle->SetActive(false);
    for (engine::GameObject* p : ui->ResultPopups()) p->SetActive(false);
  }
}

TEST_F(MatchFixture, SixDistanceFromWhereTheBallFirstLanded) {
  const glm::vec3 stumps = actors.batsManStumpsAnimator->transform().position();
  struct Case {
    float landedAt;  // distance from the stumps; < 0: no ball in play
    bool towering;
    float min, max;
  };
  // A plain six shows half the landing distance, so 130 gives 65. Half of 100 would be 50, and a
  // figure from 70 to 80 is shown instead. A towering six, or one without a ball, gets 90 to 120
  // whatever the landing point: 150 would otherwise give 75.
  const std::vector<Case> cases = {
      {130.0f, false, 65.0f, 65.0f}, {100.0f, false, 70.0f, 80.0f}, {150.0f, true, 90.0f, 120.0f},
      {20.0f, true, 90.0f, 120.0f},  {-1.0f, false, 90.0f, 120.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landedAt);
    StartCareerInnings(200, 12);
    if (c.landedAt >= 0.0f) {
      engine::GameObject* obj = ActorsSceneBuilder::InstantiateBall();
      auto* ball = obj->GetComponent<Ball>();
      ball->isBallTouchedGroundOnSix = true;
      ball->firstPitchPosWhenSix = stumps + glm::vec3(0.0f, 0.0f, c.landedAt);
      // Half of 500 would be 250, outside every range in the table, so measuring from the ball's
      // present position would fail at once.
      obj->transform().SetPosition(stumps + glm::vec3(500.0f, 0.0f, 0.0f));  // rolled on since
      ui->obj_CurrentBallInGame = obj;
    }
    ui->isTowringSix = c.towering;
    ui->EnableNextAndRun("Six");
    const std::string text = ui->text_SixDistance->text;
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 2), " M");
    const float shown = std::stof(text.substr(0, text.size() - 2));
    EXPECT_GE(shown, c.min);
    EXPECT_LE(shown, c.max);
    if (c.landedAt == 130.0f) { EXPECT_EQ(text, "65 M"); }
    EXPECT_EQ(ui->obj_CurrentBallInGame, nullptr);  // the reset destroys the ball
    world().Step(matchtest::kFrame);
  }
}

TEST_F(TimelineTest, AfterTheLastBallNoNextWheelAppears) {
  StartCareerInnings(200, 1);
  const Marks m = PlayBall("One", 12.0);
  EXPECT_GT(m.scored, 0.0);
  EXPECT_LT(m.next, 0.0);
  EXPECT_FALSE(ui->shouldNextPressed);
  EXPECT_TRUE(profile->IsMatchCompleted);
  EXPECT_FALSE(Active(ui->ShotSelectionCircle));
  // Pressing the button by hand must not get round the end of the innings either.
  ui->OnNextButtonPressed();
  EXPECT_FALSE(Active(ui->ShotSelectionCircle));
}

}  // namespace
