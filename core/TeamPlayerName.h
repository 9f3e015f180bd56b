#pragma once
// A team code and its batting line-up in batting order.
#include <string>
#include <vector>

struct TeamPlayerName {
  std::string TeamName;
  std::vector<std::string> playernames;
};
