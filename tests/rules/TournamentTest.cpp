// The world cup's rules on the profile: a designed match set up from its
// situation, wheel and par scores, the resume of a saved innings, recording a
// result, the standings, writing the real teams into the knockouts' designed
// roles, and the checks that keep a damaged match from being played.
#include <string>
#include <vector>

#include "core/DataFileTestSupport.h"
#include "core/SavedInnings.h"
#include "engine/Prefs.h"
#include "rules/TournamentStandings.h"
#include "support/WorldCupTestGame.h"

namespace {

using namespace worldcuptest;

// The tests drive the game the way a player does: a cup is written as XML, the world cup list is
// opened, and matches are started and left by pressing buttons found by their scene paths. Checks
// then read the profile, the preferences, the two documents and the stack of open screens. The
// helpers assert inside themselves, and a failed ASSERT returns only from the helper, so the test
// body carries on after a failed press and its later failures may just be consequences of the
// first.
class TournamentTest : public WorldCupTestGame {
 protected:
  // The five-team cup with match 1 changed by `edit`, its list open.
  void StartWithFirstMatch(const std::function<void(pugi::xml_node game)>& edit) {
    // The edit runs while the cup's XML is being built, so the game loads match 1 already changed.
    // The point data stays that of the unedited cup.
    Start(FiveTeamCup().Xml([&](pugi::xml_node t) { edit(TournamentRecords::FindMatch(t, "MatchGameData", 1)); }),
          FiveTeamCup().PointsXml());
    OpenWorldCup();
  }
  // Call this with the list open and the match unlocked. The stack is checked straight after the
  // press, because a moment later the par scores open over GamePlayCanvas and would be on top
  // instead.
  void Play(int match) {
    ASSERT_TRUE(Press(RowPath(match, "Btn-Play")));
    ASSERT_EQ(Stacked().back(), "GamePlayCanvas");
  }
  // Leaves the match in progress through the pause question.
  void Leave() {
    // The par scores open shortly after a match starts, so the wait has to come before the press
    // on their OK, and the pause button is pressed once they are closed. This therefore fits only
    // directly after Play.
    Wait(0.3f);
    ASSERT_TRUE(Press("Canvas/DLSInfoScreen/Btn-OK"));
    ASSERT_TRUE(Press("Canvas/GamePlayCanvas/BtnPause"));
    ASSERT_TRUE(Press("Canvas/PauseScreen/Btn-Yes"));
    ASSERT_EQ(Stacked(), (std::vector<std::string>{"MainBG", "TournamentEpisodeScreen"}));
  }
};

TEST_F(TournamentTest, AMatchIsSetUpFromItsDesignedSituation) {
  // In the chase, 7.3 overs are 7 * 6 + 3 = 45 balls bowled, 5 overs left are 30 balls, and two
  // wickets down pick 55 from the table. Filling the first-innings attributes makes the player IND
  // instead, with 12 * 6 = 72 balls bowled. That row does not set OversLeftForBatting, so its 6
  // remaining balls rest on the cup's own value.
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> attributes;
    const char* myTeam;
    const char* oppTeam;
    int score, wickets, ballsBowled, ballsLeft, par;
  } cases[] = {
      {"the chase", {{"MidInningStart2nd", "45/2"}, {"MidInningOvers2nd", "7.3"}, {"OversLeftForBatting", "5"},
                     {"Targets", "60/0,58/1,55/2,50/3"}},
       "AUS", "IND", 45, 2, 45, 30, 55},
      {"batting first", {{"MidInningStart1st", "150/6"}, {"MinInningOvers1st", "12"}, {"Targets", "60/0,58/1,55/2,50/3"}},
       "IND", "AUS", 150, 6, 72, 6, 50},  // no entry for 6 wickets: the table's last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a newly started game, so the fixture is torn down by hand, even before the
    // first Start. The framework calls TearDown once more at the end, so it must tolerate repeated
    // calls.
    TearDown();
    StartWithFirstMatch([&](pugi::xml_node game) {
      // In pugixml, setting a value on an attribute that does not exist does nothing and raises no
      // error. The cup must already carry each name used here, spelled exactly as in the table,
      // MinInningOvers1st included.
      for (const auto& [name, value] : c.attributes) game.attribute(name).set_value(value);
    });
    Play(1);
    const UserProfile& p = profile();
    EXPECT_TRUE(p.IsTournamentGame);
    EXPECT_EQ(p.CurrentTournamentLevel, 1);
    EXPECT_EQ(p.MyTeam, c.myTeam);
    EXPECT_EQ(p.OppTeam, c.oppTeam);
    // The opponent comes first in this text: the chase gives IND-AUS and batting first gives
    // AUS-IND.
    EXPECT_EQ(p.MatchBetween, std::string(c.oppTeam) + "-" + c.myTeam);
    EXPECT_EQ(p.CurrentScore, c.score);
    EXPECT_EQ(p.WktFallen, c.wickets);
    EXPECT_EQ(p.WktsFallenOnGameStart, c.wickets);
    EXPECT_EQ(p.currentBalls, c.ballsBowled);
    EXPECT_EQ(p.remainingBalls, c.ballsLeft);
    EXPECT_EQ(p.TargetForTournament, c.par);
    EXPECT_EQ(p.TournamentTargets.size(), 4u);
    // Neither case edits the batsmen, the mode or the wheel, so from here on the values are the
    // cup's own and are the same in both passes.
    EXPECT_EQ(p.Batsman1Score, 40);
    EXPECT_EQ(p.Batsman2BallFaced, 15);
    EXPECT_EQ(p.GameMode, "ODI");
    EXPECT_EQ(p.NextBatsmanToCome, "AR,H,BO");
    EXPECT_EQ(p.WheelDataForTournament.Six, 9);
    EXPECT_EQ(p.WheelDataForTournament.Wkt, 3);
    Wait(0.3f);
    EXPECT_EQ(Stacked().back(), "DLSInfoScreen") << "the par scores open before the first ball";
    EXPECT_EQ(TextOf("Canvas/DLSInfoScreen/Txt-Scores"), "60/0, 58/1, 55/2, 50/3");
  }
  // In the chase, a third wicket moves the par to the entry for 3.
  TearDown();
  // The fifth entry matters: with 45/4 at the end, the expected 50 can come only from the entry
  // for 3 wickets. A fall back to the last entry would give 45.
  StartWithFirstMatch([](pugi::xml_node game) { game.attribute("Targets").set_value("60/0,58/1,55/2,50/3,45/4"); });
  Play(1);
  ASSERT_EQ(profile().TargetForTournament, 55);
  profile().AddWkts();
  EXPECT_EQ(profile().TargetForTournament, 50);
}

