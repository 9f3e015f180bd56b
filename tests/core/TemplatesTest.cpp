// The packaged data-file templates and team line-ups: everything the rules
// rely on about their content, so that a bad edit of the game's data fails here.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/DataFileTestSupport.h"
#include "app/MainMenuBuilder.h"
#include "ballcycle/TeamTexturing.h"
#include "core/LevelRecords.h"
#include "core/ShopCatalogue.h"
#include "core/TeamLineups.h"
#include "support/WorldCupStandings.h"

namespace {

using datafiletest::LogCapture;

// The ball strip prepares markers for the longest innings of any mode.
constexpr int kLongestInnings = 60;
// The order matters: the tournament's TotalTeams list is compared with this position by position,
// and the standings are worked out from it. The line-up test compares it as a set, so the order of
// the teams there is free.
const std::vector<std::string> kTeams = {"IND", "AUS", "NZ", "ENG", "BAN", "SL", "PAK", "WI", "SA", "AFG"};

// A file that fails to load is reported but does not stop the test; the caller goes on with an
// empty document. Nodes taken from the result are only handles into it, so callers keep the
// document in a local for as long as they use them.
pugi::xml_document LoadTemplate(const std::string& name) {
  pugi::xml_document doc;
  const std::string path = std::string(WW_ASSETS_DIR) + "/DataFiles/" + name;
  const pugi::xml_parse_result result = doc.load_file(path.c_str());
  EXPECT_TRUE(result) << path << ": " << result.description();
  return doc;
}

// Empty pieces are kept, so "A,,B" gives three items and "A," gives two, the last one empty. Empty
// text gives one empty item, which means the result has at least one element and callers may read
// the first without a check.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    // For the last piece the separator position is npos, which makes the count huge; substr cuts
    // it off at the end of the text.
    items.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return items;
    start = at + 1;
  }
}

// A text that does not parse is recorded as a failure without ending the test, so one run can
// report several bad values. The second argument only labels the message.
int Int(const std::string& text, const std::string& what) {
  int value = 0;
  EXPECT_TRUE(ParseRecordInt(text, value)) << what << " = \"" << text << "\"";
  return value;
}

int IntAttr(pugi::xml_node node, const char* name) {
  // pugixml answers a missing attribute with empty text, so presence is tested on its own to name
  // the element and the attribute at fault.
  EXPECT_TRUE(node.attribute(name)) << node.name() << " lacks " << name;
  return Int(node.attribute(name).value(), name);
}

// "O" whole overs or "O.B" overs and balls, B from 1 to 5.
int OversToBalls(const std::string& text) {
  const std::vector<std::string> parts = Split(text, '.');
  EXPECT_LE(parts.size(), 2u) << text;
  const int overs = Int(parts[0], "overs");
  const int balls = parts.size() == 2 ? Int(parts[1], "balls") : 0;
  EXPECT_TRUE(balls >= 0 && balls <= 5) << text;
  // "43" is accepted but "43.0" is not, so a whole number of overs has one way to be written.
  if (parts.size() == 2) {
    EXPECT_GE(balls, 1) << text;
  }
  // "43.2" gives 43 * 6 + 2 = 260 balls.
  return overs * 6 + balls;
}

// Fifty overs of six balls for ODI, twenty for T20. Another mode is reported as a failure and then
// measured as 120 balls.
int InningsBalls(const std::string& gameMode) {
  EXPECT_TRUE(gameMode == "T20" || gameMode == "ODI") << gameMode;
  return gameMode == "ODI" ? 300 : 120;
}

// The wheel is built from three-part patterns, one per six and four shown;
// these counts are what lets every one of the 36 parts get a label.
void ExpectWheelValid(const WheelData& w, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(w.Six % 3, 0);
  EXPECT_EQ(w.Four % 3, 0);
  EXPECT_GE(w.Six, 9);
  EXPECT_GE(w.Four, 9);
  // Eleven patterns of three take 33 parts, so at least 3 of the 36 are left for the other
  // results. With the minimum of 9 each above, sixes and fours together cover between 18 and 33
  // parts.
  EXPECT_LE(w.Six / 3 + w.Four / 3, 11);
  // Checked apart from the sum, because a negative count could be hidden there by a larger one
  // elsewhere.
  for (int count : {w.Wkt, w.Zero, w.One, w.Two, w.Three, w.Extra}) EXPECT_GE(count, 0);
  EXPECT_EQ(w.Six + w.Four + w.Three + w.Two + w.One + w.Zero + w.Extra + w.Wkt, 36);
}

