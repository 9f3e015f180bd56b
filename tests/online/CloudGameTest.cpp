// The game against the real cloud service on loopback: a record written by
// one install is on the boards another install reads, ranked as a reader of
// every record would rank it; records written while the service is away
// wait in the data folder and arrive when it is back; the live match loaded
// into the service is played from the menu.
#include <httplib.h>

#include <algorithm>

#include "OnlineGame.h"
#include "ballcycle/GameManagerCustom.h"
#include "engine/DeviceId.h"
#include "engine/Storage.h"
#include "online/LeaderBoardScreen.h"
#include "support/CloudServiceProcess.h"
#include "support/ProvenScores.h"

namespace {

using onlinetest::LogCapture;
using onlinetest::OnlineGame;
using testsupport::CloudServiceProcess;

// Limits far above what these tests send. The first test makes 150 registrations and 150 writes in
// a tight loop, and Seed asserts status 200 on each, so a throttled request would fail the test
// for a reason it isn't about.
const std::vector<std::string> kRoomy = {"--writes-per-second", "1000", "--write-burst", "1000",
                                         "--reads-per-second", "10000", "--read-burst", "10000",
                                         "--registrations-per-second", "1000", "--registration-burst", "1000"};

httplib::Client ClientOf(const CloudServiceProcess& service) { return httplib::Client("127.0.0.1", service.port()); }

// Another player, written straight to the service as their own install would
// once the run record of its best had been accepted.
void Seed(httplib::Client& client, cloud::Store& store, const std::string& id, int best3, int runs) {
  // The proof goes into the store before the record is sent, with the same number the record
  // claims. The 5-over score is sent as 0 and gets no proof.
  testsupport::ProveScore(store, id, 3, best3);
  const auto reg = client.Post("/installs.json", nlohmann::json{{"UniqueID", id}}.dump(), "application/json");
  // ASSERT leaves Seed alone, not the calling test: a failed seed marks the test failed, but the
  // caller's loop goes on to the next one.
  ASSERT_TRUE(reg && reg->status == 200);
  // Registration hands out the token that the PUT below must carry as its bearer.
  const std::string token = nlohmann::json::parse(reg->body)["token"];
  const nlohmann::json record{{"UniqueID", id},      {"PlayerName", "Seed " + id}, {"PlayerTeam", "AUS"},
                              {"Score_3Overs", best3}, {"Score_5Overs", 0},         {"TotalRuns", runs},
                              {"TotalFours", 0},     {"TotalSixes", 0}};
  const auto put = client.Put("/PlayerScoreData/" + id + ".json", {{"Authorization", "Bearer " + token}},
                              record.dump(), "application/json");
  ASSERT_TRUE(put && put->status == 200);
}

// What reading every record and ranking the 3-over tab would list: (name, value) from the top.
std::vector<std::pair<std::string, int>> IndependentThreeOverBoard(httplib::Client& client, const std::string& me,
                                                                    int myLocalBest) {
  const nlohmann::json all = nlohmann::json::parse(client.Get("/PlayerScoreData.json")->body);
  std::vector<nlohmann::json> records;
  for (const auto& [id, r] : all.items()) records.push_back(r);  // key order, as a full read gives them
  // The sort must be stable, because seeded scores repeat. Seeds 24 and 114 both have 78, and
  // "seed114" comes before "seed24" as text, so it has to stay ahead.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a["Score_3Overs"] > b["Score_3Overs"]; });
  // The cut is made on the cloud values, before the local best goes in. Swapping the two steps
  // could let a player into the list through a score the cloud doesn't have.
  records.resize(std::min<size_t>(records.size(), 99));
  const auto mine = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r["UniqueID"] == me; });
  // EXPECT rather than ASSERT, which works only in functions returning void; hence the check
  // before the iterator is used.
  EXPECT_NE(mine, records.end()) << "the test expects the player inside the best 99";
  if (mine != records.end()) (*mine)["Score_3Overs"] = myLocalBest;
  // Sorted again because the replaced value may move the player up. Raised from 60 to 70, they
  // pass the scores in between but stay behind a seed that already had 70.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a["Score_3Overs"] > b["Score_3Overs"]; });
  std::vector<std::pair<std::string, int>> board;
  for (const auto& r : records) board.emplace_back(r["PlayerName"], r["Score_3Overs"]);
  return board;
}

