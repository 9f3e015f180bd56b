// Writes the service must refuse: another install's record, no or a wrong
// token, wrong types, unknown members, absurd or negative values, totals
// that go down, oversized bodies. Each is refused with a clear error and
// leaves every stored record as it was.
#include "ServiceFixture.h"

namespace {

using namespace servicetest;

// Starts a service inside the test process, sends it HTTP requests it must refuse and checks the
// status, the message and what the store then holds. The fixture first registers two installs and
// stores one good record for each, so a table of forgeries runs against a known state. The other
// fixture tests use the same installs to try a second registration and remote values. The two
// limits tests build their own service, because they need their own write rate or an empty board.
// A score must be proved in the store before its record is sent, or the write is refused for that
// reason instead.
struct Forgery {
  const char* what;
  std::string path;                 // whose record
  std::function<std::string()> token;
  std::function<std::string()> body;
  int status;
  const char* errorMentions;
};

class ForgedWriteTest : public testing::Test {
 protected:
  // Runs in a fixed order: the service, the client, the tokens, the proofs, then the two good
  // writes. A failed ASSERT here keeps the test body from running, so no forgery is judged against
  // a half-built state.
  void SetUp() override {
    config_.dataDir = dir_;
    config_.adminToken = "admin-secret";
    service_ = std::make_unique<RunningService>(config_);
    client_ = std::make_unique<httplib::Client>(service_->Client());
    aliceToken_ = Register(*client_, "alice");
    bobToken_ = Register(*client_, "bob");
    // Proves 40 for 3 overs and 60 for 5, the defaults of RecordJson. Forgeries built on these
    // defaults therefore fail for their own flaw and not for a missing run.
    ProveScores(service_->store(), RecordJson("alice"));
    ProveScores(service_->store(), RecordJson("bob"));
    ASSERT_EQ(Put("alice", aliceToken_, RecordJson("alice").dump())->status, 200);
    ASSERT_EQ(Put("bob", bobToken_, RecordJson("bob").dump())->status, 200);
  }
  // An empty token sends no Authorization header at all, which is how the 401 case differs from
  // the 403 of a wrong token. The result is false when no answer came, so test it before reading
  // its status.
  httplib::Result Put(const std::string& id, const std::string& token, const std::string& body) {
    return client_->Put("/PlayerScoreData/" + id + ".json", token.empty() ? httplib::Headers{} : Bearer(token), body,
                        "application/json");
  }
  std::string dir_ = testsupport::MakeTempDir("ww-forged-");
  cloud::CloudConfig config_;
  // Declared before client_, so the client is destroyed first and the service stops after it.
  std::unique_ptr<RunningService> service_;
  std::unique_ptr<httplib::Client> client_;
  std::string aliceToken_, bobToken_;
};

// Works on its own copy of the record. It replaces a member that exists, such as TotalRuns, and
// adds one that does not, such as IsAdmin.
nlohmann::json With(nlohmann::json record, const char* member, nlohmann::json value) {
  record[member] = std::move(value);
  return record;
}

TEST_F(ForgedWriteTest, EveryForgedWriteIsRefusedAndTheStoredRecordsStayAsTheyWere) {
  const auto alice = [this] { return aliceToken_; };
  const auto none = [] { return std::string(); };
  // Serves for any record, not just bob's: it copies the JSON and turns it into text when the body
  // is asked for.
  const auto bobs = [](nlohmann::json j) { return [j] { return j.dump(); }; };
  // Several rows break more than one rule, so the status also pins which check answers. Alice's
  // try at bob's record holds an unproved 99, yet gets 403 for ownership. 217 is unproved too, but
  // gets 400 as impossible. A total of 499 is well formed and conflicts only with the stored 500,
  // hence 409. The oversized body is 9000 spaces before a good record; JSON allows leading blanks,
  // so only its size is wrong.
  const std::vector<Forgery> forgeries = {
      {"alice writes bob's record", "bob", alice, bobs(RecordJson("bob", 99)), 403, "another install"},
      {"no token", "bob", none, bobs(RecordJson("bob", 99)), 401, "token"},
      {"a made-up token", "bob", [] { return std::string("0123abcd"); }, bobs(RecordJson("bob", 99)), 403,
       "another install"},
      {"a record for a path it is not", "alice", alice, bobs(RecordJson("bob", 99)), 400, "UniqueID"},
      {"a score as text", "alice", alice, bobs(With(RecordJson("alice"), "Score_3Overs", "99")), 400, "Score_3Overs"},
      {"a fractional score", "alice", alice, bobs(With(RecordJson("alice"), "TotalRuns", 600.5)), 400, "TotalRuns"},
      {"a name as a number", "alice", alice, bobs(With(RecordJson("alice"), "PlayerName", 7)), 400, "PlayerName"},
      {"an unknown member", "alice", alice, bobs(With(RecordJson("alice"), "IsAdmin", true)), 400, "IsAdmin"},
      {"a missing member", "alice", alice, [] { auto j = RecordJson("alice"); j.erase("TotalSixes"); return j.dump(); },
       400, "TotalSixes"},
      {"more than 18 balls can make", "alice", alice, bobs(RecordJson("alice", 217)), 400, "Score_3Overs"},
      {"a negative total", "alice", alice, bobs(With(RecordJson("alice"), "TotalFours", -1)), 400, "TotalFours"},
      {"totals that go down", "alice", alice, bobs(RecordJson("alice", 40, 499)), 409, "TotalRuns"},
      {"not JSON", "alice", alice, [] { return std::string("{\"UniqueID\": \"alice\""); }, 400, "JSON"},
      {"an array", "alice", alice, [] { return std::string("[1,2]"); }, 400, "object"},
      {"a path that is no id", "al..ice", alice, bobs(RecordJson("alice")), 400, "UniqueID"},
      {"an oversized body", "alice", alice, [] { return std::string(9000, ' ') + RecordJson("alice").dump(); }, 413,
       "too large"},
  };
  // All rows hit the same service with no reset between them, so a write wrongly accepted stays in
  // the store for the check after the loop.
  for (const Forgery& f : forgeries) {
    const httplib::Result result = Put(f.path, f.token(), f.body());
    ASSERT_TRUE(result) << f.what;
    EXPECT_EQ(result->status, f.status) << f.what << ": " << result->body;
    // A missing error member reads as an empty string, in which the expected word is not found, so
    // a refusal without a message fails too.
    EXPECT_NE(Body(result).value("error", "").find(f.errorMentions), std::string::npos) << f.what << ": " << result->body;
  }
  // Reads the store directly, not through HTTP. Two records mean no row created a new one, and 40
  // and 500 are the values written in SetUp.
  const std::vector<cloud::ScoreRecord> stored = service_->store().AllRecords();
  ASSERT_EQ(stored.size(), 2u);
  for (const cloud::ScoreRecord& r : stored) {
    EXPECT_EQ(r.Score_3Overs, 40) << r.UniqueID;
    EXPECT_EQ(r.TotalRuns, 500) << r.UniqueID;
  }
}

TEST_F(ForgedWriteTest, AnInstallIdIsGivenItsTokenOnlyOnce) {
  // Posts directly because Register expects a 200. Handing out a token here would let whoever
  // knows an id write as that install.
  const httplib::Result again = client_->Post("/installs.json", R"({"UniqueID": "bob"})", "application/json");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409);
  EXPECT_FALSE(Body(again).contains("token"));
}

