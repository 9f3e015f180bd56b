// The main menu, the first-start country choice and name entry, and the
// player statistics panel, driven through their buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "MenuTestScene.h"
#include "app/ScreenTemplates.h"
#include "engine/ui/InputField.h"
#include "screens/ComingSoon.h"
#include "screens/EnterPlayerName.h"
#include "screens/SelectTeamOnStart.h"

namespace {

class MenuTest : public MenuTestScene {
 protected:
  // The team codes whose marker is shown.
  std::vector<std::string> MarkedFlags() {
    std::vector<std::string> marked;
    // Collects every shown marker in the order of kMenuTeamCodes, so an old marker left on beside
    // the new one gives a longer list and fails the comparison.
    for (const char* code : kMenuTeamCodes) {
      if (Shown(std::string("CountrySelectScreen/FlagParentPanel/") + code + "/Img-Selected")) marked.push_back(code);
    }
    return marked;
  }
  // Looks the panel up afresh and dereferences it at once, so it may only be called while the
  // country choice exists. Don't keep the reference past Ok, Close or back, which remove the
  // panel.
  SelectTeamOnStart& CountryChoice() {
    return *Find("CountrySelectScreen")->GetComponent<SelectTeamOnStart>();
  }
  // Goes out through Ok, so the tests that call this continue with the name entry on top and the
  // team already stored.
  void ChooseTeam(const std::string& code) {
    Press("Team-" + code);
    Press("CountrySelectScreen/Btn-Ok");
  }
};

using Strings = std::vector<std::string>;

// ---- First start: country choice ----

TEST_F(MenuTest, FirstStartOpensTheCountryChoiceOverTheMenuWithTheDefaultTeamMarked) {
  StartFirstTime();
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "CountrySelectScreen"}));
  EXPECT_TRUE(Shown("MainBG"));  // a panel from a template does not hide the menu beneath
  EXPECT_EQ(CountryChoice().loopCount, 10);
  EXPECT_EQ(MarkedFlags(), Strings{"IND"});
  EXPECT_EQ(CountryChoice().selectedFlag, "IND");
}

TEST_F(MenuTest, ReturningPlayerGetsTheMenuAlone) {
  StartReturningPlayer("AUS", "AUS-Kai");
  EXPECT_EQ(Stacked(), Strings{"MainBG"});
  EXPECT_EQ(TextAt("MainBG/Txt-PlayerName"), "AUS-Kai");
}

TEST_F(MenuTest, ChoosingATeamStoresItAndTheNameEntryFollowsOnceThePanelIsGone) {
  StartFirstTime();
  Press("Team-PAK");
  EXPECT_EQ(MarkedFlags(), Strings{"PAK"});
  EXPECT_EQ(CountryChoice().selectedFlag, "PAK");
  // Choosing again moves the marker instead of adding one, and it is the last choice that Ok
  // stores.
  Press("Team-WI");
  EXPECT_EQ(MarkedFlags(), Strings{"WI"});

  Press("CountrySelectScreen/Btn-Ok");
  // Ok writes the team both to the saved prefs and to the live profile; the name entry that
  // follows shows it as the prefix "WI - ".
  EXPECT_EQ(prefs().GetString("PlayerTeam", ""), "WI");
  EXPECT_EQ(profile().PlayerSelectedTeam, "WI");
  EXPECT_FALSE(Shown("CountrySelectScreen"));
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "EnterNamePanel"}));
  EXPECT_EQ(TextAt("EnterNamePanel/TxtTeamName"), "WI - ");
}

TEST_F(MenuTest, OkWithNoFlagMarkedDoesNothing) {
  StartFirstTime();
  CountryChoice().OnFlagImagePresssed("XYZ");  // no such flag: every marker goes
  EXPECT_TRUE(MarkedFlags().empty());
  Press("CountrySelectScreen/Btn-Ok");
  // The name entry may come a moment after the panel closes, so time is allowed to pass before
  // concluding that it did not open.
  Wait(0.2f);
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "CountrySelectScreen"}));
  EXPECT_FALSE(prefs().HasKey("PlayerTeam"));
}

TEST_F(MenuTest, LeavingTheCountryChoiceWithoutOkStillLeadsToTheNameEntry) {
  struct Case {
    const char* how;
    bool closeButton;  // else the back key
  };
  for (const Case& c : {Case{"close button", true}, Case{"back key", false}}) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    StartFirstTime();
    Press("Team-ENG");  // marked but not confirmed
    if (c.closeButton) {
      Press("CountrySelectScreen/Btn-Close");
    } else {
      Back();
    }
    EXPECT_EQ(Stacked(), (Strings{"MainBG", "EnterNamePanel"}));
    EXPECT_FALSE(prefs().HasKey("PlayerTeam"));
    // ENG was marked but never confirmed, so nothing is stored and the name entry falls back to
    // the default team's prefix.
    EXPECT_EQ(TextAt("EnterNamePanel/TxtTeamName"), "IND - ");
  }
}

