#pragma once
// DLSInfoScreen: the par scores of a live or world cup match by wickets lost,
// written "score/wickets" in table order. OK and Close go back.
#include <string>
#include <vector>

#include "core/FirebaseTargets.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class DLSInfoScreen : public engine::Component {
 public:
  engine::Text* txt_Scores = nullptr;
  std::vector<FirebaseTargets> targetList;

  void OnEnable() override;
  std::string_view TypeName() const override { return "DLSInfoScreen"; }

  void OnOkButtonPressed();
  void OnCloseButtonPressed();
  static std::string ScoresText(const std::vector<FirebaseTargets>& targets);
};