// A batsman pair at the crease that fits the innings so far.
void ExpectBatsmenFit(const std::string& text1, const std::string& text2, int score, int ballsBowled) {
  // The capture has to be in place before the two parses, since a malformed text shows up as a
  // logged error.
  LogCapture log;
  const BatsmanText b1 = ParseBatsmanText(text1);
  const BatsmanText b2 = ParseBatsmanText(text2);
  EXPECT_EQ(log.ErrorCount(), 0) << text1 << " / " << text2;
  EXPECT_FALSE(b1.label.empty());
  EXPECT_FALSE(b2.label.empty());
  for (const BatsmanText& b : {b1, b2}) {
    EXPECT_GE(b.runs, 0);
    EXPECT_GE(b.balls, 0);
    // No more than a six off each ball faced: 24 runs from 4 balls pass, 25 do not.
    EXPECT_LE(b.runs, 6 * b.balls);
  }
  // Upper limits and not equalities, because batsmen already out and extras also account for part
  // of the score and of the balls bowled.
  EXPECT_LE(b1.runs + b2.runs, score);
  EXPECT_LE(b1.balls + b2.balls, ballsBowled);
}

// The batting order still to come: the eleven less the wickets down and the two in.
void ExpectOrderToCome(const std::string& text, int wktFallen) {
  // Eleven less two at the crease is nine, less those out: with 3 wickets down, 6 names must
  // follow.
  const int expected = 9 - wktFallen;
  // Nine wickets down leaves nobody to come. This case needs its own branch because splitting
  // empty text yields one empty item, not zero items.
  if (expected == 0) {
    EXPECT_EQ(text, "");
    return;
  }
  const std::vector<std::string> codes = Split(text, ',');
  EXPECT_EQ(static_cast<int>(codes.size()), expected) << text;
  for (const std::string& code : codes) EXPECT_FALSE(code.empty()) << text;
}

// ---------------------------------------------------------------- career

struct Career {
  // The two lists run in parallel: the same index means the same level and sub-level in both,
  // which the first career test verifies.
  std::vector<GameData> levels;
  std::vector<WheelData> wheels;
};

Career LoadCareer() {
  // Starts before the files are read, so that errors logged by either reader are counted.
  LogCapture log;
  Career career{ReadGameData(LoadTemplate("GameData.xml")), ReadWheelData(LoadTemplate("WheelData.xml"))};
  EXPECT_EQ(log.ErrorCount(), 0) << "every career element must be complete";
  return career;
}

TEST(Templates, CareerHasLevelsOneToTenWithSubLevelsInOrder) {
  const Career career = LoadCareer();
  // The expected order is 1a, 1b, 1c, 2a and so on to 10c, thirty entries in all.
  std::vector<std::pair<int, std::string>> expected;
  for (int level = 1; level <= 10; ++level) {
    for (const char* sub : {"a", "b", "c"}) expected.emplace_back(level, sub);
  }
  // Sizes are asserted, not just expected, because the loop below indexes both lists by the
  // expected length.
  ASSERT_EQ(career.levels.size(), expected.size());
  ASSERT_EQ(career.wheels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(career.levels[i].LevelNo, expected[i].first) << i;
    EXPECT_EQ(career.levels[i].SubLevelNo, expected[i].second) << i;
    EXPECT_EQ(career.wheels[i].LevelNo, expected[i].first) << i;
    EXPECT_EQ(career.wheels[i].SubLevelNo, expected[i].second) << i;
  }
}