TEST_F(ForgedWriteTest, RemoteValuesAreSetOnlyWithTheAdminToken) {
  const std::string values = R"({"ShouldFetchData": "yes"})";
  // Without a token this path answers 403, where a score write answers 401.
  EXPECT_EQ(client_->Put("/remoteConfig.json", values, "application/json")->status, 403);
  EXPECT_EQ(client_->Put("/remoteConfig.json", Bearer(aliceToken_), values, "application/json")->status, 403);
  // Must come before the accepted write below: the empty object shows that neither refused request
  // stored anything.
  EXPECT_EQ(Body(client_->Get("/remoteConfig.json")), nlohmann::json::object());
  // The token is right here, so the 400 is about the value: 150 is a number, not text.
  EXPECT_EQ(client_->Put("/remoteConfig.json", Bearer("admin-secret"), R"({"Targets": 150})", "application/json")
                ->status,
            400);
  EXPECT_EQ(client_->Put("/remoteConfig.json", Bearer("admin-secret"), values, "application/json")->status, 200);
  EXPECT_EQ(Body(client_->Get("/remoteConfig.json"))["ShouldFetchData"], "yes");
}

TEST(ServiceLimitsTest, WritesBeyondAnInstallsRateAreRefusedUntilItRefills) {
  cloud::CloudConfig config;
  config.dataDir = testsupport::MakeTempDir("ww-rate-");
  // Three writes may come at once, and at 0.5 per second the next is allowed after two seconds.
  // The six writes below must finish sooner for the counts to hold.
  config.writeBurst = 3;
  config.writesPerSecond = 0.5;
  RunningService service(config);
  httplib::Client client = service.Client();
  const std::string token = Register(client, "carol");
  ProveScores(service.store(), RecordJson("carol"));
  ProveScores(service.store(), RecordJson("dave"));
  int accepted = 0, limited = 0;
  // The totals rise from 500 to 505, so no write is refused for going down. A status other than
  // 200 or 429 adds to neither count, and the sums below then fall short of six.
  for (int i = 0; i < 6; ++i) {
    const int status =
        client.Put("/PlayerScoreData/carol.json", Bearer(token), RecordJson("carol", 40, 500 + i).dump(),
                   "application/json")
            ->status;
    (status == 200 ? accepted : limited) += status == 200 || status == 429 ? 1 : 0;
  }
  EXPECT_EQ(accepted, 3);
  EXPECT_EQ(limited, 3);
  // Another install is not held back by carol.
  const std::string dave = Register(client, "dave");
  // Uses the same client as carol, so the limit is shown to follow the install and not the
  // connection.
  EXPECT_EQ(client.Put("/PlayerScoreData/dave.json", Bearer(dave), RecordJson("dave").dump(), "application/json")->status,
            200);
}

