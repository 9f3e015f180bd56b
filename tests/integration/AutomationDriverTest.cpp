// The automation driver against the real game: in this process for the
// command set, through the program for its start and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "app/UiFactory.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/InputField.h"
#include "engine/world/World.h"
#include "screens/InputController.h"
#include "support/ReturningPlayer.h"
#include "support/WithoutDisplay.h"

namespace {

using nlohmann::json;

// Runs a whole game inside the test process and hands the driver one command line at a time, so a
// test can compare the answers with the game's own objects.
class AutomationDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempDir("ww-driver-");
    // The profile has to be in the directory before the game is built on it; the tests then count
    // on starting at the main menu.
    testsupport::MakeReturningPlayer(dir_);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    game_ = std::make_unique<Game>(options);
    driver_ = std::make_unique<engine::AutomationDriver>(game_->app());
    // The driver learns about the game through these two hooks: the first supplies what `state`
    // answers, the second decides whether a press gets through.
    driver_->SetStateProvider(&GameState::Snapshot);
    driver_->SetInputGate(&InputController::canInput);
  }
  void TearDown() override {
    // The driver was built on the game's app, so it goes first. The directory goes last, once the
    // game that uses it is gone, and the error code keeps a failed removal from throwing.
    driver_.reset();
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  json Do(const std::string& line) {
    const json answer = driver_->Execute(line);
    // Every answer must survive the trip through one line of text.
    const std::string text = engine::AutomationDriver::ToLine(answer);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // With exceptions switched off, the parser hands back a discarded value for bad text, so a
    // broken answer fails the check and the test carries on.
    EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded());
    return answer;
  }
  // The open screens from the bottom up: a dialog comes after the screen it covers.
  json Screens() { return Do("state")["state"]["screens"]; }

  std::string dir_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<engine::AutomationDriver> driver_;
};

TEST_F(AutomationDriverTest, MalformedCommandsAreAnsweredAndTheGameGoesOn) {
  // Covers unknown words, wrong case, missing or surplus arguments, an unclosed quote, targets
  // that do not exist or cannot be used, and numbers out of range.
  for (const char* line : {"", "   ", "bogus", "STATE", "press", "press a b", "press NoSuchButton",
                           "press Canvas/MainBG/Txt-Title", "press \"unclosed", "tap now", "back twice",
                           "wait", "wait abc", "wait -1", "wait 1e9", "wait nan", "wait 1 2", "state x",
                           "prefs x", "quit now", "text", "text Canvas/MainBG hello", "ui a b",
                           "ui Canvas/NoSuch", "screenshot", "screenshot shot.png"}) {
    SCOPED_TRACE(line);
    const json answer = Do(line);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty());
  }
  // Refused commands must have no side effect: `quit now` has not ended the run, and `back twice`
  // has not opened the quit dialog, as the screens below show.
  EXPECT_FALSE(driver_->finished());
  // This command is well formed; it fails because the headless game has nothing to draw with.
  EXPECT_EQ(Do("screenshot shot.png")["error"], "no renderer");
  EXPECT_EQ(Screens(), json::array({"MainBG"}));
}

// A script may ask for one section: it gets that section alone, as the whole
// state has it.
TEST_F(AutomationDriverTest, StateAnswersEachSectionAlone) {
  // The comparison needs the state to hold still, so nothing that plays the game on stands between
  // this snapshot and the single sections.
  const json whole = Do("state")["state"];
  ASSERT_TRUE(whole.contains("innings") && whole.contains("wheel") && whole.contains("field")) << whole.dump();
  for (const auto& [name, value] : whole.items()) {
    SCOPED_TRACE(name);
    const json one = Do("state " + name);
    ASSERT_EQ(one.value("ok", false), true) << one.dump();
    EXPECT_EQ(one["state"], json({{name, value}}));
  }
  const json wrongCase = Do("state Innings");
  EXPECT_EQ(wrongCase.value("ok", true), false);
  EXPECT_EQ(wrongCase.value("error", ""), "no state section Innings");
}

