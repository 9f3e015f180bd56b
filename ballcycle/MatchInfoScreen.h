#pragma once
// MatchInfoScreen: the situation of the match before its first ball, one of
// three panels by mode (career, challenge, free play). OK goes back; when the
// panel is gone the match may be paused and touched again.
#include <string>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MatchInfoScreen : public engine::Component {
 public:
  engine::GameObject* CareerMode = nullptr;
  engine::Text* Career_CurrentRun = nullptr;
  engine::Text* Career_TargetRun = nullptr;
  engine::Text* Career_RequiredRun = nullptr;
  engine::Text* Career_RemainingBalls = nullptr;
  engine::GameObject* ChallengeMode = nullptr;
  engine::Text* Challenge_TargetChallenge = nullptr;
  engine::Text* Challenge_RemainingBalls = nullptr;
  engine::GameObject* FreePlayMode = nullptr;
  engine::Text* Free_info = nullptr;
  engine::Text* Free_RemainingBalls = nullptr;

  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "MatchInfoScreen"; }

  void OnOKButtonPressed();
  // The sentence of a challenge level from the challenge data; "" when the
  // level or its kind is unknown.
  static std::string GetChallengeTarget(int level);

 private:
  static void SetText(engine::Text* text, const std::string& value);
  static void Show(engine::GameObject* panel, bool shown);
};
