#pragma once
// StackManager: the navigator. Every panel is shown by name through
// SpawnUIScreen and kept in a stack whose top is the panel in front; the back
// key, the pause button and most Close/Back/OK buttons end in
// OnBackButtonPressed, which decides from the top panel's name what "back"
// means there. Pre-spawned panels are shown and hidden, never destroyed;
// panels built from templates are destroyed when closed.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Event.h"
#include "screens/PrespawedScreen.h"
#include "screens/ResultNextHandler.h"
#include "screens/ScreenRef.h"

class StackManager : public Singleton<StackManager> {
 public:
  // Bottom first. An object is never in it twice; destroyed objects drop out.
  std::vector<ScreenRef> GameWindowStack;
  std::vector<PrespawedScreen> prespawedScreens;
  bool IsGameCompleted = false;  // the match in progress has ended
  engine::GameObject* UICanvas = nullptr;  // parent of instantiated panels

  std::string_view TypeName() const override { return "StackManager"; }

  engine::GameObject* SpawnUIScreen(const std::string& _screenName, bool doRequireLoading, bool setUIParent);
  // doRequireLoading is not consulted; loadTime closes the gate that long
  // when a pre-spawned panel is shown.
  engine::GameObject* SpawnUIScreen(const std::string& _screenName, bool doRequireLoading, float loadTime,
                                    bool setUIParent);
  void PushScreen(engine::GameObject* PushObject);  // no change when already in the stack
  engine::GameObject* PopScreeen();                 // nullptr on an empty stack
  engine::GameObject* PeekScreen();                 // nullptr on an empty stack
  PrespawedScreen* GetPrespawnedScreenData(const engine::GameObject* _screenObject);
  engine::GameObject* GetUIScreen(const std::string& _screenName);
  void ShowMessage(const std::string& titleID, const std::string& message);

  // Whether this build has the panel: a pre-spawned screen or a template.
  bool HasScreen(const std::string& name);
  void OnBackButtonPressed(bool ignoreInput);

  // Adds a pre-spawned panel unless an entry of that name is present; false if it was.
  bool AddPrespawnedScreen(engine::GameObject* screen, bool isScreen = true);
  // The stack by panel names, bottom to top.
  std::vector<std::string> StackNames();
  bool IsInStack(const engine::GameObject* object);

  // The mode screens say here what Next on their result screen does.
  void RegisterResultNextHandler(const std::string& gameType, ResultNextHandler* handler);
  void UnregisterResultNextHandler(const std::string& gameType, const ResultNextHandler* handler);

  void OnEnable() override;
  void OnDisable() override;

 private:
  PrespawedScreen* FindPrespawned(const std::string& name);
  engine::GameObject* ShowPrespawned(PrespawedScreen& entry, const std::string& name, float loadTime);
  engine::GameObject* Instantiate(const std::string& name, bool setUIParent);
  void PruneDead();
  void CloseTop(engine::GameObject* top, const PrespawedScreen* entry);
  void ReturnToPanelBelow();
  void BackOnFullScreen(engine::GameObject* top);
  void BackOnGamePlay();
  void BackOnPause(engine::GameObject* top);
  void BackOnResult(engine::GameObject* top);
  void ResultNext(const std::string& gameType);

  std::map<std::string, ResultNextHandler*> resultNextHandlers_;
  engine::ListenerId backListener_ = 0;
};
