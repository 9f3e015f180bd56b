/*
 * Builds the match's 3D actors in one pass and then connects them to the delivery controller. A
 * single-use Builder reads the layout and the animator controllers once. It creates objects under
 * the root "Actors" and collects pointers to them in an ActorsScene, which it returns by value.
 * Each value read from the layout carries its own built-in fallback, so a damaged file still gives
 * a full scene. The build steps share state and their order matters: the ball needs the batsmen
 * and the bowler, and the camera and staging need marks and animators made earlier. Wire() runs on
 * the finished scene and looks up its camera marks by name.
 */
#include "app/ActorsSceneBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ActorRigs.h"
#include "app/WheelLayout.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/UIManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/JointFollower.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "scene/Ball.h"
#include "scene/BallInBowlersHand.h"
#include "scene/BawlerHandler.h"
#include "scene/BowlingBall.h"
#include "scene/BowledReaction.h"
#include "scene/BowlingData.h"
#include "scene/CenturyPlayerAnimHandler.h"
#include "scene/DemoPlayerController.h"
#include "scene/FollowRotation.h"
#include "scene/MoveToTarget.h"
#include "scene/PlayerHandler.h"
#include "scene/ShotAnimationData.h"
#include "scene/SmoothFollow.h"
#include "scene/SmoothFollowCustom.h"
#include "scene/StrokeAim.h"
#include "scene/StrokeFraming.h"
#include "scene/UmpireBoundarySignal.h"
#include "scene/UmpireHandler.h"

