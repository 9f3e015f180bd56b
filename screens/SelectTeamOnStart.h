#pragma once
// SelectTeamOnStart: the first-start country choice ("CountrySelectScreen").
// FlagParentPanel holds one child per country, named by its team code, each
// with a marker child "Img-Selected" shown on the chosen flag. Confirming
// stores the team; when the panel goes (however it is closed) the name
// entry follows.
#include <string>

#include "engine/world/Component.h"

namespace engine {
class Transform;
}

class SelectTeamOnStart : public engine::Component {
 public:
  static constexpr const char* kMarkerName = "Img-Selected";

  engine::Transform* FlagParentPanel = nullptr;
  int loopCount = 0;         // number of flags
  std::string selectedFlag;  // the marked team code

  void OnFlagImagePresssed(const std::string& teamName);
  void OnOKButtonPressed();
  void OnCloseButtonPressed();

  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "SelectTeamOnStart"; }

  // The code of the marked flag, or "" when none is marked.
  std::string MarkedFlag() const;

 private:
  void MarkFlag(const std::string& teamName);
};
