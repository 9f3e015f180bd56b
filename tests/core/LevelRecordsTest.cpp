// The readers of the career documents and of the team line-ups, on small
// hand-written documents: order, depth, skipped entries and damaged input.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/DataFileTestSupport.h"
#include "core/DifficultyTable.h"
#include "core/LevelRecords.h"
#include "core/TeamLineups.h"

namespace {

using datafiletest::LogCapture;

// Parses test XML and hands the document back by value. A parse failure is recorded with
// EXPECT_TRUE, since gtest's fatal ASSERT macros need a function returning void; the calling test
// therefore carries on with whatever was parsed.
pugi::xml_document Parse(const char* text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text)) << text;
  return doc;
}

// A complete, valid set of situation attributes, everything but LevelNo and SubLevelNo. Tests
// below damage copies of it by searching for quoted values, so "150", "3", "4" and "120" must each
// stay the first match for their attribute, and ToBat must stay last because one test cuts the
// text from there to its end.
constexpr const char* kSituation =
    R"(GameBetween="IND-AUS" GameMode="T20" Target="150" NeededRuns="30" OversLeft="3" CurrentScore="120" )"
    R"(WktFallen="4" BatsMan1="40-30-MO" BatsMan2="12-9-AR" ToBat="AR,H,BO,BO,BO")";

// Builds one Level element. The text in rest is pasted in unescaped, so a caller can pass a
// damaged attribute list in place of the valid default.
std::string LevelElement(int levelNo, const char* sub, const std::string& rest = kSituation) {
  return "<Level LevelNo=\"" + std::to_string(levelNo) + "\" SubLevelNo=\"" + sub + "\" " + rest + "/>";
}

// LevelNo 0 marks an entry to pass over, not a fault: of the five elements here, 1a, 1b and 2a
// remain in document order and no error is logged.
TEST(LevelRecords, LevelNoZeroIsSkippedAndOrderKept) {
  const std::string text = "<GameData>" + LevelElement(0, "a") + LevelElement(1, "a") + LevelElement(1, "b") +
                           LevelElement(0, "c") + LevelElement(2, "a") + "</GameData>";
  pugi::xml_document doc = Parse(text.c_str());
  LogCapture log;
  const std::vector<GameData> records = ReadGameData(doc);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].LevelNo, 1);
  EXPECT_EQ(records[0].SubLevelNo, "a");
  EXPECT_EQ(records[1].SubLevelNo, "b");
  EXPECT_EQ(records[2].LevelNo, 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Reads one situation and compares each field with the text in kSituation, so changing a value
// there means changing it here too. IsCompleted is not among those attributes and is expected to
// be 0.
TEST(LevelRecords, EveryFieldOfASituationIsRead) {
  const std::string text = "<GameData>" + LevelElement(7, "c") + "</GameData>";
  pugi::xml_document doc = Parse(text.c_str());
  const std::vector<GameData> records = ReadGameData(doc);
  ASSERT_EQ(records.size(), 1u);
  const GameData& g = records[0];
  EXPECT_EQ(g.LevelNo, 7);
  EXPECT_EQ(g.SubLevelNo, "c");
  EXPECT_EQ(g.GameBetween, "IND-AUS");
  EXPECT_EQ(g.GameMode, "T20");
  EXPECT_EQ(g.Target, 150);
  EXPECT_EQ(g.NeededRuns, 30);
  EXPECT_EQ(g.OversLeft, 3);
  EXPECT_EQ(g.CurrentScore, 120);
  EXPECT_EQ(g.WktFallen, 4);
  EXPECT_EQ(g.BatsMan1, "40-30-MO");
  EXPECT_EQ(g.BatsMan2, "12-9-AR");
  EXPECT_EQ(g.ToBat, "AR,H,BO,BO,BO");
  EXPECT_EQ(g.IsCompleted, 0);
}

// Level elements sit here inside Block, directly under Career and directly under the root, and the
// reader has to find them at each depth. The last has LevelNo 0, which leaves two records. The
// counts of 1a add up to 36 and those of 1b to 35, so a wheel may hold fewer than 36.
TEST(LevelRecords, LevelsAreFoundAtAnyDepthInDocumentOrder) {
  const char* text =
      "<WheelData><Career><Block>"
      "<Level LevelNo='1' SubLevelNo='a' Six='15' Four='18' Wkt='0' Zero='0' One='1' Two='1' Three='0' Extra='1'/>"
      "</Block>"
      "<Level LevelNo='1' SubLevelNo='b' Six='12' Four='12' Wkt='0' Zero='2' One='4' Two='3' Three='1' Extra='1'/>"
      "</Career>"
      "<Level LevelNo='0' SubLevelNo='c' Six='9' Four='9' Wkt='3' Zero='4' One='6' Two='3' Three='1' Extra='1'/>"
      "</WheelData>";
  pugi::xml_document doc = Parse(text);
  const std::vector<WheelData> wheels = ReadWheelData(doc);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[0].SubLevelNo, "a");
  EXPECT_EQ(wheels[0].Six, 15);
  EXPECT_EQ(wheels[0].Four, 18);
  EXPECT_EQ(wheels[0].One, 1);
  EXPECT_EQ(wheels[0].Extra, 1);
  EXPECT_EQ(wheels[1].SubLevelNo, "b");
  EXPECT_EQ(wheels[1].Wkt, 0);
  EXPECT_EQ(wheels[1].Three, 1);
  EXPECT_EQ(wheels[1].Two, 3);
  EXPECT_EQ(wheels[1].Zero, 2);
}

