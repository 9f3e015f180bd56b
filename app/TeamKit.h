#pragma once
// TeamKit: the colours a side's players wear, by team code ("IND", "AUS",
// ...). Unknown codes get a neutral kit, so a damaged profile still dresses.
#include <string_view>

#include "engine/ui/Color.h"

struct TeamKit {
  engine::Color32 shirt;
  engine::Color32 trousers;
  engine::Color32 cap;

  static TeamKit ForTeam(std::string_view code);
};
