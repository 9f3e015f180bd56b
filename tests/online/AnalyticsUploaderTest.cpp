// The analytics queue and its uploader over a sender that answers as told:
// events kept on disk while the service is down and across a restart,
// batches of at most kBatchSize sent one at a time, taken ones removed,
// refused ones dropped, the trouble logged once, and a damaged queue file
// dropped with a log line.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "engine/Storage.h"
#include "online/AnalyticsQueue.h"
#include "online/AnalyticsUploader.h"
#include "support/TestEngine.h"

namespace {

// Answers every batch with the delivery at the front of `answers`
// (Unreachable once they run out), at the next Poll, as a network would.
struct ScriptedSender : AnalyticsSender {
  std::deque<AnalyticsDelivery>* answers;
  std::vector<std::string>* batches;
  std::vector<std::function<void()>> due;
  ScriptedSender(std::deque<AnalyticsDelivery>* a, std::vector<std::string>* b) : answers(a), batches(b) {}
  void Send(const std::string& batch, std::function<void(AnalyticsDelivery, const std::string&)> done) override {
    batches->push_back(batch);
    AnalyticsDelivery d = AnalyticsDelivery::Unreachable;
    if (!answers->empty()) {
      d = answers->front();
      answers->pop_front();
    }
    due.push_back([done, d] { done(d, d == AnalyticsDelivery::Refused ? "HTTP 400" : "Connection refused"); });
  }
  void Poll() override {
    auto ready = std::move(due);
    due.clear();
    for (auto& f : ready) f();
  }
};

AnalyticsEvent Click(int i) {
  AnalyticsEvent e{"Button_Click", {}, "2024-05-01"};
  e.Add("Button_Name", "Btn" + std::to_string(i));
  return e;
}

class AnalyticsUploaderTest : public ::testing::Test {
 protected:
  testsupport::TestEngine test;
  std::deque<AnalyticsDelivery> answers;
  std::vector<std::string> batches;
  std::vector<std::string> logged;
  engine::Log::Sink previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
    logged.emplace_back(line);
  });
  ~AnalyticsUploaderTest() override { engine::Log::SetSink(previous); }

  std::unique_ptr<AnalyticsUploader> Uploader() {
    return std::make_unique<AnalyticsUploader>(engine::storage(), std::make_unique<ScriptedSender>(&answers, &batches));
  }
  // Real time passing in frames of 1/60 s.
  static void Run(AnalyticsUploader& uploader, float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) uploader.Update(1.0f / 60.0f);
  }
  int Count(const std::string& text) {
    int n = 0;
    for (const auto& line : logged) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(AnalyticsUploaderTest, OfflineEventsWaitOnDiskAndGoInBatches) {
  {
    auto uploader = Uploader();
    for (int i = 0; i < 120; ++i) uploader->Post(Click(i));
    EXPECT_TRUE(batches.empty());  // nothing is sent in the frame of the event
    Run(*uploader, 60.0f);         // down all along: tries back off
    EXPECT_GE(batches.size(), 3u);
    EXPECT_LE(batches.size(), 6u);
    EXPECT_EQ(uploader->queue().size(), 120u);
    EXPECT_EQ(Count("cannot be reached"), 1);
  }
  // The next run finds them on disk and sends them, oldest first, 50 at a time.
  auto uploader = Uploader();
  ASSERT_EQ(uploader->queue().size(), 120u);
  batches.clear();
  answers = {AnalyticsDelivery::Delivered, AnalyticsDelivery::Delivered, AnalyticsDelivery::Delivered};
  Run(*uploader, 16.0f);
  ASSERT_EQ(batches.size(), 3u);
  const auto first = nlohmann::json::parse(batches[0]);
  ASSERT_EQ(first["events"].size(), AnalyticsUploader::kBatchSize);
  EXPECT_EQ(first["events"][0]["params"]["Button_Name"], "Btn0");
  EXPECT_EQ(nlohmann::json::parse(batches[2])["events"].size(), 20u);
  EXPECT_EQ(uploader->queue().size(), 0u);
  uploader.reset();
  engine::saveWriter().Flush();
  EXPECT_EQ(AnalyticsQueue(engine::storage()).size(), 0u) << "the queue on disk is empty too";
}

TEST_F(AnalyticsUploaderTest, RefusedBatchesAreDroppedAndTheRestStillGo) {
  auto uploader = Uploader();
  for (int i = 0; i < 60; ++i) uploader->Post(Click(i));
  answers = {AnalyticsDelivery::Refused, AnalyticsDelivery::Delivered};
  Run(*uploader, 11.0f);
  EXPECT_EQ(batches.size(), 2u);
  EXPECT_EQ(uploader->queue().size(), 0u);
  EXPECT_EQ(Count("refused 50 events"), 1);
}

TEST_F(AnalyticsUploaderTest, ADamagedQueueFileIsDroppedWithALogLine) {
  for (const char* text : {"not json", "{\"events\": 3}", "{\"events\": [{\"name\": 5}, {\"name\": \"A\", \"day\": "
                                                          "\"2024-05-01\", \"params\": {\"x\": [1]}}]}"}) {
    engine::storage().WriteAtomic(AnalyticsQueue::kFileName, text);
    logged.clear();
    AnalyticsQueue queue(engine::storage());
    EXPECT_EQ(queue.size(), 0u) << text;
    EXPECT_EQ(engine::Log::ErrorCount() > 0 && !logged.empty(), true) << text;
  }
  // A queue keeps at most kMaxEvents, dropping the oldest.
  AnalyticsQueue queue(engine::storage());
  for (size_t i = 0; i < AnalyticsQueue::kMaxEvents + 3; ++i) queue.Push(Click(static_cast<int>(i)));
  EXPECT_EQ(queue.size(), AnalyticsQueue::kMaxEvents);
  EXPECT_EQ(std::get<std::string>(*queue.events().front().Find("Button_Name")), "Btn3");
}

}  // namespace
