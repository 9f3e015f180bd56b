// The live match: the fetched record turned into the innings, its wheel and
// its par-score table. The record was checked field by field when it was
// fetched (LiveMatchFault), so building it never meets a malformed number.
#include <string>
#include <string_view>

#include "core/LevelRecords.h"
#include "core/ParScores.h"
#include "core/UserProfile.h"
#include "engine/Log.h"
#include "screens/StackManager.h"

namespace {

// A negative number fails here after it has been stored in out, so a caller may use out only when
// the result is true.
bool WholeNumber(std::string_view text, int& out) { return ParseRecordInt(text, out) && out >= 0; }

// Unreadable or negative text gives 0, never the partly parsed value.
int NumberOr0(std::string_view text) {
  int value = 0;
  return WholeNumber(text, value) ? value : 0;
}

struct RunsAndWickets {
  int runs = 0;
  int wickets = 0;
};

// "120/3".
bool ParseStart(std::string_view text, RunsAndWickets& out) {
  // "120/3" splits at the slash into 120 runs and 3 wickets. Ten wickets are refused, since such
  // an innings has nobody left to bat. On a false return, out may already hold the runs.
  const size_t slash = text.find('/');
  return slash != std::string_view::npos && WholeNumber(text.substr(0, slash), out.runs) &&
         WholeNumber(text.substr(slash + 1), out.wickets) && out.wickets < 10;
}

// "14.2" (overs and balls) or "30" (whole overs), as balls.
bool ParseOvers(std::string_view text, int& balls) {
  // With a dot, the right-hand part counts balls of an unfinished over and is not a decimal
  // fraction, so 5 is its highest value: "14.6" is refused because six balls would make it 15
  // overs.
  const size_t dot = text.find('.');
  int overs = 0, extra = 0;
  if (dot == std::string_view::npos) {
    if (!WholeNumber(text, overs)) return false;
  } else if (!WholeNumber(text.substr(0, dot), overs) || !WholeNumber(text.substr(dot + 1), extra) || extra > 5) {
    return false;
  }
  // "14.2" gives 14 * 6 + 2 = 86 balls, and "30" gives 180.
  balls = overs * 6 + extra;
  return true;
}

// Only the exact text "NA" selects the second innings. Other text, even empty, counts as the
// first, whose start must then parse as runs/wickets.
bool BatsSecond(const FirebaseDataValues& d) { return d.MidInningStart1st == "NA"; }

}  // namespace

// Returns the first fault found, or an empty string for a playable record. Only the start and
// overs of the innings to be played are checked, and the parsed values are dropped because the
// conversion parses the same texts again.
std::string UserProfile::LiveMatchFault(const FirebaseDataValues& d) {
  const bool second = BatsSecond(d);
  RunsAndWickets start;
  int balls = 0;
  BatsmanText batsman;
  if (d.TeamBatting1st.empty() || d.TeamBatting2nd.empty()) return "a batting side is missing";
  if (!ParseStart(second ? d.MidInningStart2nd : d.MidInningStart1st, start)) {
    return std::string(second ? "MidInningStart2nd" : "MidInningStart1st") + " is not runs/wickets";
  }
  if (!ParseOvers(second ? d.MidInningOvers2nd : d.MidInningOvers1st, balls)) {
    return std::string(second ? "MidInningOvers2nd" : "MidInningOvers1st") + " is not overs or overs.balls";
  }
  int oversLeft = 0;
  // The limits keep the balls left between 6 and 300, so an innings never starts with none.
  if (!WholeNumber(d.OversLeftForBatting, oversLeft) || oversLeft < 1 || oversLeft > 50) {
    return "OversLeftForBatting is not a number of overs from 1 to 50";
  }
  if (!TryParseBatsmanText(d.Batsman1Score, batsman)) return "Batsman1Score is not runs-balls-label";
  if (!TryParseBatsmanText(d.Batsman2Score, batsman)) return "Batsman2Score is not runs-balls-label";
  std::vector<FirebaseTargets> targets;
  if (!ParseParScores(d.Targets, targets)) return "Targets is not a list of score/wickets";
  const std::pair<const char*, const std::string*> counts[] = {
      {"SixCount", &d.SixCount}, {"FourCount", &d.FourCount}, {"ThreeCount", &d.ThreeCount},
      {"TwoCount", &d.TwoCount}, {"OneCount", &d.OneCount},   {"ZeroCount", &d.ZeroCount},
      {"ExtraCount", &d.ExtraCount}, {"WktCount", &d.WktCount}};
  for (const auto& [name, text] : counts) {
    int count = 0;
    if (!WholeNumber(*text, count) || count > 36) return std::string(name) + " is not a count from 0 to 36";
  }
  return "";
}

void UserProfile::ConvertFirebaseDataIntoLocalData(const FirebaseDataValues& d) {
  // The check runs before the first assignment, so a refused record leaves the innings in the
  // profile untouched.
  if (const std::string fault = LiveMatchFault(d); !fault.empty()) {
    engine::Log::Error("The live match cannot be played: " + fault);
    return;
  }
  WheelDataFromFirebase = WheelData{};
  WheelDataFromFirebase.Six = NumberOr0(d.SixCount);
  WheelDataFromFirebase.Four = NumberOr0(d.FourCount);
  WheelDataFromFirebase.Three = NumberOr0(d.ThreeCount);
  WheelDataFromFirebase.Two = NumberOr0(d.TwoCount);
  WheelDataFromFirebase.One = NumberOr0(d.OneCount);
  WheelDataFromFirebase.Zero = NumberOr0(d.ZeroCount);
  WheelDataFromFirebase.Extra = NumberOr0(d.ExtraCount);
  WheelDataFromFirebase.Wkt = NumberOr0(d.WktCount);

  const bool second = BatsSecond(d);
  MyTeam = second ? d.TeamBatting2nd : d.TeamBatting1st;
  OppTeam = second ? d.TeamBatting1st : d.TeamBatting2nd;
  RunsAndWickets start;
  // The result can be ignored because LiveMatchFault has already parsed the same text, chosen by
  // the same BatsSecond test.
  ParseStart(second ? d.MidInningStart2nd : d.MidInningStart1st, start);
  CurrentScore = start.runs;
  WktFallen = start.wickets;
  ParseOvers(second ? d.MidInningOvers2nd : d.MidInningOvers1st, currentBalls);
  MatchBetween = OppTeam + "-" + MyTeam;
  BatsmanOnstrike = 1;
  GameMode = d.GameMode;
  remainingBalls = NumberOr0(d.OversLeftForBatting) * 6;
  EnableLowerBallPanel(remainingBalls);

  SetBatsmenFromTexts(d.Batsman1Score, d.Batsman2Score, d.BatsmanToCome, MyTeam);

  firebaseTargets.clear();
  ParseParScores(d.Targets, firebaseTargets);
  // The lookup uses the wickets and the par scores, so both must be in place before it.
  TargetForFirebase = ParScoreFor(firebaseTargets, WktFallen, 0, "of the live match");

  UpdateScoreEvent();
  // The screen is spawned after the innings fields are filled. Without a StackManager this step is
  // skipped, while the text update below still runs.
  if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("GamePlayCanvas", false, true);
  callbacks().requiredTextUpdate();
}