TEST_F(AutomationDriverTest, UiListsTheMainMenuTexts) {
  Do("wait 0.6");  // the widgets fill their texts shortly after they are shown
  const json answer = Do("ui Canvas/MainBG");
  ASSERT_EQ(answer["ok"], true);
  std::map<std::string, std::string> texts;
  for (const json& node : answer["ui"]) {
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(node["path"].get<std::string>().rfind("Canvas/MainBG", 0), 0u) << node.dump();
    // Keyed by bare name: if two nodes share a name, the later text replaces the earlier one.
    if (node.contains("text")) texts[node["name"]] = node["text"];
  }
  EXPECT_EQ(texts["Txt-Title"], "Wicket Wheel");
  EXPECT_EQ(texts["Txt-Coins"], std::to_string(UserProfile::GetCoinCount()));
  EXPECT_EQ(texts["Txt-PlayerName"], testsupport::kReturningName);
  // The hidden match canvas is not part of the active tree.
  EXPECT_EQ(Do("ui")["ui"].dump().find("GamePlayCanvas"), std::string::npos);
}

TEST_F(AutomationDriverTest, BackAndPressDriveTheQuitDialog) {
  ASSERT_EQ(Do("back")["ok"], true);
  EXPECT_EQ(Screens(), json::array({"MainBG", "QuitGameScreen"}));
  const json buttons = Do("ui QuitGameScreen")["ui"];
  EXPECT_NE(buttons.dump().find("\"interactable\":true"), std::string::npos);

  // A press stopped by the gate is still answered, but with `taken` false, and the dialog stays
  // open. Input has to be enabled again before the same press can close it.
  InputController::Instance()->DisableInput();
  EXPECT_EQ(Do("press Btn-No")["taken"], false);  // the gate drops the touch
  EXPECT_EQ(Screens(), json::array({"MainBG", "QuitGameScreen"}));
  InputController::Instance()->EnableInput();
  EXPECT_EQ(Do("press Btn-No")["taken"], true);  // a bare name: the first active button so named
  EXPECT_EQ(Screens(), json::array({"MainBG"}));

  Do("back");
  EXPECT_EQ(Do("press QuitGameScreen/Btn-Yes")["taken"], true);  // a path from any active object
  // Yes only raises a request on the engine here; the game object lives on until the fixture is
  // torn down.
  EXPECT_TRUE(game_->engine().quitRequested());
}

TEST_F(AutomationDriverTest, WaitTapTextAndPrefs) {
  const double before = game_->world().time().unscaledTime;
  const json waited = Do("wait 1.5");
  // Time moves in whole frames, so the wait may miss 1.5 seconds by up to one frame of a sixtieth.
  EXPECT_NEAR(waited["time"].get<double>() - before, 1.5, 1.0 / 60.0);
  EXPECT_EQ(Do("tap")["ok"], true);

  // The test adds its own field straight under the canvas, which gives it the path Canvas/Field
  // used below.
  auto* field = UiFactory::FullScreen("Field", game_->scene().canvas())->AddComponent<engine::InputField>();
  std::string ended;
  field->onEndEdit.Add([&](const std::string& text) { ended = text; });
  // Everything after the path is the text, inner space included, and the command also ends the
  // edit, which is what fills `ended`.
  EXPECT_EQ(Do("text Canvas/Field Ravi Kumar")["text"], "Ravi Kumar");
  EXPECT_EQ(ended, "Ravi Kumar");
  // Not UTF-8: refused with a clear error, and nothing is typed.
  const json refused = Do("text Field \xff\xfe");
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused["error"].get<std::string>().find("UTF-8"), std::string::npos);
  EXPECT_EQ(field->text, "Ravi Kumar");
  // A field that takes no input refuses the command even when the text is good.
  field->interactable = false;
  EXPECT_EQ(Do("text Field x")["ok"], false);

  game_->engine().prefs().SetInt("Local_CurrentScore", 42);
  EXPECT_EQ(Do("prefs")["prefs"]["Local_CurrentScore"], 42);
}

