#pragma once
// DuelComparisonScreen: after a duel innings, the player's run beside another
// player's run of the same code, delivery by delivery ("DuelComparisonScreen",
// shown over free play). It asks the cloud for the code's runs when shown and
// takes the first run of another install that replays here; without one it
// says why and shows the player's own score.
#include <string>
#include <vector>

#include "engine/world/Component.h"
#include "replay/DuelComparison.h"
#include "replay/RunRecord.h"

namespace engine {
class Text;
}

class DuelComparisonScreen : public engine::Component {
 public:
  static constexpr int kRowCount = 40;  // two columns of twenty deliveries
  static DuelComparisonScreen* Instance;

  engine::Text* TxtCode = nullptr;
  engine::Text* TxtVerdict = nullptr;
  std::vector<engine::Text*> TxtRows;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "DuelComparisonScreen"; }

  // Fills the rows from the player's run and another player's.
  void Show(const RunRecord& mine, const RunRecord& theirs, const std::string& theirName);
  // No other run to compare with: the reason and the player's own figures.
  void ShowAlone(const RunRecord& mine, const std::string& why);
  void OnOKPressed();

  // One row's text: "7.  4 (22)  |  6 (25)".
  static std::string RowText(const DuelComparison::Row& row);

 private:
  void ClearRows();
};