TEST(Templates, CareerSituationsAreConsistentChases) {
  // Binding the loop to a member of the returned temporary keeps the whole Career alive until the
  // loop ends.
  for (const GameData& g : LoadCareer().levels) {
    SCOPED_TRACE(std::to_string(g.LevelNo) + g.SubLevelNo);
    const int ballsLeft = g.OversLeft * 6;
    // The balls bowled are not read from the data but derived: a T20 with 5 overs left has 30
    // balls to come and 90 behind it.
    const int ballsBowled = InningsBalls(g.GameMode) - ballsLeft;
    EXPECT_EQ(g.NeededRuns, g.Target - g.CurrentScore);
    EXPECT_GT(g.NeededRuns, 0);
    EXPECT_LE(g.NeededRuns, 6 * ballsLeft);
    EXPECT_GE(g.CurrentScore, 0);
    EXPECT_GE(g.WktFallen, 0);
    EXPECT_LT(g.WktFallen, 10);
    EXPECT_GE(g.OversLeft, 1);
    EXPECT_LE(ballsLeft, kLongestInnings);
    // The player takes over a chase already under way, so at least one ball has gone; a T20 with
    // all 20 overs left would fail.
    EXPECT_GT(ballsBowled, 0);
    EXPECT_FALSE(g.GameBetween.empty());
    ExpectBatsmenFit(g.BatsMan1, g.BatsMan2, g.CurrentScore, ballsBowled);
    ExpectOrderToCome(g.ToBat, g.WktFallen);
  }
}

TEST(Templates, CareerWheelsAreValidAndNeverKinderLater) {
  const std::vector<WheelData> wheels = LoadCareer().wheels;
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const WheelData& w = wheels[i];
    ExpectWheelValid(w, std::to_string(w.LevelNo) + w.SubLevelNo);
    // The first wheel has no predecessor, so only its own validity is checked.
    if (i == 0) continue;
    const WheelData& before = wheels[i - 1];
    SCOPED_TRACE(std::to_string(w.LevelNo) + w.SubLevelNo);
    // The sum is compared, not each count: going from 12 sixes and 15 fours to 15 and 12 is
    // allowed.
    EXPECT_LE(w.Six + w.Four, before.Six + before.Four) << "boundaries only thin out along the career";
    EXPECT_GE(w.Wkt, before.Wkt) << "wicket parts only grow along the career";
  }
  // The step-by-step checks would accept wheels that stay the same throughout; these two strict
  // comparisons demand a real change between the first and last level.
  EXPECT_GT(wheels.front().Six + wheels.front().Four, wheels.back().Six + wheels.back().Four);
  EXPECT_LT(wheels.front().Wkt, wheels.back().Wkt);
}

// ---------------------------------------------------------------- challenges

const std::set<std::string> kChallengeKinds = {"Run",           "Four",    "Six",        "Boundry",
                                               "ConsicutiveSix", "SaveWkt", "Six/SaveWkt"};

// What count measures depends on the kind: runs for "Run", and for "SaveWkt" it plays no part when
// difficulty is compared.
struct Challenge {
  std::string kind;
  int count;
  int balls;
};

// For the kinds that forbid a wicket more balls are harder; for the others
// fewer balls are.
bool PlainlyEasier(const Challenge& later, const Challenge& earlier) {
  // With 20 runs in 12 balls earlier, a later 18 in 12 is plainly easier, while 18 in 10 is not,
  // since fewer balls offset the lower count. For "Six/SaveWkt" the balls turn round: 3 in 12
  // after 3 in 18 is easier.
  const bool survive = later.kind == "SaveWkt" || later.kind == "Six/SaveWkt";
  const bool ballsEasier = survive ? later.balls < earlier.balls : later.balls > earlier.balls;
  const bool ballsNotHarder = survive ? later.balls <= earlier.balls : later.balls >= earlier.balls;
  // Only the balls decide here; the count is ignored.
  if (later.kind == "SaveWkt") return ballsEasier;
  return (later.count < earlier.count && ballsNotHarder) || (later.count == earlier.count && ballsEasier);
}