TEST_F(MenuTest, ClosingTheGameOverTheCountryChoiceOpensNothing) {
  StartFirstTime();
  int built = 0;
  // Registers a counting template under the panel's name, so that any attempt to open the name
  // entry during teardown is seen even though the world is gone by the time of the check.
  resources().RegisterTemplate("EnterNamePanel", [&built] {
    ++built;
    return UiFactory::FullScreen("EnterNamePanel", nullptr);
  });
  TearDown();  // the world goes with the panel still open: no name entry may be built into it
  EXPECT_EQ(built, 0);
  // Builds the fixture again because the framework runs TearDown once more after the test body.
  SetUp();
}

// ---- First start: name entry ----

TEST_F(MenuTest, TheNameEntryRefusesABlankName) {
  // Spaces alone are trimmed to nothing, so both inputs have to be refused in the same way.
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("typed '") + typed + "'");
    TearDown();
    SetUp();
    StartFirstTime();
    ChooseTeam("SA");
    TypeName(typed);
    Press("EnterNamePanel/Btn-Ok");
    // All three ways out are tried in turn, Ok, the back key and Close, and none may leave while
    // the profile has no name.
    Back();
    Press("EnterNamePanel/Btn-Close");
    Wait(0.2f);
    EXPECT_EQ(Stacked(), (Strings{"MainBG", "EnterNamePanel"}));
    EXPECT_EQ(profile().PlayerName, "");
    EXPECT_FALSE(prefs().HasKey("PlayerName"));
  }
}

// An emoji has no glyph in the game's font: it would show as an empty box.
// Typed (a character at a time, as the keyboard gives them) or pasted whole,
// it is taken out of the input and the panel says why; what the font has,
// accents and other alphabets included, is kept.
TEST_F(MenuTest, TheNameEntryRefusesACharacterTheFontCannotDraw) {
  // The pieces of a row are entered one after the other: four pieces stand for typing, a single
  // piece for pasting. The kept text is what the field must hold afterwards.
  const struct {
    const char* what;
    std::vector<std::string> typed;
    const char* kept;
  } cases[] = {
      {"an emoji typed after a name", {"R", "a", "m", "\U0001F98A"}, "Ram"},
      {"a smiley the font has", {"Ram\u263A"}, "Ram\u263A"},
      {"an emoji pasted inside a name", {"Ra\U0001F3CFm"}, "Ram"},
      {"accents and other alphabets", {"Zo\u00EB \u0391\u043B\u044F"}, "Zo\u00EB \u0391\u043B\u044F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StartFirstTime();
    ChooseTeam("SA");
    auto* field = Find("EnterNamePanel/Input-Name")->GetComponent<engine::InputField>();
    for (const std::string& piece : c.typed) field->Append(piece);
    EXPECT_EQ(field->text, c.kept);
    // Joins the pieces and compares them with the kept text; a difference means something was
    // taken out and the message is due. For "Ram" with a smiley both are equal, so the message
    // must be empty. For the pasted emoji the joined text is longer than "Ram", so the message
    // must show.
    const bool refused = std::string(c.kept) != [&] {
      std::string all;
      for (const std::string& piece : c.typed) all += piece;
      return all;
    }();
    EXPECT_EQ(TextAt("EnterNamePanel/Txt-Message"), refused ? EnterPlayerName::kUndrawableMessage : "");
    field->EndEdit();
    Press("EnterNamePanel/Btn-Ok");
    EXPECT_EQ(profile().PlayerName, std::string("SA-") + c.kept);
    EXPECT_EQ(Stacked(), Strings{"MainBG"});
  }
  // A name of nothing but emoji is no name: the panel stays.
  TearDown();
  SetUp();
  StartFirstTime();
  ChooseTeam("SA");
  TypeName("\U0001F98A\U0001F3CF");
  Press("EnterNamePanel/Btn-Ok");
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "EnterNamePanel"}));
  // Taking out both emoji leaves an empty field, which Ok refuses as it does a blank name, and the
  // message is still there after the press.
  EXPECT_EQ(TextAt("EnterNamePanel/Txt-Message"), EnterPlayerName::kUndrawableMessage);
}

