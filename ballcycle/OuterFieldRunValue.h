#pragma once
// The outcome that counts for boundary fielders in one wheel sector: the
// part's own tag, or "Four" when a neighbouring part is a four.
#include <string>

struct OuterFieldRunValue {
  std::string MyValueForOuterFielder;
  bool isChangedByAdjecent = false;  // set from a neighbour in the current pass
};