TEST(Templates, ChallengeLadder) {
  const pugi::xml_document doc = LoadTemplate("ChallengeData.xml");
  const pugi::xml_node root = doc.document_element();
  std::vector<pugi::xml_node> levels;
  for (pugi::xml_node level : root.children("Level")) levels.push_back(level);
  ASSERT_GE(levels.size(), 30u);
  // The XPath query finds Level elements at any depth, so a count above that of the direct
  // children means one is nested where the loop would miss it.
  EXPECT_EQ(doc.select_nodes("//Level").size(), levels.size()) << "challenges must be direct children of the root";

  std::set<std::string> kinds;
  std::vector<Challenge> ladder;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const pugi::xml_node level = levels[i];
    SCOPED_TRACE("challenge " + std::to_string(i + 1));
    EXPECT_EQ(IntAttr(level, "LevelNo"), static_cast<int>(i + 1));
    // Only the first challenge starts with the flag at "1".
    EXPECT_STREQ(level.attribute("IsCompleted").value(), i == 0 ? "1" : "0");
    const Challenge c{level.attribute("Challenge").value(), IntAttr(level, "Count"), IntAttr(level, "RemainingBalls")};
    EXPECT_TRUE(kChallengeKinds.count(c.kind)) << c.kind;
    kinds.insert(c.kind);
    EXPECT_GE(c.balls, 1);
    EXPECT_LE(c.balls, kLongestInnings);
    EXPECT_GE(c.count, 1);
    // Achievable within the balls: at most a six a ball, one four or six a ball.
    EXPECT_LE(c.count, c.kind == "Run" ? 6 * c.balls : c.balls) << c.kind;
    // Each challenge is compared with all earlier ones of its kind, because not every pair can be
    // ranked. After Run 20 in 12 and 10 in 5, a third of 19 in 12 is not plainly easier than the
    // second, but it is than the first.
    for (const Challenge& earlier : ladder) {
      if (earlier.kind == c.kind) {
        EXPECT_FALSE(PlainlyEasier(c, earlier)) << c.kind << " " << c.count << " in " << c.balls << " after "
                                                << earlier.count << " in " << earlier.balls;
      }
    }
    ladder.push_back(c);
  }
  // Equality works both ways: no unknown kind appears, and each known kind is used at least once.
  EXPECT_EQ(kinds, kChallengeKinds);
}

// ---------------------------------------------------------------- world cup

bool IsActive(pugi::xml_node tournament) {
  std::string value = tournament.attribute("IsCompleted").value();
  // Lower-casing lets "No" and "NO" count as active too; a missing attribute reads as empty and
  // does not. The lambda takes unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return value == "no";
}

