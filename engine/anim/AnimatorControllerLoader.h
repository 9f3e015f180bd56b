#pragma once
// AnimatorControllerLoader: reads animator controllers from JSON.
//
//   {
//     "controllers": [
//       {
//         "name": "Bowler",
//         "parameters": [ { "name": "BawlingIndex", "default": 0 } ],
//         "defaultState": "Idle",
//         "states": [
//           { "name": "Idle", "length": 2.0, "loop": true },
//           { "name": "RunUp", "length": 2.6, "loop": false, "next": "Idle",
//             "events": [ { "time": 1.9, "function": "activateThrowingBallProcess" } ] }
//         ],
//         "transitions": [ { "parameter": "BawlingIndex", "equals": 1, "to": "RunUp" } ]
//       }
//     ]
//   }
//
// Every object may carry a "note" string saying why its values are what they
// are; any other unknown field is an error, so a misspelt "lenght" is caught
// rather than silently defaulted. "default" (0), "next" (none), "events" and
// "transitions" (empty) may be left out; everything else is required.
//
// Each fault is logged (engine::Log::Error) and returned, naming the file,
// the controller, the state or transition and the field. A faulty controller
// is left out whole; the sound ones in the same file still load.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorControllerLoader {
 public:
  struct Result {
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
    // The controller of that name, nullptr if it did not load.
    std::shared_ptr<const AnimatorController> Find(std::string_view name) const;
  };

  // `source` names the text in error messages (usually the file name).
  static Result Parse(std::string_view text, std::string_view source);
  static Result LoadFile(const std::string& path);
};

}  // namespace engine