namespace {

using nlohmann::json;

// The looks the players wear (scene/TeamDress.json); none, and every player
// wears the neutral look.
std::vector<TeamTexturing> LoadDressTable() {
  const std::optional<std::string> text = engine::resources().LoadText("scene/TeamDress");
  if (!text) {
    engine::Log::Error("The dress table scene/TeamDress.json is missing; every player wears the neutral look");
    return {};
  }
  return ReadTeamTexturing(*text, "scene/TeamDress.json");
}

constexpr const char* kAnimatorsPath = "scene/Animators";
// The release way-point and the ball he carries both follow this joint, so the two agree on where
// the ball leaves him.
constexpr const char* kBowlingHand = "palm_r";
constexpr const char* kPlaceReleasePoint = "placeReleasePoint";  // an event of his run-up, just before the release

// A place plus a facing, given either as a turn about the vertical axis or as a point to look at;
// Place() prefers the point. The constructors are implicit so the built-in poses can be written as
// nested braces: {{0.7f, 0.0f, 44.5f}, 180.0f} is a position and a yaw, and a position alone has
// yaw 0.
struct Pose {
  Pose() = default;
  Pose(glm::vec3 p, float y = 0.0f) : position(p), yaw(y) {}
  Pose(glm::vec3 p, float y, glm::vec3 look) : position(p), yaw(y), lookAt(look) {}
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
  std::optional<glm::vec3> lookAt;
};

// Reads the layout file field by field; a missing or malformed value is
// logged with its place in the file and replaced by the built-in one.
class LayoutReader {
 public:
  // When the file is missing, doc_ stays an empty object. Every required value read later then
  // logs its own fault and takes its fallback, so one missing file gives a long run of log lines.
  LayoutReader() {
    std::optional<std::string> text = engine::resources().LoadText(ActorsSceneBuilder::kLayoutPath);
    if (!text) {
      engine::Log::Error(std::string(ActorsSceneBuilder::kLayoutPath) + ": missing; the built-in layout is used");
      return;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next line tests, instead of throwing out of the constructor.
    doc_ = json::parse(*text, nullptr, false);
    if (doc_.is_discarded() || !doc_.is_object()) {
      engine::Log::Error(std::string(ActorsSceneBuilder::kLayoutPath) +
                         ": not a JSON object; the built-in layout is used");
      doc_ = json::object();
    }
  }

  glm::vec3 Vec3(const std::string& path, glm::vec3 fallback) {
    const json* v = At(path);
    if (v != nullptr && IsVec3(*v)) return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    Fault(path, v == nullptr ? "is missing" : "must be [x, y, z]");
    return fallback;
  }

  float Number(const std::string& path, float fallback) {
    const json* v = At(path);
    if (v != nullptr && v->is_number()) return v->get<float>();
    Fault(path, v == nullptr ? "is missing" : "must be a number");
    return fallback;
  }

  // Stricter than Number(): a value written as 25.0 is a floating-point number in JSON and is
  // refused, while 25 is accepted.
  int Integer(const std::string& path, int fallback) {
    const json* v = At(path);
    if (v != nullptr && v->is_number_integer()) return v->get<int>();
    Fault(path, v == nullptr ? "is missing" : "must be a whole number");
    return fallback;
  }

  // Only the position is required. An absent yaw or lookAt takes the fallback without a log line,
  // and one of the wrong type is logged first. For "actors.Bowler" with just a position in the
  // file, the yaw stays 180.
  Pose ReadPose(const std::string& path, Pose fallback) {
    Pose pose;
    pose.position = Vec3(path + ".position", fallback.position);
    const json* yaw = At(path + ".yaw");
    pose.yaw = yaw != nullptr && yaw->is_number() ? yaw->get<float>() : fallback.yaw;
    if (yaw != nullptr && !yaw->is_number()) Fault(path + ".yaw", "must be a number");
    if (const json* look = At(path + ".lookAt")) {
      if (IsVec3(*look)) {
        pose.lookAt = glm::vec3((*look)[0].get<float>(), (*look)[1].get<float>(), (*look)[2].get<float>());
      } else {
        Fault(path + ".lookAt", "must be [x, y, z]");
      }
    }
    // A fallback lookAt survives unless the file gives its own, and Place() ranks it above yaw.
    // Writing only a yaw for a camera mark whose built-in pose has a lookAt therefore does not
    // turn that mark.
    if (!pose.lookAt) pose.lookAt = fallback.lookAt;
    return pose;
  }

  // Exactly `count` points at `path`, else the fallback ones.
  std::vector<glm::vec3> Points(const std::string& path, const std::vector<glm::vec3>& fallback) {
    // The list is taken whole or not at all: one bad point, or one too many, brings back all the
    // fallback points. Callers rely on the result having the fallback's length.
    const json* v = At(path);
    bool ok = v != nullptr && v->is_array() && v->size() == fallback.size();
    // Testing ok first also keeps v from being dereferenced when the path was not found, and ends
    // the loop at the first bad point.
    for (size_t i = 0; ok && i < v->size(); ++i) ok = IsVec3((*v)[i]);
    if (!ok) {
      Fault(path, "must be a list of " + std::to_string(fallback.size()) + " [x, y, z] points");
      return fallback;
    }
    std::vector<glm::vec3> out;
    for (const json& p : *v) out.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    return out;
  }

 private:
  static bool IsVec3(const json& v) {
    return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
  }

  // Walks a dotted path one key at a time. For "actors.Keeper.yaw" the dots are at 6 and 13, so
  // the keys are cut at 0, 7 and 14, and the last one ends the loop. A key that itself contains a
  // dot cannot be reached. The result points into doc_ and is null when a step is absent or its
  // parent is not an object.
  const json* At(const std::string& path) const {
    const json* node = &doc_;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t dot = path.find('.', start);
      const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      if (!node->is_object() || !node->contains(key)) return nullptr;
      // The contains() test above is needed, because operator[] on a const json must not be given
      // an absent key.
      node = &(*node)[key];
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return node;
  }

  void Fault(const std::string& path, const std::string& what) {
    engine::Log::Error(std::string(ActorsSceneBuilder::kLayoutPath) + ": " + path + " " + what +
                       "; the built-in value is used");
  }

  json doc_ = json::object();
};

// Holds what the build steps pass to one another: the layout, the controllers, the named marks and
// the scene so far. Meant for one Build() call, since the members are filled as it goes and never
// reset.
class Builder {
 public:
  explicit Builder(engine::World& world) : world_(world) {
    // Without this file the controller map stays empty. Actors still get an Animator component,
    // but no controller and no clips, and AddAnimator() logs each of them.
    if (std::optional<std::string> text = engine::resources().LoadText(kAnimatorsPath)) {
      controllers_ = engine::AnimatorControllerLoader::Parse(*text, kAnimatorsPath).controllers;
    } else {
      engine::Log::Error(std::string(kAnimatorsPath) + ": missing; the actors stand still");
    }
    // ActorRigs takes its own copy of the map, so it is made only after the controllers have been
    // read; one added to controllers_ later would be unknown to it.
    rigs_ = std::make_unique<ActorRigs>(controllers_);
  }

