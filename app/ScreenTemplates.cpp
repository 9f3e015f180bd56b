/*
 * Builds the game's simple dialogs and registers them by name, together with the screen groups
 * whose builders live in other modules. Registration only hands over functions; a panel is created
 * when its builder is later called. Each builder makes a dialog root, adds the screen's component
 * to it and points the buttons at that component, so the dialog itself decides what a press does.
 */
#include "app/ScreenTemplates.h"

#include "app/CareerScreenTemplates.h"
#include "app/LeaderBoardTemplate.h"
#include "app/MainMenuBuilder.h"
#include "app/ModeScreensBuilder.h"
#include "app/ShopScreenTemplates.h"
#include "app/UiFactory.h"
#include "app/WorldCupScreenTemplates.h"
#include "ballcycle/PauseGameScreen.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "screens/GeneralPopupScript.h"
#include "screens/NoInternetAvailable.h"
#include "screens/QuitGameScreen.h"

namespace {

using Palette = UiFactory::Palette;

// A pair of buttons stands 130 units either side of the centre, 260 between their middles, so
// kDialogButtonSize has to stay narrower than 260 or they overlap.
glm::vec2 LeftButton() { return {-130.0f, UiFactory::kDialogButtonRow}; }
glm::vec2 RightButton() { return {130.0f, UiFactory::kDialogButtonRow}; }
glm::vec2 CentreButton() { return {0.0f, UiFactory::kDialogButtonRow}; }

// A question with Yes, No and Close, answered by the dialog's own component.
template <class Screen>
engine::GameObject* YesNoDialog(const char* name, const char* title, const char* question) {
  engine::GameObject* root = UiFactory::Dialog(name, title, question);
  // Added before the buttons because their handlers capture this pointer. The component sits on
  // the root that also holds the buttons, so they belong to the same dialog.
  auto* screen = root->AddComponent<Screen>();
  UiFactory::MakeButton("Btn-Yes", root, "YES", LeftButton(), UiFactory::kDialogButtonSize, Palette::kNo,
                        [screen] { screen->OnYesButtonClicked(); });
  UiFactory::MakeButton("Btn-No", root, "NO", RightButton(), UiFactory::kDialogButtonSize, Palette::kYes,
                        [screen] { screen->OnNoButtonClicked(); });
  UiFactory::DialogCloseButton(root, [screen] { screen->OnCloseButtonClicked(); });
  return root;
}

engine::GameObject* BuildQuitGameScreen() {
  return YesNoDialog<QuitGameScreen>("QuitGameScreen", "Quit", "Do you want to quit the game?");
}

engine::GameObject* BuildPauseScreen() {
  return YesNoDialog<PauseGameScreen>("PauseScreen", "Paused", "Do you want to leave the match?");
}

engine::GameObject* BuildCommonPopup() {
  engine::GameObject* root = UiFactory::Dialog("CommonPopup", "", "");
  auto* popup = root->AddComponent<GeneralPopupScript>();
  // The dialog was made with empty texts, yet both labels must exist under exactly these names:
  // the lookups are used at once, and the popup's wording is set through the two fields.
  popup->headerText = root->transform().Find("Txt-Title")->gameObject().GetComponent<engine::Text>();
  popup->commonText = root->transform().Find("Txt-Message")->gameObject().GetComponent<engine::Text>();
  UiFactory::MakeButton("Btn-OK", root, "OK", CentreButton(), UiFactory::kDialogButtonSize, Palette::kYes,
                        [popup] { popup->OnOKButtonPressed(); });
  return root;
}

engine::GameObject* BuildNoInternetAvailable() {
  engine::GameObject* root = UiFactory::Dialog("NoInternetAvailable", "No Internet",
                                               "Please check your internet connection and try again.");
  auto* popup = root->AddComponent<NoInternetAvailable>();
  UiFactory::MakeButton("Btn-OK", root, "OK", CentreButton(), UiFactory::kDialogButtonSize, Palette::kYes,
                        [popup] { popup->OnOKButtonPressed(); });
  return root;
}

}  // namespace

void RegisterScreenTemplates(engine::Resources& resources) {
  // The string is the key a caller asks for, so renaming it here without changing the callers
  // leaves their request unmatched.
  resources.RegisterTemplate("QuitGameScreen", BuildQuitGameScreen);
  resources.RegisterTemplate("PauseScreen", BuildPauseScreen);
  resources.RegisterTemplate("CommonPopup", BuildCommonPopup);
  resources.RegisterTemplate("NoInternetAvailable", BuildNoInternetAvailable);
  RegisterMenuScreenTemplates(resources);
  RegisterCareerScreenTemplates(resources);
  RegisterWorldCupScreenTemplates(resources);
  RegisterModeScreenTemplates(resources);
  RegisterLeaderBoardTemplate(resources);
  RegisterShopScreenTemplates(resources);
}
