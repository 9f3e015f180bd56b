// The social login in the real game against the real stand-in social
// service on loopback: a login that succeeds with the player, the friends
// who play (one listed twice, one without a picture) and their pictures on
// the menu, the automatic login of a later start, a second press in the
// same run, logins that are refused or find no service, and a table of
// malformed answers — each logged, none crashing, the game playing on, and
// no login key or token in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "online/FaceBookManager.h"
#include "screens/MainBG.h"
#include "screens/StackManager.h"
#include "support/ReturningPlayer.h"
#include "support/SocialStandInProcess.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using testsupport::SocialStandInProcess;

constexpr const char* kLoginKey = "asha-secret-login-key";

json Player(json extra = json::object()) {
  json player = {{"id", "1001"},
                 {"name", "Asha Menon"},
                 {"loginKey", kLoginKey},
                 {"grants", {"public_profile", "user_friends", "email"}},
                 {"friends", {"1002", "1003", "1002", "1004"}},
                 {"picture", {{"color", "#e8a33d"}}}};
  player.update(extra);
  return player;
}

json Players(json player = Player()) {
  return {{"appId", SocialStandInProcess::kAppId},
          {"users",
           {player,
            {{"id", "1002"}, {"name", "Ravi Kumar"}, {"picture", {{"color", "#3b7dd8"}}}},
            {{"id", "1003"}, {"name", "Tom Hale"}},  // no picture
            {{"id", "1004"}, {"name", "Zara Ali"}, {"picture", {{"color", "#4caf50"}}}}}}};
}

class SocialLoginTest : public ::testing::Test {
 protected:
  std::string dir = testsupport::MakeTempDir("ww-social-");
  std::string gameDir = dir + "/game";
  std::unique_ptr<SocialStandInProcess> standIn;
  std::unique_ptr<Game> game;
  std::vector<std::string> logged;
  engine::Log::Sink previous;

