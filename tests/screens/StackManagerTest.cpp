// The navigator: showing panels by name and what the back key does where.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestGame.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/RectTransform.h"
#include "screens/GeneralPopupScript.h"

using Names = std::vector<std::string>;

namespace {
// Nothing is added to the base fixture: each test gets a fresh game on its own temporary
// directory, so the stack starts with MainBG alone. The tests act through SpawnUIScreen, a button
// press or the Escape key, then check two separate things. Stacked() gives the panel names from
// bottom to top, while Active() tells whether a panel can be found as shown. The two can differ,
// because a covered or closed panel may stay in the stack while hidden.
class StackManagerTest : public ScreenTestGame {};
}  // namespace

TEST_F(StackManagerTest, StartsWithTheMainMenuAtTheBottom) {
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  EXPECT_TRUE(Active("Canvas/MainBG"));
  EXPECT_FALSE(Active("Canvas/GamePlayCanvas"));
}

TEST_F(StackManagerTest, BackOnMainMenuOpensQuitDialogOverItAndBackClosesIt) {
  Back();
  ASSERT_EQ(Stacked(), Names({"MainBG", "QuitGameScreen"}));
  engine::GameObject* dialog = world().Find("Canvas/QuitGameScreen");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Active("Canvas/MainBG"));  // a panel from a template hides nothing
  // Sibling indexes count from zero, so the last of n children has index n - 1. The dialog must
  // come after every other child of the canvas, the menu included.
  EXPECT_EQ(dialog->transform().GetSiblingIndex(), game_->scene().canvas()->transform().childCount() - 1);
  const auto* rect = dialog->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->offsetMin(), glm::vec2(-10.0f, -10.0f));
  EXPECT_EQ(rect->offsetMax(), glm::vec2(10.0f, 10.0f));
  EXPECT_EQ(dialog->transform().localPosition, glm::vec3(0.0f));

  Back();
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  EXPECT_FALSE(Active("Canvas/QuitGameScreen"));
  EXPECT_TRUE(Active("Canvas/MainBG"));
}

TEST_F(StackManagerTest, QuitDialogButtons) {
  // All three rounds run in one game. Each later Back opens a new dialog only because the button
  // before it really took the old one off the stack.
  Back();
  Press("Canvas/QuitGameScreen/Btn-No");
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  Back();
  Press("Canvas/QuitGameScreen/Btn-Close");
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  // Checked before Yes is pressed, so a quit request seen here could only come from No or Close.
  EXPECT_FALSE(game_->engine().quitRequested());
  Back();
  Press("Canvas/QuitGameScreen/Btn-Yes");
  EXPECT_TRUE(game_->engine().quitRequested());
}

TEST_F(StackManagerTest, BackOnEmptyStackOpensQuitDialog) {
  // The first pop takes MainBG and leaves the stack empty. From then on pop and peek must answer
  // null instead of failing.
  EXPECT_NE(stack().PopScreeen(), nullptr);
  EXPECT_EQ(stack().PopScreeen(), nullptr);
  EXPECT_EQ(stack().PeekScreen(), nullptr);
  // Calling the handler directly involves neither key nor frame, so the dialog must be in the
  // stack as soon as the call returns.
  stack().OnBackButtonPressed(false);
  EXPECT_EQ(Stacked(), Names({"QuitGameScreen"}));
}

TEST_F(StackManagerTest, PrespawnedQuitDialogDoesNotHideThePanelBeneath) {
  // This registers the dialog as a full screen, which would normally hide the panel under it. The
  // expectations show that QuitGameScreen is exempt from that rule.
  AddModeScreen("QuitGameScreen");
  AddModeScreen("ModeScreen");
  stack().SpawnUIScreen("ModeScreen", false, true);
  EXPECT_FALSE(Active("Canvas/MainBG"));  // any other full screen hides the one beneath
  stack().SpawnUIScreen("QuitGameScreen", false, true);
  EXPECT_EQ(Stacked(), Names({"MainBG", "ModeScreen", "QuitGameScreen"}));
  EXPECT_TRUE(Active("Canvas/ModeScreen"));
  EXPECT_TRUE(Active("Canvas/QuitGameScreen"));
}

TEST_F(StackManagerTest, BackOnOtherFullScreenShowsThePanelBelowAgain) {
  AddModeScreen("ModeScreen");
  // Spawning hides MainBG, so finding it active after Back shows that the navigator switched it on
  // again.
  stack().SpawnUIScreen("ModeScreen", false, true);
  Back();
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  EXPECT_TRUE(Active("Canvas/MainBG"));
  EXPECT_FALSE(Active("Canvas/ModeScreen"));
}

TEST_F(StackManagerTest, SpawningAPrespawnedPanelAlreadyInTheStackNeitherPushesNorHides) {
  AddModeScreen("ModeScreen");
  engine::GameObject* first = stack().SpawnUIScreen("ModeScreen", false, true);
  engine::GameObject* again = stack().SpawnUIScreen("ModeScreen", false, true);
  EXPECT_EQ(first, again);
  // ModeScreen has hidden MainBG by now. Asking for MainBG shows it again in its old place,
  // without moving it to the top or hiding ModeScreen.
  stack().SpawnUIScreen("MainBG", false, true);  // lower in the stack
  EXPECT_EQ(Stacked(), Names({"MainBG", "ModeScreen"}));
  EXPECT_TRUE(Active("Canvas/ModeScreen"));
  EXPECT_TRUE(Active("Canvas/MainBG"));
}

