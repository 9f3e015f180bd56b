#pragma once
// The run content of a game as shipped: the wheel and challenge templates of
// assets/DataFiles and the arrow values of the wheel's scene file. What a
// verifier (a test, a benchmark, the cloud service) replays a run record
// against; it reads the files alone, without building any scene.
#include <optional>
#include <string>

#include "replay/RunContent.h"

// nullopt (with `error`) when a file is missing or damaged.
std::optional<RunContent> LoadRunContent(const std::string& assetsDirectory, std::string& error);
