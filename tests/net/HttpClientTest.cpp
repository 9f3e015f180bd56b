// HttpClient against a small server in this process: completions run only
// on the thread that dispatches them, failures to reach the server and 5xx
// are tried again with a capped backoff, timeouts end a request, and a
// client destroyed with requests in flight neither hangs nor calls back.
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using engine::net::HttpClient;
using engine::net::HttpClientOptions;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using Clock = std::chrono::steady_clock;

// Runs an httplib server on a loopback port for as long as the object lives. Handlers run on the
// server's threads, not on the test's, so state they share with a test needs to be atomic.
class LocalServer {
 public:
  LocalServer() {
    // Binding happens here rather than on the new thread, so the port is known before any test can
    // ask for a Url.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    // stop() makes listen_after_bind return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }
  httplib::Server& server() { return server_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// One attempt by default, so a failure is final at once unless a test asks for retries.
HttpRequest Get(const std::string& url, int attempts = 1) {
  HttpRequest request;
  request.url = url;
  request.maxAttempts = attempts;
  return request;
}

// Dispatches on this thread until `done` or the deadline.
template <class Done>
bool DispatchUntil(HttpClient& client, Done done, int timeoutMs = 15000) {
  // The condition is tested once more after the loop, so a completion dispatched just as the
  // deadline passes still counts as success.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done() && Clock::now() < deadline) {
    client.DispatchCompletions();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// Short limits keep the failure tests quick: waits between tries start from 20 ms and are capped
// at 80 ms, and a request may take one second.
HttpClientOptions Fast() {
  HttpClientOptions options;
  options.connectTimeoutMs = 1000;
  options.requestTimeoutMs = 1000;
  options.backoffBaseMs = 20;
  options.backoffMaxMs = 80;
  return options;
}

TEST(HttpClientTest, CompletionsRunOnlyOnTheDispatchingThreadInOrder) {
  LocalServer local;
  local.server().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.matches[1].str(), "text/plain");
  });
  HttpClient client(Fast());
  std::vector<std::string> bodies;
  bool offThread = false;
  const std::thread::id me = std::this_thread::get_id();
  for (int i = 0; i < 5; ++i) {
    client.Send(Get(local.Url("/n/" + std::to_string(i))), [&](const HttpResponse& r) {
      offThread = offThread || std::this_thread::get_id() != me;
      bodies.push_back(r.body);
    });
  }
  // This gives the local server ample time to answer while nothing is dispatched. The requests
  // must still count as pending afterwards, since a request leaves that count only once its
  // completion has been dispatched.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(bodies.empty()) << "a completion ran without being dispatched";
  EXPECT_EQ(client.Pending(), 5);
  ASSERT_TRUE(DispatchUntil(client, [&] { return bodies.size() == 5; }));
  EXPECT_FALSE(offThread);
  EXPECT_EQ(client.Pending(), 0);
}

TEST(HttpClientTest, AServerErrorIsTriedAgainUntilItAnswers) {
  LocalServer local;
  std::atomic<int> calls{0};
  local.server().Put("/flaky", [&](const httplib::Request& req, httplib::Response& res) {
    // Calls 1 and 2 get 503 and call 3 gets 200, just within the request's limit of 3 attempts.
    // Echoing the body shows that the retry sent it again in full.
    res.status = ++calls < 3 ? 503 : 200;
    res.set_content(req.body, "application/json");
  });
  HttpClient client(Fast());
  HttpRequest request{"PUT", local.Url("/flaky"), R"({"a":1})", {"Content-Type: application/json"}, 3};
  std::optional<HttpResponse> answer;
  client.Send(request, [&](const HttpResponse& r) { answer = r; });
  ASSERT_TRUE(DispatchUntil(client, [&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok());
  EXPECT_EQ(answer->attempts, 3);
  EXPECT_EQ(answer->body, R"({"a":1})");
}

TEST(HttpClientTest, FailuresEndWithTheirReasonAfterTheLastAttempt) {
  LocalServer local;
  local.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    // Longer than the 1000 ms request timeout set by Fast().
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("late", "text/plain");
  });
  local.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'x'), "text/plain");
  });
  HttpClientOptions options = Fast();
  // The /big answer is 5000 bytes, so it passes this limit.
  options.maxResponseBytes = 4096;
  HttpClient client(options);
  struct Case {
    const char* what;
    std::string url;
    int attempts;
  };
  // The refused connection is given 2 attempts to show that such a failure is retried and that the
  // reported count reaches the limit.
  const std::vector<Case> cases = {
      {"a slow answer past the timeout", local.Url("/slow"), 1},
      {"connection refused", "http://127.0.0.1:1/", 2},
      {"an answer larger than allowed", local.Url("/big"), 1},
  };
  for (const Case& c : cases) {
    std::optional<HttpResponse> answer;
    const auto start = Clock::now();
    client.Send(Get(c.url, c.attempts), [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(DispatchUntil(client, [&] { return answer.has_value(); })) << c.what;
    EXPECT_FALSE(answer->answered()) << c.what;
    EXPECT_FALSE(answer->error.empty()) << c.what;
    EXPECT_EQ(answer->attempts, c.attempts) << c.what;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << c.what;
  }
}

TEST(HttpClientTest, BackoffDoublesUpToItsCapWithJitterInItsUpperHalf) {
  HttpClientOptions options;
  options.backoffBaseMs = 250;
  options.backoffMaxMs = 4000;
  // The last argument is the jitter: 1.0 gives the full wait and 0.0 half of it. The full wait is
  // 250 doubled for each further attempt, so attempt 3 has 1000. Attempt 9 would be 64000 and is
  // capped at 4000; attempt 30 would be far beyond 32 bits, yet must still give half the cap.
  EXPECT_EQ(HttpClient::BackoffMs(options, 1, 1.0), 250);
  EXPECT_EQ(HttpClient::BackoffMs(options, 2, 1.0), 500);
  EXPECT_EQ(HttpClient::BackoffMs(options, 3, 0.0), 500);  // half of 1000
  EXPECT_EQ(HttpClient::BackoffMs(options, 9, 1.0), 4000);
  EXPECT_EQ(HttpClient::BackoffMs(options, 30, 0.0), 2000);
}

TEST(HttpClientTest, DestroyingTheClientWithRequestsInFlightNeitherHangsNorCallsBack) {
  LocalServer local;
  local.server().Get("/hold", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    res.set_content("x", "text/plain");
  });
  // Declared outside the client's scope, so the callbacks' reference to it stays valid while the
  // client is being destroyed.
  bool called = false;
  const auto start = Clock::now();
  {
    HttpClient client(Fast());
    for (int i = 0; i < 3; ++i) client.Send(Get(local.Url("/hold")), [&](const HttpResponse&) { called = true; });
    // Lets the requests reach the handler, which holds each for 800 ms, so they are in flight when
    // the scope ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(called);
  // Below the 800 ms hold, so a destructor that waited for the answers would fail here. The
  // server's own shutdown comes after this check and is not timed.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(700));
}

}  // namespace