// A damaged element is reported by document, element index and attribute,
// and only that element is left out.
TEST(LevelRecords, BadAttributeIsLoggedAndElementSkipped) {
  // One kind of damage: rest replaces the valid attributes of the middle element, and attribute is
  // the name the log line must give.
  struct Case {
    const char* name;
    std::string rest;
    const char* attribute;
  };
  // Written out in full because it lacks Target while the other attributes stay well formed. Its
  // ToBat is present but empty, which differs from the missing ToBat of the last case.
  const std::string noTarget =
      R"(GameBetween="X" GameMode="T20" NeededRuns="3" OversLeft="1" CurrentScore="1" WktFallen="0" )"
      R"(BatsMan1="0-0-TO" BatsMan2="0-0-TO" ToBat="")";
  // Swaps the digit 0 for a capital letter O, so the value starts with digits but is not a number
  // as a whole. The length 5 covers the three digits and both quotes.
  std::string letters = kSituation;
  letters.replace(letters.find("\"150\""), 5, "\"15O\"");
  // The quotes are part of the search, so it finds OversLeft="3" and passes over NeededRuns="30",
  // which comes earlier.
  std::string empty = kSituation;
  empty.replace(empty.find("\"3\""), 3, "\"\"");
  std::string plus = kSituation;
  plus.replace(plus.find("\"4\""), 3, "\"+4\"");
  // Eleven digits do not fit a 32-bit int, so this must be refused instead of wrapping round to
  // some other score.
  std::string huge = kSituation;
  huge.replace(huge.find("\"120\""), 5, "\"99999999999\"");
  // Erasing from the space before ToBat to the end of the string removes just that attribute,
  // since it is the last one.
  std::string noToBat = kSituation;
  noToBat.erase(noToBat.find(" ToBat"));
  const Case cases[] = {
      {"missing integer", noTarget, "Target"},       {"letters", letters, "Target"},
      {"empty", empty, "OversLeft"},                 {"plus sign", plus, "WktFallen"},
      {"out of range", huge, "CurrentScore"},        {"missing text", noToBat, "ToBat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The damaged element stands between two good ones, so the test shows that reading goes on
    // after a fault. Elements are counted from 0, which makes the damaged 1b "Level element 1" in
    // the log.
    const std::string text =
        "<GameData>" + LevelElement(1, "a") + LevelElement(1, "b", c.rest) + LevelElement(1, "c") + "</GameData>";
    pugi::xml_document doc = Parse(text.c_str());
    LogCapture log;
    // The second argument is the document name that the log lines carry. Calls that leave it out
    // get GameData.xml, as a later test expects.
    const std::vector<GameData> records = ReadGameData(doc, "Broken.xml");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].SubLevelNo, "a");
    EXPECT_EQ(records[1].SubLevelNo, "c");
    // One damaged element gives exactly one error line, and the good elements on either side add
    // none.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("Broken.xml"));
    EXPECT_TRUE(log.HasError("Level element 1"));
    EXPECT_TRUE(log.HasError(std::string("attribute ") + c.attribute));
  }
}

