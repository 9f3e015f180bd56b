// The real game against the real cloud service on loopback: the session id
// asked for at start-up and an event logged under it arrive with their
// fields; the play events the game sends are what the service's counts of
// the day show. Then the faults: a session server answering HTML, an
// analytics endpoint that is down (events wait on disk), and analytics off.
#include <httplib.h>

#include <map>

#include "OnlineGame.h"
#include "online/AnalyticsEvent.h"
#include "online/AnalyticsUploader.h"
#include "online/EventAnalyticsController.h"
#include "server/CloudService.h"
#include "support/CloudServiceProcess.h"

namespace {

using onlinetest::LogCapture;
using onlinetest::OnlineGame;
using testsupport::CloudServiceProcess;

// Instance must point to a live controller, so the tests call this only while an OnlineGame is in
// scope.
AnalyticsUploader& Uploader() { return *EventAnalyticsController::Instance->uploader; }

// Tallies the waiting events by name, a new name starting from zero. The result has the shape of
// the store's daily counts, so the two can be compared whole.
std::map<std::string, long long> QueuedCounts() {
  std::map<std::string, long long> counts;
  for (const AnalyticsEvent& e : Uploader().queue().events()) ++counts[e.name];
  return counts;
}

// Counts occurrences rather than lines: a line holding the text twice adds 2. The search resumes
// one character after each hit.
size_t LinesWith(const LogCapture& log, const std::string& part) {
  const std::string all = log.All();
  size_t n = 0;
  for (size_t at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) ++n;
  return n;
}

class SessionAnalyticsGame : public testing::Test {
 protected:
  // Runs after the test body's locals are gone, so the game and service no longer use the
  // directory. The error_code overload keeps a failed removal from throwing out of the destructor.
  ~SessionAnalyticsGame() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_ = testsupport::MakeTempDir("ww-session-analytics-");
};

TEST_F(SessionAnalyticsGame, TheSessionAndEveryEventSentReachTheService) {
  CloudServiceProcess service(dir_ + "/cloud", {"--reads-per-second", "1000", "--read-burst", "1000"});
  // Declared before the game so that it outlives it.
  LogCapture log;
  OnlineGame game(dir_ + "/game", service.url());
  ASSERT_TRUE(game.RunUntil([] { return !FirebaseController::VelmoraUniqueID.empty(); })) << log.All();
  // The ampersand and spaces would break an unescaped form field, so the exact comparison below
  // also checks the encoding.
  game.cloud().FireVelmoraEvent("menu & more");
  game.Wait(0.6f);  // the session's start
  game.Press("Canvas/MainBG/Btn-Career");

  // Copied before the upload, because the queue is expected to be empty afterwards.
  const std::map<std::string, long long> sent = QueuedCounts();
  ASSERT_TRUE(sent.count("Progression") && sent.count("Button_Click")) << log.All();
  Uploader().Tick();
  ASSERT_TRUE(game.RunUntil([] { return Uploader().queue().size() == 0 && !Uploader().inFlight(); })) << log.All();

  // Opens the service's own data directory, so the checks read what was stored and not just what
  // was answered.
  cloud::CloudConfig config;
  config.dataDir = service.dataDir();
  const std::unique_ptr<cloud::Store> store = cloud::OpenStore(config);
  const auto counts = store->AnalyticsCounts(AnalyticsEvent::Today());
  // Whole-map equality fails on a lost event, an extra one or one counted twice.
  EXPECT_EQ((std::map<std::string, long long>(counts.begin(), counts.end())), sent);

  EXPECT_EQ(store->SessionGameId(FirebaseController::VelmoraUniqueID), "6F1C2A7E-93B4-4D25-8A61-2C0E5B7D9F34");
  const auto actions = store->SessionActions(FirebaseController::VelmoraUniqueID);
  ASSERT_EQ(actions.size(), 1u) << log.All();
  EXPECT_EQ(actions[0].actionId, "1");
  EXPECT_EQ(actions[0].comment, "menu & more");
  EXPECT_TRUE(log.Has("Velmora ID = " + FirebaseController::VelmoraUniqueID));
}

TEST_F(SessionAnalyticsGame, AnHtmlSessionServerAndADownAnalyticsEndpointLeaveTheGamePlaying) {
  httplib::Server html;
  // The handler sets no status, so httplib answers 200: only the body shows that this is no
  // session id.
  html.Post(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
  });
  const int htmlPort = html.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until stop, hence its own thread; the port is already known from the
  // bind.
  std::thread serving([&html] { html.listen_after_bind(); });
  const std::string htmlUrl = "http://127.0.0.1:" + std::to_string(htmlPort);
  {
    LogCapture log;
    // Nothing listens at the cloud address: the analytics endpoint is down.
    OnlineGame game(dir_ + "/game", "http://127.0.0.1:" + std::to_string(onlinetest::FreePort()),
                    {{"sessionIdUrl", htmlUrl + "/getsession.asp"}, {"sessionEventUrl", htmlUrl + "/logaction.asp"}});
    ASSERT_TRUE(game.RunUntil([&] { return log.Has("Velmora ID Fetch Error = the answer is not a session id"); }))
        << log.All();
    EXPECT_TRUE(FirebaseController::VelmoraUniqueID.empty());
    game.Wait(0.6f);
    game.Press("Canvas/MainBG/Btn-Career");
    // Each round waits for its request to end. However many of the three ticks fail, the log may
    // name the unreachable service just once.
    for (int i = 0; i < 3; ++i) {
      Uploader().Tick();
      ASSERT_TRUE(game.RunUntil([] { return !Uploader().inFlight(); })) << log.All();
    }
    EXPECT_EQ(LinesWith(log, "analytics service cannot be reached"), 1u) << log.All();
    // At least the session's start and the button press.
    EXPECT_GE(Uploader().queue().size(), 2u);
    EXPECT_EQ(Uploader().queue().events().back().name, "Button_Click") << "the game plays on";
    EXPECT_EQ(LinesWith(log, "<html>"), 0u) << "a page is not logged";
  }
  // Checked after the game is destroyed, so the file has outlasted the run.
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/game/AnalyticsQueue.json")) << "the events wait on disk";
  // stop must come before join, which would otherwise wait forever.
  html.stop();
  serving.join();
}

TEST_F(SessionAnalyticsGame, AnalyticsOffSendsNothingAndAsksForNoSession) {
  // The service is up, so an empty store cannot be blamed on an unreachable address.
  CloudServiceProcess service(dir_ + "/cloud");
  LogCapture log;
  OnlineGame game(dir_ + "/game", service.url(), {{"analytics", "0"}});
  game.Wait(0.6f);
  game.Press("Canvas/MainBG/Btn-Career");
  // The condition is never met, so this runs to its limit and gives any unwanted request time to
  // arrive.
  game.RunUntil([] { return false; }, 300);
  EXPECT_FALSE(game.cloud().HasSessionServer());
  EXPECT_TRUE(FirebaseController::VelmoraUniqueID.empty());
  cloud::CloudConfig config;
  config.dataDir = service.dataDir();
  EXPECT_TRUE(cloud::OpenStore(config)->AnalyticsCounts(AnalyticsEvent::Today()).empty());
  std::ifstream queued(dir_ + "/game/AnalyticsQueue.json");
  const nlohmann::json waiting = nlohmann::json::parse(queued, nullptr, false);
  EXPECT_TRUE(!queued || waiting.value("events", nlohmann::json::array()).empty()) << "nothing waits to be sent";
}

}  // namespace
