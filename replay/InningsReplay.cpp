/*
 * Plays a recorded innings again, one ball at a time, from its seed and taps. Each ball goes
 * through BuildWheel, ReadTap and ApplyOutcome in that order, sharing the random stream, the
 * current wheel and the innings' figures, so a skipped or repeated step changes the balls that
 * follow. Replay drives this loop and refuses a record at the first rule it breaks; Verify then
 * holds the result against the claimed score.
 */
#include "replay/InningsReplay.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/ArrowReading.h"
#include "core/GameRandom.h"
#include "core/InningsRules.h"
#include "core/OutcomeCodes.h"
#include "replay/WheelReading.h"

InningsReplay::InningsReplay(const RunContent& content, const Setup& setup)
    : content_(content), setup_(setup), random_(GameRandom::OutcomeStreamSeed(setup.seed)), innings_(setup.start) {
  innings_.remainingBalls = setup.balls;
}

bool InningsReplay::IsOver() const {
  // A challenge ends on its verdict or when the balls run out; the ten-wicket limit applies to
  // free play alone.
  if (setup_.challenge != nullptr) return verdict_ != ChallengeRules::Verdict::Going || innings_.remainingBalls <= 0;
  return innings_.remainingBalls <= 0 || innings_.WktFallen >= 10;
}

// Draws from random_, so call it exactly once a ball. A second call would move the stream on and
// give later balls other wheels.
const WheelBuild& InningsReplay::BuildWheel(int powers) {
  wheel_.Build(setup_.wheel, InningsRules::BallsFacedOnStrike(innings_), random_);
  // Super Shot changes the wheel just built, so it has to follow Build; ReadTap then reads the
  // altered codes.
  if (powers & RunRecord::kSuperShot) wheel_.AlterForSuperShot();
  return wheel_;
}

int InningsReplay::ReadTap(float travel, int powers) const {
  // Without two offsets in the content the power has no effect and the main arrow reads alone, as
  // with an empty span.
  const bool three = (powers & RunRecord::kThreeArrows) && content_.extraArrowOffsets.size() >= 2;
  const std::span<const float> offsets =
      three ? std::span<const float>(content_.extraArrowOffsets).first(2) : std::span<const float>();
  const int code = WheelReading::Read(wheel_.codes, travel, offsets);
  // Misfield acts on the final reading, after the arrows have been weighed, and turns only a
  // wicket into a dot ball.
  if (code == WheelBuild::kOut && (powers & RunRecord::kMisfield)) return WheelBuild::kZero;
  return code;
}

void InningsReplay::GiveExtraBall() { ++innings_.remainingBalls; }

void InningsReplay::ApplyOutcome(int code, int powers) {
  const OutcomeCode* info = OutcomeCode::OfCode(code);
  if (info == nullptr) info = OutcomeCode::OfCode(WheelBuild::kOne);
  const bool challenge = setup_.challenge != nullptr;
  strip_.push_back(info->stripCode);
  if (info->runs < 0) {
    InningsRules::CountWicket(innings_, !challenge);
    // A challenge is judged after its ball is counted, with the balls then remaining, and skips
    // the new batsman and strike steps below.
    if (challenge) {
      ChallengeRules::CountBall(innings_, -1);
      verdict_ = ChallengeRules::Judge(*setup_.challenge, innings_, true, innings_.remainingBalls <= 0);
      return;
    }
    if (InningsRules::JudgeWicket(innings_) == InningsRules::AfterWicket::OversUp) return;
    if (InningsRules::JudgeWicket(innings_) == InningsRules::AfterWicket::NextBatsman) InningsRules::ResetStriker(innings_);
    InningsRules::ChangeStrikeAtOverEnd(innings_);
    return;
  }
  // Wickets have returned by now, so doubling never touches their negative runs. Extras are
  // doubled too.
  const int runs = (powers & RunRecord::kDoubleUp) ? info->runs * 2 : info->runs;
  InningsRules::CountRuns(innings_, runs, info->isExtra, !challenge);
  if (challenge) {
    ChallengeRules::CountBall(innings_, runs);
    verdict_ = ChallengeRules::Judge(*setup_.challenge, innings_, false, innings_.remainingBalls <= 0);
  }
}