// With no active tournament the result is a null node, which callers catch with ASSERT_TRUE; with
// several it is the last one, besides the failure. The node belongs to the document passed in and
// must not outlive it.
pugi::xml_node ActiveTournament(const pugi::xml_document& doc) {
  pugi::xml_node active;
  int count = 0;
  for (pugi::xpath_node found : doc.select_nodes("//Tournament")) {
    if (IsActive(found.node())) {
      active = found.node();
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << "exactly one active tournament";
  return active;
}

// Copies the handles into a vector so that tests can reach a match by position: match id n sits at
// index n - 1.
std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> nodes;
  for (pugi::xml_node node : parent.children(name)) nodes.push_back(node);
  return nodes;
}

TEST(Templates, WorldCupTeamsAndFixtures) {
  const pugi::xml_document doc = LoadTemplate("TournamentData.xml");
  const pugi::xml_node t = ActiveTournament(doc);
  ASSERT_TRUE(t);
  EXPECT_FALSE(std::string(t.attribute("name").value()).empty());
  const std::vector<std::string> teams = Split(t.attribute("TotalTeams").value(), ',');
  EXPECT_EQ(teams, kTeams);
  // Fixtures are written as two codes joined by a dash, so a dash inside a code would break the
  // split into sides.
  for (const std::string& team : teams) EXPECT_EQ(team.find('-'), std::string::npos) << team;
  const int league = IntAttr(t, "TotalLeagueMatches");
  // Ten teams each meeting once makes 10 * 9 / 2 = 45 matches; two semi-finals and a final bring
  // the total to 48.
  EXPECT_EQ(league, 45);

  const std::vector<pugi::xml_node> games = Children(t, "MatchGameData");
  const std::vector<pugi::xml_node> wheels = Children(t, "MatchWheelData");
  ASSERT_EQ(games.size(), 48u);
  ASSERT_EQ(wheels.size(), 48u);
  std::set<std::pair<std::string, std::string>> pairs;
  for (int i = 0; i < 48; ++i) {
    SCOPED_TRACE("match " + std::to_string(i + 1));
    EXPECT_EQ(IntAttr(games[i], "id"), i + 1);
    EXPECT_EQ(IntAttr(wheels[i], "id"), i + 1);
    EXPECT_STREQ(games[i].attribute("IsUnlocked").value(), i == 0 ? "1" : "0");
    const std::string type = games[i].attribute("MatchType").value();
    // Matches 1 to 45 get a null pointer, meaning only that the knockout labels are forbidden; 46
    // and 47 must be semi-finals and 48 the final.
    const char* expectedType = i + 1 <= league ? nullptr : i + 1 <= league + 2 ? "SEMI-FINAL" : "FINAL";
    if (expectedType) {
      EXPECT_EQ(type, expectedType);
    } else {
      EXPECT_TRUE(type != "SEMI-FINAL" && type != "FINAL") << type;
    }
    const std::vector<std::string> sides = Split(games[i].attribute("MatchBetween").value(), '-');
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NE(sides[0], sides[1]);
    for (const std::string& side : sides) EXPECT_TRUE(std::count(teams.begin(), teams.end(), side)) << side;
    // As sets, the two innings may name the sides in either order, while the same team batting
    // twice collapses to one entry and fails.
    const std::set<std::string> batting = {games[i].attribute("TeamBatting1st").value(),
                                           games[i].attribute("TeamBatting2nd").value()};
    EXPECT_EQ(batting, (std::set<std::string>{sides[0], sides[1]}));
    const std::string winner = games[i].attribute("OriginalWinner").value();
    // A washed-out result is accepted only in the league; each knockout needs a winner from its
    // two sides.
    EXPECT_TRUE(winner == sides[0] || winner == sides[1] || (winner == "RAIN" && i + 1 <= league)) << winner;
    // Ordering the two codes makes "IND-AUS" and "AUS-IND" the same pair, so a repeated fixture
    // leaves the set short of 45.
    if (i + 1 <= league) pairs.insert(std::minmax(sides[0], sides[1]));
  }
  EXPECT_EQ(pairs.size(), 45u) << "every pair of teams meets once in the league";
}

TEST(Templates, WorldCupDesignedResultsLeadToTheDesignedKnockouts) {
  const pugi::xml_document doc = LoadTemplate("TournamentData.xml");
  const pugi::xml_node t = ActiveTournament(doc);
  ASSERT_TRUE(t);
  const std::vector<pugi::xml_node> games = Children(t, "MatchGameData");
  ASSERT_EQ(games.size(), 48u);
  const std::vector<std::string> top4 = Split(t.attribute("TopFourTeams").value(), ',');
  const std::vector<std::string> top2 = Split(t.attribute("TopTwoTeams").value(), ',');
  ASSERT_EQ(top4.size(), 4u);
  ASSERT_EQ(top2.size(), 2u);

  std::vector<worldcuptest::Result> results;
  int washedOut = 0;
  for (int i = 0; i < 45; ++i) {
    const std::vector<std::string> s = Split(games[i].attribute("MatchBetween").value(), '-');
    ASSERT_EQ(s.size(), 2u);
    const std::string w = games[i].attribute("OriginalWinner").value();
    washedOut += w == "RAIN";
    results.push_back({s[0], s[1], w == "RAIN" ? "NA" : w});  // a skipped washed-out match is booked as no result
  }
  EXPECT_GE(washedOut, 2);
  EXPECT_LE(washedOut, 5);
  // Ranks the teams from the designed league results, so editing one winner can fail this test
  // unless TopFourTeams is updated too. The first four are compared by position, since the
  // semi-final pairing depends on their order.
  const std::vector<std::string> ranked = worldcuptest::Ranking(worldcuptest::Standings(kTeams, results));
  EXPECT_EQ(std::vector<std::string>(ranked.begin(), ranked.begin() + 4), top4);

  // Semi-final 1 is first v fourth, semi-final 2 second v third; their
  // designed winners meet in the final. The pairing writes swap teams by
  // these designed codes, so a washed-out knockout would have no team to map.
  auto teamsOf = [&](int id) {
    // Takes the 1-based match id, so 46 reads index 45; returning a set makes the order of the
    // sides irrelevant.
    const std::vector<std::string> s = Split(games[id - 1].attribute("MatchBetween").value(), '-');
    return std::set<std::string>(s.begin(), s.end());
  };
  EXPECT_EQ(teamsOf(46), (std::set<std::string>{top4[0], top4[3]}));
  EXPECT_EQ(teamsOf(47), (std::set<std::string>{top4[1], top4[2]}));
  EXPECT_EQ(teamsOf(48), (std::set<std::string>{top2[0], top2[1]}));
  // TopTwoTeams is ordered by semi-final: its first code won match 46 and its second won match 47.
  EXPECT_EQ(std::string(games[45].attribute("OriginalWinner").value()), top2[0]);
  EXPECT_EQ(std::string(games[46].attribute("OriginalWinner").value()), top2[1]);
  EXPECT_TRUE(teamsOf(48).count(games[47].attribute("OriginalWinner").value()));
}

TEST(Templates, WorldCupSituationsAndParTables) {
  const pugi::xml_document doc = LoadTemplate("TournamentData.xml");
  const pugi::xml_node t = ActiveTournament(doc);
  ASSERT_TRUE(t);
  int battingFirst = 0;
  for (pugi::xml_node g : t.children("MatchGameData")) {
    SCOPED_TRACE("match " + std::string(g.attribute("id").value()));
    // "NA" for the first-innings start means the match is taken over in the second innings; the
    // score and overs are then read from the attributes for that innings.
    const bool chasing = std::string(g.attribute("MidInningStart1st").value()) == "NA";
    battingFirst += !chasing;
    const std::vector<std::string> start =
        Split(g.attribute(chasing ? "MidInningStart2nd" : "MidInningStart1st").value(), '/');
    ASSERT_EQ(start.size(), 2u);
    const int score = Int(start[0], "score");
    const int wkts = Int(start[1], "wickets");
    EXPECT_GE(wkts, 0);
    EXPECT_LT(wkts, 10);
    // Attributes are looked up by exact name, and the first-innings one begins with "Min", not
    // "Mid".
    const int bowled = OversToBalls(g.attribute(chasing ? "MidInningOvers2nd" : "MinInningOvers1st").value());
    const int ballsLeft = IntAttr(g, "OversLeftForBatting") * 6;
    EXPECT_GE(ballsLeft, 6);
    EXPECT_LE(ballsLeft, kLongestInnings);
    // Here the balls bowled come from the data, not from subtraction, so they can disagree with
    // the overs left. In an ODI, 43.2 overs gone and 6 left is 260 + 36 = 296, within 300.
    EXPECT_LE(bowled + ballsLeft, InningsBalls(g.attribute("GameMode").value()));
    ExpectBatsmenFit(g.attribute("Batsman1Score").value(), g.attribute("Batsman2Score").value(), score, bowled);
    ExpectOrderToCome(g.attribute("BatsmanToCome").value(), wkts);

    // The par table: one entry per wicket count from the start on, never
    // lower for more wickets down (losing a wicket cannot help the side
    // batting), and reachable from the start.
    std::vector<std::pair<int, int>> table;  // (wkt, score)
    for (const std::string& entry : Split(g.attribute("Targets").value(), ',')) {
      const std::vector<std::string> parts = Split(entry, '/');
      ASSERT_EQ(parts.size(), 2u) << entry;
      // An entry is written score first, as in "250/3", and is stored with the wickets first, here
      // (3, 250).
      table.emplace_back(Int(parts[1], "wkt"), Int(parts[0], "par"));
    }
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().first, wkts) << "the par at the start is the table's, not its fallback";
    // Together with the steps of one below, this fixes the length: a start at 6 wickets down needs
    // entries for 6, 7, 8 and 9.
    EXPECT_EQ(table.back().first, 9);
    for (std::size_t i = 1; i < table.size(); ++i) {
      EXPECT_EQ(table[i].first, table[i - 1].first + 1);
      EXPECT_GE(table[i].second, table[i - 1].second);
    }
    EXPECT_GT(table.front().second, score);
    // From 200 with 36 balls left, the par may be at most 416, a six off each ball.
    EXPECT_LE(table.front().second - score, 6 * ballsLeft);
  }
  EXPECT_GT(battingFirst, 0) << "some matches are taken over in the first innings";
}

