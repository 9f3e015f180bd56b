#pragma once
// FigureRig: the skeletons of the match's figures, built in code.
//
// Human, 1.8 m tall, standing at rest with the arms hanging, facing +Z:
//
//   hips (root, 0.98 m up)
//     spine - chest - neck - head
//                  \- upperarm_l/_r - forearm_l/_r - hand_l/_r - palm_l/_r
//                                                               palm_r - batTip
//     thigh_l/_r - shin_l/_r - foot_l/_r
//
// A palm is where its hand holds things: the bowler's ball, a catch. A bat
// is gripped in the right palm and turns with it (the wrists), straight down
// at rest, its toe at batTip; every figure has the joints, only a batsman's
// bat is drawn. Limits are those of a person: knees bend back only, elbows
// forward only.
//
// Wicket: the striker's stumps on the popping-crease side of the ground:
//   base - stump_off, stump_mid, stump_leg (pivoting at the ground),
//          bail_off, bail_leg (on top)
// the off side towards +X, the bowler towards +Z.
#include <memory>

namespace engine {
class Skeleton;
}

class FigureRig {
 public:
  static constexpr float kBatLength = 0.86f;  // from the grip to the toe

  static std::shared_ptr<const engine::Skeleton> Human();
  static std::shared_ptr<const engine::Skeleton> Wicket();
  // The skeleton a controller's figure stands on.
  static std::shared_ptr<const engine::Skeleton> ForController(const char* controller);
};