TEST_F(TournamentTest, ASavedInningsResumesOnlyInTheMatchLastStarted) {
  const TestCup cup = FiveTeamCup();
  Start(cup);
  OpenWorldCup();
  Play(1);
  UserProfile& p = profile();
  // These numbers are picked to differ from a fresh start: 112 for 3 cannot be confused with the
  // 100 for 2 that match 3 begins with below.
  p.CurrentScore = 112;
  p.WktFallen = 3;
  p.currentBalls = 64;
  p.remainingBalls = 2;
  // The designed score of this batsman is 40. A resume that took a saved 0 for a missing value
  // would bring the 40 back, which the check after the second Play would catch.
  p.Batsman1Score = 0;  // the new batsman after the third wicket
  p.Batsman1BallFaced = 0;
  Leave();
  // Leaving through the pause question is what has stored the innings by now; the 0 is only the
  // default for a missing key, so it would fail the check.
  EXPECT_EQ(engine::prefs().GetInt("Tournament_CurrentScore", 0), 112);

  Play(1);
  EXPECT_EQ(p.CurrentScore, 112);
  EXPECT_EQ(p.WktFallen, 3);
  EXPECT_EQ(p.currentBalls, 64);
  EXPECT_EQ(p.remainingBalls, 2);
  EXPECT_EQ(p.Batsman1Score, 0) << "a batsman on 0 in the saved innings is the new batsman";
  EXPECT_EQ(p.TargetForTournament, 124) << "the par for the saved wickets";
  Leave();

  Skip(1);
  Skip(2);
  Play(3);
  // The innings stored when match 1 was left must not leak into another match, so match 3 opens on
  // its own designed score and wickets.
  EXPECT_EQ(p.CurrentScore, 100) << "match 1's innings never resumes in match 3";
  EXPECT_EQ(p.WktFallen, 2);
  EXPECT_EQ(engine::prefs().GetInt(UserProfile::kTournamentLastPlayedKey, 0), 3);
}

