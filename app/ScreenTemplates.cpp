#include "app/ScreenTemplates.h"

#include "app/CareerScreenTemplates.h"
#include "app/MainMenuBuilder.h"
#include "app/UiFactory.h"
#include "ballcycle/PauseGameScreen.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "screens/GeneralPopupScript.h"
#include "screens/NoInternetAvailable.h"
#include "screens/QuitGameScreen.h"

namespace {

using Palette = UiFactory::Palette;

glm::vec2 LeftButton() { return {-130.0f, UiFactory::kDialogButtonRow}; }
glm::vec2 RightButton() { return {130.0f, UiFactory::kDialogButtonRow}; }
glm::vec2 CentreButton() { return {0.0f, UiFactory::kDialogButtonRow}; }

engine::GameObject* BuildQuitGameScreen() {
  engine::GameObject* root = UiFactory::Dialog("QuitGameScreen", "Quit", "Do you want to quit the game?");
  auto* screen = root->AddComponent<QuitGameScreen>();
  UiFactory::MakeButton("Btn-Yes", root, "YES", LeftButton(), UiFactory::kDialogButtonSize, Palette::kNo,
                        [screen] { screen->OnYesButtonClicked(); });
  UiFactory::MakeButton("Btn-No", root, "NO", RightButton(), UiFactory::kDialogButtonSize, Palette::kYes,
                        [screen] { screen->OnNoButtonClicked(); });
  UiFactory::DialogCloseButton(root, [screen] { screen->OnCloseButtonClicked(); });
  return root;
}

engine::GameObject* BuildPauseScreen() {
  engine::GameObject* root = UiFactory::Dialog("PauseScreen", "Paused", "Do you want to leave the match?");
  auto* screen = root->AddComponent<PauseGameScreen>();
  UiFactory::MakeButton("Btn-Yes", root, "YES", LeftButton(), UiFactory::kDialogButtonSize, Palette::kNo,
                        [screen] { screen->OnYesButtonClicked(); });
  UiFactory::MakeButton("Btn-No", root, "NO", RightButton(), UiFactory::kDialogButtonSize, Palette::kYes,
                        [screen] { screen->OnNoButtonClicked(); });
  UiFactory::DialogCloseButton(root, [screen] { screen->OnCloseButtonClicked(); });
  return root;
}

engine::GameObject* BuildCommonPopup() {
  engine::GameObject* root = UiFactory::Dialog("CommonPopup", "", "");
  auto* popup = root->AddComponent<GeneralPopupScript>();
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
  resources.RegisterTemplate("QuitGameScreen", BuildQuitGameScreen);
  resources.RegisterTemplate("PauseScreen", BuildPauseScreen);
  resources.RegisterTemplate("CommonPopup", BuildCommonPopup);
  resources.RegisterTemplate("NoInternetAvailable", BuildNoInternetAvailable);
  RegisterMenuScreenTemplates(resources);
  RegisterCareerScreenTemplates(resources);
}
