// The session server's form posts and the analytics endpoint of the real
// service on each store: what is stored, what is refused and why, and the
// day's counts the service's command prints.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "ServiceFixture.h"

namespace {

using servicetest::Body;
using servicetest::RunningService;
using storetest::Backend;

// Posts forms and JSON batches to a running service, then reads the store directly to see what was
// kept. The parameterised tests run once per backend, each with a fresh configuration and a
// service of its own. Each first stores something good, then sends bad requests, and last checks
// that the good data is unchanged. The final test fills a data folder itself and runs the
// service's command on it as a separate process. The id below is a well-formed game id, which the
// session tests send and expect back from the store.
constexpr const char* kGameId = "6F1C2A7E-93B4-4D25-8A61-2C0E5B7D9F34";

// Without params the event carries an empty object, not null, so the bad names and days below are
// wrong in that one respect.
nlohmann::json Event(const std::string& name, const std::string& day, nlohmann::json params = nlohmann::json::object()) {
  return {{"name", name}, {"day", day}, {"params", std::move(params)}};
}

// Wraps the list as the single member events of an object, the shape the endpoint reads.
std::string Batch(std::vector<nlohmann::json> events) { return nlohmann::json{{"events", events}}.dump(); }

class SessionAnalyticsTest : public testing::TestWithParam<Backend> {
 protected:
  SessionAnalyticsTest() : config_(storetest::FreshConfig(GetParam(), engine_.dataDir() + "/cloud")) {}
  // Must stay above config_: members are built in the order declared, and the constructor takes
  // config_'s folder from engine_.
  testsupport::TestEngine engine_;
  cloud::CloudConfig config_;
};

TEST_P(SessionAnalyticsTest, ASessionIsGivenOutAndItsActionsAreStoredWithTheirFields) {
  RunningService service(config_);
  httplib::Client client = service.Client();
  const auto session = client.Post("/getsession.asp", "gameid=" + std::string(kGameId),
                                   "application/x-www-form-urlencoded");
  ASSERT_TRUE(session && session->status == 200);
  // The answer's whole body is the session id as plain text, not JSON.
  const std::string id = session->body;
  EXPECT_EQ(service.store().SessionGameId(id), kGameId);

  // The comment holds an encoded space, ampersand and quotes. The form must be split at its plain
  // ampersands before decoding; the other way round, the comment would end at "won ".
  const auto logged = client.Post("/logaction.asp", "gamesessionid=" + id + "&actionid=1&comment=won%20%26%20%22out%22",
                                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(logged && logged->status == 200) << (logged ? logged->body : "no answer");
  const auto actions = service.store().SessionActions(id);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].actionId, "1");
  EXPECT_EQ(actions[0].comment, "won & \"out\"");

  // The last two rows use the live session, so only the action id or the comment's length can be
  // at fault. An unknown session is 404, while malformed fields are 400.
  const struct {
    const char* path;
    std::string form;
    int status;
  } refusals[] = {
      {"/getsession.asp", "gameid=wicketwheel", 400},
      {"/getsession.asp", "", 400},
      {"/logaction.asp", "gamesessionid=nosuch&actionid=1&comment=x", 404},
      {"/logaction.asp", "gamesessionid=" + id + "&actionid=one&comment=x", 400},
      {"/logaction.asp", "gamesessionid=" + id + "&actionid=1&comment=" + std::string(501, 'x'), 400},
  };
  for (const auto& r : refusals) {
    // Cuts the trace to 60 characters, since one form carries a comment of 501.
    SCOPED_TRACE(r.form.substr(0, 60));
    const auto answer = client.Post(r.path, r.form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, r.status);
    EXPECT_FALSE(answer->body.empty()) << "a refusal says why";
  }
  // Still one action: the two refused posts to this session added nothing.
  EXPECT_EQ(service.store().SessionActions(id).size(), 1u);
}

