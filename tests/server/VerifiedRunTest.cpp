// Scores and duel records through the real service on each store: a score
// reaches the board only with a run record whose replay reproduces it, each
// innings is taken once, and the forged ones are refused with a reason and
// change nothing.
#include "ServiceFixture.h"
#include "support/HonestRun.h"

namespace {

using namespace servicetest;
using storetest::Backend;

// Submits innings to a running service and checks which of them count, on the score boards and in
// duels. Honest records are generated from the shipped content and a seed, and forged ones are
// copies with one thing changed. An accepted run has to come first, because a score record is
// taken only if a run backs it. Each test then sends its refused submissions to the same service
// and reads the public results back, to show that only the honest innings are there.
nlohmann::json RunBody(const RunRecord& record) { return {{"Record", record.ToJson()}}; }

class VerifiedRunTest : public testing::TestWithParam<Backend> {
 protected:
  // FreshConfig empties the tables of the shared PostgreSQL cluster, and SQLite gets a new folder,
  // so either way each test starts with no installs and no runs.
  void SetUp() override {
    service_ = std::make_unique<RunningService>(storetest::FreshConfig(GetParam(), dir_));
    client_ = std::make_unique<httplib::Client>(service_->Client());
    tokens_["alice"] = Register(*client_, "alice");
    tokens_["bob"] = Register(*client_, "bob");
  }
  // The sender is separate from the path, which lets a test write to alice's path with bob's
  // token. Register a name before using it here: an unknown one is added to the map with an empty
  // token.
  httplib::Result Put(const std::string& path, const std::string& who, const nlohmann::json& body) {
    return client_->Put(path, Bearer(tokens_[who]), body.dump(), "application/json");
  }
  nlohmann::json Get(const std::string& path) { return Body(client_->Get(path)); }
  // A score record of `id` with only a 5-over best.
  static nlohmann::json FiveOverRecord(const std::string& id, int score) {
    // The 3-over score is 0 because no 3-over run backs it; the default of 40 would need one. The
    // default 5-over score is then replaced by the one asked for.
    nlohmann::json record = RecordJson(id, 0, 100);
    record["Score_5Overs"] = score;
    return record;
  }

