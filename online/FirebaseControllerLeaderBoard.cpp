// FirebaseController: reading the leaderboard. Instead of every record, it
// asks for each board's best 99, the player's own record and ranks. Their
// union, in UniqueID order, is what the leaderboard ranks: each board's best
// 99 of the union are the best 99 of all records, in the same order, so the
// screen shows exactly what reading every record would show.
//
//   button -> gate closed, loading screen ("Loading leaderboard 0/9")
//   -> nine reads, each answer counted on the loading screen
//   -> all in: playerDataList, myScoreData, the verified scores -> "FreePlayLeaderBoard" opens
//   -> a failure or 10 s (real time) without the data: the loading screen goes, the gate
//      opens and a message says the leaderboard could not be loaded.
// The ranks and the verified scores are extras: without them the boards show,
// without the world rank or without the verified marks.
#include <map>

#include "core/UserProfile.h"
#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "online/CloudOutbox.h"
#include "online/FirebaseController.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

namespace {
constexpr const char* kBoards[] = {"Score_3Overs", "Score_5Overs", "TotalRuns", "TotalFours", "TotalSixes"};
constexpr int kReads = 9;  // five boards, the player's record, the player's ranks, two verified nodes
constexpr const char* kLoadingCaption = "Leaderboard";
}  // namespace

struct FirebaseController::LeaderBoardRead {
  int answered = 0;
  std::map<std::string, PlayerScoreData> records;  // by UniqueID: the order of a read of every record
  std::optional<PlayerScoreData> own;
  std::map<std::string, int> verifiedThreeOvers, verifiedFiveOvers;
  bool verifiedFailed = false;  // said once in the log, however many of its reads fail
};

FirebaseController::FirebaseController() = default;
FirebaseController::~FirebaseController() = default;

void FirebaseController::OpenLeaderBoard() {
  if (!InputController::canInput()) return;
  FirebaseController* controller = Instance;
  if (!UserProfile::IsInternetAvailable() || controller == nullptr || !controller->HasService()) {
    StackManager::Instance()->SpawnUIScreen("NoInternetAvailable", false, true);
    return;
  }
  InputController::Instance()->DisableInput();
  controller->ShowLoading(std::string(kLoadingCaption) + " 0/" + std::to_string(kReads));
  controller->ReadDataFromDataBase();
}

void FirebaseController::ReadDataFromDataBase() {
  if (!UserProfile::IsInternetAvailable() || client_ == nullptr) return;
  IsLeaderBoardDataFetched = false;
  const int generation = ++readGeneration_;  // a newer read makes the answers of an older one stale
  read_ = std::make_unique<LeaderBoardRead>();
  for (const char* board : kBoards) {
    client_->ReadBoard(board, kBoardSize,
                       [this, generation](const CloudAnswer& answer, const std::vector<PlayerScoreData>& records) {
                         if (generation != readGeneration_) return;
                         for (const PlayerScoreData& r : records) read_->records[r.UniqueID] = r;
                         OnBoardAnswer(generation, answer);
                       });
  }
  const std::string me = LocalRecord().UniqueID;
  client_->ReadRecord(me, [this, generation](const CloudAnswer& answer, const std::optional<PlayerScoreData>& own) {
    if (generation != readGeneration_) return;
    read_->own = own;
    OnBoardAnswer(generation, answer);
  });
  client_->ReadRanks(me, [this, generation](const CloudAnswer& answer, const std::optional<WorldRanks>& ranks) {
    if (generation != readGeneration_) return;
    myWorldRanks = ranks;
    if (!answer.ok) engine::Log::Info("The player's world ranks are not available: " + answer.error);
    OnBoardAnswer(generation, CloudAnswer{true, false, ""});  // the boards show without them
  });
  ReadVerifiedScores(generation);
  loadingDeadline_ = Clock::now() + kLoadingCancelDelay;
}

void FirebaseController::ReadVerifiedScores(int generation) {
  for (const int overs : {3, 5}) {
    const std::string member = "Score_" + std::to_string(overs) + "Overs";
    client_->ReadVerifiedScores(member, kBoardSize, [this, generation, overs](const CloudAnswer& answer,
                                                                             const std::map<std::string, int>& best) {
      if (generation != readGeneration_) return;
      if (answer.ok) {
        (overs == 3 ? read_->verifiedThreeOvers : read_->verifiedFiveOvers) = best;
      } else if (!read_->verifiedFailed) {
        read_->verifiedFailed = true;
        engine::Log::Error("The verified scores could not be read; the board shows without their marks: " +
                           answer.error);
      }
      OnBoardAnswer(generation, CloudAnswer{true, false, ""});
    });
  }
}

void FirebaseController::CheckLoadingDeadline() {
  if (!loadingDeadline_ || Clock::now() < *loadingDeadline_) return;
  loadingDeadline_.reset();
  if (IsLeaderBoardDataFetched) return;
  engine::Log::Error("The leaderboard did not arrive within 10 s; its loading is cancelled");
  FailRead("The leaderboard took too long to arrive. Please try again later.");
}

void FirebaseController::OnBoardAnswer(int generation, const CloudAnswer& answer) {
  if (!answer.ok) {
    engine::Log::Error("Error = " + answer.error);
    FailRead("The leaderboard could not be loaded. Please try again later.");
    return;
  }
  ++read_->answered;
  if (loadingText != nullptr) {
    loadingText->text = std::string(kLoadingCaption) + " " + std::to_string(read_->answered) + "/" +
                        std::to_string(kReads);
  }
  if (generation == readGeneration_ && read_->answered == kReads) FinishRead();
}

void FirebaseController::FinishRead() {
  playerDataList.clear();
  if (read_->own) read_->records[read_->own->UniqueID] = *read_->own;
  for (auto& [id, record] : read_->records) playerDataList.push_back(std::move(record));
  // A failed read of either node marks neither board: half the marks would read as doubt on the rest.
  verifiedThreeOvers = read_->verifiedFailed ? std::map<std::string, int>{} : std::move(read_->verifiedThreeOvers);
  verifiedFiveOvers = read_->verifiedFailed ? std::map<std::string, int>{} : std::move(read_->verifiedFiveOvers);
  if (read_->own) {
    myScoreData = *read_->own;
  } else {
    myScoreData = LocalRecord();  // a player without a cloud record is still listed
    playerDataList.push_back(myScoreData);
  }
  read_.reset();
  ++readGeneration_;
  loadingDeadline_.reset();
  IsLeaderBoardDataFetched = true;
  StackManager::Instance()->SpawnUIScreen("FreePlayLeaderBoard", false, true);
}

void FirebaseController::FailRead(const std::string& message) {
  ++readGeneration_;
  read_.reset();
  loadingDeadline_.reset();
  HideLoading();
  if (InputController* gate = InputController::Instance()) gate->EnableInput();
  StackManager::Instance()->ShowMessage("Leaderboard", message);
}

void FirebaseController::ShowLoading(const std::string& caption) {
  if (loadingText != nullptr) loadingText->text = caption;
  if (loadingScreen != nullptr) loadingScreen->SetActive(true);
}

void FirebaseController::HideLoading() {
  if (loadingScreen != nullptr) loadingScreen->SetActive(false);
  if (loadingText != nullptr) loadingText->text = "Loading";
}