TEST_F(TournamentTest, RecordingAResultKeepsItsFirstPairingAndUnlocksTheNextMatch) {
  datafiletest::LogCapture log;
  Start(FiveTeamCup().Xml(), "<TournamentPointData />\n");  // no tournament to record into yet
  OpenWorldCup();
  // Opening the list has added the missing tournament, with its name and teams taken from the cup.
  // The node is a handle into the profile's live document, so it stays usable below only while
  // that document is not replaced.
  const pugi::xml_node created = TournamentRecords::ActiveTournaments(*profile().xdoc_TournamentPointData).front();
  EXPECT_STREQ(created.attribute("name").value(), "Test Cup");
  EXPECT_STREQ(created.attribute("TotalTeams").value(), "IND,AUS,ENG,NZ,SL");

  UserProfile& p = profile();
  // The recording takes the match number and both teams from the profile, so they are set by hand
  // here instead of playing match 3.
  p.CurrentTournamentLevel = 3;
  p.MyTeam = "IND";
  p.OppTeam = "SL";
  p.UpdateTournamentGameWinner("SL");
  EXPECT_STREQ(Recorded(3).attribute("MatchBetween").value(), "IND-SL");
  EXPECT_STREQ(Recorded(3).attribute("Winner").value(), "SL");
  EXPECT_STREQ(Designed(4).attribute("IsUnlocked").value(), "1");
  EXPECT_EQ(WinnerLine(3), "Winner : SL");

  // Swapping the sides makes a rewritten pairing visible: it would read SL-IND. NA stands for a
  // match without a winner, which the list shows as No Result.
  p.MyTeam = "SL";
  p.OppTeam = "IND";
  p.UpdateTournamentGameWinner("NA");
  EXPECT_STREQ(Recorded(3).attribute("MatchBetween").value(), "IND-SL") << "only the winner is replaced";
  EXPECT_STREQ(Recorded(3).attribute("Winner").value(), "NA");
  // Recording a match twice must update its one entry; a second entry would count the match twice
  // in the standings.
  EXPECT_EQ(created.select_nodes("MatchResult").size(), 1u);
  EXPECT_EQ(WinnerLine(3), "No Result");

  // Both files were saved: a restart reads them back.
  const auto stored = DataFileStore::ParseXML(UserProfile::TournamentPointDataXMLName, true, false);
  ASSERT_TRUE(stored);
  // This reads the copy parsed from storage, not the profile's document, so it fails if the second
  // recording changed only memory.
  EXPECT_STREQ(stored->select_node("//MatchResult[@id='3']").node().attribute("Winner").value(), "NA");

  // A number with no designed match must be refused with a logged error and leave no entry behind;
  // the null node returned by the lookup counts as false.
  p.CurrentTournamentLevel = 99;
  p.UpdateTournamentGameWinner("SL");
  EXPECT_TRUE(log.HasError("No world cup match 99"));
  EXPECT_FALSE(Recorded(99));
}