TEST_F(AutomationDriverTest, WaitTakesPlainDecimalSecondsOnlyAndARefusalStepsNoFrame) {
  for (const char* good : {"0", "2", "0.5", ".25", "1."}) {
    EXPECT_EQ(Do(std::string("wait ") + good)["ok"], true) << good;
  }
  // Counted after the accepted waits, which do step frames, so that a difference can come only
  // from the refused ones.
  const long frames = game_->app().framesRun();
  // Signs, exponents, hex, units and a lone point are all refused. 3600.5 is written correctly but
  // is too long, and gets the same message.
  for (const char* bad : {"0x10", "1e3", "inf", "nan", "-1", "+2", "3600.5", "1..2", ".", "2s"}) {
    const json answer = Do(std::string("wait ") + bad);
    EXPECT_EQ(answer["ok"], false) << bad;
    EXPECT_NE(answer["error"].get<std::string>().find("plain decimal"), std::string::npos) << bad;
  }
  EXPECT_EQ(game_->app().framesRun(), frames);
}

TEST_F(AutomationDriverTest, QuitEndsTheRun) {
  std::istringstream in("state\nquit\nstate\n");
  std::ostringstream out;
  driver_->Run(in, out);
  EXPECT_TRUE(driver_->finished());
  const std::string answers = out.str();
  // One answer takes one line, so two line ends mean that the first `state` and the `quit` were
  // answered and the last `state` was not.
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 2);  // nothing after quit
}

// ---- Through the program ----

TEST(GameProgramTest, QuitDialogYesEndsTheProgramCleanly) {
  const std::string dir = testsupport::MakeTempDir("ww-program-");
  testsupport::MakeReturningPlayer(dir);
  // Five commands go in and four answers come back. The press on Yes is itself answered before the
  // program ends, and the bad first command does not change the exit code.
  const gameprocess::Result run = gameprocess::Run(
      gameprocess::HeadlessArgs(dir), {"nonsense", "back", "state", "press QuitGameScreen/Btn-Yes", "state"});
  EXPECT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.answers.size(), 4u) << "the command after Yes must not be read";
  EXPECT_EQ(run.answers[0]["ok"], false);
  EXPECT_EQ(run.answers[2]["state"]["screens"], json::array({"MainBG", "QuitGameScreen"}));
  EXPECT_EQ(run.answers[3]["taken"], true);
  std::filesystem::remove_all(dir);
}

// `interactable` says what a press would do: a locked sub-level takes none,
// and a button behind a dialog cannot be reached by a touch.
TEST(GameProgramTest, UiReportsAButtonInteractableOnlyWhereAPressWouldBeTaken) {
  const std::string dir = testsupport::MakeTempDir("ww-program-");
  testsupport::MakeReturningPlayer(dir);
  const std::string ladder = "Canvas/EpisodeScreen/LevelContainer/Level-1/";
  // Answers match commands by position: 0 is the menu button, 2 and 3 are the sub-levels, 6 and 7
  // are read after the two backs. The first back leaves the ladder and the second opens the quit
  // dialog over the menu.
  const gameprocess::Result run = gameprocess::Run(
      gameprocess::HeadlessArgs(dir),
      {"ui Canvas/MainBG/Btn-Career", "press Canvas/MainBG/Btn-Career", "ui " + ladder + "a", "ui " + ladder + "b",
       "back", "back", "ui Canvas/MainBG/Btn-Career", "ui Canvas/QuitGameScreen/Btn-No", "quit"});
  // Has to stop the test on a wrong count, because the checks below index into the answers.
  ASSERT_EQ(run.answers.size(), 9u) << run.log;
  // Reads the first node listed; an empty list or a node without the flag counts as not
  // interactable.
  const auto interactable = [&run](size_t i) {
    const json& ui = run.answers[i]["ui"];
    return !ui.empty() && ui[0].value("interactable", false);
  };
  EXPECT_TRUE(interactable(0));
  EXPECT_TRUE(interactable(2)) << "the open sub-level";
  EXPECT_FALSE(interactable(3)) << "a locked sub-level";
  EXPECT_FALSE(interactable(6)) << "the menu under the quit dialog";
  EXPECT_TRUE(interactable(7)) << "the dialog's own button";
  std::filesystem::remove_all(dir);
}

