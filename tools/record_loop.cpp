// Records world cup results one after another through the profile, as the
// skip question does: match after match from the first without a result,
// each with its designed winner, printing "recorded <match>" once each
// recording is on disk, so a test can kill it at any moment and check what
// the point data holds. It first mends the unlocks as the world cup screen does
// when it reads the files.
//
//   record_loop --data-dir DIR [--assets-dir DIR] [--count N]
#include <cstdio>
#include <string>

#include "core/DataFileStore.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "rules/TournamentRecords.h"
#include "tools/ToolOptions.h"

int main(int argc, char** argv) {
  ToolOptions options;
  if (!ParseToolOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: record_loop --data-dir DIR [--assets-dir DIR] [--count N]\n");
    return 2;
  }
  engine::Log::SetQuiet(true);
  engine::Engine engine(options.config);
  UserProfile* profile = UserProfile::Instance();  // wakes and loads the data files
  if (!profile->xdoc_TournamentData || !profile->xdoc_TournamentPointData) return 1;
  profile->UnlockAfterRecordedResults();
  const auto designed = TournamentRecords::ActiveTournaments(*profile->xdoc_TournamentData);
  const auto points = TournamentRecords::ActiveTournaments(*profile->xdoc_TournamentPointData);
  if (designed.empty()) return 1;
  const int league = designed.front().attribute("TotalLeagueMatches").as_int();
  int match = 1;
  while (!points.empty() && TournamentRecords::FindMatch(points.front(), "MatchResult", match)) ++match;
  for (long long done = 0; match <= league && (options.count < 0 || done < options.count); ++match, ++done) {
    const pugi::xml_node game = TournamentRecords::FindMatch(designed.front(), "MatchGameData", match);
    const std::string winner = game.attribute("OriginalWinner").value();
    profile->CurrentTournamentLevel = match;
    profile->MyTeam = game.attribute("TeamBatting2nd").value();
    profile->OppTeam = game.attribute("TeamBatting1st").value();
    profile->UpdateTournamentGameWinner(winner == TournamentRecords::kRain ? TournamentRecords::kNoResult : winner);
    if (!DataFileStore::Flush()) return 1;  // saves are written by the writer's thread
    std::printf("recorded %d\n", match);
    std::fflush(stdout);
  }
  return 0;
}
