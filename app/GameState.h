#pragma once
// GameState: the game's state as the automation driver reports it, every
// value under the game's own field name: the profile, the innings in
// progress with its mode flags, the delivery in progress, the wheel, the ball
// strip as drawn, the input gate and the screen stack, bottom to top; the
// challenge being played and the tutorial (GameStateModes.cpp); and the
// actors: each figure's clip, how far through it is, and where a few of its
// joints are, so motion can be checked without pixels.
//
// It only reads: a snapshot never creates a profile, a navigator or a wheel,
// and parts of the scene that do not exist are left out or empty.
//
// Each top-level key is a section that can be asked for alone ("innings",
// "wheel", "field", ...), which builds only that section.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}
class UserProfile;

class GameState {
 public:
  // Everything for an empty section; else {section: value}, or null when
  // there is no such section.
  static nlohmann::json Snapshot(std::string_view section = {});

 private:
  static nlohmann::json Profile(const UserProfile* profile);
  static nlohmann::json Innings(const UserProfile& profile);
  static nlohmann::json Modes(const UserProfile& profile);
  static nlohmann::json WorldCup(const UserProfile& profile);
  static nlohmann::json Delivery();
  static nlohmann::json Wheel();
  static nlohmann::json Strip();
  static nlohmann::json Screens();
  static nlohmann::json Actors();
  static nlohmann::json Label(const engine::GameObject* object);
  static nlohmann::json Marker(engine::GameObject& marker);
  static nlohmann::json Challenge(const UserProfile& profile);
  static nlohmann::json Tutorial();
};