// A missing LevelNo is an error with its own log line, unlike LevelNo 0, which is passed over
// silently. Both faulty elements are left out and reported separately, so a fault in the first
// does not hide the one in the second.
TEST(LevelRecords, BadLevelNoAndBadWheelCountAreSkipped) {
  const char* text =
      "<WheelData>"
      "<Level SubLevelNo='a' Six='9' Four='9' Wkt='3' Zero='4' One='6' Two='3' Three='1' Extra='1'/>"
      "<Level LevelNo='1' SubLevelNo='b' Six='9' Four='nine' Wkt='3' Zero='4' One='6' Two='3' Three='1' Extra='1'/>"
      "<Level LevelNo='1' SubLevelNo='c' Six='9' Four='9' Wkt='3' Zero='4' One='6' Two='3' Three='1' Extra='1'/>"
      "</WheelData>";
  pugi::xml_document doc = Parse(text);
  LogCapture log;
  const std::vector<WheelData> wheels = ReadWheelData(doc);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].SubLevelNo, "c");
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(log.HasError("WheelData.xml: Level element 0: attribute LevelNo is missing"));
  EXPECT_TRUE(log.HasError("Level element 1: attribute Four is not an integer"));
}

// A document without even a root element is valid input for both readers: they return empty lists
// and log nothing.
TEST(LevelRecords, EmptyDocumentGivesNoRecords) {
  pugi::xml_document doc;
  LogCapture log;
  EXPECT_TRUE(ReadGameData(doc).empty());
  EXPECT_TRUE(ReadWheelData(doc).empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Batsman text has the form runs-balls-label. A part that cannot be read gives 0 or an empty label
// and logs one error, while the other parts keep their values: "x-5-TO" still yields 5 balls and
// the label TO.
TEST(LevelRecords, BatsmanText) {
  struct Case {
    const char* text;
    int runs;
    int balls;
    const char* label;
    bool error;
  };
  // The second "-" decides whether the text is complete. "7-5-" has it and so has a valid empty
  // label, while "7-5" lacks it and counts as an error, though both figures are still read.
  const Case cases[] = {
      {"45-30-TO", 45, 30, "TO", false},
      {"0-0-Kavish Tandon", 0, 0, "Kavish Tandon", false},
      {"12-9-Van-Dyk-Jr", 12, 9, "Van", false},  // the label is cut at its own first "-"
      {"7-5-", 7, 5, "", false},
      {"7-5", 7, 5, "", true},
      {"x-5-TO", 0, 5, "TO", true},
      {"", 0, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    const BatsmanText parsed = ParseBatsmanText(c.text);
    EXPECT_EQ(parsed.runs, c.runs);
    EXPECT_EQ(parsed.balls, c.balls);
    EXPECT_EQ(parsed.label, c.label);
    EXPECT_EQ(log.ErrorCount(), c.error ? 1 : 0);
  }
}

// Only an optional minus sign followed by digits is accepted: no plus sign, spaces, fraction or
// lone minus. The last row is one above the largest 32-bit int, 2147483647, and must be refused.
TEST(LevelRecords, RecordIntIsPlainDecimal) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {{"0", true, 0},     {"-12", true, -12}, {"300", true, 300}, {"", false, 0},
                        {"+3", false, 0},   {" 3", false, 0},   {"3 ", false, 0},   {"3.5", false, 0},
                        {"-", false, 0},    {"2147483648", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at 0, the value that refused rows expect to find afterwards.
    int value = 0;
    EXPECT_EQ(ParseRecordInt(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

// Teams and selection names are separate lists, each kept in its own order: the teams run IND, AUS
// and the selection AUS, IND. A team with an empty player list is accepted.
TEST(TeamLineupsReader, ReadsTeamsInOrder) {
  const char* json = R"({"teams": [{"TeamName": "IND", "playernames": ["A One", "B Two"]},
                                   {"TeamName": "AUS", "playernames": []}],
                         "teamSelectionNames": ["AUS", "IND"]})";
  std::vector<TeamPlayerName> teams;
  std::vector<std::string> selection;
  ASSERT_TRUE(LoadTeamLineups(json, teams, selection));
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(teams[0].TeamName, "IND");
  EXPECT_EQ(teams[0].playernames, (std::vector<std::string>{"A One", "B Two"}));
  EXPECT_EQ(teams[1].TeamName, "AUS");
  EXPECT_TRUE(teams[1].playernames.empty());
  EXPECT_EQ(selection, (std::vector<std::string>{"AUS", "IND"}));
}

// Loading is all or nothing. Each text has one thing wrong, from broken JSON to a number among the
// player names, an empty TeamName or a missing list, and one fault rejects the whole input even
// where the rest is well formed.
TEST(TeamLineupsReader, MalformedInputIsLoggedAndLeavesListsUntouched) {
  const char* cases[] = {
      "not json at all",
      "[1, 2]",
      R"({"teamSelectionNames": ["AUS"]})",
      R"({"teams": {"TeamName": "IND"}, "teamSelectionNames": ["AUS"]})",
      R"({"teams": [{"TeamName": "IND", "playernames": ["A", 3]}], "teamSelectionNames": ["AUS"]})",
      R"({"teams": [{"TeamName": "", "playernames": ["A"]}], "teamSelectionNames": ["AUS"]})",
      R"({"teams": [{"playernames": ["A"]}], "teamSelectionNames": ["AUS"]})",
      R"({"teams": [{"TeamName": "IND", "playernames": ["A"]}]})",
      R"({"teams": [{"TeamName": "IND", "playernames": ["A"]}], "teamSelectionNames": "AUS"})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    // Both lists start with old content, so a loader that cleared or partly filled them before
    // finding the fault would fail the checks below.
    std::vector<TeamPlayerName> teams{{"OLD", {"Kept"}}};
    std::vector<std::string> selection{"OLD"};
    LogCapture log;
    EXPECT_FALSE(LoadTeamLineups(json, teams, selection));
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(teams[0].TeamName, "OLD");
    EXPECT_EQ(selection, std::vector<std::string>{"OLD"});
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("Team line-ups"));
  }
}

// ---- The challenge ladder ----

std::string Challenge(int levelNo, const std::string& attributes) {
  // The attributes are pasted in as given, so a case can leave one out or give it a bad value.
  return "<Level LevelNo=\"" + std::to_string(levelNo) + "\" " + attributes + " />";
}

// Ties the packaged file to the rules of the reader: 40 records, each playable, numbered from 1
// without gaps, and with IsCompleted set on the first alone. Adding or removing a challenge in
// that file means changing the count here.
TEST(ChallengeRecords, ThePackagedLadderIsWholeAndPlayable) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((std::string(WW_ASSETS_DIR) + "/DataFiles/ChallengeData.xml").c_str()));
  LogCapture log;
  const std::vector<ChallengeData> ladder = ReadChallengeData(doc);
  ASSERT_EQ(ladder.size(), 40u);
  for (size_t i = 0; i < ladder.size(); ++i) {
    EXPECT_TRUE(ladder[i].isPlayable) << "challenge " << i + 1;
    EXPECT_EQ(ladder[i].LevelNo, static_cast<int>(i) + 1);
    EXPECT_EQ(ladder[i].IsCompleted, i == 0 ? 1 : 0);
  }
  EXPECT_EQ(ladder[0].Challenge, "Run");
  EXPECT_EQ(ladder[0].Count, 8);
  EXPECT_EQ(ladder[0].RemainingBalls, 6);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// A record the game cannot play stays in its place on the ladder, unplayable,
// with one log line naming its element and what is wrong.
TEST(ChallengeRecords, RecordsThatCannotBePlayedAreKeptLockedAndNamed) {
  // attributes is what the middle record carries besides its LevelNo; fault is the reason the log
  // must give.
  struct Case {
    const char* attributes;
    const char* fault;  // part of the log line
  };
  // The limits depend on the kind. Six and Boundry allow at most one per ball, so 7 in 6 balls or
  // 4 in 3 is too many, while Run allows twelve per ball, so 73 in 6 balls is one beyond 72. For
  // 2147483647 balls the expected complaint is the 1..300 range and not the count.
  const Case cases[] = {
      {R"(IsCompleted="1" Challenge="Dance" Count="3" RemainingBalls="6")", "the kind \"Dance\" is unknown"},
      {R"(IsCompleted="1" Challenge="Six" Count="7" RemainingBalls="6")", "Count 7 cannot be reached in 6 balls"},
      {R"(IsCompleted="1" Challenge="Boundry" Count="4" RemainingBalls="3")", "Count 4 cannot be reached in 3 balls"},
      {R"(IsCompleted="1" Challenge="ConsicutiveSix" Count="3" RemainingBalls="2")", "cannot be reached"},
      {R"(IsCompleted="1" Challenge="Run" Count="73" RemainingBalls="6")", "Count 73 cannot be reached in 6 balls"},
      {R"(IsCompleted="1" Challenge="Four" Count="0" RemainingBalls="6")", "Count 0 is below 1"},
      {R"(IsCompleted="1" Challenge="SaveWkt" Count="2" RemainingBalls="0")", "RemainingBalls 0 is outside 1..300"},
      {R"(IsCompleted="1" Challenge="Run" Count="8" RemainingBalls="2147483647")", "is outside 1..300"},
      {R"(IsCompleted="1" Challenge="Run" Count="eight" RemainingBalls="6")", "attribute Count is not an integer"},
      {R"(IsCompleted="1" Challenge="Run" RemainingBalls="6")", "attribute Count is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // The faulty record has LevelNo 2 but is "Level element 1" in the log, because LevelNo counts
    // from 1 and elements from 0.
    const std::string text = "<ChallengeData>" + Challenge(1, R"(IsCompleted="1" Challenge="Run" Count="8" RemainingBalls="6")") +
                             Challenge(2, c.attributes) + Challenge(3, R"(IsCompleted="0" Challenge="Six" Count="1" RemainingBalls="6")") +
                             "</ChallengeData>";
    pugi::xml_document doc = Parse(text.c_str());
    LogCapture log;
    const std::vector<ChallengeData> ladder = ReadChallengeData(doc);
    // The size stays 3: unlike career levels, which are dropped when faulty, a challenge keeps its
    // slot so that the ones after it do not move up.
    ASSERT_EQ(ladder.size(), 3u);
    EXPECT_TRUE(ladder[0].isPlayable);
    EXPECT_FALSE(ladder[1].isPlayable);
    EXPECT_TRUE(ladder[2].isPlayable);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.HasError("ChallengeData.xml: Level element 1")) << "the record is named";
    EXPECT_TRUE(log.HasError(c.fault));
    EXPECT_TRUE(log.HasError("the challenge is shown locked"));
  }
}

// LevelNo must equal the record's position counted from 1, so 5 in second place is refused, while
// the third record with LevelNo 3 is still right. SaveWkt accepts a Count of 0, which Four does
// not, and 72 runs in 6 balls is exactly the limit of twelve per ball.
TEST(ChallengeRecords, ALevelNoOffItsPlaceIsUnplayableAndSurvivalNeedsNoCount) {
  const std::string text = "<ChallengeData>" + Challenge(1, R"(IsCompleted="1" Challenge="SaveWkt" Count="0" RemainingBalls="3")") +
                           Challenge(5, R"(IsCompleted="0" Challenge="Run" Count="8" RemainingBalls="6")") +
                           Challenge(3, R"(IsCompleted="0" Challenge="Run" Count="72" RemainingBalls="6")") + "</ChallengeData>";
  pugi::xml_document doc = Parse(text.c_str());
  LogCapture log;
  const std::vector<ChallengeData> ladder = ReadChallengeData(doc);
  ASSERT_EQ(ladder.size(), 3u);
  EXPECT_TRUE(ladder[0].isPlayable) << "survival reads no count";
  EXPECT_FALSE(ladder[1].isPlayable);
  EXPECT_TRUE(log.HasError("LevelNo 5 is not its place 2"));
  EXPECT_TRUE(ladder[2].isPlayable) << "twelve runs a ball, a doubled six, can be reached";
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace

namespace {

// These values are well-formed integers, so the parser takes them and a separate range check has
// to refuse them. The log line then quotes the value instead of saying that it is not an integer.
TEST(LevelRecords, ANumberOutsideItsRangeRejectsOnlyItsOwnRecord) {
  const struct {
    const char* what;
    std::string situation;
    const char* logged;
  } cases[] = {
      {"overs near the int limit", R"(OversLeft="2147483647")", "OversLeft is 2147483647"},
      {"no overs left", R"(OversLeft="0")", "OversLeft is 0"},
      {"negative overs", R"(OversLeft="-5")", "OversLeft is -5"},
      {"a negative score", R"(CurrentScore="-5")", "CurrentScore is -5"},
      {"ten wickets down", R"(WktFallen="10")", "WktFallen is 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = kSituation;
    // The text before "=" names the attribute to replace, so each case states it only once.
    const std::string name = c.situation.substr(0, c.situation.find('='));
    const size_t at = bad.find(name + "=");
    // Replaces the attribute from its name to its closing quote. The inner find gives the opening
    // quote and the outer one the closing quote; for OversLeft="3" that is 13 characters, replaced
    // by text such as OversLeft="-5".
    bad.replace(at, bad.find('"', bad.find('"', at) + 1) - at + 1, c.situation);
    const std::string text = "<GameData>" + LevelElement(1, "a") + LevelElement(1, "b", bad) + LevelElement(1, "c") + "</GameData>";
    LogCapture log;
    // The parsed document is a temporary that is gone after this statement, so the records must
    // hold their own copies of the text for the checks below.
    const std::vector<GameData> levels = ReadGameData(Parse(text.c_str()));
    ASSERT_EQ(levels.size(), 2u) << "the rest still loads";
    EXPECT_EQ(levels[1].SubLevelNo, "c");
    EXPECT_TRUE(log.HasError(std::string("GameData.xml: Level element 1: attribute ") + c.logged)) << c.logged;
  }
}

// Two rules apply: each count lies within 0 to 36, and together they may not exceed 36. 1a breaks
// the first, 1b adds up to exactly 36 and passes, and 1c has only valid counts but 18 + 18 + 1
// makes 37. In 2a the total is just 34, so only the check on the single count catches the -1.
TEST(LevelRecords, WheelCountsBeyondWhatThirtySixPartsHoldAreRejectedAtLoad) {
  const char* text =
      "<WheelData>"
      "<Level LevelNo='1' SubLevelNo='a' Six='12' Four='12' Wkt='1' Zero='1000000' One='4' Two='3' Three='1' Extra='1'/>"
      "<Level LevelNo='1' SubLevelNo='b' Six='12' Four='12' Wkt='1' Zero='2' One='4' Two='3' Three='1' Extra='1'/>"
      "<Level LevelNo='1' SubLevelNo='c' Six='18' Four='18' Wkt='1' Zero='0' One='0' Two='0' Three='0' Extra='0'/>"
      "<Level LevelNo='2' SubLevelNo='a' Six='12' Four='12' Wkt='-1' Zero='2' One='4' Two='3' Three='1' Extra='1'/>"
      "</WheelData>";
  LogCapture log;
  const std::vector<WheelData> wheels = ReadWheelData(Parse(text));
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].SubLevelNo, "b");
  EXPECT_TRUE(log.HasError("WheelData.xml: Level element 0: attribute Zero is 1000000, outside 0 to 36"));
  EXPECT_TRUE(log.HasError("WheelData.xml: Level element 2: the counts add up to 37"));
  EXPECT_TRUE(log.HasError("WheelData.xml: Level element 3: attribute Wkt is -1"));
}

// Each figure is judged by itself: 99999 runs become 0 while the 3 balls beside them are kept. In
// the first text both figures are refused.
TEST(LevelRecords, BatsmanFiguresOutsideTheirRangeReadAsNought) {
  LogCapture log;
  const BatsmanText text = ParseBatsmanText("2147483647--5-TO");
  EXPECT_EQ(text.runs, 0);
  EXPECT_EQ(text.balls, 0);
  EXPECT_TRUE(log.HasError("is not runs-balls-label"));
  const BatsmanText big = ParseBatsmanText("99999-3-TO");
  EXPECT_EQ(big.runs, 0);
  EXPECT_EQ(big.balls, 3);
}

}  // namespace

namespace {

// Builds a wheel of 36 parts by giving Zero whatever the other counts leave, such as 18 for nine
// sixes and nine fours. The four counts must not exceed 36 together, or Zero turns negative. Wkt,
// One and Two are not set here.
WheelData Wheel(int level, const char* sub, int six, int four, int three, int extra) {
  WheelData w;
  w.LevelNo = level;
  w.SubLevelNo = sub;
  w.Six = six;
  w.Four = four;
  w.Three = three;
  w.Extra = extra;
  w.Zero = 36 - six - four - three - extra;
  return w;
}

// Builds a situation whose figures agree: the score is fixed at 100 and the target lies need runs
// above it, so NeededRuns equals Target minus CurrentScore.
GameData Chase(int level, const char* sub, int need, int overs) {
  GameData g;
  g.LevelNo = level;
  g.SubLevelNo = sub;
  g.CurrentScore = 100;
  g.Target = 100 + need;
  g.NeededRuns = need;
  g.OversLeft = overs;
  return g;
}

}  // namespace

// The best ball decides: its runs, doubled, times the balls left must cover the runs needed. The
// first part tests that limit on single wheels, the second the report over whole lists.
TEST(WinnableChases, ATargetBeyondTheWheelInTheBallsLeftIsReportedWithItsLevel) {
  struct Case {
    const char* name;
    WheelData wheel;
    int need, overs;
    bool winnable;
  };
  // With 6 balls, sixes allow 6 x 12 = 72 runs, fours 6 x 8 = 48 and threes 6 x 6 = 36, and each
  // limit itself still counts as winnable. A Six count of 2 is treated as no six at all, so 37
  // fails against the threes. An extra uses up no ball, which lifts the limit altogether.
  const Case cases[] = {
      {"six a ball doubled, exactly", Wheel(1, "a", 9, 9, 0, 0), 72, 1, true},
      {"one run past that", Wheel(1, "a", 9, 9, 0, 0), 73, 1, false},
      {"no sixes: fours at best", Wheel(1, "a", 0, 9, 0, 0), 49, 1, false},
      {"a six count below a pattern places none", Wheel(1, "a", 2, 0, 3, 0), 37, 1, false},
      {"threes at best, within reach", Wheel(1, "a", 0, 0, 3, 0), 36, 1, true},
      {"an extra on the wheel is bowled again", Wheel(1, "a", 0, 0, 0, 1), 500, 1, true},
      {"nothing left to score", Wheel(1, "a", 0, 0, 0, 0), 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsChaseWinnable(c.wheel, c.need, c.overs * 6), c.winnable);
  }
  // At load: each situation on its own sub-level's wheel, the unwinnable ones named.
  const std::vector<WheelData> wheels = {Wheel(2, "a", 9, 9, 0, 0), Wheel(2, "b", 0, 9, 0, 0), Wheel(2, "c", 9, 9, 0, 0)};
  // Over 12 balls, 2a needs 40 of a possible 144 and passes. 2b needs 100 but fours give at most
  // 96, and 2c needs 150 against 144. 3a has no wheel in the list and is not reported, however
  // many runs it needs.
  const std::vector<GameData> games = {Chase(2, "a", 40, 2), Chase(2, "b", 100, 2), Chase(2, "c", 150, 2), Chase(3, "a", 999, 1)};
  LogCapture log;
  EXPECT_EQ(ReportUnwinnableSituations(games, wheels, "Designed.xml"), (std::vector<std::string>{"2b", "2c"}));
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(log.HasError("Designed.xml: career level 2b cannot be won: 100 runs in 12 balls"));
  EXPECT_TRUE(log.HasError("career level 2c cannot be won: 150 runs in 12 balls"));
}

// Guards the packaged data: after an edit to either file, a situation whose wheel cannot yield the
// needed runs fails here. Both files go through the normal readers, so entries those leave out are
// not judged.
TEST(WinnableChases, EveryShippedCareerSituationCanBeWon) {
  pugi::xml_document games, wheels;
  ASSERT_TRUE(games.load_file(WW_ASSETS_DIR "/DataFiles/GameData.xml"));
  ASSERT_TRUE(wheels.load_file(WW_ASSETS_DIR "/DataFiles/WheelData.xml"));
  LogCapture log;
  EXPECT_TRUE(ReportUnwinnableSituations(ReadGameData(games), ReadWheelData(wheels)).empty());
}

// Career entries are keyed by level number and sub-level together, as in "10c", and challenges by
// number alone. An entry that is absent reads as 0 stars, for which StarsText gives no text, while
// 4 gives four filled stars and a hollow one.
TEST(DifficultyTableTest, StarsAreReadByEntryAndABadCountIsRefusedByName) {
  std::string error;
  const std::optional<DifficultyTable> table =
      DifficultyTable::Parse(R"({"career": {"1a": 1, "10c": 4}, "challenges": {"12": 5}})", error);
  ASSERT_TRUE(table.has_value()) << error;
  EXPECT_EQ(table->CareerStars(1, "a"), 1);
  EXPECT_EQ(table->CareerStars(10, "c"), 4);
  EXPECT_EQ(table->CareerStars(2, "b"), 0);  // no figure: nothing shown
  EXPECT_EQ(table->ChallengeStars(12), 5);
  EXPECT_EQ(DifficultyTable::StarsText(4), "\u2605\u2605\u2605\u2605\u2606");
  EXPECT_EQ(DifficultyTable::StarsText(0), "");
  // Each input is paired with the part of the error that must point to the fault. Six stars is one
  // too many, and a single bad entry makes Parse return nothing instead of a table without it.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"career": {"1a": 6}})", "career.1a"},
      {R"({"career": {"1a": "two"}})", "career.1a"},
      {R"({"challenges": {"x": 2}})", "challenges.x"},
      {R"({"career": [1]})", "career"},
      {"not json", "JSON"},
  };
  for (const auto& [text, named] : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DifficultyTable::Parse(text, error).has_value());
    EXPECT_NE(error.find(named), std::string::npos) << error;
  }
}
