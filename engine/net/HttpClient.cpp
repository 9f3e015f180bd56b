/*
 * Moves each request as a Transfer through three holders: the worker's inbox, its transfers list
 * and, once finished, the done_ queue. The worker loops over taking new work, starting what is
 * due, driving curl and collecting results; a retry stays in the list with a later due time. A
 * null easy handle means a transfer is waiting, a set one that it is in flight. Each queue that
 * crosses threads has its own mutex, and pending_ counts a request from Send until
 * DispatchCompletions takes it.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <list>
#include <random>

namespace engine::net {

namespace {

using Clock = std::chrono::steady_clock;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool Retryable(const HttpResponse& r) { return !r.answered() || r.status >= 500 || r.status == 429; }

}  // namespace

int HttpClient::BackoffMs(const HttpClientOptions& options, int attempt, double unit) {
  // With the default options attempt 3 gives 250 * 4 = 1000, which unit 0.5 turns into 750 ms.
  // Attempt 6 would give 8000, is capped at 4000 and lands between 2000 and 4000.
  const double exponential = options.backoffBaseMs * std::pow(2.0, std::max(0, attempt - 1));
  const double capped = std::min(static_cast<double>(options.backoffMaxMs), exponential);
  return static_cast<int>(capped * (0.5 + 0.5 * unit));
}

// One request on its way, with its attempts.
struct HttpClient::Transfer {
  HttpRequest request;
  Completion done;
  HttpResponse response;
  Clock::time_point due = Clock::now();
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  size_t maxBytes = 0;

  ~Transfer() { Release(); }
  void Release() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Taking fewer bytes than offered makes curl fail the transfer, and Finish then discards the
    // partial body.
    if (t->response.body.size() + bytes > t->maxBytes) return 0;  // too large: abort the transfer
    t->response.body.append(data, bytes);
    return bytes;
  }

  void Prepare(const HttpClientOptions& options) {
    easy = curl_easy_init();
    // Each attempt starts with an empty response; only the count carries over.
    response = HttpResponse{0, "", "", response.attempts + 1};
    error[0] = '\0';
    maxBytes = options.maxResponseBytes;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET") {
      // curl keeps this pointer without copying, so the request must stay unchanged until the
      // handle is released. The custom method set above still replaces the POST this option
      // implies.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.requestTimeoutMs));
    // Keeps curl from using signals for its timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    // Lets CollectFinished get from the curl handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  }

  void Finish(CURLcode code) {
    if (code == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
      response.status = 0;
      response.body.clear();
      response.error = error[0] != '\0' ? error : curl_easy_strerror(code);
    }
    Release();
  }
};

// The worker thread and the transfers it owns.
struct HttpClient::Worker {
  explicit Worker(HttpClient& owner) : client(owner), multi(curl_multi_init()), thread([this] { Run(); }) {}
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    // With the thread joined the list can be touched here; handles must leave the multi handle
    // before they are cleaned up.
    for (auto& t : transfers) {
      if (t->easy != nullptr) curl_multi_remove_handle(multi, t->easy);
    }
    transfers.clear();
    curl_multi_cleanup(multi);
  }

  void Add(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex);
      inbox.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi);
  }

  void Run() {
    for (;;) {
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // Moving the inbox out under the lock keeps Add from waiting on network work.
        for (auto& t : inbox) transfers.push_back(std::move(t));
        inbox.clear();
      }
      StartDue();
      int running = 0;
      curl_multi_perform(multi, &running);
      CollectFinished();
      // A wakeup sent before this call still ends it at once, so work added since the inbox was
      // emptied does not wait.
      curl_multi_poll(multi, nullptr, 0, WaitMs(), nullptr);
    }
  }

  void StartDue() {
    const Clock::time_point now = Clock::now();
    for (auto& t : transfers) {
      if (t->easy != nullptr || t->due > now) continue;
      t->Prepare(client.options_);
      curl_multi_add_handle(multi, t->easy);
    }
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
      curl_multi_remove_handle(multi, message->easy_handle);
      t->Finish(message->data.result);
      // The count already includes the attempt just made, so maxAttempts 3 allows two retries.
      if (Retryable(t->response) && t->response.attempts < t->request.maxAttempts) {
        const double unit = std::uniform_real_distribution<double>(0.0, 1.0)(jitter);
        t->due = Clock::now() + std::chrono::milliseconds(BackoffMs(client.options_, t->response.attempts, unit));
        continue;
      }
      const auto it = std::find_if(transfers.begin(), transfers.end(), [t](const auto& p) { return p.get() == t; });
      client.Complete(std::move(t->done), std::move(t->response));
      transfers.erase(it);
    }
  }

  // Until the next waiting retry is due, at most a second (a Send wakes the poll at once).
  int WaitMs() const {
    const Clock::time_point now = Clock::now();
    auto wait = std::chrono::milliseconds(1000);
    for (const auto& t : transfers) {
      if (t->easy == nullptr) {
        // A retry due in 300 ms gives 300, an overdue one 0 after the clamp below.
        wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(t->due - now));
      }
    }
    return static_cast<int>(std::max<long long>(0, wait.count()));
  }

  HttpClient& client;
  CURLM* multi;
  std::mutex mutex;
  bool stopping = false;
  std::vector<std::unique_ptr<Transfer>> inbox;
  std::list<std::unique_ptr<Transfer>> transfers;  // only the worker touches these
  std::minstd_rand jitter{std::random_device{}()};  // spreads retries; no game draw depends on it
  std::thread thread;  // last: it starts once everything above is ready
};

HttpClient::HttpClient(HttpClientOptions options) : options_(options) {
  InitCurlOnce();
  worker_ = std::make_unique<Worker>(*this);
}

// The worker must be joined while the queue and mutex that Complete uses still exist.
HttpClient::~HttpClient() { worker_.reset(); }

void HttpClient::Send(HttpRequest request, Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  ++pending_;
  worker_->Add(std::move(transfer));
}

void HttpClient::Complete(Completion done, HttpResponse response) {
  std::lock_guard lock(doneMutex_);
  done_.emplace_back(std::move(done), std::move(response));
}

int HttpClient::DispatchCompletions() {
  std::vector<std::pair<Completion, HttpResponse>> ready;
  {
    std::lock_guard lock(doneMutex_);
    // Swapping the queue out frees the lock before any completion runs, so one may call Send and
    // the worker can go on queueing results.
    ready.swap(done_);
  }
  for (auto& [done, response] : ready) {
    // Lowered first, so a completion that reads Pending does not count itself.
    --pending_;
    if (done) done(response);
  }
  return static_cast<int>(ready.size());
}

}  // namespace engine::net
