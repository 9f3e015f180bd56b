#pragma once
// LifeToken: a component whose only job is to outlive nothing. It holds a
// shared flag that its destructor clears, so a ScreenRef kept by the navigator
// learns that the object was destroyed instead of following a freed pointer.
#include <memory>

#include "engine/world/Component.h"

class LifeToken : public engine::Component {
 public:
  ~LifeToken() override { *alive_ = false; }
  std::shared_ptr<const bool> flag() const { return alive_; }
  std::string_view TypeName() const override { return "LifeToken"; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