  // The order carries dependencies. BuildBowlingBall() uses the striker and the bowler's animator,
  // the stumps use the striker's animator, the camera uses the bowler's, and BuildStaging()
  // gathers the bowler, the keeper, the umpire's signal and the marks, so it comes last.
  ActorsScene Build() {
    scene_.root = world_.CreateObject("Actors");
    engine::GameObject* pitch = world_.CreateObject("pitch", scene_.root);
    Place(pitch, layout_.ReadPose("actors.pitch", {{0.0f, 0.0f, 21.0f}}));
    pitch->AddComponent<engine::GroundCollider>();  // the grass the struck ball lands and runs on
    BuildTables();
    BuildBatsmen();
    BuildBowler();
    BuildBowlingBall();
    BuildKeeperUmpireStumps();
    BuildCelebrationAndDemo();
    BuildLaunchPoint();
    BuildCamera();
    BuildStaging();
    return scene_;
  }

 private:
  // A null parent means the root "Actors", so the root has to exist before the first call.
  engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    return world_.CreateObject(name, parent != nullptr ? parent : scene_.root);
  }

  // The position is set before LookAt(), which turns the object from where it stands. A look point
  // within 0.0001 units of the position gives no usable direction, so the yaw is used instead.
  static void Place(engine::GameObject* obj, const Pose& pose) {
    obj->transform().SetPosition(pose.position);
    if (pose.lookAt && glm::distance(*pose.lookAt, pose.position) > 1e-4f) {
      obj->transform().LookAt(*pose.lookAt);
    } else {
      obj->transform().SetEulerAngles({0.0f, pose.yaw, 0.0f});
    }
  }

  // Also records the point in marks_ under its name, so names have to be unique across all
  // parents: a second point of the same name would replace the first there.
  engine::Transform* Point(const std::string& name, glm::vec3 position, engine::GameObject* parent = nullptr) {
    engine::GameObject* obj = Child(name, parent);
    obj->transform().SetPosition(position);
    marks_[name] = &obj->transform();
    return &obj->transform();
  }

  engine::Animator* AddAnimator(engine::GameObject* obj, const char* controller) {
    auto* animator = obj->AddComponent<engine::Animator>();
    auto it = controllers_.find(controller);
    if (it != controllers_.end()) {
      // The controller goes in before Rig(), which picks the clips by the animator's controller
      // and does nothing when there is none.
      animator->SetController(it->second);
      rigs_->Rig(*animator);
    } else {
      engine::Log::Error(std::string(kAnimatorsPath) + ": no controller \"" + controller + "\" for " + obj->name);
    }
    return animator;
  }

  // One name serves as both the scene object's name and its key under "actors" in the layout, so
  // renaming an actor here also changes where its pose is read from.
  engine::GameObject* Actor(const std::string& name, const char* controller, Pose fallback) {
    engine::GameObject* obj = Child(name, nullptr);
    Place(obj, layout_.ReadPose("actors." + name, fallback));
    AddAnimator(obj, controller);
    return obj;
  }

  // The tables need a slot for every region number in use, not just for every listed region. With
  // 8 regions and a part that refers to region 9, the count is max(8, 9 + 1) = 10. It is at least
  // 1, even for an empty wheel.
  int RegionCount() {
    const WheelLayout wheel = WheelLayout::Load();
    int count = static_cast<int>(wheel.regions.size());
    for (int region : wheel.partRegions) count = std::max(count, region + 1);
    return std::max(count, 1);
  }

  void BuildTables() {
    const int regions = RegionCount();
    scene_.bowlingData = Child("BowlingData", nullptr)->AddComponent<BowlingData>();
    scene_.bowlingData->LoadPackaged(regions);
    scene_.shotAnimationData = Child("ShotAnimationData", nullptr)->AddComponent<ShotAnimationData>();
    scene_.shotAnimationData->LoadPackaged(regions);
  }

