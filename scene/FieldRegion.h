#pragma once
// A region of the field: a display name and its sectors, in order.
#include <string>
#include <vector>

#include "scene/FieldAngleChunk.h"

struct FieldRegion {
  std::string RegionName;
  std::vector<FieldAngleChunk> list_FieldAngleChunk;
};