// Reads the texts of the row objects in child order, so the comparison covers what the screen
// displays and not just the controller's list. A page that isn't there gives an empty board, which
// fails against the expected one instead of crashing.
std::vector<std::pair<std::string, int>> ShownBoard(OnlineGame& game, const std::string& page) {
  std::vector<std::pair<std::string, int>> rows;
  engine::GameObject* list = game.world().Find("Canvas/FreePlayLeaderBoard/" + page + "/Content");
  if (list == nullptr) return rows;
  for (engine::Transform* row : list->transform().children()) {
    const auto text = [&](const char* path) {
      return row->Find(path)->gameObject().GetComponent<engine::Text>()->text;
    };
    rows.emplace_back(text(LeaderBoardScreen::kNamePath), std::stoi(text(LeaderBoardScreen::kScorePath)));
  }
  return rows;
}

// The game's own 3-over best as the service would have verified it from its run record.
void ProveOwnBest(OnlineGame& game, cloud::Store& store, int best3) {
  // The id comes from the engine's current storage, not from the `game` argument, so that game
  // must be the one running when this is called.
  testsupport::ProveScore(store, engine::DeviceUniqueIdentifier(engine::storage()), 3, best3);
  // The local best and the verified one are set to the same number. A test that wants them to
  // differ changes the local key afterwards.
  game.prefs().SetInt("3OversHighScore", best3);
  game.prefs().SetInt(FirebaseController::VerifiedScoreKey(3), best3);
}

TEST(CloudGameTest, ARecordOfOneInstallIsOnTheBoardsOfAnotherRankedAsAFullReadWould) {
  const std::string root = testsupport::MakeTempDir("ww-two-installs-");
  CloudServiceProcess service(root + "/cloud", kRoomy);
  httplib::Client client = ClientOf(service);
  const auto store = testsupport::ServiceStore(service.dataDir());
  // 37 and 90 share no factor, so the first 90 seeds take each score from 0 to 89 once and the
  // other 60 repeat some of them. That gives ties to rank and keeps the top seed at 89, under the
  // 95 of the first install.
  for (int i = 0; i < 150; ++i) Seed(client, *store, "seed" + std::to_string(i), (i * 37) % 90, i * 10);
  std::string firstId;
  {
    // The block ends this game before the second starts: OnlineGame reaches the profile, cloud and
    // prefs through process-wide objects, so two live games would get in each other's way.
    OnlineGame first(root + "/first", service.url());
    ASSERT_TRUE(first.RunUntil([&] { return first.cloud().isFirebaseInitialized; }));
    first.profile().PlayerName = "First";
    ProveOwnBest(first, *store, 95);  // a free-play best above every seeded one
    first.cloud().writeOrUpdatePlayerData();
    // The outbox file disappearing is the sign that the record has been delivered.
    ASSERT_TRUE(first.RunUntil([&] { return !first.OutboxWaiting(); }));
    firstId = first.profile().UniqueID;
  }
  OnlineGame second(root + "/second", service.url());
  ASSERT_TRUE(second.RunUntil([&] { return second.cloud().isFirebaseInitialized; }));
  second.profile().PlayerName = "Second";
  ProveOwnBest(second, *store, 60);
  second.cloud().writeOrUpdatePlayerData();
  ASSERT_TRUE(second.RunUntil([&] { return !second.OutboxWaiting(); }));
  // From here the service holds 60 and the prefs 70; the board must show 70 for this player.
  second.prefs().SetInt("3OversHighScore", 70);  // a new local best, not yet in the cloud

  second.Press("Canvas/MainBG/Btn-LeaderBoard");
  ASSERT_TRUE(second.RunUntil([&] { return second.Active("FreePlayLeaderBoard"); }));
  EXPECT_FALSE(second.Active("Canvas/LoadingScreen"));
  const auto& list = second.cloud().playerDataList;
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.UniqueID == firstId; }));
  EXPECT_LT(list.size(), 152u) << "the read should not bring every record";

  second.Press("Canvas/FreePlayLeaderBoard/Tabs/Btn-Tab1");
  const auto expected = IndependentThreeOverBoard(client, second.profile().UniqueID, 70);
  EXPECT_EQ(ShownBoard(second, "Page-3Overs"), expected);
  // Checks the helper's own result against a known leader, so that two boards wrong in the same
  // way don't pass as equal.
  EXPECT_EQ(expected.front(), std::make_pair(std::string("First"), 95));
  ASSERT_TRUE(second.cloud().myWorldRanks.has_value());
  // The player count covers the 150 seeds and both installs, though the list read above is
  // shorter.
  EXPECT_EQ(second.cloud().myWorldRanks->players, 152);
}

