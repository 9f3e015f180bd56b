#pragma once
// Singleton<T>: base of the scene singletons (UserProfile, StackManager,
// InputController). One registered instance, found among the scene's objects
// or created on first use.
//
//  - Instance(): the registered instance; else any live object of class T in
//    the scene (even one that has not woken yet); else a new object with a T.
//  - Awake (the generic wake step): registers this object if none is; a
//    second copy destroys its whole object.
//  - Start (the generic first-frame step): marks the object to survive scene
//    changes and renames it to GetComponentName().
//  - The registration is cleared when the registered object is destroyed, so
//    a later lookup never returns a dead object.
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/world/Component.h"
#include "engine/world/World.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance;

  static T* Instance() {
    if (instance == nullptr) instance = engine::world().FindObjectOfType<T>(true);
    if (instance == nullptr) {
      engine::GameObject* obj = engine::world().CreateObject("");
      instance = obj->AddComponent<T>();
    }
    return instance;
  }
  static bool HasInstance() { return instance != nullptr; }

  // The text between the first "(" and the following ")" of the default text
  // form "<object name> (<class name>)".
  std::string GetComponentName() const {
    const std::string text = gameObject().name + " (" + std::string(TypeName()) + ")";
    const auto open = text.find('(');
    const auto close = text.find(')', open);
    return text.substr(open + 1, close - open - 1);
  }

  bool survivesSceneChanges() const { return dontDestroyOnLoad_; }

  void Awake() override { SingletonAwake(); }
  void Start() override { SingletonStart(); }
  void OnDestroy() override { SingletonDestroy(); }

 protected:
  void SingletonAwake() {
    if (instance == nullptr) {
      instance = static_cast<T*>(this);
    } else if (instance != this) {
      engine::world().Destroy(&gameObject());
    }
  }
  void SingletonStart() {
    dontDestroyOnLoad_ = true;  // the game has one scene; the mark is kept for callers that ask
    gameObject().name = GetComponentName();
  }
  void SingletonDestroy() {
    if (instance == this) instance = nullptr;
  }

 private:
  bool dontDestroyOnLoad_ = false;
};

template <class T>
T* Singleton<T>::instance = nullptr;