  // Two poses are read for each batsman: where he is placed ("actors.<name>") and the mark he
  // rests at ("batsmen.<name>.rest"). Both fall back to the same rest pose, so changing just one
  // in the file separates them.
  PlayerHandler* Batsman(const std::string& name, Pose rest, int stance, std::vector<glm::vec3> run,
                         std::vector<glm::vec3> overrun) {
    engine::GameObject* obj = Actor(name, "Batsman", rest);
    const std::string at = "batsmen." + name;
    auto* handler = obj->AddComponent<PlayerHandler>();
    handler->myInitialAnimationIndex = layout_.Integer(at + ".stance", stance);
    handler->playShotAnimation(handler->myInitialAnimationIndex);
    // The first batsman creates the shared "RunPoints" folder and the second reuses it.
    // ActorsScene::Mark() searches that folder by this name.
    engine::GameObject* points = runPoints_ != nullptr ? runPoints_ : (runPoints_ = Child("RunPoints", nullptr));
    engine::Transform* restMark = &Child(name + "_Rest", points)->transform();
    Place(&restMark->gameObject(), layout_.ReadPose(at + ".rest", rest));
    handler->myInitialPosition = restMark;
    const auto runs = layout_.Points(at + ".run", run);
    const auto overruns = layout_.Points(at + ".overrun", overrun);
    // One index runs through both lists. Points() returns as many points as its fallback has, so
    // the run and overrun defaults passed in must be equally long; here both have two.
    for (size_t i = 0; i < runs.size(); ++i) {
      handler->playerRunPathPos.push_back(Point(name + "_Run_" + std::to_string(i), runs[i], points));
      handler->playerRunPathPos_ExtraRunning.push_back(
          Point(name + "_Overrun_" + std::to_string(i), overruns[i], points));
    }
    return handler;
  }

  void BuildBatsmen() {
    // The two run in opposite directions between z = 12 and z = 30, 18 units, in lanes at x = -0.6
    // and x = 1.4 so that they pass 2 units apart. The overrun points lie 2.5 units beyond each
    // end, at 9.5 and 32.5.
    scene_.striker = Batsman("StrikePlayer", {{-0.3f, 0.0f, 11.45f}, 0.0f}, 0, {{-0.6f, 0.0f, 12.0f}, {-0.6f, 0.0f, 30.0f}},
                             {{-1.0f, 0.0f, 9.5f}, {-1.0f, 0.0f, 32.5f}});
    scene_.nonStriker = Batsman("NonStrikePlayer", {{1.8f, 0.0f, 30.3f}, 180.0f}, 25,
                                {{1.4f, 0.0f, 30.0f}, {1.4f, 0.0f, 12.0f}}, {{1.8f, 0.0f, 32.5f}, {1.8f, 0.0f, 9.5f}});
  }

  void BuildBowler() {
    engine::GameObject* obj = Actor("Bowler", "Bowler", {{0.7f, 0.0f, 44.5f}, 180.0f});
    scene_.bowlerAnimator = obj->GetComponent<engine::Animator>();
    scene_.bowler = obj->AddComponent<BawlerHandler>();
    scene_.bowler->moveSpeed = layout_.Number("bowler.moveSpeed", 6.0f);
    scene_.bowler->reachDistance = layout_.Number("bowler.reachDistance", 1.0f);
    // The mark is a child of the root and not of the bowler, so it stays in place when he moves.
    // It is recorded in marks_ for BuildStaging().
    engine::GameObject* rest = Child("BowlerRestPos", nullptr);
    Place(rest, layout_.ReadPose("bowler.rest", {{0.7f, 0.0f, 44.5f}, 180.0f}));
    marks_["BowlerRestPos"] = &rest->transform();
  }