TEST(CloudGameTest, ARecordWrittenWhileTheServiceIsAwayArrivesWhenItIsBackEvenAfterARestart) {
  const std::string root = testsupport::MakeTempDir("ww-outbox-");
  // The port is chosen up front so the game can be given an address nobody answers yet, and so the
  // service comes back at the same one after each stop.
  const int port = onlinetest::FreePort();
  CloudServiceProcess service(root + "/cloud", kRoomy, port, false);
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  // Declared before the games so that it outlives them: the log sink points into this object.
  LogCapture log;
  const auto store = testsupport::ServiceStore(service.dataDir());
  {
    OnlineGame game(root + "/game", url);
    ProveOwnBest(game, *store, 42);
    game.cloud().writeOrUpdatePlayerData();
    // Checked before another frame is stepped: the record must be on disk as soon as the call
    // returns.
    EXPECT_TRUE(game.OutboxWaiting());
    // The game goes on while nobody answers.
    EXPECT_TRUE(game.RunUntil([&] { return log.Has("could not register with the cloud service"); })) << log.All();
    EXPECT_TRUE(game.OutboxWaiting());
  }  // quit while the service is still away
  service.Start();
  // The same data folder as before, so the id and the waiting record carry over. The test asks for
  // no new write, so the 42 has to come from the outbox.
  OnlineGame restarted(root + "/game", url);
  ASSERT_TRUE(restarted.RunUntil([&] { return !restarted.OutboxWaiting(); })) << log.All();
  httplib::Client client = ClientOf(service);
  const nlohmann::json stored =
      nlohmann::json::parse(client.Get("/PlayerScoreData/" + restarted.profile().UniqueID + ".json")->body);
  EXPECT_EQ(stored["Score_3Overs"], 42);

  // Away again in the middle of a run: the next record waits, then arrives on a reconnect.
  service.Kill();
  ProveOwnBest(restarted, *store, 50);
  restarted.cloud().writeOrUpdatePlayerData();
  ASSERT_TRUE(restarted.RunUntil([&] { return log.Has("waits in the data folder"); }));
  service.Start();
  // Three times the default limit, to leave room for the reconnect; RunUntil returns as soon as
  // the outbox is gone.
  ASSERT_TRUE(restarted.RunUntil([&] { return !restarted.OutboxWaiting(); }, 60000)) << log.All();
  EXPECT_EQ(nlohmann::json::parse(client.Get("/PlayerScoreData/" + restarted.profile().UniqueID + ".json")->body)
                ["Score_3Overs"],
            50);
}

