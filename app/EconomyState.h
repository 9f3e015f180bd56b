#pragma once
// EconomyState: the parts of the game's state the automation driver reports
// for the powers and the kit: the match's power bar (each power's place,
// stock, lock and whether it can be pressed), and what each side wears (the
// team dress's materials and the drawn batsmen of the menus). Read only.
#include <nlohmann/json.hpp>

class EconomyState {
 public:
  static nlohmann::json Powers();
  static nlohmann::json Dress();
};