namespace {

ReplayResult Refuse(std::string why) {
  ReplayResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

ReplayResult Replay(const RunContent& content, const RunRecord& record) {
  if (record.content != content.Hash()) {
    return Refuse("the run was played on content " + record.content + ", not " + content.Hash());
  }
  InningsReplay::Setup setup;
  setup.seed = record.seed;
  setup.balls = record.balls;
  // A level and sub-level the content lacks leave the setup's default wheel in place instead of
  // refusing the run.
  if (const WheelData* wheel = content.FindWheel(record.level, record.subLevel)) setup.wheel = *wheel;
  if (record.mode == "challenge") {
    setup.challenge = content.FindChallenge(record.challenge);
    if (setup.challenge == nullptr) return Refuse("challenge " + std::to_string(record.challenge) + " is not on the ladder");
    if (setup.challenge->RemainingBalls != record.balls) return Refuse("the run's length is not its challenge's");
  } else if (record.balls != 18 && record.balls != 30) {
    return Refuse("a free-play innings is of 18 or 30 balls, not " + std::to_string(record.balls));
  }
  // Counted over the whole record before any ball is played: an 18-ball innings may take 18 extra
  // balls, and a 19th refuses it.
  const auto extraBalls = std::ranges::count_if(record.powers, [](int p) { return (p & RunRecord::kExtraBall) != 0; });
  if (extraBalls > MaxExtraBalls(record.balls)) {
    return Refuse("the run takes " + std::to_string(extraBalls) + " extra balls, more than an innings of " +
                  std::to_string(record.balls) + " balls can be given");
  }
  InningsReplay replay(content, setup);
  ReplayResult result;
  const double minSweep = content.arrowSpeed * kMinSweepSeconds;
  float before = record.startTravel;
  for (size_t ball = 0; ball < record.taps.size(); ++ball) {
    if (replay.IsOver()) return Refuse("the run has taps after its innings ended");
    const float travel = record.taps[ball];
    // At 180 degrees a second the shortest sweep is 162 degrees. The test is negated so that a NaN
    // travel, which fails every comparison, is refused as well.
    if (!(static_cast<double>(travel) - before >= minSweep)) {
      return Refuse("ball " + std::to_string(ball + 1) + "'s tap is one the arrow could not have made");
    }
    const float read = ArrowReading::CalibratedTravel(travel, content.arrowSpeed, record.tapOffsetMs);
    before = read;  // the next sweep starts where this tap was read
    // Needs powers to be as long as taps, which RunRecord::FromJson checks.
    const int powers = record.powers[ball];
    // Counts the set bits: 5 is Three Arrows with Double Up, so it is refused, while 0 and any
    // single power pass.
    if (std::popcount(static_cast<unsigned>(powers)) > 1) {
      return Refuse("ball " + std::to_string(ball + 1) + " used more than one power; the bar takes one a ball");
    }
    // The ball must be added before ApplyOutcome, which judges a challenge by the balls remaining;
    // otherwise the last ball could end it too soon.
    if (powers & RunRecord::kExtraBall) replay.GiveExtraBall();
    replay.BuildWheel(powers);
    const int code = replay.ReadTap(read, powers);
    result.codes.push_back(code);
    replay.ApplyOutcome(code, powers);
  }
  // Together with the IsOver check in the loop, this makes the taps match the innings exactly,
  // neither too many nor too few.
  if (!replay.IsOver()) return Refuse("the run ends before its innings did");
  result.ok = true;
  result.score = replay.innings().CurrentScore;
  result.wickets = replay.innings().WktFallen;
  result.balls = replay.innings().currentBalls;
  result.strip = replay.strip();
  result.verdict = replay.verdict();
  return result;
}

ReplayResult Verify(const RunContent& content, const RunRecord& record) {
  ReplayResult result = Replay(content, record);
  // On a mismatch only ok and error change; the replayed figures stay in the result.
  if (result.ok && (result.score != record.score || result.wickets != record.wickets)) {
    result.ok = false;
    result.error = "the run replays to " + std::to_string(result.score) + "/" + std::to_string(result.wickets) +
                   ", not the claimed " + std::to_string(record.score) + "/" + std::to_string(record.wickets);
  }
  return result;
}