  // Must stay above honest_, which is built from it.
  const RunContent content_ = testsupport::ShippedRunContent();
  const RunRecord honest_ = testsupport::HonestRecord(content_, 11);
  std::string dir_ = testsupport::MakeTempDir("ww-verified-");
  std::unique_ptr<RunningService> service_;
  std::unique_ptr<httplib::Client> client_;
  std::map<std::string, std::string> tokens_;
};

TEST_P(VerifiedRunTest, AnHonestBestIsVerifiedAndBoardedAndEveryForgedSubmissionIsRefused) {
  // The test needs a score worth proving: the board and the forgeries below are built on it.
  ASSERT_GT(honest_.score, 0);
  // The run goes in before the score record that relies on it, and the answer repeats the score it
  // proved.
  const auto accepted = Put("/RunRecords/alice/5.json", "alice", RunBody(honest_));
  ASSERT_EQ(accepted->status, 200) << accepted->body;
  EXPECT_EQ(Body(accepted)["Score_5Overs"], honest_.score);
  ASSERT_EQ(Put("/PlayerScoreData/alice.json", "alice", FiveOverRecord("alice", honest_.score))->status, 200);

  // The first three are copies of the honest run, each changed in one respect below. The fourth is
  // a true innings of 18 balls, wrong only for the board it is sent to.
  RunRecord higher = honest_, otherContent = honest_, quickTap = honest_, threeOvers = testsupport::HonestRecord(content_, 12, 0, 18);
  // The taps stay as they were, so the replay gives the old score and not the claimed one.
  higher.score += 1;
  otherContent.content = "0123456789abcdef";
  quickTap.taps[3] = quickTap.taps[2] + 1.0f;  // a sweep of a degree: no hand stops the arrow that soon
  struct Forgery {
    const char* what;
    std::string path;
    const char* who;
    nlohmann::json body;
    int status;
    const char* errorMentions;
  };
  // The two 409 rows for a repeated record rest on alice's accepted run: an innings once taken is
  // refused to its owner and to bob alike. Sending to alice's path as bob gives 403 although the
  // record is also too short for that board. In the last row alice has an accepted run, but claims
  // one more than it proves.
  const std::vector<Forgery> forgeries = {
      {"a score higher than its record", "/RunRecords/bob/5.json", "bob", RunBody(higher), 400, "does not replay"},
      {"a record of other content", "/RunRecords/bob/5.json", "bob", RunBody(otherContent), 400, "content"},
      {"a tap the arrow could not have made", "/RunRecords/bob/5.json", "bob", RunBody(quickTap), 400, "replay"},
      {"the same record again", "/RunRecords/alice/5.json", "alice", RunBody(honest_), 409, "submitted before"},
      {"another install's record", "/RunRecords/bob/5.json", "bob", RunBody(honest_), 409, "submitted before"},
      {"a 3-over record for the 5-over board", "/RunRecords/bob/5.json", "bob", RunBody(threeOvers), 400, "5 overs"},
      {"a record that is no record", "/RunRecords/bob/5.json", "bob", {{"Record", "{\"v\":1}"}}, 400, "unreadable"},
      {"a record for another install", "/RunRecords/alice/5.json", "bob", RunBody(threeOvers), 403, "another install"},
      {"a score with no record", "/PlayerScoreData/bob.json", "bob", FiveOverRecord("bob", 77), 409, "no accepted run"},
      {"a score above its record", "/PlayerScoreData/alice.json", "alice", FiveOverRecord("alice", honest_.score + 1),
       409, "no accepted run"},
  };
  for (const Forgery& f : forgeries) {
    const auto result = Put(f.path, f.who, f.body);
    // Stops at a missing answer, since the lines below read through the result.
    ASSERT_TRUE(result) << f.what;
    EXPECT_EQ(result->status, f.status) << f.what << ": " << result->body;
    EXPECT_NE(Body(result).value("error", "").find(f.errorMentions), std::string::npos) << f.what << ": " << result->body;
  }

  // Bob is registered and tried many times, so a board with one entry shows that none of his
  // submissions got through.
  const nlohmann::json board = Get("/PlayerScoreData.json?orderBy=%22Score_5Overs%22&limitToLast=10");
  ASSERT_EQ(board.size(), 1u) << board.dump();
  EXPECT_EQ(board["alice"]["Score_5Overs"], honest_.score);
  // Eight is the number of members RecordJson writes, so the board adds none of its own to mark a
  // verified score.
  EXPECT_EQ(board["alice"].size(), 8u) << "the record keeps its members";
  // This list gives only the score of the board asked for, without names or totals.
  EXPECT_EQ(Get("/VerifiedScores.json?orderBy=%22Score_5Overs%22&limitToLast=10"),
            (nlohmann::json{{"alice", {{"Score_5Overs", honest_.score}}}}));
  // Alice's record has a 3-over score of 0 with no run behind it, so this board is empty.
  EXPECT_EQ(Get("/VerifiedScores.json?orderBy=%22Score_3Overs%22"), nlohmann::json::object());
}

TEST_P(VerifiedRunTest, DuelRecordsArePutOncePerInstallAndFetchedOldestFirst) {
  // Both players use seed 11, as a duel needs the same wheels. The different power makes bob's a
  // separate innings, so it is not taken for alice's record sent again.
  RunRecord bobs = testsupport::HonestRecord(content_, 11, RunRecord::kDoubleUp);  // the same wheels, other powers
  // A third innings on the same seed, not submitted before. Its refusal can therefore only mean
  // that bob's place in the duel is taken.
  const RunRecord bobsAgain = testsupport::HonestRecord(content_, 11, RunRecord::kSuperShot);
  RunRecord forged = honest_, otherSeed = testsupport::HonestRecord(content_, 12);
  forged.score += 4;
  const auto duel = [](const char* name, const RunRecord& r) { return nlohmann::json{{"Name", name}, {"Record", r.ToJson()}}; };
  // A duel nobody has played in reads as null, not as an error.
  EXPECT_EQ(Get("/Duels/F5-ABC.json"), nullptr);
  ASSERT_EQ(Put("/Duels/F5-ABC/alice.json", "alice", duel("Alice", honest_))->status, 200);
  ASSERT_EQ(Put("/Duels/F5-ABC/bob.json", "bob", duel("Bob", bobs))->status, 200);
  // Carol has a valid token and no place in the duel yet, so the refusals of her records come from
  // the record or the path, not from an unknown install.
  tokens_["carol"] = Register(*client_, "carol");
  // Alice's innings is refused to carol because it is already used, the raised score because it
  // does not replay, and seed 12 because the duel runs on 11. At alice's place the answer is 403
  // despite the wrong seed, so ownership is settled first. The %21 decodes to an exclamation mark.
  const std::vector<std::tuple<const char*, std::string, const char*, nlohmann::json, int>> refused = {
      {"a second record of one install", "/Duels/F5-ABC/bob.json", "bob", duel("Bob", bobsAgain), 409},
      {"another's innings", "/Duels/F5-ABC/carol.json", "carol", duel("Carol", honest_), 409},
      {"a forged score", "/Duels/F5-ABC/carol.json", "carol", duel("Carol", forged), 400},
      {"another seed", "/Duels/F5-ABC/carol.json", "carol", duel("Carol", otherSeed), 400},
      {"someone else's place", "/Duels/F5-ABC/alice.json", "carol", duel("Carol", otherSeed), 403},
      {"a code with a character no code has", "/Duels/F5%21ABC/carol.json", "carol", duel("Carol", otherSeed), 400},
  };
  for (const auto& [what, path, who, body, status] : refused) {
    const auto result = Put(path, who, body);
    ASSERT_TRUE(result) << what;
    EXPECT_EQ(result->status, status) << what << ": " << result->body;
  }
  const auto answer = client_->Get("/Duels/F5-ABC.json");
  ASSERT_EQ(answer->status, 200);
  // Compares positions in the raw text, because a parsed JSON object sorts its members by name and
  // would lose the order sent.
  EXPECT_LT(answer->body.find("\"alice\""), answer->body.find("\"bob\"")) << "oldest first: " << answer->body;
  const nlohmann::json records = Body(answer);
  ASSERT_EQ(records.size(), 2u) << records.dump();
  // The service adds Verified itself; the body alice sent had only Name and Record.
  EXPECT_EQ(records["alice"], (nlohmann::json{{"Name", "Alice"}, {"Record", honest_.ToJson()}, {"Verified", true}}));
  // Bob's first innings is still there, so his second attempt did not replace it.
  EXPECT_EQ(records["bob"]["Record"], bobs.ToJson());
}

INSTANTIATE_TEST_SUITE_P(Backends, VerifiedRunTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         storetest::BackendName);

}  // namespace