TEST_F(TournamentTest, StandingsFollowTheScoringRules) {
  struct Case {
    const char* name;
    std::vector<Result> results;
    std::vector<std::pair<std::string, int>> ranked;  // team and point, best first
  };
  // In these cases a win adds 2, a washed-out match gives 1 to both sides, and a loss costs 2 only
  // to a team without a win. In the fourth case D falls to -2, -4 and -6, beating A puts it on 2
  // rather than -4, and losing to B leaves it there. A keeps its 2 after losing to D. Teams level
  // on points stay in list order.
  const std::vector<Case> cases = {
      {"no results keep the list's order", {}, {{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}},
      {"two wins", {{"A", "B", "A"}, {"A", "C", "A"}}, {{"A", 4}, {"D", 0}, {"B", -2}, {"C", -2}}},
      {"three losses", {{"A", "D", "A"}, {"B", "D", "B"}, {"C", "D", "C"}}, {{"A", 2}, {"B", 2}, {"C", 2}, {"D", -6}}},
      {"three losses sink a team to -6, a win lifts it to 2, a later loss leaves 2",
       {{"A", "D", "A"}, {"B", "D", "B"}, {"C", "D", "C"}, {"D", "A", "D"}, {"D", "B", "B"}},
       {{"B", 4}, {"A", 2}, {"C", 2}, {"D", 2}}},
      {"a washed-out match", {{"C", "D", "NA"}}, {{"C", 1}, {"D", 1}, {"A", 0}, {"B", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document doc;
    // These are light handles into doc, so doc must outlive them. The results sit directly under
    // the document without a root element, which works because it is never written out or parsed.
    std::vector<pugi::xml_node> nodes;
    for (const Result& r : c.results) {
      pugi::xml_node node = doc.append_child("MatchResult");
      node.append_attribute("MatchBetween") = (r.sideA + "-" + r.sideB).c_str();
      node.append_attribute("Winner") = r.winner.c_str();
      nodes.push_back(node);
    }
    std::vector<PointTableStructure> table = TournamentStandings::EmptyTable("A,B,C,D");
    TournamentStandings::Score(table, nodes, 0);
    const std::vector<PointTableStructure> ranked = TournamentStandings::Ranked(table);
    ASSERT_EQ(ranked.size(), c.ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
      EXPECT_EQ(ranked[i].teamName, c.ranked[i].first) << "place " << i + 1;
      EXPECT_EQ(ranked[i].point, c.ranked[i].second) << ranked[i].teamName;
    }
    // The counters agree with the independent table.
    const std::vector<Standing> expected = Standings({"A", "B", "C", "D"}, c.results);
    // The two tables are compared place by place, so Standings has to order level teams as Ranked
    // does.
    for (size_t i = 0; i < ranked.size(); ++i) {
      EXPECT_EQ(ranked[i].MatchPlayed, expected[i].played) << ranked[i].teamName;
      EXPECT_EQ(ranked[i].MatchWon, expected[i].won) << ranked[i].teamName;
      EXPECT_EQ(ranked[i].MatchLost, expected[i].lost) << ranked[i].teamName;
    }
  }
}

// The real teams take the designed roles: in semi-final 1 the designed first
// (IND) and fourth (NZ) become the real first and fourth on whichever side
// they bat, and writing again after the standings change maps from the same
// designed roles, not from the teams written last time.
TEST_F(TournamentTest, KnockoutsKeepTheirDesignedRolesAcrossRepeatedPairings) {
  TestCup cup = FiveTeamCup();
  // PAK is added so that a team with no designed role can be written into a semi-final.
  cup.teams = "IND,AUS,ENG,NZ,SL,PAK";
  Start(cup);
  OpenWorldCup();
  // In the designed semi-final NZ bats first and IND second, so the real fourth lands in
  // TeamBatting1st and the real first in TeamBatting2nd. After the first write the match holds SL
  // and PAK, and a search for IND and NZ in it would find neither. The last row puts the designed
  // teams back, which is what the refusals are compared with.
  const struct {
    const char* first;
    const char* fourth;
    const char* between;
    const char* batting1st;
    const char* batting2nd;
    const char* winner;
  } writes[] = {{"SL", "PAK", "SL-PAK", "PAK", "SL", "SL"}, {"AUS", "NZ", "AUS-NZ", "NZ", "AUS", "AUS"},
                {"IND", "NZ", "IND-NZ", "NZ", "IND", "IND"}};
  for (const auto& w : writes) {
    SCOPED_TRACE(std::string(w.first) + " and " + w.fourth);
    ASSERT_TRUE(profile().UpdateTournamentSemifinalistInXML(w.first, "ENG", "SL", w.fourth));
    const pugi::xml_node sf1 = Designed(11);
    EXPECT_STREQ(sf1.attribute("MatchBetween").value(), w.between);
    EXPECT_STREQ(sf1.attribute("TeamBatting1st").value(), w.batting1st);
    EXPECT_STREQ(sf1.attribute("TeamBatting2nd").value(), w.batting2nd);
    EXPECT_STREQ(sf1.attribute("OriginalWinner").value(), w.winner);
  }
  // Teams that cannot fill the slots are refused and change nothing.
  datafiletest::LogCapture log;
  // The first call would pair IND with itself, and the second names a team that is not in the
  // cup's list.
  EXPECT_FALSE(profile().UpdateTournamentSemifinalistInXML("IND", "ENG", "SL", "IND"));
  EXPECT_FALSE(profile().UpdateTournamentFinalistInXML("XYZ", "IND"));
  EXPECT_TRUE(log.HasError("cannot take"));
  EXPECT_STREQ(Designed(11).attribute("MatchBetween").value(), "IND-NZ");
  EXPECT_STREQ(Designed(13).attribute("MatchBetween").value(), "IND-AUS");
}

TEST_F(TournamentTest, DamagedMatchesAreFoundBeforeTheyArePlayed) {
  const TestCup cup = FiveTeamCup();
  // Each row damages a single aspect of a sound cup and names a fragment of the reason expected.
  // For instance, 10.6 is refused because an over has six balls, so the digit after the point
  // stops at 5. RAIN is a valid winner in the league but not in a semi-final, which must send a
  // team on.
  const struct {
    const char* name;
    int match;
    std::function<void(pugi::xml_node tournament, pugi::xml_node game)> damage;
    const char* problem;  // part of the reason given
  } cases[] = {
      {"a team not in the list", 1, [](auto, auto g) { g.attribute("TeamBatting2nd").set_value("WI"); },
       "team \"WI\" is not in"},
      {"a pairing of other teams", 1, [](auto, auto g) { g.attribute("MatchBetween").set_value("IND-SL"); },
       "is not its two sides"},
      {"a winner who did not play", 1, [](auto, auto g) { g.attribute("OriginalWinner").set_value("SL"); },
       "neither side nor RAIN"},
      {"no wheel", 1, [](auto t, auto) { t.remove_child(TournamentRecords::FindMatch(t, "MatchWheelData", 1)); },
       "no wheel"},
      {"a wheel count that is not a number", 1,
       [](auto t, auto) { TournamentRecords::FindMatch(t, "MatchWheelData", 1).attribute("Six").set_value("x"); },
       "wheel's Six"},
      {"no par-score table", 1, [](auto, auto g) { g.attribute("Targets").set_value(""); }, "par-score table"},
      {"a malformed par entry", 1, [](auto, auto g) { g.attribute("Targets").set_value("120/2,abc"); },
       "par-score table"},
      {"overs that are not overs", 1, [](auto, auto g) { g.attribute("MidInningOvers2nd").set_value("10.6"); },
       "is not overs"},
      {"no ball left to bat", 1, [](auto, auto g) { g.attribute("OversLeftForBatting").set_value("0"); },
       "OversLeftForBatting 0"},
      {"ten wickets down already", 1, [](auto, auto g) { g.attribute("MidInningStart2nd").set_value("100/10"); },
       "0 to 9 wickets"},
      {"a batsman without his balls", 1, [](auto, auto g) { g.attribute("Batsman1Score").set_value("40-TO"); },
       "runs-balls-type"},
      {"two matches with one number", 2, [](auto, auto g) { g.attribute("id").set_value("1"); }, "same number"},
      {"a washed-out semi-final", 11, [](auto, auto g) { g.attribute("OriginalWinner").set_value("RAIN"); },
       "is neither IND nor NZ"},
      {"a semi-final team outside its slot", 12,
       [](auto, auto g) {
         // The pairing is changed along with the team, so that the match still agrees with itself
         // and the slot rule is the one left to object.
         g.attribute("TeamBatting1st").set_value("SL");
         g.attribute("MatchBetween").set_value("SL-ENG");
       },
       "is neither AUS nor ENG"},
      {"a knockout among the league", 5, [](auto, auto g) { g.attribute("MatchType").set_value("FINAL"); },
       "numbered among the league"},
      {"a final missing its designed teams", 13,
       [](auto t, auto) { t.attribute("TopTwoTeams").set_value("IND"); }, "TopTwoTeams does not hold 2"},
      {"an unknown league size", 11, [](auto t, auto) { t.attribute("TotalLeagueMatches").set_value("ten"); },
       "TotalLeagueMatches is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parse for each case keeps one damage from showing up in the next.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(cup.Xml().c_str()));
    pugi::xml_node tournament = doc.select_node("//Tournament").node();
    // The match must be looked up before it is damaged: one case changes the id of match 2 to 1,
    // after which a search for 2 would find nothing.
    const pugi::xml_node game = TournamentRecords::FindMatch(tournament, "MatchGameData", c.match);
    c.damage(tournament, game);
    EXPECT_NE(TournamentRecords::MatchProblem(tournament, game).find(c.problem), std::string::npos)
        << TournamentRecords::MatchProblem(tournament, game);
  }
  // The designed cup itself has none.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(cup.Xml().c_str()));
  const pugi::xml_node tournament = doc.select_node("//Tournament").node();
  // An empty reason means the match may be played. Running over the whole cup, knockouts included,
  // shows that the reasons above come from the damage and not from the cup.
  for (pugi::xml_node game : tournament.children("MatchGameData")) {
    EXPECT_EQ(TournamentRecords::MatchProblem(tournament, game), "") << game.attribute("id").value();
  }
}

}  // namespace