TEST(GameProgramTest, OptionsAndTheHeadlessNotice) {
  const std::string dir = testsupport::MakeTempDir("ww-program-");
  // Without any display the game says so and plays headless.
  const gameprocess::Result plain = testsupport::WithoutDisplay([&] {
    // No command is sent, so the frame limit is what ends this run.
    return gameprocess::Run({"--data-dir", dir, "--frames", "3"}, {});
  });
  EXPECT_EQ(plain.exitCode, 0) << plain.log;
  EXPECT_NE(plain.log.find("Wicket Wheel: no display found; running headless. "
                           "Set SDL_VIDEODRIVER=offscreen or use --headless --automation."),
            std::string::npos) << plain.log;
  EXPECT_EQ(gameprocess::Run({"--help"}, {}).exitCode, 0);
  // The first entry spells out its type so that the compiler can deduce the list's element type;
  // the others convert to it. Both large frame counts are proper numbers, refused for their size.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--fps", "0"}, {"--seed", "-3"}, {"--frames"}, {"--window"},
        {"--frames", "1000000000"}, {"--frames", "216001"}}) {
    const gameprocess::Result run = gameprocess::Run(bad, {});
    // A bad option must end in status 2 with the usage text, unlike `--help`, which ends in 0.
    // Some entries have one word only, hence the size check before the second is printed.
    EXPECT_EQ(run.exitCode, 2) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
    EXPECT_NE(run.log.find("Usage"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

TEST(GameProgramTest, AScreenshotToAFullDiskIsAnErrorAndLeavesNoFile) {
  const std::string dir = testsupport::MakeTempDir("ww-program-");
  testsupport::MakeReturningPlayer(dir);
  const std::string picture = dir + "/shot.png";
  // A 16 KB file-size limit: the game's own saves fit, a 540 x 960 PNG does not.
  // Mesa's driver loading is reported as leaked at exit, in code not the game's.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // POSIX counts this limit in blocks of 512 bytes, so 32 gives 16384 bytes. It stands in the
  // command prefix so that it binds the game and not the test process. Sanitizer options already
  // set are kept, with the leak setting added after a colon.
  const std::string prefix = "ulimit -f 32; ASAN_OPTIONS=" +
                             gameprocess::Quote((asan != nullptr ? std::string(asan) + ":" : std::string()) + "detect_leaks=0") + " ";
  const gameprocess::Result run =
      gameprocess::Run(gameprocess::HeadlessArgs(dir), {"screenshot " + picture, "state"}, prefix);
  ASSERT_EQ(run.answers.size(), 2u) << run.log;
  EXPECT_EQ(run.answers[0]["ok"], false) << run.answers[0].dump();
  EXPECT_NE(run.answers[0].value("error", "").find("cannot write"), std::string::npos) << run.answers[0].dump();
  EXPECT_EQ(run.answers[1]["ok"], true) << "the game carries on";
  // The failed picture must not spoil the exit status either.
  EXPECT_EQ(run.exitCode, 0) << run.log;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Looks for the name anywhere in each file name, so a partly written file with something added
    // before or after it is caught too.
    EXPECT_EQ(entry.path().filename().string().find("shot.png"), std::string::npos) << entry.path();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