  void SetUp() override {
    std::filesystem::create_directories(gameDir);
    testsupport::MakeReturningPlayer(gameDir);
    previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    game.reset();
    standIn.reset();
    engine::Log::SetSink(previous);
    for (const std::string& line : logged) {
      EXPECT_EQ(line.find(kLoginKey), std::string::npos) << line;
      EXPECT_FALSE(std::regex_search(line, std::regex("[0-9a-f]{48}"))) << "a token in the log: " << line;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void Serve(const json& players) { standIn = std::make_unique<SocialStandInProcess>(dir, players); }
  void StartGame(const std::string& loginKey = kLoginKey, std::string url = "") {
    if (url.empty()) url = standIn->url();
    std::ofstream(gameDir + "/settings.json")
        << json{{"socialBaseUrl", url}, {"socialAppId", SocialStandInProcess::kAppId}, {"socialToken", loginKey},
                {"reminders", "0"}}
               .dump();
    game.reset();
    GameOptions options;
    options.dataDirectory = gameDir;
    options.assetsDirectory = WW_ASSETS_DIR;
    game = std::make_unique<Game>(options);
    game->app().StepFrame();
  }
  FaceBookManager& social() { return *FaceBookManager::Instance; }
  MainBG& menu() { return *game->world().Find("Canvas/MainBG")->GetComponent<MainBG>(); }
  bool Shown(const std::string& path) { return game->world().Find(path) != nullptr; }
  // Runs frames (in real time: the answers come over the network) until the login's requests are all answered.
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      game->app().StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (social().PendingRequests() > 0 && std::chrono::steady_clock::now() < deadline);
    game->app().StepFrame();
    ASSERT_EQ(social().PendingRequests(), 0) << "the login chain did not settle";
  }
  void PressLogin() {
    engine::GameObject* button = game->world().Find("Canvas/MainBG/Btn-Facebook");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Press();
    game->app().StepFrame();
    Settle();
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> ids;
    for (const PlayingFriendsData& f : social().lstPlayingFriendsData) ids.push_back(f.id + (f.isImageDownloaded ? "+" : ""));
    return ids;
  }
  int Logged(const std::string& text) {
    int n = 0;
    for (const std::string& line : logged) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(SocialLoginTest, ThePlayerAndTheFriendsWhoPlayWithTheirPictures) {
  Serve(Players());
  StartGame();
  std::vector<bool> completions;
  FaceBookManager::OnLoginCompleted.Add([&](bool in) { completions.push_back(in); });
  std::vector<std::string> pictures;
  FaceBookManager::OnImageDownloadCompleted.Add([&](const std::string& uid) { pictures.push_back(uid); });
  PressLogin();

  EXPECT_EQ(social().FaceBookName, "Asha Menon");
  EXPECT_EQ(social().FaceBookID, "1001");
  EXPECT_TRUE(social().isUserFriendsPermission);
  EXPECT_TRUE(social().isEmailPermission);
  EXPECT_EQ(social().permissionList.at("user_friends"), "granted");
  // The player first, then the friends in the answer's order, the one listed twice once.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"1001+", "1002+", "1003", "1004+"}));
  EXPECT_EQ(pictures, (std::vector<std::string>{"1001", "1002", "1004"}));
  EXPECT_EQ(completions, (std::vector<bool>{true, true}));  // logged in, then the profile read
  EXPECT_EQ(social().PictureOf("1002")->width, 50);
  EXPECT_EQ(engine::prefs().GetInt("isFacebookLoginDone", 0), 1);
  // The menu: no login button, the player's picture, the friends' pictures in their places.
  EXPECT_FALSE(Shown("Canvas/MainBG/Btn-Facebook"));
  EXPECT_EQ(menu().profileImage->picture, social().PictureOf("1001"));
  EXPECT_TRUE(Shown("Canvas/MainBG/Obj-Friends/Img-Friend1"));
  EXPECT_FALSE(Shown("Canvas/MainBG/Obj-Friends/Img-Friend2"));  // Tom has no picture
  EXPECT_EQ(menu().friendPictures[2]->picture, social().PictureOf("1004"));
  EXPECT_FALSE(Shown("Canvas/MainBG/Obj-Loading"));

  // A second press in the same run: logged in at once, no permission scan,
  // the profile read again, the friends not, every picture again.
  completions.clear();
  pictures.clear();
  social().OnLoginButtonPressed();
  Settle();
  EXPECT_EQ(completions, (std::vector<bool>{true, true}));
  EXPECT_FALSE(social().isUserFriendsPermission);
  EXPECT_EQ(Listed().size(), 4u);
  EXPECT_EQ(pictures, (std::vector<std::string>{"1001", "1002", "1004"}));

  // A later start logs in by itself.
  StartGame();
  Settle();
  EXPECT_EQ(social().FaceBookID, "1001");
  EXPECT_FALSE(Shown("Canvas/MainBG/Btn-Facebook"));
}

TEST_F(SocialLoginTest, ARefusedOrImpossibleLoginLeavesTheGameAsItWas) {
  Serve(Players(Player({{"refuses", true}})));
  struct Case {
    const char* what;
    std::string loginKey;
    std::string url;  // "" the stand-in
  } cases[] = {
      {"the player declines", kLoginKey, ""},
      {"an unknown login key", "someone-else", ""},
      {"no service on the port", kLoginKey, "http://127.0.0.1:9"},
  };
  for (const Case& c : cases) {
    StartGame(c.loginKey, c.url);
    std::vector<bool> completions;
    FaceBookManager::OnLoginCompleted.Add([&](bool in) { completions.push_back(in); });
    PressLogin();
    EXPECT_EQ(completions, std::vector<bool>{false}) << c.what;
    EXPECT_TRUE(Shown("Canvas/MainBG/Btn-Facebook")) << c.what;
    EXPECT_FALSE(Shown("Canvas/MainBG/Obj-Loading")) << c.what;
    EXPECT_EQ(social().FaceBookID, "NA") << c.what;
    EXPECT_EQ(engine::prefs().GetInt("isFacebookLoginDone", 0), 0) << c.what;
    EXPECT_EQ(StackManager::Instance()->StackNames().back(), "CommonPopup") << c.what;
  }
  EXPECT_EQ(Logged("Social login:"), 3);
}

TEST_F(SocialLoginTest, MalformedAnswersAreLoggedOnceAndIgnored) {
  std::ofstream(dir + "/not-a-picture.png") << "<html>not a picture</html>";
  struct Case {
    const char* what;
    json player;
    std::vector<std::string> listed;
    const char* logLine;
  } cases[] = {
      {"a profile in HTML", Player({{"meAnswer", "<html><body>Service Unavailable</body></html>"}}), {},
       "profile is not an object"},
      {"a profile of wrong types", Player({{"meAnswer", {{"id", 1001}, {"name", true}}}}), {}, "profile is not an object"},
      {"friends without data", Player({{"friendsAnswer", {{"friends", json::array()}}}}), {"1001+"}, "no list \"data\""},
      {"friends data of the wrong type", Player({{"friendsAnswer", {{"data", "1002"}}}}), {"1001+"}, "no list \"data\""},
      {"friends of wrong types", Player({{"friendsAnswer", {{"data", {{{"id", 7}}, {{"id", "1002"}, {"name", "Ravi"}}}}}}}),
       {"1001+", "1002+"}, "1 friends without"},
      {"a picture that is not an image", Player({{"picture", {{"file", "not-a-picture.png"}}}}),
       {"1001", "1002+", "1003", "1004+"}, "not a PNG or JPEG"},
      {"a huge picture", Player({{"picture", {{"color", "#ff0000"}, {"size", 2000}}}}),
       {"1001", "1002+", "1003", "1004+"}, "more than 512 a side"},
  };
  for (const Case& c : cases) {
    game.reset();  // first: a connection it keeps open would hold the stand-in's shutdown
    standIn.reset();
    std::filesystem::remove_all(gameDir);  // a first login each time
    std::filesystem::create_directories(gameDir);
    testsupport::MakeReturningPlayer(gameDir);
    Serve(Players(c.player));
    logged.clear();
    StartGame();
    PressLogin();
    EXPECT_EQ(Listed(), c.listed) << c.what;
    EXPECT_EQ(Logged(c.logLine), 1) << c.what;
    game->app().Advance(1.0f);  // the game plays on
    EXPECT_NE(game->world().Find("Canvas/MainBG"), nullptr) << c.what;
  }
}

}  // namespace
