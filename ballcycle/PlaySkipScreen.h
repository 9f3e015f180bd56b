#pragma once
// PlaySkipScreen: the play-or-skip question of a world cup fixture
// ("PlaySkipScreen"), opened by a row's skip button for match
// UserProfile::CurrentTournamentLevel. It names the fixture and its designed
// result; a washed-out match offers no Play. Skip records the designed
// winner (no result, "NA", for a washed-out match) as if the match had been
// played; Play starts the match; Close only goes back.
#include <string>

#include "engine/world/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PlaySkipScreen : public engine::Component {
 public:
  engine::Text* Txt_MatchBetween = nullptr;
  engine::Text* Txt_OriginalWinner = nullptr;
  engine::Text* Txt_info = nullptr;
  engine::GameObject* btnPlay = nullptr;
  engine::GameObject* btnSkip = nullptr;
  std::string PlaySkipOption;  // "Play", "Skip" or "Close": the answer given

  void OnEnable() override;
  std::string_view TypeName() const override { return "PlaySkipScreen"; }

  void OnPlayButtonPressed();
  void OnSkipButtonPressed();
  void OnCloseButtonPressed();

 private:
  bool Answer(const char* option);  // false while input is blocked
};