  void BuildBowlingBall() {
    // Lays the delivery as three points: from the hand at height 2.2, down to the ground at z =
    // 17.5, then up to 0.6 at z = 11.6 near the striker. Only the first can be set in the layout;
    // the other two are fixed here.
    engine::GameObject* path = Child("BallPath", nullptr);
    std::vector<engine::Transform*> wayPoints = {
        Point("WayPoint_0", layout_.Vec3("bowling.release", {0.6f, 2.2f, 31.0f}), path),
        Point("WayPoint_1", {0.05f, 0.0f, 17.5f}, path), Point("WayPoint_2", {0.05f, 0.6f, 11.6f}, path)};
    // The ball leaves from wherever his bowling hand is at the release.
    auto* releasePoint = wayPoints[0]->gameObject().AddComponent<engine::JointFollower>();
    // Unlike the follower of the ball in his hand, this one is also given an event name. The
    // layout's release position is where the point starts out, and the ball is first placed there.
    releasePoint->animator = scene_.bowlerAnimator;
    releasePoint->joint = kBowlingHand;
    releasePoint->event = kPlaceReleasePoint;
    engine::GameObject* obj = Child("BowlingBall", nullptr);
    obj->SetActive(false);  // between deliveries; the release sets it off
    obj->transform().SetPosition(wayPoints[0]->position());
    auto* ball = obj->AddComponent<BowlingBall>();
    ball->ballPathPos = wayPoints;
    ball->trans_PlayerOnStrike = StrikersBat();
    ball->speed = layout_.Number("bowling.speed", 19.0f);
    ball->reachDistance = layout_.Number("bowling.reachDistance", 1.0f);
    ball->reachDistance_Boundries = layout_.Number("bowling.reachDistance_Boundries", 1.5f);
    scene_.bowlingBall = ball;
    // The aim sits on the striker but needs the ball, so it is added here, once both exist, and
    // not in BuildBatsmen().
    scene_.striker->gameObject().AddComponent<StrokeAim>()->bowlingBall = ball;
    BuildBallInHand(obj);
  }

  // The striker as the delivered ball reaches him: the middle of his bat,
  // wherever his stroke takes it (his object stands at his feet).
  engine::Transform* StrikersBat() {
    engine::GameObject* bat = Child("StrikersBat", nullptr);
    auto* follow = bat->AddComponent<engine::JointFollower>();
    follow->animator = scene_.striker->GetComponent<engine::Animator>();
    // With a second joint named, the follower keeps to a place between the hand and the tip of the
    // bat instead of to the hand itself.
    follow->joint = "palm_r";
    follow->secondJoint = "batTip";
    follow->Follow();
    return &bat->transform();
  }

  // The ball he carries until he lets it go; its look is the dressing's.
  void BuildBallInHand(engine::GameObject* bowledBall) {
    engine::GameObject* obj = Child("BallInBowlersHand", nullptr);
    auto* follow = obj->AddComponent<engine::JointFollower>();
    follow->animator = scene_.bowlerAnimator;
    follow->joint = kBowlingHand;
    auto* inHand = obj->AddComponent<BallInBowlersHand>();
    inHand->bowlerAnimator = scene_.bowlerAnimator;
    inHand->bowledBall = bowledBall;
  }

  void BuildKeeperUmpireStumps() {
    scene_.keeperAnimator = Actor("Keeper", "Keeper", {{0.0f, 0.0f, 4.4f}, 0.0f})->GetComponent<engine::Animator>();
    const auto takes = layout_.Points("keeperTakePoints", {{0.8f, 0.7f, 4.8f}, {0.0f, 0.7f, 4.8f},
                                                           {-0.9f, 0.7f, 4.8f}, {-2.2f, 0.6f, 5.0f}});
    // The order of the points is kept: the staging receives them as an indexed list, running from
    // x = 0.8 across to x = -2.2 in the built-in layout.
    for (size_t i = 0; i < takes.size(); ++i) keeperTakes_.push_back(Point("KeeperTakePoint_" + std::to_string(i), takes[i]));
    engine::GameObject* umpire = Actor("Umpire", "Umpire", {{-1.1f, 0.0f, 32.5f}, 180.0f});
    scene_.umpire = umpire->AddComponent<UmpireHandler>();
    scene_.umpireBoundarySignal = umpire->AddComponent<UmpireBoundarySignal>();
    engine::GameObject* stumps = Actor("BatsManStumps", "Stumps", {{0.0f, 0.0f, 10.8f}, 0.0f});
    scene_.batsManStumpsAnimator = stumps->GetComponent<engine::Animator>();
    stumps->AddComponent<BowledReaction>()->strikerAnimator = scene_.striker->GetComponent<engine::Animator>();
  }