TEST_F(StackManagerTest, TemplateSpawnedTwiceGivesTwoObjectsBothInTheStackUnderTheirExactName) {
  engine::GameObject* first = stack().SpawnUIScreen("CommonPopup", false, true);
  engine::GameObject* second = stack().SpawnUIScreen("CommonPopup", false, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Each copy keeps the plain name, since Stacked() and the path lookups go by name. Only the
  // pointers tell the two copies apart, which is why the last check compares with first.
  EXPECT_EQ(first->name, "CommonPopup");
  EXPECT_EQ(second->name, "CommonPopup");
  EXPECT_EQ(Stacked(), Names({"MainBG", "CommonPopup", "CommonPopup"}));
  Back();  // closes only the front copy
  EXPECT_EQ(stack().PeekScreen(), first);
}

TEST_F(StackManagerTest, NoCoinScreenSitsInFrontInDepth) {
  // The template names its object "Anything" and gives it no parent. The checks below therefore
  // prove that the navigator itself sets the requested name and puts the panel under the canvas.
  game_->engine().resources().RegisterTemplate("NoCoinScreen",
                                               [] { return UiFactory::FullScreen("Anything", nullptr); });
  engine::GameObject* panel = stack().SpawnUIScreen("NoCoinScreen", false, true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name, "NoCoinScreen");
  // The depth depends on the panel: the quit dialog, also spawned by name, stays at zero.
  EXPECT_EQ(panel->transform().localPosition, glm::vec3(0.0f, 0.0f, -300.0f));
  EXPECT_EQ(panel->transform().parent(), &game_->scene().canvas()->transform());
}

TEST_F(StackManagerTest, MissingTemplateGivesNothingAndLeavesTheStack) {
  EXPECT_EQ(stack().SpawnUIScreen("NoSuchScreen", false, true), nullptr);
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
}

TEST_F(StackManagerTest, NameEntryCannotBeLeftWithoutAName) {
  stack().SpawnUIScreen("EnterNamePanel", false, true);
  // The returning player already has a name, so it is cleared here to make Back refuse. The same
  // key closes the panel once the profile holds a name.
  profile().PlayerName = "";
  Back();
  EXPECT_EQ(Stacked(), Names({"MainBG", "EnterNamePanel"}));
  profile().PlayerName = "IND-Ravi";
  Back();
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  EXPECT_FALSE(Active("Canvas/EnterNamePanel"));
}

TEST_F(StackManagerTest, ClosingAPrespawnedPopupHidesItAndKeepsItInTheStack) {
  AddModeScreen("PowerPopup", false);
  stack().SpawnUIScreen("PowerPopup", false, true);
  EXPECT_TRUE(Active("Canvas/MainBG"));  // not a full screen: hides nothing
  Back();
  // Unlike a popup made from a template, a pre-spawned one keeps its entry when closed. A name in
  // the stack is therefore no proof that the panel is visible.
  EXPECT_EQ(Stacked(), Names({"MainBG", "PowerPopup"}));
  EXPECT_FALSE(Active("Canvas/PowerPopup"));
}

TEST_F(StackManagerTest, APanelDestroyedElsewhereDropsOutOfTheStack) {
  engine::GameObject* popup = stack().SpawnUIScreen("CommonPopup", false, true);
  world().Destroy(popup);
  EXPECT_EQ(Stacked(), Names({"MainBG"}));  // marked for destruction already counts as gone
  // Running a frame lets the destruction finish, so the peek below is tested with the object
  // really gone. The next Back must then act on MainBG and not be used up on the dead entry.
  Frame();
  EXPECT_EQ(stack().PeekScreen()->name, "MainBG");
  Back();
  EXPECT_EQ(Stacked(), Names({"MainBG", "QuitGameScreen"}));
}

TEST_F(StackManagerTest, ShowMessageFillsTheCommonPopupAndOkClosesIt) {
  stack().ShowMessage("Title here", "Message here");
  engine::GameObject* popup = stack().PeekScreen();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->name, "CommonPopup");
  const auto* script = popup->GetComponent<GeneralPopupScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->headerText->text, "Title here");
  EXPECT_EQ(script->commonText->text, "Message here");
  Press("Canvas/CommonPopup/Btn-OK");
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
}

TEST_F(StackManagerTest, ShowMessageWithoutAPopupLogsIt) {
  // An empty factory takes the place of the real template, so no popup can be made and ShowMessage
  // has to take its logging path.
  game_->engine().resources().RegisterTemplate("CommonPopup", nullptr);
  std::vector<std::string> lines;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  stack().ShowMessage("T", "M");
  // The sink holds a reference to the local vector, so the earlier sink must be back before the
  // test ends, and before a failing check below can log through it.
  engine::Log::SetSink(previous);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Common popup is null..."), lines.end());
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
}

TEST_F(StackManagerTest, NoInternetPopupOkGoesBackOnlyWhileInputIsOpen) {
  stack().SpawnUIScreen("NoInternetAvailable", false, true);
  InputController::Instance()->DisableInput();
  // This fixture's Press ignores what the button returns, so a press that has no effect while
  // input is closed does not fail here. The stack check decides.
  Press("Canvas/NoInternetAvailable/Btn-OK");
  EXPECT_EQ(Stacked(), Names({"MainBG", "NoInternetAvailable"}));
  InputController::Instance()->EnableInput();
  Press("Canvas/NoInternetAvailable/Btn-OK");
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
}

TEST_F(StackManagerTest, TheNavigatorHearsTheBackKeyOnlyWhileEnabled) {
  stack().SetEnabled(false);
  Back();
  // The press made while disabled is dropped, not kept for later: after enabling, a single press
  // opens a single dialog.
  EXPECT_EQ(Stacked(), Names({"MainBG"}));
  stack().SetEnabled(true);
  Back();
  EXPECT_EQ(Stacked(), Names({"MainBG", "QuitGameScreen"}));
}
