#pragma once
// ActorsSceneBuilder: creates the 3D actors of a match under a root
// "Actors", each under its scene name, with their animators (controllers of
// assets/scene/Animators.json), their running and rest points, the bowling
// and stroke tables, the camera and its marks (assets/scene/Actors.json):
//
//   Actors
//     pitch                          the ground
//     Bowler                         Animator "Bowler", BawlerHandler
//       BowlerRestPos
//     BowlingBall                    BowlingBall (inactive); way-points under BallPath
//     BallPath/WayPoint_0..2         WayPoint_0 keeps to the bowler's hand (JointFollower)
//     BallInBowlersHand              the ball he carries until the release
//     StrikersBat                    keeps to the middle of the striker's bat: where the delivered ball reaches him
//     StrikePlayer, NonStrikePlayer  Animator "Batsman", PlayerHandler; the striker's StrokeAim
//     RunPoints/...                  running, overrun and rest points
//     Keeper                         Animator "Keeper"; KeeperTakePoint_0..3
//     Umpire                         Animator "Umpire", UmpireHandler, UmpireBoundarySignal
//     BatsManStumps                  Animator "Stumps", BowledReaction
//     CenturyPlayer                  Animator "Celebration", CenturyPlayerAnimHandler (inactive)
//     DemoPlayer                     Animator "DemoBatsman", DemoPlayerController
//     pos_BallGeneration             FollowRotation: the struck ball's launch point
//     BowlingData, ShotAnimationData the tables (their points are children)
//     GameManagerCustom              the field staging
//     mainCam                        the camera, its movers and StrokeFraming; CamMarks/<mark name> beside it
//
// Every animator plays its controller's clips (ActorRigs) on its figure's
// skeleton; the figures' look is the scene dressing's.
//
// The struck ball is the screen-independent template "obj_BallPrefab" in
// the resources: an object "Ball", tagged "Ball", with a Ball component.
#include <string>

namespace engine {
class Animator;
class GameObject;
class Transform;
class World;
}  // namespace engine
class BawlerHandler;
class BowlingBall;
class BowlingData;
class CenturyPlayerAnimHandler;
class DemoPlayerController;
class FollowRotation;
class GameManagerCustom;
class PlayerHandler;
class ShotAnimationData;
class UIManager;
class UmpireBoundarySignal;
class UmpireHandler;

struct ActorsScene {
  engine::GameObject* root = nullptr;
  BowlingData* bowlingData = nullptr;
  ShotAnimationData* shotAnimationData = nullptr;
  BowlingBall* bowlingBall = nullptr;
  BawlerHandler* bowler = nullptr;
  PlayerHandler* striker = nullptr;
  PlayerHandler* nonStriker = nullptr;
  UmpireHandler* umpire = nullptr;
  UmpireBoundarySignal* umpireBoundarySignal = nullptr;
  CenturyPlayerAnimHandler* centuryPlayer = nullptr;
  DemoPlayerController* demoPlayer = nullptr;
  GameManagerCustom* gameManager = nullptr;
  FollowRotation* ballGeneration = nullptr;
  engine::Animator* bowlerAnimator = nullptr;
  engine::Animator* keeperAnimator = nullptr;
  engine::Animator* batsManStumpsAnimator = nullptr;
  engine::Transform* mainCam = nullptr;

  // A camera mark or other named scene point by its name ("ResetPos_FarFront",
  // "pos_KeeperFocus", "bowled_LookAtTarget", ...); nullptr if none.
  engine::Transform* Mark(const std::string& name) const;
};

class ActorsSceneBuilder {
 public:
  static constexpr const char* kLayoutPath = "scene/Actors";
  static constexpr const char* kBallPrefab = "obj_BallPrefab";

  // Builds the actors with the packaged scene data (a damaged file is
  // logged and replaced by the built-in layout) and registers the ball template.
  static ActorsScene Build(engine::World& world);
  // Sets the delivery controller's references to the actors and the actors'
  // references to the controller (bowler, ball, batsmen, umpire).
  static void Wire(const ActorsScene& actors, UIManager& controller);
  // Creates a struck ball from the template (active, at the origin).
  static engine::GameObject* InstantiateBall();
};