  void BuildCelebrationAndDemo() {
    // Hidden before its components wake, so building it draws no celebration.
    engine::GameObject* century = Child("CenturyPlayer", nullptr);
    century->SetActive(false);
    // These steps repeat what Actor() does, because Actor() would add the animator while the
    // object is still active. The object is left inactive at the end of the build.
    Place(century, layout_.ReadPose("actors.CenturyPlayer", {{3.0f, 0.0f, 18.0f}, 0.0f}));
    AddAnimator(century, "Celebration");
    scene_.centuryPlayer = century->AddComponent<CenturyPlayerAnimHandler>();
    scene_.demoPlayer =
        Actor("DemoPlayer", "DemoBatsman", {{-30.0f, 0.0f, 0.0f}, 0.0f})->AddComponent<DemoPlayerController>();
  }

  void BuildLaunchPoint() {
    engine::GameObject* launch = Child("pos_BallGeneration", nullptr);
    Place(launch, layout_.ReadPose("actors.pos_BallGeneration", {{-0.1f, 0.6f, 11.8f}}));
    scene_.ballGeneration = launch->AddComponent<FollowRotation>();
    scene_.ballGeneration->target = &launch->transform();
    marks_["pos_BallGeneration"] = &launch->transform();
  }

  void BuildCamera() {
    struct MarkDefault {
      const char* name;
      Pose pose;
    };
    // The name is at once the object's name, its key under "marks" in the layout and the string
    // that Wire() or this class looks up, so a rename has to be made in each place. Entries with a
    // position alone are points to look at, and their facing carries no meaning.
    const MarkDefault defaults[] = {
        {"ResetPos_FarFront", {{0.0f, 9.0f, 54.0f}, 0.0f, glm::vec3(0.0f, 1.0f, 14.0f)}},
        {"ResetPos_Front", {{0.0f, 5.0f, 42.0f}, 0.0f, glm::vec3(0.0f, 1.0f, 13.0f)}},
        {"ResetPos_Focused", {{0.0f, 3.0f, 34.0f}, 0.0f, glm::vec3(0.0f, 1.0f, 12.0f)}},
        {"ResetPos_Back", {{0.0f, 6.0f, -8.0f}, 0.0f, glm::vec3(0.0f, 1.0f, 25.0f)}},
        {"pos_OneTwoThreeRunCamFocus", {{26.0f, 10.0f, 21.0f}, 0.0f, glm::vec3(0.0f, 0.0f, 21.0f)}},
        {"pos_OneTwoThreeRunCamLookAt", {{0.0f, 0.0f, 21.0f}}},
        {"umpireFocusPos", {{-1.1f, 1.7f, 27.5f}, 0.0f, glm::vec3(-1.1f, 1.5f, 32.5f)}},
        {"pos_PlayerCenturyAnimation", {{3.0f, 1.6f, 23.5f}, 0.0f, glm::vec3(3.0f, 1.1f, 18.0f)}},
        {"pos_KeeperFocus", {{-6.5f, 3.0f, 12.5f}, 0.0f, glm::vec3(0.0f, 0.8f, 4.8f)}},
        {"pos_KeeperFocus_Lookat", {{0.0f, 0.8f, 4.8f}}},
        {"pos_BowledOutFocus", {{-3.5f, 1.3f, 15.0f}, 0.0f, glm::vec3(0.0f, 0.4f, 10.8f)}},
        {"pos_BowledOutFocus_Lookat", {{0.0f, 0.4f, 10.8f}}},
        {"bowled_LookAtTarget", {{0.0f, 0.35f, 10.8f}}},
        {"pos_StrokeFraming", {{0.4f, 5.5f, 50.0f}, 0.0f, glm::vec3(0.0f, 1.1f, 13.0f)}},
    };
    engine::GameObject* marks = Child("CamMarks", nullptr);
    for (const MarkDefault& d : defaults) {
      engine::GameObject* mark = Child(d.name, marks);
      Place(mark, layout_.ReadPose(std::string("marks.") + d.name, d.pose));
      marks_[d.name] = &mark->transform();
    }
    engine::GameObject* cam = Child("mainCam", nullptr);
    // operator[] gives a null pointer for a name that was never recorded, and the next line
    // dereferences it. The marks loop must therefore run first, and the table must keep this
    // entry.
    engine::Transform* farFront = marks_["ResetPos_FarFront"];
    cam->transform().SetPosition(farFront->position());
    cam->transform().SetRotation(farFront->rotation());
    scene_.mainCam = &cam->transform();
    AddCameraMovers(cam);
  }