TEST(ServiceLimitsTest, BoardQueriesAreCheckedAndTheNodeIsKeyedById) {
  cloud::CloudConfig config;
  config.dataDir = testsupport::MakeTempDir("ww-query-");
  RunningService service(config);
  httplib::Client client = service.Client();
  for (const char* id : {"b", "a", "c"}) {
    const std::string token = Register(client, id);
    // Gives a and b 50 and c 10, which makes a tie at the top and a clear last place.
    ProveScores(service.store(), RecordJson(id, id[0] == 'c' ? 10 : 50));
    client.Put(std::string("/PlayerScoreData/") + id + ".json", Bearer(token),
               RecordJson(id, id[0] == 'c' ? 10 : 50).dump(), "application/json");
  }
  // The %22 is an encoded quote, as the board's name is sent as a quoted JSON string. The last two
  // in rising order are the two highest.
  const nlohmann::json top = Body(client.Get(R"(/PlayerScoreData.json?orderBy=%22Score_3Overs%22&limitToLast=2)"));
  EXPECT_EQ(top.size(), 2u);
  EXPECT_TRUE(top.contains("a") && top.contains("b")) << top.dump();  // the tie at 50 goes to both, c is out
  EXPECT_EQ(client.Get(R"(/PlayerScoreData.json?orderBy=%22Password%22&limitToLast=2)")->status, 400);
  EXPECT_EQ(client.Get(R"(/PlayerScoreData.json?orderBy=%22TotalRuns%22&limitToLast=0)")->status, 400);
  // A record that does not exist is answered with JSON null.
  EXPECT_EQ(Body(client.Get("/PlayerScoreData/zed.json")), nullptr);
  const nlohmann::json ranks = Body(client.Get("/ranks/c.json"));
  // Ranks count from 1: two scores of 50 stand above c's 10, so c is third of three.
  EXPECT_EQ(ranks["Score_3Overs"], 3);
  EXPECT_EQ(ranks["players"], 3);
}

}  // namespace