TEST_F(MenuTest, ConfirmingANameAnnouncesItStoresItAndClosesThePanel) {
  StartFirstTime();
  int writes = 0;
  std::vector<std::string> tutorialSteps;
  // The hooks capture this test's locals by reference, so they are valid only while its body runs.
  EnterPlayerName::hook_writeOrUpdatePlayerData = [&] { ++writes; };
  EnterPlayerName::hook_EnableTutorialPanel = [&](const std::string& step) { tutorialSteps.push_back(step); };
  std::vector<std::string> announced;
  int levelEvents = 0;
  // The events are static and outlive the game. The ids are kept so that both listeners, which
  // refer to locals, can be removed at the end.
  const auto nameListener = UserProfile::OnPlayerNameUpdated.Add([&](const std::string& n) { announced.push_back(n); });
  const auto levelListener = UserProfile::OnPlayerLevelUpdated.Add([&] { ++levelEvents; });

  ChooseTeam("NZ");
  TypeName("  Rahul ");
  // The outer spaces are trimmed and the team is put in front: "  Rahul " becomes "NZ-Rahul". The
  // profile holds this already before Ok; Ok is what announces it.
  EXPECT_EQ(profile().PlayerName, "NZ-Rahul");
  EXPECT_TRUE(announced.empty());  // typing alone announces nothing
  Press("EnterNamePanel/Btn-Ok");

  // Comparing the whole list also proves that the name was announced once and not repeated while
  // the panel closed.
  EXPECT_EQ(announced, Strings{"NZ-Rahul"});
  EXPECT_EQ(levelEvents, 1);
  EXPECT_EQ(Stacked(), Strings{"MainBG"});
  EXPECT_EQ(prefs().GetString("PlayerName", ""), "NZ-Rahul");
  EXPECT_EQ(TextAt("MainBG/Txt-PlayerName"), "NZ-Rahul");
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(tutorialSteps, Strings{"StartTutorial"});
  UserProfile::OnPlayerNameUpdated.Remove(nameListener);
  UserProfile::OnPlayerLevelUpdated.Remove(levelListener);
}

TEST_F(MenuTest, TheTutorialStartsOnlyWhileItIsNotDone) {
  for (const int done : {0, 1}) {
    SCOPED_TRACE(done);
    TearDown();
    SetUp();
    // The key is written before the start, so the scene finds it in place. The panel closes for
    // both values; only the tutorial hook depends on it.
    prefs().SetInt("IsTutorialDone", done);
    StartFirstTime();
    int starts = 0;
    EnterPlayerName::hook_EnableTutorialPanel = [&](const std::string&) { ++starts; };
    ChooseTeam("IND");
    TypeName("Asha");
    Press("EnterNamePanel/Btn-Ok");
    EXPECT_EQ(Stacked(), Strings{"MainBG"});
    EXPECT_EQ(starts, done == 0 ? 1 : 0);
  }
}

TEST_F(MenuTest, ARandomNameFillsTheInputAndCanBeConfirmed) {
  StartFirstTime();
  ChooseTeam("BAN");
  Press("EnterNamePanel/Btn-Random");
  auto* entry = Find("EnterNamePanel")->GetComponent<EnterPlayerName>();
  // Copies the name because the panel, and entry with it, is gone after the back key further down.
  // The copy has no team prefix, which is why the stored name is compared with "BAN-" added.
  const std::string drawn = entry->PlayerName;
  ASSERT_FALSE(drawn.empty());
  // The draw is random, so the test asks only that the name comes from the list, not which one it
  // is.
  EXPECT_NE(std::find(entry->namesList.begin(), entry->namesList.end(), drawn), entry->namesList.end());
  EXPECT_EQ(Find("EnterNamePanel/Input-Name")->GetComponent<engine::InputField>()->text, drawn);
  Back();  // the profile holds a name now, so back may leave, and the name is kept
  EXPECT_EQ(Stacked(), Strings{"MainBG"});
  EXPECT_EQ(prefs().GetString("PlayerName", ""), "BAN-" + drawn);
}

// ---- Mode buttons ----

