#pragma once
// GameState: the game's state as the automation driver reports it: the
// profile, the innings in progress with its mode flags (by the game's own
// field names), the input gate and the screen stack, bottom to top.
#include <nlohmann/json.hpp>

class UserProfile;

class GameState {
 public:
  static nlohmann::json Snapshot();

 private:
  static nlohmann::json Profile(const UserProfile* profile);
  static nlohmann::json Innings(const UserProfile& profile);
  static nlohmann::json Modes(const UserProfile& profile);
  static nlohmann::json Screens();
};