  // The movers sit on the camera switched off: the delivery controller's
  // set-ups switch one on for a ball and its reset switches them off again.
  // Added while the camera is inactive, so none starts a move of its own.
  void AddCameraMovers(engine::GameObject* cam) {
    cam->SetActive(false);
    // Circling to the struck ball: its set-up writes the circle and the speed.
    cam->AddComponent<SmoothFollowCustom>()->SetEnabled(false);
    // The straight move to a fixed view ends with its 2 s look-at, so it must
    // get there sooner: every such view is about 40 units from the far front
    // view the camera waits at, 1.3 s at this speed.
    auto* mover = cam->AddComponent<MoveToTarget>();
    // With the built-in marks, pos_KeeperFocus is about 42.4 units from ResetPos_FarFront, which
    // takes 42.4 / 32 = 1.33 s.
    mover->speed = 32.0f;
    mover->SetEnabled(false);
    // Behind a towering six or a catch: close enough to see the ball, high
    // enough to keep the ground in the picture; it turns faster than it
    // climbs, so the view swings round with the shot before it rises.
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->distance = 14.0f;
    follow->height = 6.0f;
    follow->heightDamping = 2.0f;
    follow->rotationDamping = 3.0f;
    follow->SetEnabled(false);
    auto* framing = cam->AddComponent<StrokeFraming>();
    framing->bowlerAnimator = scene_.bowlerAnimator;
    framing->framingMark = marks_["pos_StrokeFraming"];
    // The fallback is the component's own starting value, so the default view angle is kept in
    // StrokeFraming and not repeated here.
    framing->framingFieldOfView = layout_.Number("camera.strokeFieldOfView", framing->framingFieldOfView);
    // The framing is handed all three movers, so a mover added to the camera later belongs in this
    // list too.
    framing->movers = {cam->GetComponent<SmoothFollowCustom>(), mover, follow};
    // Activated only after the framing has its animator, mark and movers: unlike the movers, it is
    // not switched off, so it is live from here on.
    cam->SetActive(true);
  }

  void BuildStaging() {
    GameManagerCustom* staging = Child("GameManagerCustom", nullptr)->AddComponent<GameManagerCustom>();
    staging->trans_Bowler = &scene_.bowler->transform();
    staging->trans_BowlerRestPos = marks_["BowlerRestPos"];
    staging->keeperAnimator = scene_.keeperAnimator;
    staging->list_Transform_BallDestinationToKeeper = keeperTakes_;
    staging->fielderInitialLookTarget = &scene_.striker->transform();
    staging->transform_MidShotTarget = Point("MidShotTarget", {0.0f, 0.0f, 30.0f});
    staging->list_DressTextureData = LoadDressTable();
    scene_.gameManager = staging;
    // The signal was created before the staging existed, so its reference is filled in from this
    // side.
    if (scene_.umpireBoundarySignal != nullptr) scene_.umpireBoundarySignal->staging = staging;
  }

  engine::World& world_;
  // Constructed before the constructor's body runs, so the layout file is read once, ahead of the
  // animators file, and then serves every build step.
  LayoutReader layout_;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
  std::unique_ptr<ActorRigs> rigs_;  // the clips each controller's figures play
  std::map<std::string, engine::Transform*> marks_;
  std::vector<engine::Transform*> keeperTakes_;
  engine::GameObject* runPoints_ = nullptr;
  ActorsScene scene_;

 public:
  const std::map<std::string, engine::Transform*>& marks() const { return marks_; }
};

// Creates the ball in the engine's global world and not in the one passed to Build(). The body and
// collider are added before Ball, which sets them up and so has to find them there.
engine::GameObject* BuildBallTemplate() {
  engine::GameObject* obj = engine::world().CreateObject("Ball");
  obj->tag = "Ball";
  obj->AddComponent<engine::Rigidbody>();
  obj->AddComponent<engine::SphereCollider>();
  obj->AddComponent<Ball>();  // gives the body and collider the ball's make-up
  return obj;
}

}  // namespace

// Searches the live object tree, since the Builder's own marks_ is gone once Build() returns.
// "ResetPos_Front" is found on the first try under CamMarks, while "BowlerRestPos" misses all
// three folders and is found directly under the root by the empty prefix. If two folders held the
// same name, the earlier folder would win.
engine::Transform* ActorsScene::Mark(const std::string& name) const {
  if (root == nullptr) return nullptr;
  for (const char* folder : {"CamMarks/", "RunPoints/", "BallPath/", ""}) {
    if (engine::Transform* t = root->transform().Find(folder + name)) return t;
  }
  return nullptr;
}