TEST(Templates, WorldCupWheelsAreValid) {
  const pugi::xml_document doc = LoadTemplate("TournamentData.xml");
  const pugi::xml_node t = ActiveTournament(doc);
  ASSERT_TRUE(t);
  int count = 0;
  for (pugi::xml_node node : t.children("MatchWheelData")) {
    // Only the part counts are filled in, which is all the wheel check reads; the match id serves
    // as the label instead of a level.
    WheelData w;
    w.Six = IntAttr(node, "Six");
    w.Four = IntAttr(node, "Four");
    w.Three = IntAttr(node, "Three");
    w.Two = IntAttr(node, "Two");
    w.One = IntAttr(node, "One");
    w.Zero = IntAttr(node, "Zero");
    w.Extra = IntAttr(node, "Extra");
    w.Wkt = IntAttr(node, "Wkt");
    ExpectWheelValid(w, "match " + std::string(node.attribute("id").value()));
    ++count;
  }
  // Without this count, a tournament with no wheel elements would pass because the loop would have
  // nothing to check.
  EXPECT_EQ(count, 48);
}

TEST(Templates, PointDataStartsWithoutResults) {
  const pugi::xml_document points = LoadTemplate("TournamentPointData.xml");
  const pugi::xml_document data = LoadTemplate("TournamentData.xml");
  const pugi::xml_node t = ActiveTournament(points);
  const pugi::xml_node designed = ActiveTournament(data);
  ASSERT_TRUE(t);
  ASSERT_TRUE(designed);
  // Both files must describe the same tournament, with the team list matching as exact text,
  // including its order.
  EXPECT_STREQ(t.attribute("name").value(), designed.attribute("name").value());
  EXPECT_STREQ(t.attribute("TotalTeams").value(), designed.attribute("TotalTeams").value());
  EXPECT_TRUE(points.select_nodes("//MatchResult").empty());
}