TEST_F(MenuTest, ModeButtonsRecordTheChoiceReportItAndOpenTheModeScreen) {
  struct Case {
    const char* button;
    const char* option;
    const char* report;
    const char* screen;
  };
  // Each button has three separate names: the option kept in the profile, the name reported, and
  // the screen opened. The career button, for example, stores "League", reports "CareerMode" and
  // opens "EpisodeScreen".
  const Case cases[] = {
      {"MainBG/Btn-Career", "League", "CareerMode", "EpisodeScreen"},
      {"MainBG/Btn-WorldCup", "Tournament", "WorldCupMode", "TournamentEpisodeScreen"},
      {"MainBG/Btn-FreePlay", "Free", "LimitedOversMode", "FreePlayScreen"},
      {"MainBG/Btn-Challenge", "Challenge", "ChallengeMode", "ChallengeModeScreen"},
  };
  StartReturningPlayer();
  for (const Case& c : cases) AddStandInTemplate(c.screen);
  std::vector<std::string> reports;
  MainBG::hook_FireButtonClickEvent = [&](const std::string& name) { reports.push_back(name); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The hook is installed once for the whole loop, so the list is emptied before each press;
    // otherwise the second case would also see the first report.
    reports.clear();
    Press(c.button);
    EXPECT_EQ(Stacked(), (Strings{"MainBG", c.screen}));
    EXPECT_EQ(profile().PlayOptionSelected, c.option);
    EXPECT_EQ(reports, Strings{c.report});
    // Returns to the menu so that the next button is pressed from the same starting point.
    Back();
    EXPECT_EQ(Stacked(), Strings{"MainBG"});
  }
}

TEST_F(MenuTest, TheCareerButtonShowsThePreSpawnedCareerScreen) {
  StartReturningPlayer();
  // The screen is built under the canvas and hidden before the stack is told of it. The button
  // must then show this very object, which is why its own active flag is checked.
  engine::GameObject* career = UiFactory::FullScreen("EpisodeScreen", canvas_);
  career->SetActive(false);
  stack().AddPrespawnedScreen(career, true);
  Press("MainBG/Btn-Career");
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "EpisodeScreen"}));
  EXPECT_TRUE(career->activeSelf());
  EXPECT_FALSE(menu_->activeSelf());  // a full screen hides the menu
}

TEST_F(MenuTest, AnUnknownModeNamePlaysTheCareerWithoutAReport) {
  StartReturningPlayer();
  AddStandInTemplate("EpisodeScreen");
  bool reported = false;
  MainBG::hook_FireButtonClickEvent = [&](const std::string&) { reported = true; };
  // Calls the handler directly with a name none of the mode buttons passes. The fallback stores
  // "League" and opens the career screen, but the report is skipped.
  menu_->GetComponent<MainBG>()->OnPlayButtonPressed("Cricket");
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "EpisodeScreen"}));
  EXPECT_EQ(profile().PlayOptionSelected, "League");
  EXPECT_FALSE(reported);
}

// Every mode, screen and service of the menu is in this version: none of
// them answers with a coming-soon message.
TEST_F(MenuTest, EveryModeOfTheMenuIsBuilt) {
  for (const char* built : {"League", "Tournament", "Challenge", "Free", "Live", "LeaderBoard", "Store", "Login"}) {
    EXPECT_TRUE(ComingSoon::MessageFor(built).empty()) << built << " is built";
  }
}

TEST_F(MenuTest, ModeButtonsWaitForTheInputGate) {
  StartReturningPlayer();
  AddStandInTemplate("EpisodeScreen");
  InputController::Instance()->DisableInput();
  Press("MainBG/Btn-Career");
  EXPECT_EQ(Stacked(), Strings{"MainBG"});
  // The gate is tested before the choice is recorded, so a blocked press leaves the profile at
  // "NA". The same press works once the gate is open, which shows that the gate was the only
  // obstacle.
  EXPECT_EQ(profile().PlayOptionSelected, "NA");
  InputController::Instance()->EnableInput();
  Press("MainBG/Btn-Career");
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "EpisodeScreen"}));
}

// ---- Live match ----

