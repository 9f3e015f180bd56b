// Records and remote values as they come from the service: parsed as JSON
// and checked member by member, so a brace in a name breaks nothing and a
// malformed record is skipped with a log line.
#include <gtest/gtest.h>

#include "OnlineGame.h"
#include "online/PlayerScoreData.h"
#include "online/RemoteValues.h"

namespace {

using onlinetest::LogCapture;

// `name` and `s3` are pasted in as raw JSON, so a caller passes a string with its own quotes. That
// is how a test can put the text "12" where a number belongs.
std::string RecordText(const std::string& id, const std::string& name, const std::string& s3 = "10") {
  return "{\"UniqueID\": \"" + id + "\", \"PlayerName\": " + name + ", \"PlayerTeam\": \"IND\", \"Score_3Overs\": " +
         s3 + ", \"Score_5Overs\": 1, \"TotalRuns\": 2, \"TotalFours\": 3, \"TotalSixes\": 4}";
}

TEST(CloudRecordsTest, ANodeKeepsGoodRecordsInIdOrderAndSkipsBadOnesWithALogLine) {
  LogCapture log;
  // Five entries, two of them good. "zed" is first in the text but must come out second; its name
  // holds braces and escaped quotes that would mislead a parser counting braces.
  const std::string node = "{\"zed\": " + RecordText("zed", "\"} { Brace {\\\"x\\\": 1}\"") +
                           ", \"amy\": " + RecordText("amy", "\"Amy\"") +
                           ", \"noname\": {\"UniqueID\": \"noname\", \"Score_3Overs\": 5}" +
                           ", \"typed\": " + RecordText("typed", "\"T\"", "\"12\"") +
                           ", \"moved\": " + RecordText("other", "\"M\"") + "}";
  std::vector<PlayerScoreData> records;
  std::string error;
  // Bad entries don't fail the node: the call succeeds and the three skipped records show in the
  // log alone.
  ASSERT_TRUE(ParseRecordNode(node, records, error)) << error;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].UniqueID, "amy");
  EXPECT_EQ(records[1].PlayerName, "} { Brace {\"x\": 1}");
  // The last member of the record, so the parse got past the braces in the name intact.
  EXPECT_EQ(records[1].TotalSixes, 4);
  EXPECT_TRUE(log.Has("Skipped the leaderboard record noname: PlayerName is not a string"));
  EXPECT_TRUE(log.Has("Skipped the leaderboard record typed: Score_3Overs is not a whole number"));
  EXPECT_TRUE(log.Has("Skipped the leaderboard record moved: its UniqueID does not match its key"));
}

TEST(CloudRecordsTest, AnEmptyNodeIsNoRecordsAndAnythingButAnObjectIsAnError) {
  std::vector<PlayerScoreData> records;
  std::string error;
  // The text null counts as a node without records, not as an error.
  EXPECT_TRUE(ParseRecordNode("null", records, error));
  EXPECT_TRUE(records.empty());
  // An array, an error page, a body cut off in the middle and a bare string: three that aren't
  // objects and one that isn't complete JSON.
  for (const char* body : {"[1, 2]", "<html>502</html>", "{\"a\": {\"Uni", "\"text\""}) {
    EXPECT_FALSE(ParseRecordNode(body, records, error)) << body;
    EXPECT_FALSE(error.empty()) << body;
  }
}

TEST(CloudRecordsTest, TheRecordIsWrittenWithItsMembersInTheirOrder) {
  // The numbers 1 to 5 differ, so a swapped pair of members would show. The text is compared
  // exactly; a plain nlohmann::json object would sort its keys and put PlayerName before UniqueID.
  const PlayerScoreData r{"id1", "Ann", "IND", 1, 2, 3, 4, 5};
  EXPECT_EQ(ToJsonText(r),
            R"({"UniqueID":"id1","PlayerName":"Ann","PlayerTeam":"IND","Score_3Overs":1,"Score_5Overs":2,)"
            R"("TotalRuns":3,"TotalFours":4,"TotalSixes":5})");
}

// A valid match for the tests to break in one place at a time. The counts are strings too, and
// each call parses a fresh copy.
nlohmann::json LiveMatch() {
  return nlohmann::json::parse(R"({
    "ShouldFetchData": "yes", "IsLiveGameAvailable": "yes", "MatchBetween": "AUS-IND", "GameMode": "T20",
    "TeamBatting1st": "AUS", "MidInningStart1st": "NA", "MinInningOvers1st": "20", "TeamBatting2nd": "IND",
    "MidInningStart2nd": "120/3", "MidInningOvers2nd": "14.2", "OversLeftForBatting": "5",
    "Targets": "150/3,140/4", "Batsman1Score": "45-30-Opener", "Batsman2Score": "12-9-Middle",
    "BatsmanToCome": "Tail", "SixCount": "3", "FourCount": "6", "WktCount": "3", "ZeroCount": "8",
    "OneCount": "9", "TwoCount": "4", "ThreeCount": "1", "ExtraCount": "2"})");
}

TEST(CloudRecordsTest, RemoteValuesAreReadKeyByKeyWithTheSwitchesInAnyCase) {
  nlohmann::json values = LiveMatch();
  values["ShouldFetchData"] = "YES";
  values["IsLiveGameAvailable"] = "No";
  RemoteValues read;
  std::string error;
  ASSERT_TRUE(ParseRemoteValues(values.dump(), read, error)) << error;
  EXPECT_TRUE(read.ShouldFetchData);
  EXPECT_FALSE(read.IsLiveGameAvailable);
  EXPECT_EQ(read.data.MidInningOvers1st, "20");  // from the key "MinInningOvers1st"
  EXPECT_EQ(read.data.Targets, "150/3,140/4");
  // An unknown word is no error but reads as off. `read` still holds true from the first parse, so
  // the second has to overwrite it.
  values["ShouldFetchData"] = "maybe";
  ASSERT_TRUE(ParseRemoteValues(values.dump(), read, error));
  EXPECT_FALSE(read.ShouldFetchData);
}

TEST(CloudRecordsTest, ALiveMatchThatCannotBePlayedIsRefusedNamingItsMember) {
  // Each value breaks the form its member has in LiveMatch: a dash for the slash, a ninth ball in
  // an over of six, a word for a number, slashes for dashes, a trailing comma with no target after
  // it, a negative count.
  const std::vector<std::pair<const char*, const char*>> faults = {
      {"MidInningStart2nd", "120-3"}, {"MidInningOvers2nd", "14.9"}, {"OversLeftForBatting", "five"},
      {"Batsman1Score", "45/30"},     {"Targets", "150/3,"},        {"SixCount", "-1"},
  };
  for (const auto& [member, bad] : faults) {
    // A fresh copy each time, so that the member named in the error is the one just broken.
    nlohmann::json values = LiveMatch();
    values[member] = bad;
    RemoteValues read;
    std::string error;
    EXPECT_FALSE(ParseRemoteValues(values.dump(), read, error)) << member;
    EXPECT_NE(error.find(member), std::string::npos) << error;
  }
  nlohmann::json typed = LiveMatch();
  // The right value in the wrong type: the number 3 is refused where the text "3" is accepted.
  typed["SixCount"] = 3;
  RemoteValues read;
  std::string error;
  EXPECT_FALSE(ParseRemoteValues(typed.dump(), read, error));
  EXPECT_NE(error.find("SixCount is not a string"), std::string::npos) << error;
}

}  // namespace
