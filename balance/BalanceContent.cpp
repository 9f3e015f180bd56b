/*
 * Turns the shipped XML templates into the innings the balance simulator plays. Load reads the run
 * content, then three documents, and hands them to one builder for each list; the first failed
 * read ends it with an error. The career must be built before the challenges, which borrow the
 * wheel of its last entry.
 */
#include "balance/BalanceContent.h"

#include <algorithm>

#include <pugixml.hpp>

#include "core/LevelRecords.h"
#include "core/ParScores.h"
#include "replay/RunContentFiles.h"
#include "rules/TournamentRecords.h"

// The score to win of a world cup match depends on the wickets down, so it is looked up for the
// count asked about; a career entry has one fixed target.
int BalanceEntry::ScoreToWin(int wickets) const {
  if (kind == Kind::WorldCup) return ParScoreFor(parScores, wickets, target, "of a simulated world cup match");
  return target;
}

namespace {

bool LoadDocument(const std::string& assets, const char* name, pugi::xml_document& doc, std::string& error) {
  const std::string path = assets + "/DataFiles/" + name;
  if (doc.load_file(path.c_str())) return true;
  error = std::string("the template ") + name + " is missing or damaged";
  return false;
}

void SetBatsmen(InningsReplay::Innings& start, const BatsmanText& one, const BatsmanText& two) {
  start.Batsman1Score = one.runs;
  start.Batsman1BallFaced = one.balls;
  start.Batsman2Score = two.runs;
  start.Batsman2BallFaced = two.balls;
}

// Entries keep the order of the game records. ChallengeEntries relies on the last one being the
// end of the ladder.
std::vector<BalanceEntry> CareerEntries(const pugi::xml_document& games, const pugi::xml_document& wheels) {
  const std::vector<WheelData> wheelList = ReadWheelData(wheels);
  std::vector<BalanceEntry> entries;
  for (const GameData& g : ReadGameData(games)) {
    BalanceEntry e;
    e.kind = BalanceEntry::Kind::Career;
    e.name = std::to_string(g.LevelNo) + g.SubLevelNo;
    e.level = g.LevelNo;
    e.subLevel = g.SubLevelNo;
    e.balls = g.OversLeft * 6;
    e.target = g.Target;
    e.start.CurrentScore = g.CurrentScore;
    e.start.WktFallen = g.WktFallen;
    // Balls already bowled, out of 300 for an ODI and 120 for any other mode: an ODI game with 5
    // overs left has 30 balls to come and starts at 270.
    e.start.currentBalls = (g.GameMode == "ODI" ? 300 : 120) - e.balls;
    SetBatsmen(e.start, ParseBatsmanText(g.BatsMan1), ParseBatsmanText(g.BatsMan2));
    // A new player plays each sub-level as his latest, whose wheel it is.
    const auto wheel = std::find_if(wheelList.begin(), wheelList.end(), [&](const WheelData& w) {
      return w.LevelNo == g.LevelNo && w.SubLevelNo == g.SubLevelNo;
    });
    // A sub-level without a wheel record is still played, on the default wheel.
    e.wheel = wheel != wheelList.end() ? *wheel : WheelBuild::DefaultWheelData();
    entries.push_back(std::move(e));
  }
  return entries;
}

// Challenges are played on the wheel of the player's career sub-level; the
// simulator takes the last one's, the hardest a player can meet them on.
std::vector<BalanceEntry> ChallengeEntries(const RunContent& run, const std::vector<BalanceEntry>& career) {
  std::vector<BalanceEntry> entries;
  for (const ChallengeData& c : run.challenges) {
    if (!c.isPlayable) continue;
    BalanceEntry e;
    e.kind = BalanceEntry::Kind::Challenge;
    e.name = "challenge " + std::to_string(c.LevelNo);
    e.level = c.LevelNo;
    e.balls = c.RemainingBalls;
    e.challenge = c;
    e.wheel = career.empty() ? WheelBuild::DefaultWheelData() : career.back().wheel;
    entries.push_back(std::move(e));
  }
  return entries;
}

// Reads the first active tournament only; with none the list is empty. A match whose situation or
// wheel cannot be read is dropped without failing the load.
std::vector<BalanceEntry> WorldCupEntries(const pugi::xml_document& doc) {
  std::vector<BalanceEntry> entries;
  const std::vector<pugi::xml_node> active = TournamentRecords::ActiveTournaments(doc);
  if (active.empty()) return entries;
  for (pugi::xml_node game : active.front().children("MatchGameData")) {
    if (std::string(game.attribute("OriginalWinner").value()) == TournamentRecords::kRain) continue;  // only skipped
    const std::optional<int> id = TournamentRecords::MatchNumber(game);
    std::string problem;
    const std::optional<TournamentSituation> s = TournamentRecords::ReadSituation(game, problem);
    const std::optional<WheelData> wheel =
        id ? TournamentRecords::ReadWheel(TournamentRecords::FindMatch(active.front(), "MatchWheelData", *id), problem) : std::nullopt;
    // A missing match number leaves wheel empty, so this check also guards the uses of *id below.
    if (!s || !wheel) continue;
    BalanceEntry e;
    e.kind = BalanceEntry::Kind::WorldCup;
    e.name = "world cup " + std::to_string(*id);
    e.level = *id;
    e.balls = s->ballsLeft;
    e.start.CurrentScore = s->score;
    e.start.WktFallen = s->wickets;
    e.start.currentBalls = s->ballsBowled;
    SetBatsmen(e.start, s->batsman1, s->batsman2);
    e.parScores = s->targets;
    // ScoreToWin passes this to ParScoreFor beside the rows. It is the last row's score, or 0
    // without rows, when back() must not be called.
    e.target = e.parScores.empty() ? 0 : e.parScores.back().score;
    e.wheel = *wheel;
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

std::optional<BalanceContent> BalanceContent::Load(const std::string& assets, std::string& error) {
  std::optional<RunContent> run = LoadRunContent(assets, error);
  if (!run) return std::nullopt;
  pugi::xml_document games, wheels, tournament;
  // The chain stops at the first template that fails, so error names that one.
  if (!LoadDocument(assets, "GameData.xml", games, error) || !LoadDocument(assets, "WheelData.xml", wheels, error) ||
      !LoadDocument(assets, "TournamentData.xml", tournament, error)) {
    return std::nullopt;
  }
  BalanceContent content;
  content.run = std::move(*run);
  content.career = CareerEntries(games, wheels);
  content.challenges = ChallengeEntries(content.run, content.career);
  content.worldCup = WorldCupEntries(tournament);
  return content;
}
