/*
 * Plays innings ball by ball and sums them into a win rate, a mean margin and a median. For each
 * ball PlayOne has the replay build the wheel, prices the outcomes with ValuesFor, lets the player
 * tap on those prices and applies what the arrow reads. Prices are worked out afresh because need,
 * balls and wickets change. One seed drives both the replay and the player's hand, so an innings
 * can be repeated.
 */
#include "balance/BalanceSimulator.h"

#include <algorithm>

#include "core/ChallengeRules.h"
#include "core/OutcomeCodes.h"

namespace {

// A wicket that ends the chase costs the whole chase, and a little more so
// that a lost cause still bats on for its runs.
constexpr double kLastWicketExtra = 10.0;

OutcomeValues ChaseValues(const BalanceEntry& entry, const InningsReplay::Innings& p) {
  const int need = entry.ScoreToWin(p.WktFallen) - p.CurrentScore;
  const int ballsLeft = std::max(1, p.remainingBalls);
  const int wicketsInHand = 10 - p.WktFallen;
  const double perBall = std::clamp(static_cast<double>(need) / ballsLeft, 0.5, 6.0);
  OutcomeValues v{};
  for (const OutcomeCode& o : kOutcomeCodes) {
    if (o.runs < 0) continue;
    // Runs past the target are worth half: they only pad the margin.
    const double useful = need > 0 ? std::min(o.runs, need) + 0.5 * std::max(0, o.runs - need) : 0.5 * o.runs;
    // With 2 needed, a four is worth 2 + 0.5 * 2 = 3. An extra also earns the going rate, as it
    // uses up no ball.
    v[static_cast<size_t>(o.code)] = useful + (o.isExtra ? perBall : 0.0);  // an extra is bowled again
  }
  // A wicket costs more as fewer remain: with 40 needed and 5 in hand it is 1 + 40 / 4 = 11, and
  // on the last one 40 + 10 = 50.
  double wicketCost = 1.0 + std::max(0, need) / static_cast<double>(std::max(1, wicketsInHand - 1));
  if (wicketsInHand <= 1) wicketCost = std::max(0, need) + kLastWicketExtra;
  // Losing a wicket can also move the score to win: if it rises from 150 to 158, the wicket costs
  // 8 more.
  if (entry.kind == BalanceEntry::Kind::WorldCup) wicketCost += entry.ScoreToWin(p.WktFallen + 1) - entry.ScoreToWin(p.WktFallen);
  v[WheelBuild::kOut] = -wicketCost;
  return v;
}

// Outcomes a branch does not name stay at 0, so a wicket weighs nothing outside the two SaveWkt
// kinds, and an unknown kind makes all outcomes equal.
OutcomeValues ChallengeValues(const ChallengeData& c, const InningsReplay::Innings& p) {
  OutcomeValues v{};
  const std::string& kind = c.Challenge;
  if (kind == "Run") {
    // With 20 to make, 8 made and 6 balls left this is 2, so an extra of one run is priced at 3.
    const double perBall = static_cast<double>(c.Count - p.Challenge_CurrentRuns) / std::max(1, p.remainingBalls);
    for (const OutcomeCode& o : kOutcomeCodes) {
      if (o.runs > 0) v[static_cast<size_t>(o.code)] = o.runs + (o.isExtra ? std::clamp(perBall, 0.5, 6.0) : 0.0);
    }
  } else if (kind == "Four") {
    v[WheelBuild::kFour] = 1.0;
  } else if (kind == "Six" || kind == "ConsicutiveSix") {
    v[WheelBuild::kSix] = 1.0;
  } else if (kind == "Boundry") {
    v[WheelBuild::kFour] = v[WheelBuild::kSix] = 1.0;
  } else if (kind == "SaveWkt") {
    v[WheelBuild::kOut] = -1.0;
  } else if (kind == "Six/SaveWkt") {
    // A six is worth chasing only while the sixes are short, never at the price of the wicket.
    if (p.Challenge_SixCount < c.Count) v[WheelBuild::kSix] = 1.0 / std::max(1, p.remainingBalls);
    v[WheelBuild::kOut] = -1.0;
  }
  return v;
}

int ChallengeMeasure(const ChallengeData& c, const InningsReplay::Innings& p) {
  const int progress = ChallengeRules::Progress(c.Challenge, p);
  // A negative progress means there is no counter to report for this kind, so one is chosen below.
  if (progress >= 0) return progress;
  if (c.Challenge == "Six/SaveWkt") return p.Challenge_SixCount;
  return p.currentBalls;  // SaveWkt: the balls survived
}

// Scatters neighbouring seeds and innings numbers; the unsigned products are meant to wrap. The +
// 1 keeps seed 0 with innings 0 from mixing to 0, and the mask leaves 53 bits, which a double
// holds exactly.
std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t n) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + n + 1;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return (z ^ (z >> 31)) & ((1ull << 53) - 1);  // an innings seed as the game draws them
}

}  // namespace

