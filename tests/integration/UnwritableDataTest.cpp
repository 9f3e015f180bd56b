// A data folder the game cannot write: progress still loads and the game
// plays, the failure is logged once and told to the player, and what was
// won is stored as soon as the folder takes writes again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/Game.h"
#include "core/DataFileStore.h"
#include "core/DataFileTestSupport.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/SaveWriter.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "screens/GeneralPopupScript.h"
#include "screens/SaveFailureNotice.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

bool PopupSays(const std::string& message) {
  const GeneralPopupScript* popup = engine::world().FindObjectOfType<GeneralPopupScript>();
  return popup != nullptr && popup->isActiveAndEnabled() && popup->commonText != nullptr &&
         popup->commonText->text == message;
}

TEST(UnwritableDataTest, SavesFailOnceAloudAndGetThroughWhenTheFolderIsBack) {
  const std::string dir = testsupport::MakeTempDir("ww-unwritable-");
  testsupport::MakeReturningPlayer(dir);
  GameOptions options;
  options.dataDirectory = dir;
  options.assetsDirectory = WW_ASSETS_DIR;
  auto game = std::make_unique<Game>(options);
  game->app().Advance(0.5f);
  const int coins = UserProfile::CoinBalance();

  // Whatever start-up queued is written before the folder goes, so the one
  // failure to hear of is the one this test causes.
  ASSERT_TRUE(game->engine().saveWriter().Flush());
  datafiletest::LogCapture log;
  // The folder goes away and a plain file takes its place: nothing can be written.
  fs::rename(dir, dir + ".away");
  { std::ofstream(dir) << "in the way"; }
  UserProfile::AddCoins(40);  // a win's coins
  // The writer fails on its own thread: play on until it has (frames can be
  // far quicker than its first attempt), then as many frames again.
  int frame = 0;
  const auto playFrame = [&] {
    game->engine().prefs().SetInt("frame", frame++);  // a preference change every frame
    game->app().StepFrame();
  };
  for (int i = 0; i < 400 && !game->engine().saveWriter().failing(); ++i) {
    playFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(game->engine().saveWriter().failing());
  for (int i = 0; i < 600; ++i) playFrame();
  EXPECT_EQ(log.ErrorCount(), 1) << "one line, not one a frame";
  EXPECT_TRUE(log.HasError("Progress cannot be saved"));
  EXPECT_TRUE(PopupSays(SaveFailureNotice::kCannotWrite));
  EXPECT_EQ(UserProfile::CoinBalance(), coins + 40) << "the game plays on";

  fs::remove(dir);
  fs::rename(dir + ".away", dir);
  for (int i = 0; i < 400 && game->engine().saveWriter().failing(); ++i) {
    game->app().StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_FALSE(game->engine().saveWriter().failing()) << "retried on the writer's schedule";
  game.reset();

  testsupport::TestEngine after(dir);
  after.KeepDirectory();
  std::string fault;
  auto stored = DataFileStore::Decode(datafiletest::ReadFile(dir + "/UserData.xml"), "UserData.xml", fault);
  ASSERT_NE(stored, nullptr) << fault;
  EXPECT_EQ(stored->document_element().child("CoinValue").attribute("value").as_int(), coins + 40);
  EXPECT_EQ(after.engine().prefs().GetInt("frame"), frame - 1) << "the last preference set while the folder was away";
  fs::remove_all(dir);
}

}  // namespace