// Written from the menu, with no match played this run: the stored totals go, not zeros.
TEST(CloudGameTest, ARecordWrittenAwayFromTheMatchCarriesTheStoredTotals) {
  const std::string root = testsupport::MakeTempDir("ww-totals-");
  CloudServiceProcess service(root + "/cloud", kRoomy);
  OnlineGame game(root + "/game", service.url());
  // Set straight in the prefs, since no match is played that could have counted them.
  game.prefs().SetInt(GameManagerCustom::kTotalRunKey, 1234);
  game.prefs().SetInt(GameManagerCustom::kSixCountKey, 12);
  game.cloud().writeOrUpdatePlayerData();
  ASSERT_TRUE(game.RunUntil([&] { return game.cloud().isFirebaseInitialized && !game.OutboxWaiting(); }));
  httplib::Client client = ClientOf(service);
  const nlohmann::json stored =
      nlohmann::json::parse(client.Get("/PlayerScoreData/" + game.profile().UniqueID + ".json")->body);
  EXPECT_EQ(stored["TotalRuns"], 1234);
  EXPECT_EQ(stored["TotalSixes"], 12);
}

TEST(CloudGameTest, TheLiveMatchLoadedIntoTheServiceIsPlayedFromTheMenu) {
  const std::string root = testsupport::MakeTempDir("ww-live-");
  // Run to its end before the service starts on the same data folder; a non-zero exit stops the
  // test here.
  const std::string load = std::string(WW_CLOUD_BINARY) + " load-live " + WW_ASSETS_DIR +
                           "/cloud/live-match.json --data-dir " + root + "/cloud > /dev/null";
  ASSERT_EQ(std::system(load.c_str()), 0);
  CloudServiceProcess service(root + "/cloud", kRoomy);
  OnlineGame game(root + "/game", service.url());
  // The press must come after the live values have arrived, or the button would have no match to
  // open.
  ASSERT_TRUE(game.RunUntil([&] { return game.cloud().IsLiveMatchPlayable(); }));
  game.Press("Canvas/MainBG/Btn-Live");
  // About 90 frames of a sixtieth of a second, stepped without real pauses.
  game.Wait(1.5f);
  EXPECT_TRUE(game.profile().IsFirebaseGame);
  EXPECT_EQ(game.stack().StackNames().back(), "GamePlayCanvas");
  EXPECT_EQ(game.profile().MatchBetween, "AUS-IND");
  EXPECT_EQ(game.TextOf("Canvas/GamePlayCanvas/Img-TopBar/Txt-Score"), "120/3");
  EXPECT_EQ(game.profile().TargetForFirebase, 150);
  EXPECT_EQ(game.profile().WheelDataFromFirebase.Zero, 8);
}

TEST(CloudGameTest, WithoutTheServiceTheLiveButtonSaysSoAndTheMenuComesBack) {
  const std::string root = testsupport::MakeTempDir("ww-live-away-");
  // A free port with no service started on it, so connecting fails.
  OnlineGame game(root + "/game", "http://127.0.0.1:" + std::to_string(onlinetest::FreePort()));
  game.Press("Canvas/MainBG/Btn-Live");
  game.Wait(1.5f);
  EXPECT_FALSE(game.profile().IsFirebaseGame);
  EXPECT_EQ(game.stack().StackNames().back(), "NoInternetAvailable");
  // The loading object must be gone and the lower panel back, or the player would be stuck on the
  // menu behind the popup.
  EXPECT_FALSE(game.Active("Canvas/MainBG/Obj-Loading"));
  EXPECT_TRUE(game.Active("Canvas/MainBG/Img-LowerPanel"));
}

TEST(CloudGameTest, WithAServiceButNoLiveMatchTheLiveButtonSaysThereIsNone) {
  const std::string root = testsupport::MakeTempDir("ww-live-none-");
  CloudServiceProcess service(root + "/cloud", kRoomy);
  OnlineGame game(root + "/game", service.url());
  // Waits for the service's answer that the match is off. Without it the press could come while
  // the state is still unknown, and this test needs the popup for no match, not the one for no
  // connection.
  ASSERT_TRUE(game.RunUntil(
      [&] { return game.cloud().liveMatchState() == FirebaseController::LiveMatchState::SwitchedOff; }));
  game.Press("Canvas/MainBG/Btn-Live");
  game.Wait(1.5f);
  EXPECT_EQ(game.stack().StackNames().back(), "CommonPopup");
  EXPECT_NE(game.TextOf("Canvas/CommonPopup/Txt-Message").find("no live match"), std::string::npos);
}

}  // namespace
