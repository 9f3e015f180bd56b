// A table of bad answers and faults met while opening the leaderboard:
// truncated JSON, wrong types, an HTML error page, a 500, an answer slower
// than the timeout, a refused connection, a verified node that cannot be
// read, and a service that dies in the middle of its answer. Each ends soundly — the board with the good records,
// or the loading screen gone, the gate open and a message — with a clear log
// line, while the frames keep running.
#include <httplib.h>

#include <atomic>

#include "OnlineGame.h"
#include "online/LeaderBoardScreen.h"
#include "screens/InputController.h"

namespace {

using onlinetest::LogCapture;
using onlinetest::OnlineGame;

// A stand-in service that answers every read in one bad way, and a raw
// socket mode that starts an answer and drops the connection, as a killed
// service does.
class FaultyService {
 public:
  explicit FaultyService(std::function<void(const httplib::Request&, httplib::Response&)> answer)
      : answer_(std::move(answer)) {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.path == "/remoteConfig.json") return res.set_content("{}", "application/json");
      answer_(req, res);
    });
    server_.Post("/installs.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"token": "t"})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FaultyService() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::function<void(const httplib::Request&, httplib::Response&)> answer_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Accepts connections and, for every request, sends the start of an answer and hangs up.
class DyingService {
 public:
  DyingService() {
    fd_ = testsupport::ListenOnLoopback(port_);
    thread_ = std::thread([this] {
      while (!stop_) {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        if (read(client, buffer, sizeof buffer) > 0) {
          const std::string partial = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"a\": {\"UniqueID\": ";
          (void)!write(client, partial.data(), partial.size());
        }
        close(client);
      }
    });
  }
  ~DyingService() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Fault {
  const char* what;
  std::function<void(const httplib::Request&, httplib::Response&)> answer;  // unset: no stand-in
  bool boardOpens;        // the good records still make a board
  const char* logMentions;
};

const char* kGood = R"({"UniqueID": "good", "PlayerName": "Good {one}", "PlayerTeam": "IND", "Score_3Overs": 30,
  "Score_5Overs": 40, "TotalRuns": 300, "TotalFours": 20, "TotalSixes": 5})";

void Json(httplib::Response& res, const std::string& body, int status = 200) {
  res.status = status;
  res.set_content(body, "application/json");
}

std::vector<Fault> Faults(std::shared_ptr<std::atomic<bool>> holding) {
  return {
      {"truncated JSON", [](auto&, auto& res) { Json(res, R"({"good": {"UniqueID": "good", "Player)"); }, false,
       "the answer is not JSON"},
      {"wrong types", [](const httplib::Request& req, auto& res) {
         if (req.path != "/PlayerScoreData.json") return Json(res, "null");
         Json(res, std::string(R"({"bad": {"UniqueID": "bad", "PlayerName": 5, "PlayerTeam": "IND",
           "Score_3Overs": "99", "Score_5Overs": 1, "TotalRuns": 1, "TotalFours": 1, "TotalSixes": 1},
           "good": )") + kGood + "}");
       }, true, "Skipped the leaderboard record bad: PlayerName is not a string"},
      {"an HTML error page", [](auto&, auto& res) {
         res.status = 502;
         res.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
       }, false, "HTTP 502 without a readable reason"},
      {"a 500", [](auto&, auto& res) { Json(res, R"({"error": "the store is not available"})", 500); }, false,
       "HTTP 500: the store is not available"},
      {"an answer slower than the timeout", [holding](auto&, auto& res) {
         *holding = true;
         std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         *holding = false;
         Json(res, "null");
       }, false, "timed out"},
      {"a refused connection", nullptr, false, "did not answer"},
      // One verified node read and the other not: neither board is marked, and the log says so once.
      {"a verified node that cannot be read", [](const httplib::Request& req, auto& res) {
         if (req.path == "/PlayerScoreData.json") return Json(res, std::string(R"({"good": )") + kGood + "}");
         if (req.path != "/VerifiedScores.json") return Json(res, "null");
         if (req.get_param_value("orderBy") == "\"Score_3Overs\"") return Json(res, R"({"good": {"Score_3Overs": 30}})");
         Json(res, R"({"error": "the store is not available"})", 500);
       }, true, "The verified scores could not be read"},
  };
}