TEST_F(MenuTest, TheLiveButtonLoadsForASecondThenStartsTheMatchOrGivesTheMenuBack) {
  for (const bool available : {false, true}) {
    SCOPED_TRACE(available ? "live match available" : "no live match");
    TearDown();
    SetUp();
    StartReturningPlayer();
    int handedOver = 0;
    int toldWhyNot = 0;
    // The loop variable is captured by value, while the two counters are captured by reference so
    // that the test can read them.
    MainBG::hook_IsLiveGameAvailable = [available] { return available; };
    MainBG::hook_ConvertFirebaseDataIntoLocalData = [&] { ++handedOver; };
    MainBG::hook_LiveMatchUnavailable = [&] { ++toldWhyNot; };
    // Both flags start as true so that a reset can be seen: with a live match they have to turn
    // false, without one they have to stay as they were.
    stack().IsGameCompleted = true;
    profile().IsLeagueGame = true;

    Press("MainBG/Btn-Live");
    EXPECT_EQ(profile().PlayOptionSelected, "Live");
    EXPECT_TRUE(Shown("MainBG/Obj-Loading"));
    EXPECT_FALSE(Shown("MainBG/Img-LowerPanel"));
    // The two waits bracket the delay: the loading sign must still show 0.1 s before it ends and
    // be gone 0.1 s after.
    Wait(MainBG::kLiveStartDelay - 0.1f);
    EXPECT_TRUE(Shown("MainBG/Obj-Loading"));
    Wait(0.2f);
    EXPECT_FALSE(Shown("MainBG/Obj-Loading"));
    EXPECT_TRUE(Shown("MainBG/Img-LowerPanel"));
    EXPECT_EQ(handedOver, available ? 1 : 0);
    EXPECT_EQ(toldWhyNot, available ? 0 : 1);
    EXPECT_EQ(profile().IsFirebaseGame, available);
    EXPECT_EQ(profile().IsLeagueGame, !available);  // the mode is reset only for a match
    EXPECT_EQ(stack().IsGameCompleted, !available);
  }
}

// ---- Social login ----

TEST_F(MenuTest, ARememberedLoginStartsWhenTheMenuIsShownAndItsEndHidesTheButton) {
  // The remembered login and both hooks have to be in place before the menu starts, because the
  // login is begun as the menu is shown.
  prefs().SetInt("isFacebookLoginDone", 1);
  int logins = 0;
  MainBG::hook_IsSocialServiceConnected = [] { return true; };
  MainBG::hook_StartSocialLogin = [&] { ++logins; };
  StartReturningPlayer();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(Shown("MainBG/Obj-Loading"));
  // The hook only counts and never finishes a login, so its end is reported by hand: success hides
  // the button, and a later failure brings it back.
  menu_->GetComponent<MainBG>()->OnLoginCompleted(true);
  EXPECT_FALSE(Shown("MainBG/Obj-Loading"));
  EXPECT_FALSE(Shown("MainBG/Btn-Facebook"));
  menu_->GetComponent<MainBG>()->OnLoginCompleted(false);
  EXPECT_TRUE(Shown("MainBG/Btn-Facebook"));
}

TEST_F(MenuTest, WithoutTheSocialServiceTheLoginButtonStartsNoLogin) {
  StartReturningPlayer();
  Press("MainBG/Btn-Facebook");
  EXPECT_FALSE(Shown("MainBG/Obj-Loading"));
  EXPECT_TRUE(Shown("MainBG/Btn-Facebook"));
}

// ---- Statistics ----

TEST_F(MenuTest, TheStatsPanelShowsTheLifetimeTotalsAndTheName) {
  // Three different totals, written before the start, so that a label filled from the wrong key is
  // noticed.
  prefs().SetInt(GameManagerCustom::kTotalRunKey, 345);
  prefs().SetInt(GameManagerCustom::kFourCountKey, 21);
  prefs().SetInt(GameManagerCustom::kSixCountKey, 9);
  StartReturningPlayer("SL", "SL-Nimal");
  Press("MainBG/Btn-Stats");
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "PlayerStatsScreen"}));
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-RunCount"), "345");
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-FourCount"), "21");
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-SixCount"), "9");
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-PlayerName"), "SL-Nimal");

  InputController::Instance()->DisableInput();
  Press("PlayerStatsScreen/Btn-Back");
  EXPECT_EQ(Stacked(), (Strings{"MainBG", "PlayerStatsScreen"}));  // the gate holds the back button
  InputController::Instance()->EnableInput();
  Press("PlayerStatsScreen/Btn-Back");
  EXPECT_EQ(Stacked(), Strings{"MainBG"});
}

TEST_F(MenuTest, TheStatsPanelRefillsEachTimeItOpens) {
  StartReturningPlayer();
  Press("MainBG/Btn-Stats");
  // The first opening fixes the starting point at 0, so the later 8 runs and 1 six come from the
  // two calls made while the panel is closed. A panel that kept its first texts would still show
  // 0.
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-RunCount"), "0");
  Press("PlayerStatsScreen/Btn-Back");
  GameManagerCustom::instance->addTotalRunsToPrefs(8);
  GameManagerCustom::instance->addSixRunCountToPrefs();
  Press("MainBG/Btn-Stats");
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-RunCount"), "8");
  EXPECT_EQ(TextAt("PlayerStatsScreen/Txt-SixCount"), "1");
}

}  // namespace
