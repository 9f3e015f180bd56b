#pragma once
// CoinTextUpdater: a text that shows the coin balance or, on an object named
// "Txt-PlayerName", the player's name, kept current from the profile's events
// while it is shown.
#include "engine/Event.h"
#include "engine/world/Component.h"

namespace engine {
class Text;
}

class CoinTextUpdater : public engine::Component {
 public:
  static constexpr const char* kNameObject = "Txt-PlayerName";
  static constexpr float kFirstFillDelay = 0.1f;

  engine::Text* txtCoins = nullptr;  // the object's own text when unset

  void UpdateCoin();

  void OnEnable() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "CoinTextUpdater"; }

 private:
  bool ShowsName() const;
  engine::Text* Target();
  engine::ListenerId coinsListener_ = 0;
  engine::ListenerId nameListener_ = 0;
};