ActorsScene ActorsSceneBuilder::Build(engine::World& world) {
  engine::Resources& resources = engine::resources();
  // The ball template outlives a single scene, so a second Build() finds it registered and leaves
  // it alone.
  if (!resources.HasTemplate(kBallPrefab)) resources.RegisterTemplate(kBallPrefab, BuildBallTemplate);
  return Builder(world).Build();
}

// Relies on Build() having registered the template under this name. Wire() hands the controller
// this function and not a ball object.
engine::GameObject* ActorsSceneBuilder::InstantiateBall() { return engine::resources().Instantiate(kBallPrefab); }

// Call it after Build(). An actor absent from the scene gives the controller a null reference and
// is skipped when the links back are set. Both directions are plain pointers without ownership, so
// the controller has to stay at its address for as long as the actors use it.
void ActorsSceneBuilder::Wire(const ActorsScene& actors, UIManager& controller) {
  controller.bowlerAnimator = actors.bowlerAnimator;
  controller.batsManStumpsAnimator = actors.batsManStumpsAnimator;
  controller.keeperAnimator = actors.keeperAnimator;
  controller.mainCam = actors.mainCam;
  if (actors.mainCam != nullptr) {
    engine::GameObject& cam = actors.mainCam->gameObject();
    // The three movers are looked up on the camera object itself. Without a camera these fields
    // keep whatever they held, whereas mainCam is set to null.
    controller.script_SmoothFollowCustom = cam.GetComponent<SmoothFollowCustom>();
    controller.script_SmoothFollow = cam.GetComponent<SmoothFollow>();
    controller.script_MoveToTarget = cam.GetComponent<MoveToTarget>();
  }
  controller.ResetPos_FarFront = actors.Mark("ResetPos_FarFront");
  controller.pos_OneTwoThreeRunCamFocus = actors.Mark("pos_OneTwoThreeRunCamFocus");
  controller.pos_OneTwoThreeRunCamLookAt = actors.Mark("pos_OneTwoThreeRunCamLookAt");
  controller.umpireFocusPos = actors.Mark("umpireFocusPos");
  controller.pos_PlayerCenturyAnimation = actors.Mark("pos_PlayerCenturyAnimation");
  controller.pos_KeeperFocus = actors.Mark("pos_KeeperFocus");
  controller.pos_KeeperFocus_Lookat = actors.Mark("pos_KeeperFocus_Lookat");
  controller.pos_BowledOutFocus = actors.Mark("pos_BowledOutFocus");
  controller.pos_BowledOutFocus_Lookat = actors.Mark("pos_BowledOutFocus_Lookat");
  controller.bowled_LookAtTarget = actors.Mark("bowled_LookAtTarget");
  // The null test comes first because the controller wants the transform, which can only be
  // reached through an existing component; the century player below is handled the same way.
  controller.pos_BallGeneration = actors.ballGeneration ? &actors.ballGeneration->transform() : nullptr;
  controller.obj_CenturyPlayer = actors.centuryPlayer ? &actors.centuryPlayer->gameObject() : nullptr;
  controller.script_PlayerHandler_StrikePlayer = actors.striker;
  controller.script_PlayerHandler_NonStrikePlayer = actors.nonStriker;
  controller.script_BowlingBall = actors.bowlingBall;
  controller.script_BowlingData = actors.bowlingData;
  controller.script_UmpireHandler = actors.umpire;
  controller.obj_BallPrefab = &ActorsSceneBuilder::InstantiateBall;
  for (PlayerHandler* batsman : {actors.striker, actors.nonStriker}) {
    if (batsman != nullptr) batsman->script_UIManager = &controller;
  }
  if (actors.bowlingBall != nullptr) actors.bowlingBall->script_UIManager = &controller;
  if (actors.bowler != nullptr) actors.bowler->script_UIManager = &controller;
  if (actors.umpire != nullptr) actors.umpire->script_UIManager = &controller;
  if (actors.umpireBoundarySignal != nullptr) actors.umpireBoundarySignal->controller = &controller;
}
