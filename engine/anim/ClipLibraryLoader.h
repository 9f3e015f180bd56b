#pragma once
// ClipLibraryLoader: reads the clips of one animator controller from JSON.
//
//   {
//     "clipsOf": "Batsman",             states without a clip here play that library's
//     "reaches": [ { "name": "topHand", "chain": ["upperarm_l", "forearm_l", "hand_l"],
//                    "target": "palm_r", "offset": [0, 0.1, 0], "pole": [-1, 0, 0.4] } ],
//     "breathing": [ { "joint": "chest", "degrees": [1.5, 0, 0], "period": 3.2 } ],
//     "poses": {
//       "stance":   { "joints": { "hips": [0, 90, 0], "shin_l": [12, 0, 0] },
//                     "moves": { "hips": [0, -0.06, 0] } },
//       "backlift": { "base": "stance", "joints": { "upperarm_r": [-40, 0, 30] } }
//     },
//     "clips": {
//       "Default": { "fadeIn": 0.2, "keys": [ { "t": 0, "pose": "stance" },
//                                             { "t": 1.0, "joints": { "chest": [4, 0, 0] } } ] },
//       "Idle":    { "copy": "Default" }
//     }
//   }
//
// A pose is a whole body: its "base" pose (or the rest pose) with the joints
// it names turned to the Euler angles given (degrees, see Skeleton), the
// joints in "moves" moved from their rest offsets (metres), and the weights
// of the reaches it names (every reach holds, 1, unless a pose says not).
// A key is the pose it names, or else the previous key's, with its own
// "joints", "moves" and "reach" on top; "root" ([x, y, z]) and "yaw"
// (degrees) are the root motion, held from the previous key when left out;
// "ease" ("linear", "in", "out", "inOut") shapes the stretch into the key.
// A clip's length and looping are its state's in the controller; "copy"
// plays another clip (of this file or of "clipsOf") as this state's.
//
// Every fault is logged (engine::Log::Error) and returned, naming the
// source, the clip, the key and the field: unknown states, joints, reaches
// or poses, keys out of order or outside the clip, angles beyond a joint's
// limits, a state left without a clip. A faulty clip is left out (its state
// then shows the rest pose); the sound ones still load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/Skeleton.h"

namespace engine {

class ClipLibraryLoader {
 public:
  struct Result {
    std::shared_ptr<const ClipLibrary> library;  // null only when the text cannot be read at all
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
  };
  // Finds the library named by "clipsOf" (null when there is none).
  using Lookup = std::function<std::shared_ptr<const ClipLibrary>(std::string_view name)>;

  // `source` names the text in error messages (usually the file name).
  static Result Parse(std::string_view text, std::string_view source, std::shared_ptr<const Skeleton> skeleton,
                      const AnimatorController& controller, const Lookup& lookup = {});
};

}  // namespace engine