bool AnyVerifiedTick(OnlineGame& game, const std::string& page) {
  engine::GameObject* list = game.world().Find("Canvas/FreePlayLeaderBoard/" + page + "/Content");
  if (list == nullptr) return false;
  for (engine::Transform* row : list->transform().children()) {
    engine::Transform* tick = row->Find(LeaderBoardScreen::kVerifiedPath);
    if (tick != nullptr && tick->gameObject().activeSelf()) return true;
  }
  return false;
}

class CloudFaultTest : public testing::Test {
 protected:
  // Opens the leaderboard against `url` and waits until it ends one way or the other.
  void OpenLeaderBoard(OnlineGame& game, const Fault& fault, const std::shared_ptr<std::atomic<bool>>& holding) {
    game.Press("Canvas/MainBG/Btn-LeaderBoard");
    const bool ended = game.Active("Canvas/FreePlayLeaderBoard") || game.Active("Canvas/CommonPopup");
    if (!ended) {  // a slow (sanitized) frame may already have taken a quick answer
      EXPECT_TRUE(game.Active("Canvas/LoadingScreen")) << fault.what;
      EXPECT_FALSE(InputController::canInput()) << fault.what;
    }
    if (holding != nullptr) {
      ASSERT_TRUE(game.RunUntil([&] { return holding->load(); }, 5000));
      for (int i = 0; i < 30; ++i) game.Frame();  // frames go on while the service sits on the request
      EXPECT_TRUE(holding->load()) << "the frames waited for the network";
    }
    ASSERT_TRUE(game.RunUntil([&] {
      return game.Active("Canvas/FreePlayLeaderBoard") || game.Active("Canvas/CommonPopup");
    })) << fault.what << ": the loading never ended";
  }
};

TEST_F(CloudFaultTest, EveryBadAnswerOrFaultEndsTheLoadingSoundlyWithALogLine) {
  auto holding = std::make_shared<std::atomic<bool>>(false);
  for (const Fault& fault : Faults(holding)) {
    SCOPED_TRACE(fault.what);
    LogCapture log;
    std::unique_ptr<FaultyService> service;
    std::string url = "http://127.0.0.1:" + std::to_string(onlinetest::FreePort());
    if (fault.answer) {
      service = std::make_unique<FaultyService>(fault.answer);
      url = service->url();
    }
    OnlineGame game(testsupport::MakeTempDir("ww-fault-"), url);
    const bool slow = std::string(fault.what).find("slower") != std::string::npos;
    OpenLeaderBoard(game, fault, slow ? holding : nullptr);
    EXPECT_EQ(game.Active("Canvas/FreePlayLeaderBoard"), fault.boardOpens) << log.All();
    EXPECT_FALSE(game.Active("Canvas/LoadingScreen"));
    EXPECT_TRUE(InputController::canInput());
    EXPECT_TRUE(log.Has(fault.logMentions)) << log.All();
    if (std::string(fault.what).find("verified") != std::string::npos) {
      EXPECT_EQ(log.Count(fault.logMentions), 1) << log.All();
    }
    if (!fault.boardOpens) {
      EXPECT_NE(game.TextOf("Canvas/CommonPopup/Txt-Message").find("leaderboard"), std::string::npos);
    }
    if (fault.boardOpens) {
      const auto& list = game.cloud().playerDataList;
      ASSERT_EQ(list.size(), 2u);  // the good record and the player's own
      EXPECT_EQ(list[0].PlayerName, "Good {one}");
      EXPECT_TRUE(game.cloud().verifiedThreeOvers.empty());
      EXPECT_FALSE(AnyVerifiedTick(game, "Page-3Overs"));
    }
  }
}

TEST_F(CloudFaultTest, AServiceDyingInTheMiddleOfItsAnswerEndsTheLoadingWithAMessage) {
  LogCapture log;
  DyingService service;
  OnlineGame game(testsupport::MakeTempDir("ww-dying-"), service.url());
  OpenLeaderBoard(game, Fault{"a dying service", nullptr, false, ""}, nullptr);
  EXPECT_TRUE(game.Active("Canvas/CommonPopup"));
  EXPECT_FALSE(game.Active("Canvas/LoadingScreen"));
  EXPECT_TRUE(log.Has("Error = the cloud service did not answer")) << log.All();
}

}  // namespace