// ---------------------------------------------------------------- profile

TEST(Templates, InitialProfile) {
  const pugi::xml_document doc = LoadTemplate("UserData.xml");
  const pugi::xml_node root = doc.document_element();
  // A missing element gives a null node, on which the attribute check then fails, so absent
  // elements are reported without a separate test.
  EXPECT_EQ(IntAttr(root.child("UserLevel"), "value"), 1);
  EXPECT_STREQ(root.child("UserSubLevel").attribute("value").value(), "a");
  EXPECT_EQ(IntAttr(root.child("ChallengeLevel"), "value"), 1);
  EXPECT_GT(IntAttr(root.child("CoinValue"), "value"), 0);
  EXPECT_EQ(IntAttr(root.child("TrophyValue"), "value"), 0);

  // Each pair names an element and its attribute for owned items; the spellings are lookup keys
  // and must match the data file exactly.
  const std::pair<const char*, const char*> kit[] = {{"TshirtID", "OwenedTshirts"},
                                                     {"TrackID", "OwenedTracks"},
                                                     {"BatID", "OwenedBats"},
                                                     {"AccessoryID", "OwenedAccessories"}};
  const std::vector<TeamTexturing> looks =
      ReadTeamTexturing(datafiletest::ReadFile(std::string(WW_ASSETS_DIR) + "/scene/TeamDress.json"), "TeamDress.json");
  for (const auto& [element, owned] : kit) {
    SCOPED_TRACE(element);
    const pugi::xml_node entry = root.child(element);
    ASSERT_TRUE(entry);
    // Called for its checks alone: the value must be present and parse as a number.
    IntAttr(entry, "value");
    EXPECT_TRUE(entry.attribute(owned));
    // The shop's items: every one reads, and every one has a look to wear.
    datafiletest::LogCapture log;
    const std::vector<ShopItem> items = ShopCatalogue::ReadItems(entry, "UserData.xml");
    EXPECT_EQ(log.ErrorCount(), 0);
    // Compares against the raw element count, so an item the reader leaves out is noticed even if
    // no error was logged.
    EXPECT_EQ(items.size(), static_cast<size_t>(std::distance(entry.children("Item").begin(), entry.children("Item").end())));
    EXPECT_FALSE(items.empty());
    for (const ShopItem& item : items) {
      // Turns the item's id into a position in the dress list, which is asserted to lie below the
      // list's size before it is used as an index.
      const int at = TeamTexturing::EntryOfKit(item.id);
      ASSERT_LT(at, static_cast<int>(looks.size())) << "item " << item.id << " has no look";
      EXPECT_FALSE(looks[static_cast<size_t>(at)].TeamName.empty()) << "item " << item.id << " has no name";
    }
  }

  const pugi::xpath_node_set powers = doc.select_nodes("//Power");
  ASSERT_EQ(powers.size(), 5u);
  std::set<std::string> names;
  int id = 1;
  for (pugi::xpath_node found : powers) {
    const pugi::xml_node power = found.node();
    SCOPED_TRACE("power " + std::to_string(id));
    // The ids must run 1 to 5 in document order. gtest evaluates each argument once, so the
    // increment moves on by one per power.
    EXPECT_EQ(IntAttr(power, "id"), id++);
    EXPECT_GE(IntAttr(power, "value"), 0);
    EXPECT_GT(IntAttr(power, "PowerValue"), 0);
    const std::string desc = power.attribute("Desc").value();
    EXPECT_FALSE(desc.empty());
    names.insert(desc);
  }
  // Five distinct descriptions for five powers, so none is repeated.
  EXPECT_EQ(names.size(), 5u);
}