TEST_P(SessionAnalyticsTest, EventsAreCountedPerDayAndNameAndABadBatchIsRefusedWhole) {
  RunningService service(config_);
  httplib::Client client = service.Client();
  // Three events fall on the first day and one on the second. The two clicks of the first day have
  // different parameters but count together, since counts go by name.
  const auto stored = client.Post(
      "/analytics/events",
      Batch({Event("Button_Click", "2024-05-01", {{"Button_Name", "CareerMode"}}),
             Event("Button_Click", "2024-05-01", {{"Button_Name", "SoundOnOff"}}),
             Event("Challenges", "2024-05-01", {{"Level_No", 3}, {"IsCompleted", true}}),
             Event("Button_Click", "2024-05-02", {{"Button_Name", "CareerMode"}})}),
      "application/json");
  ASSERT_TRUE(stored && stored->status == 200) << (stored ? stored->body : "no answer");
  EXPECT_EQ(Body(stored)["stored"], 4);

  // A valid event placed ahead of the bad one in the mixed batches. If events were stored one by
  // one, Power_Use would turn up in the first day's counts below.
  const nlohmann::json good = Event("Power_Use", "2024-05-01", {{"PowerID", 2}});
  const struct {
    const char* why;
    // In the last row each of the 101 events is good, so only their number is wrong. February 2024
    // has 29 days, so its 30th has the form of a date but is no real day.
    std::string body;
  } bad[] = {
      {"not JSON", "{\"events\": ["},
      {"no events list", R"({"event": []})"},
      {"name with a quote", Batch({good, Event("Button'); DROP TABLE x;--", "2024-05-01")})},
      {"empty name", Batch({good, Event("", "2024-05-01")})},
      {"no real day", Batch({good, Event("Power_Use", "2024-02-30")})},
      {"day not a date", Batch({good, Event("Power_Use", "yesterday")})},
      {"float parameter", Batch({good, Event("Power_Use", "2024-05-01", {{"PowerID", 2.5}})})},
      {"object parameter", Batch({good, Event("Power_Use", "2024-05-01", {{"PowerID", {{"a", 1}}}})})},
      {"long string", Batch({good, Event("Power_Use", "2024-05-01", {{"PowerName", std::string(101, 'x')}})})},
      {"params not an object", Batch({{{"name", "Power_Use"}, {"day", "2024-05-01"}, {"params", 3}}})},
      {"too many events", Batch(std::vector<nlohmann::json>(101, good))},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.why);
    const auto answer = client.Post("/analytics/events", b.body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_TRUE(Body(answer).contains("error"));
  }
  // One byte over the configured limit. Blanks alone are not JSON either, so 413 instead of 400
  // shows that size is what gets reported.
  const auto huge = client.Post("/analytics/events", std::string(config_.maxBodyBytes + 1, ' '), "application/json");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);

  using Counts = std::vector<std::pair<std::string, long long>>;
  // The comparison includes order: names come sorted, and Power_Use is absent because the bad
  // batches left nothing behind.
  EXPECT_EQ(service.store().AnalyticsCounts("2024-05-01"), (Counts{{"Button_Click", 2}, {"Challenges", 1}}));
  EXPECT_EQ(service.store().AnalyticsCounts("2024-05-02"), (Counts{{"Button_Click", 1}}));
  EXPECT_TRUE(service.store().AnalyticsCounts("2024-05-03").empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, SessionAnalyticsTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         storetest::BackendName);

// The command an operator runs: one "NAME COUNT" line per event of the day, by name.
TEST(AnalyticsCountsCommand, PrintsADaysCountsAndRefusesABadDay) {
  testsupport::TestEngine engine;
  cloud::CloudConfig config;
  config.dataDir = engine.dataDir() + "/cloud";
  // The store is a temporary that closes at the end of this statement, before the command opens
  // the same folder. Level_Complete goes in first, so the expected output also proves the sorting.
  cloud::OpenStore(config)->AddAnalyticsEvents({{"2024-05-01", "Level_Complete", "{}"},
                                                {"2024-05-01", "Button_Click", "{}"},
                                                {"2024-05-01", "Level_Complete", "{}"}});
  // Returns what the command printed and sets code to its exit status, or to -1 if it could not be
  // started. Error output is merged in, so the complaint about a bad day can be searched for.
  const auto run = [&](const std::string& day, int& code) {
    const std::string command = std::string(WW_CLOUD_BINARY) + " counts " + day + " --data-dir " + config.dataDir + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // pclose waits for the command to end and gives a wait status, from which WEXITSTATUS takes
    // the exit code.
    code = pipe != nullptr ? WEXITSTATUS(pclose(pipe)) : -1;
    return out;
  };
  int code = -1;
  EXPECT_EQ(run("2024-05-01", code), "Button_Click 1\nLevel_Complete 2\n");
  EXPECT_EQ(code, 0);
  // A day without events is no error: nothing is printed and the exit code is 0.
  EXPECT_EQ(run("2024-05-02", code), "");
  EXPECT_EQ(code, 0);
  // The single quotes keep the shell from splitting at the semicolon, so the whole text reaches
  // the command as one argument.
  EXPECT_NE(run("'2024-05-01; x'", code).find("is not a day"), std::string::npos);
  EXPECT_EQ(code, 2);
}

}  // namespace