OutcomeValues BalanceSimulator::ValuesFor(const BalanceEntry& entry, const InningsReplay::Innings& innings) {
  if (entry.kind == BalanceEntry::Kind::Challenge) return ChallengeValues(entry.challenge, innings);
  return ChaseValues(entry, innings);
}

BalanceSimulator::Outcome BalanceSimulator::PlayOne(const BalanceEntry& entry, const PlayerModel& player,
                                                    std::uint64_t seed) const {
  InningsReplay::Setup setup;
  setup.seed = seed;
  setup.balls = entry.balls;
  setup.wheel = entry.wheel;
  setup.start = entry.start;
  if (entry.kind == BalanceEntry::Kind::Challenge) setup.challenge = &entry.challenge;
  InningsReplay replay(content_, setup);
  // The hand has its own stream, so timing errors use up none of the replay's draws.
  engine::RandomStream hand(seed ^ 0x5DEECE66Dull);
  float travel = 0.0f;
  while (!replay.IsOver()) {
    const WheelBuild& wheel = replay.BuildWheel(0);
    // The last travel goes in as the start of the next sweep, so the arrow moves on from where it
    // was tapped.
    travel = player.Tap(wheel, ValuesFor(entry, replay.innings()), travel, hand);
    replay.ApplyOutcome(replay.ReadTap(travel, 0), 0);
  }
  const InningsReplay::Innings& p = replay.innings();
  Outcome out;
  if (entry.kind == BalanceEntry::Kind::Challenge) {
    // The verdict decides a challenge; the margin only reports the counter's distance from Count.
    out.won = replay.verdict() == ChallengeRules::Verdict::Completed;
    out.measure = ChallengeMeasure(entry.challenge, p);
    out.margin = out.measure - entry.challenge.Count;
    return out;
  }
  out.measure = p.CurrentScore;
  // Judged by the wickets down at the end, as a world cup match's score to win may have moved
  // since the start. Reaching it exactly is margin 0 and a win.
  out.margin = p.CurrentScore - entry.ScoreToWin(p.WktFallen);
  out.won = out.margin >= 0;
  return out;
}

EntryResult BalanceSimulator::Play(const BalanceEntry& entry, const PlayerModel& player, int innings,
                                   std::uint64_t seed) const {
  EntryResult result;
  result.innings = std::max(0, innings);
  // Returns the zero defaults, since the divisions below need at least one innings.
  if (result.innings == 0) return result;
  std::vector<int> measures;
  measures.reserve(static_cast<size_t>(result.innings));
  long long wins = 0, margins = 0;
  for (int n = 0; n < result.innings; ++n) {
    const Outcome o = PlayOne(entry, player, MixSeed(seed, static_cast<std::uint64_t>(n)));
    wins += o.won ? 1 : 0;
    margins += o.margin;
    measures.push_back(o.measure);
  }
  // Only the middle element must be in place, so a full sort is not needed. An even count takes
  // the upper of the two middles: of 4 innings, the third smallest.
  std::nth_element(measures.begin(), measures.begin() + result.innings / 2, measures.end());
  result.winRate = static_cast<double>(wins) / result.innings;
  result.meanMargin = static_cast<double>(margins) / result.innings;
  result.par = measures[static_cast<size_t>(result.innings / 2)];
  return result;
}