// ---------------------------------------------------------------- dress

// Every team a player can choose has its own look, read without a fault.
TEST(Templates, TeamDress) {
  datafiletest::LogCapture log;
  const std::vector<TeamTexturing> looks =
      ReadTeamTexturing(datafiletest::ReadFile(std::string(WW_ASSETS_DIR) + "/scene/TeamDress.json"), "TeamDress.json");
  EXPECT_EQ(log.ErrorCount(), 0);
  std::set<std::string> shirts;
  for (const char* code : kMenuTeamCodes) {
    const auto found = std::find_if(looks.begin(), looks.end(), [&](const TeamTexturing& l) { return l.TeamName == code; });
    // Asserted because the iterator is dereferenced just below.
    ASSERT_NE(found, looks.end()) << code;
    const engine::Color32 c = found->texture_Dress.shirt;
    // Alpha is left out of the key, so two shirts differing only in alpha count as the same
    // colour.
    shirts.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
  }
  EXPECT_EQ(shirts.size(), kMenuTeamCodes.size()) << "two teams share a shirt";
}

// ---------------------------------------------------------------- line-ups

TEST(Templates, TeamLineups) {
  const std::string text = datafiletest::ReadFile(std::string(WW_ASSETS_DIR) + "/scene/TeamLineups.json");
  std::vector<TeamPlayerName> teams;
  std::vector<std::string> selection;
  // The remaining checks need the filled lists, so a failed load ends the test here.
  ASSERT_TRUE(LoadTeamLineups(text, teams, selection));

  std::set<std::string> codes;
  std::set<std::string> everyName;
  std::size_t nameCount = 0;
  for (const TeamPlayerName& team : teams) {
    SCOPED_TRACE(team.TeamName);
    EXPECT_TRUE(codes.insert(team.TeamName).second) << "one line-up per team";
    EXPECT_GE(team.playernames.size(), 11u);
    for (const std::string& name : team.playernames) {
      EXPECT_FALSE(name.empty());
      // Names end up in "runs-balls-label" texts and ","-separated lists.
      EXPECT_EQ(name.find_first_of("-,"), std::string::npos) << name;
      everyName.insert(name);
      ++nameCount;
    }
  }
  EXPECT_EQ(codes, std::set<std::string>(kTeams.begin(), kTeams.end()));
  // The set drops repeats while the counter does not, so they differ if a name occurs twice,
  // whether within one team or across two.
  EXPECT_EQ(everyName.size(), nameCount) << "no player name is used twice";

  // At least one code other than "IND" must be offered; an empty selection fails here too, since
  // any_of is false on an empty range.
  EXPECT_TRUE(std::any_of(selection.begin(), selection.end(), [](const std::string& c) { return c != "IND"; }));
  for (const std::string& code : selection) EXPECT_TRUE(codes.count(code)) << code << " has no line-up";
}

}  // namespace
