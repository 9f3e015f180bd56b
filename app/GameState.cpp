/*
 * Turns the live game objects and statics into JSON through a table of named section builders,
 * which Snapshot runs in full or one at a time. The builders reach the game through its
 * singletons, test those for null and answer with an empty or shorter value when something is
 * absent. Small helpers that accept null keep the builders free of repeated tests. Values are read
 * afresh on each call, except the rope's radius, so a snapshot describes the moment it is taken.
 */
#include "app/GameState.h"

#include <string>
#include <string_view>

#include "app/EconomyState.h"
#include "app/FigureBuilder.h"
#include "app/SceneDressing.h"
#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/GameManagerCustom.h"
#include "ballcycle/PowerFlags.h"
#include "ballcycle/UIManager.h"
#include "ballcycle/WheelControl.h"
#include "core/UserProfile.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "engine/world/World.h"
#include "online/TournamentEpisodeScreen.h"
#include "scene/Ball_FakeOnCatchDrop.h"
#include "rules/DuelComparisonScreen.h"
#include "rules/DuelSession.h"
#include "scene/FieldArrangementData.h"
#include "scene/FielderHandler.h"
#include "scene/FielderHandler2D.h"
#include "scene/MoveToTarget.h"
#include "scene/SmoothFollow.h"
#include "scene/SmoothFollowCustom.h"
#include "screens/InputController.h"
#include "screens/StackManager.h"

using json = nlohmann::json;

namespace {

// An object under an inactive parent reads false even when its own flag is on. Null also reads
// false, so the result does not tell a missing object from a hidden one.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

engine::GameObject* Child(engine::GameObject& parent, const char* path) {
  engine::Transform* found = parent.transform().Find(path);
  return found != nullptr ? &found->gameObject() : nullptr;
}

// Visibility plays no part here: a hidden object still gives its text. Null and an object without
// a Text component both give an empty string.
std::string TextOf(const engine::GameObject* object) {
  const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

bool On(const engine::Component* c) { return c != nullptr && c->isActiveAndEnabled(); }

// Where the match camera is and looks, and which of its movers runs.
json CameraState() {
  const UIManager* ui = UIManager::Instance;
  // An empty object, unlike null, survives the whole snapshot, so the camera key stays there even
  // with no camera to report.
  if (ui == nullptr || ui->mainCam == nullptr) return json::object();
  const engine::Transform& cam = *ui->mainCam;
  return json{{"position", Vec(cam.position())},
              {"forward", Vec(cam.forward())},
              {"SmoothFollowCustom", On(ui->script_SmoothFollowCustom)},
              {"SmoothFollow", On(ui->script_SmoothFollow)},
              {"MoveToTarget", On(ui->script_MoveToTarget)}};
}

// Built from three separate parts: the map icon, the catch ball and the body in the ground. Each
// adds its keys only when its pointer is set, so readers must expect any of them to be absent.
json Fielder(const FieldersInField& fielder) {
  json out = json::object();
  if (const FielderHandler2D* icon = fielder.player2DHendler) {
    // Where the map draws him.
    const auto* rect = icon->gameObject().GetComponent<engine::RectTransform>();
    // An icon without a RectTransform falls back to its local position, of which only x and y are
    // kept.
    const glm::vec2 at = rect != nullptr ? rect->anchoredPosition : glm::vec2(*icon->transform().localPosition);
    out["icon"] = json::array({at.x, at.y});
    out["chunk"] = icon->myPlacementAngleChunkIndex;
  }
  // The key is absent when the fielder has no catch ball and false when he has one that is hidden.
  if (fielder.obj_FielderCatchBall != nullptr) out["catchBallShown"] = Shown(fielder.obj_FielderCatchBall);
  const engine::Transform* body = fielder.trans_FieldersInField;
  // The icon and catch ball come before this return, so a fielder without a body still reports
  // them.
  if (body == nullptr) return out;
  out["name"] = body->gameObject().name;
  out["position"] = Vec(body->position());
  if (const auto* animator = body->gameObject().GetComponent<engine::Animator>()) {
    out["FielderState"] = animator->GetInteger(GameManagerCustom::kFielderState);
  }
  if (const auto* handler = body->gameObject().GetComponent<FielderHandler>()) {
    out["chaseTarget"] = handler->chaseTarget;
    out["chaseCatch"] = handler->chaseCatch;
    out["isSelectedForCatch"] = handler->isSelectedForCatch;
  }
  return out;
}

// The rope's radius, read once: the scene file does not change while the game runs.
float RopeRadius() {
  static const float radius = BoundaryRadius();
  return radius;
}

// The field as the staging sees it: who stands where (in the ground and on
// the wheel's field map), whom it chose, and what is in flight.
json FieldState() {
  const GameManagerCustom* staging = GameManagerCustom::instance;
  if (staging == nullptr) return json::object();
  json fielders = json::array();
  // One entry per list element, in list order, so a place in the array is the same place in the
  // staging's list.
  for (const FieldersInField& fielder : staging->list_FieldersInField) fielders.push_back(Fielder(fielder));
  json out{{"randomFielderIndex", staging->randomFielderIndex},
           {"fielderIndex", staging->fielderIndex},
           {"fielders", std::move(fielders)},
           {"boundaryRadius", RopeRadius()},
           {"catchFlight", Shown(staging->obj_BallOnOutResult)},
           {"controlledHit", Shown(staging->obj_Ball_ControlledHit)},
           {"catchDropped", engine::world().FindObjectOfType<Ball_FakeOnCatchDrop>(false) != nullptr}};
  // The ground is the field map's disc: its centre is the image of the map's origin.
  out["fieldCentre"] = Vec(FieldArrangementData::MapToGround({0.0f, 0.0f}));
  if (const UIManager* ui = UIManager::Instance) {
    if (ui->pos_BallGeneration != nullptr) out["launchHeading"] = ui->pos_BallGeneration->eulerAngles().y;
    // The pointer can be set while its object is already destroyed, so both are tested before the
    // position is read. Without a live ball the key is left out.
    if (const engine::GameObject* ball = ui->obj_CurrentBallInGame; ball != nullptr && !ball->destroyed()) {
      out["ballInPlay"] = Vec(ball->transform().position());
    }
  }
  return out;
}

// One figure: the clip it plays, how far through, and where its hands and
// head are (and, holding a bat, its toe).
json Figure(const engine::Animator& animator) {
  const engine::GameObject& object = animator.gameObject();
  json joints = json::object();
  // The human skeleton has a batTip whether or not a bat is drawn, so the kind decides if the toe
  // is reported. A figure without a controller counts as no batsman.
  const bool batsman = animator.controller() != nullptr &&
                       FigureBuilder::ForController(animator.controller()->name) == FigureBuilder::Kind::Batsman;
  for (const char* joint : {"hand_l", "hand_r", "head", "batTip"}) {
    const int index = animator.FindJoint(joint);
    // A negative index means the skeleton lacks the joint. On FigureRig's skeletons a batsman
    // gives four joints, a bowler three, and the wicket, which has none of these names, an empty
    // object.
    if (index >= 0 && (batsman || std::string_view(joint) != "batTip")) joints[joint] = Vec(animator.JointPosition(index));
  }
  return json{{"clip", animator.currentStateName()},
              {"normalizedTime", animator.normalizedTime()},
              {"shown", object.activeInHierarchy()},
              {"position", Vec(object.transform().position())},
              {"joints", std::move(joints)}};
}

// Walks depth first and writes into one flat object keyed by name, so of two figures with the same
// name the one visited later remains. Only children are tested for being destroyed; the caller
// must test the object it starts from.
void CollectFigures(const engine::Transform& t, json& out) {
  const auto* animator = t.gameObject().GetComponent<engine::Animator>();
  if (animator != nullptr && animator->skeleton() != nullptr) out[t.gameObject().name] = Figure(*animator);
  for (const engine::Transform* child : t.children()) {
    if (!child->gameObject().destroyed()) CollectFigures(*child, out);
  }
}

// The duel codes and, when it shows, the comparison's verdict and rows.
json DuelState() {
  json out{{"lastCode", DuelSession::LastCode()}, {"activeCode", DuelSession::ActiveCode()}};
  const DuelComparisonScreen* screen = DuelComparisonScreen::Instance;
  // The two codes are reported either way; the comparison key appears only while its screen is
  // active.
  if (screen == nullptr || !screen->gameObject().activeInHierarchy()) return out;
  json rows = json::array();
  for (const engine::Text* row : screen->TxtRows) {
    // Blank rows are dropped, so a place in this array is not the row's place on the screen: texts
    // "A", "" and "B" give two entries, with "B" at index 1.
    if (!row->text.empty()) rows.push_back(row->text);
  }
  out["comparison"] = {{"verdict", screen->TxtVerdict != nullptr ? screen->TxtVerdict->text : std::string()},
                       {"rows", std::move(rows)}};
  return out;
}

}  // namespace

// Each table entry is a plain function without arguments, so a lambda there cannot capture
// anything and must fetch its singleton itself. A new section needs only a new entry with a name
// not yet used, since a request by name stops at the first match.
json GameState::Snapshot(std::string_view section) {
  using Section = json (*)();
  // In the order of the whole snapshot; a section that reads null is left out of it.
  static const std::pair<const char*, Section> kSections[] = {
      {"time", [] { return json(engine::world().time().time); }},
      {"profile", [] { return Profile(UserProfile::instance); }},
      {"innings", [] { return UserProfile::instance != nullptr ? Innings(*UserProfile::instance) : json(); }},
      {"modes", [] { return UserProfile::instance != nullptr ? Modes(*UserProfile::instance) : json(); }},
      {"worldCup", [] { return UserProfile::instance != nullptr ? WorldCup(*UserProfile::instance) : json(); }},
      {"challenge", [] { return UserProfile::instance != nullptr ? Challenge(*UserProfile::instance) : json(); }},
      {"tutorial", &GameState::Tutorial},
      {"canInput", [] { return json(InputController::canInput()); }},
      {"isPauseOff", [] { return json(UIManager::isPauseOff); }},
      {"IsGameCompleted",
       [] { return json(StackManager::instance != nullptr && StackManager::instance->IsGameCompleted); }},
      {"screens", &GameState::Screens},
      {"delivery", &GameState::Delivery},
      {"wheel", &GameState::Wheel},
      {"strip", &GameState::Strip},
      {"field", &FieldState},
      {"camera", &CameraState},
      {"powerBar", &EconomyState::Powers},
      {"dress", &EconomyState::Dress},
      {"actors", &GameState::Actors},
      {"duel", &DuelState},
  };
  json state = json::object();
  for (const auto& [name, build] : kSections) {
    if (!section.empty() && section != name) continue;
    state[name] = build();
    // Null is dropped only from the whole snapshot. Asked for alone with no profile, "innings"
    // gives {"innings": null}, which a caller can tell from the bare null of an unknown name.
    if (state[name].is_null() && section.empty()) state.erase(name);
    if (!section.empty()) return state;
  }
  // A named section gets here only when no entry matched.
  return section.empty() ? state : json();
}

// Takes a pointer because the balances, levels and powers come from static calls and are reported
// even without a profile; the named fields are added only when there is one.
json GameState::Profile(const UserProfile* profile) {
  json powers = json::array();
  for (const PowerData& power : UserProfile::PowerDetails()) {
    powers.push_back({{"id", power._powerId},
                      {"count", power._powerCount},
                      {"name", power._powerDesc},
                      {"price", power._powerValue}});
  }
  json out{{"CoinBalance", UserProfile::CoinBalance()},   {"TrophyBalance", UserProfile::TrophyBalance()},
           {"UserLevel", UserProfile::UserLevel()},       {"UserSubLevel", UserProfile::UserSubLevel()},
           {"ChallengeLevel", UserProfile::ChallengeLevel()}, {"powers", std::move(powers)}};
  if (profile != nullptr) {
    out["PlayerName"] = profile->PlayerName;
    out["PlayerSelectedTeam"] = profile->PlayerSelectedTeam;
    out["UniqueID"] = profile->UniqueID;
    out["TshirtID"] = profile->TshirtID;
    out["TrackID"] = profile->TrackID;
    out["BatID"] = profile->BatID;
    out["AccessoryID"] = profile->AccessoryID;
    out["coinGivenAfterGame"] = profile->coinGivenAfterGame;
    out["PowerIdAfterGame"] = profile->PowerIdAfterGame;
  }
  return out;
}

// Needs a live profile, hence the reference: the table tests the instance first and yields null
// without it. The same holds for the modes, world cup and challenge sections.
json GameState::Innings(const UserProfile& p) {
  return json{{"CurrentScore", p.CurrentScore},
              {"WktFallen", p.WktFallen},
              {"currentBalls", p.currentBalls},
              {"remainingBalls", p.remainingBalls},
              {"requiredRuns", p.requiredRuns},
              {"Target", p.Target},
              {"BatsmanOnstrike", p.BatsmanOnstrike},
              {"Batsman1Score", p.Batsman1Score},
              {"Batsman2Score", p.Batsman2Score},
              {"Batsman1BallFaced", p.Batsman1BallFaced},
              {"Batsman2BallFaced", p.Batsman2BallFaced},
              {"Batsman1Type", p.Batsman1Type},
              {"Batsman2Type", p.Batsman2Type},
              {"playernamesList", p.playernamesList},
              {"NextBatsmanToCome", p.NextBatsmanToCome},
              {"GameMode", p.GameMode},
              {"MyTeam", p.MyTeam},
              {"OppTeam", p.OppTeam},
              {"MatchBetween", p.MatchBetween},
              {"IsResultDeclared", p.IsResultDeclared},
              {"IsMatchCompleted", p.IsMatchCompleted},
              {"IsMatchWon", p.IsMatchWon},
              {"CurrentCareerLevel", p.CurrentCareerLevel},
              {"CurrentCareerSubLevel", p.CurrentCareerSubLevel},
              {"isPlayedPreviousCareerLevel", UserProfile::isPlayedPreviousCareerLevel}};
}

json GameState::Modes(const UserProfile& p) {
  return json{{"IsLeagueGame", p.IsLeagueGame},
              {"IsChallengeMode", p.IsChallengeMode},
              {"IsFreePlayGame", p.IsFreePlayGame},
              {"IsTournamentGame", p.IsTournamentGame},
              {"IsFirebaseGame", p.IsFirebaseGame}};
}

json GameState::WorldCup(const UserProfile& p) {
  json targets = json::array();
  for (const FirebaseTargets& entry : p.TournamentTargets) targets.push_back({{"score", entry.score}, {"wkt", entry.wkt}});
  json out{{"CurrentTournamentLevel", p.CurrentTournamentLevel},
           {"TournamentLastPlayedmatch", UserProfile::TournamentLastPlayedmatch},
           {"TargetForTournament", p.TargetForTournament},
           {"TournamentTargets", std::move(targets)},
           {"WktsFallenOnGameStart", p.WktsFallenOnGameStart}};
  // This value belongs to the episode screen, not the profile, so the key is absent until that
  // screen exists.
  if (const TournamentEpisodeScreen* screen = TournamentEpisodeScreen::Instance) {
    out["lastUnlockedMatch"] = screen->lastUnlockedMatch;
  }
  return out;
}

// Text and visibility are independent: a hidden label still reports its text. Null gives an empty
// text and false, so the key keeps its shape in the output.
json GameState::Label(const engine::GameObject* object) {
  return json{{"text", TextOf(object)}, {"shown", Shown(object)}};
}

json GameState::Delivery() {
  json out{{"isRotateArrow", WheelControl::isRotateArrow},
           {"shotTypeIndex", WheelControl::shotTypeIndex},
           {"curArrowStopIndex", WheelControl::curArrowStopIndex},
           {"isPauseOff", UIManager::isPauseOff},
           {"isPowerInUse_ThreeArrows", PowerFlags::isPowerInUse_ThreeArrows},
           {"isPowerInUse_SuperShot", PowerFlags::isPowerInUse_SuperShot},
           {"isPowerInUse_DoubleUp", PowerFlags::isPowerInUse_DoubleUp},
           {"isPowerInUse_ExtraBall", PowerFlags::isPowerInUse_ExtraBall},
           {"isPowerInUse_Misfield", PowerFlags::isPowerInUse_Misfield},
           {"isAnyPowerUsedInCurrentBall", PowerFlags::isAnyPowerUsedInCurrentBall}};
  const UIManager* ui = UIManager::Instance;
  // The values above are static and need no UIManager; everything below is read from its instance,
  // so without one the section ends here.
  if (ui == nullptr) return out;
  out["curShotResult"] = ui->curShotResult;
  out["shotAnimationIndex"] = ui->shotAnimationIndex;
  out["ballForce"] = ui->ballForce;
  out["curShotRuns"] = ui->curShotRuns;
  out["isTowringSix"] = ui->isTowringSix;
  out["shouldNextPressed"] = ui->shouldNextPressed;
  // The component is tested before its object's address is taken, because gameObject() cannot be
  // called through a null pointer. Label then deals with the null.
  out["requiredText"] = Label(ui->requiredText != nullptr ? &ui->requiredText->gameObject() : nullptr);
  out["nearMiss"] = ui->nearMissText != nullptr ? ui->nearMissText->text : std::string();
  out["Batsman1Score"] = Label(ui->Batsman1Score != nullptr ? &ui->Batsman1Score->gameObject() : nullptr);
  out["Batsman2Score"] = Label(ui->Batsman2Score != nullptr ? &ui->Batsman2Score->gameObject() : nullptr);
  engine::GameObject* banner = ui->runObj;
  out["runObj"] = Label(banner != nullptr ? Child(*banner, "Text") : nullptr);
  // Label has just stored the visibility of the child that holds the text. It is replaced by the
  // banner's own, so a visible banner whose text child is hidden or missing still reads as shown.
  out["runObj"]["shown"] = Shown(banner);
  out["ShotSelectionCircle"] = Shown(ui->ShotSelectionCircle);
  out["BtnStart"] = Shown(ui->BtnStart);
  out["BtnPause"] = Shown(ui->BtnPause);
  out["nextButton"] = Shown(ui->nextButton);
  out["obj_SkipButton"] = Shown(ui->obj_SkipButton);
  return out;
}

json GameState::Wheel() {
  const FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance;
  if (wheel == nullptr) return json::object();
  json labels = json::array();
  // Labels follow the part index, so labels[i] is the tag of part i.
  for (int i = 0; i < static_cast<int>(wheel->circleParent.size()); ++i) labels.push_back(wheel->PartTag(i));
  json out{{"labels", std::move(labels)}, {"shown", Shown(&wheel->gameObject())}, {"startingIndex", wheel->build.startingIndex}};
  if (const engine::GameObject* arrow = wheel->ObjArrow) {
    out["arrowZ"] = arrow->transform().eulerAngles().z;
    // The arrow's angle needs only the arrow object; the sweep values also need its controller and
    // are left out without one.
    if (const ArrowAnimatorController* main = wheel->MainArrow()) {
      out["initialRotation"] = main->initialRotation;
      out["AnimationSpeed"] = main->AnimationSpeed;
      // The elapsed time is given only during a sweep: world time 12.5 with a start at 12.0 gives
      // turningFor 0.5. Once the arrow stops the key is gone rather than zero.
      out["isTurning"] = main->isTurning();
      // How long the current sweep has run; the angle at a tap depends on it alone.
      if (main->isTurning()) out["turningFor"] = engine::world().time().time - main->turnStartTime();
    }
  }
  json extras = json::array();
  // Either pointer may be null, which Shown takes as hidden, so the list holds from zero to two
  // arrows.
  for (const engine::GameObject* extra : {wheel->ObjArrow_Ex1, wheel->ObjArrow_Ex2}) {
    if (Shown(extra)) extras.push_back({{"name", extra->name}, {"z", extra->transform().eulerAngles().z}});
  }
  out["extraArrows"] = std::move(extras);
  return out;
}

// The marker's shown is its own flag, while its parts are judged together with their parents. In a
// hidden strip a marker can therefore read shown while its dot, glow and lines all read false.
// Unlike Label, a hidden text is reported as empty.
json GameState::Marker(engine::GameObject& marker) {
  engine::GameObject* text = Child(marker, "Img-Ball/Text");
  return json{{"name", marker.name},
              {"shown", marker.activeSelf()},
              {"text", Shown(text) ? TextOf(text) : std::string()},
              {"dot", Shown(Child(marker, "Img-Ball/Img-Dot"))},
              {"glow", Shown(Child(marker, "Img-Ball/Img-Glow"))},
              {"line", Shown(Child(marker, "Img-Line"))},
              {"separator", Shown(Child(marker, "Img-HLine"))}};
}

json GameState::Strip() {
  const UserProfile* profile = UserProfile::instance;
  json markers = json::array();
  // Both keys are always present: with no profile the count is 0 and the marker list stays empty.
  json out{{"RemainingBallsOnStarting", profile != nullptr ? profile->RemainingBallsOnStarting() : 0}};
  engine::GameObject* parent = profile != nullptr ? profile->ballStrip.runOnBallParent : nullptr;
  if (parent != nullptr) {
    for (engine::Transform* child : parent->transform().children()) {
      // A destroyed child can still be in the list of children, so it is skipped and the array
      // numbers only the live markers, in child order.
      if (!child->gameObject().destroyed()) markers.push_back(Marker(child->gameObject()));
    }
  }
  out["markers"] = std::move(markers);
  return out;
}

// Every figure under the actors' root, by its object's name, shown or not.
json GameState::Actors() {
  json out = json::object();
  engine::World& world = engine::world();
  for (const engine::Transform* root : world.roots()) {
    // Only top-level objects with exactly this name are entered; if there are several, their
    // figures merge into one object. The destroyed test belongs here because CollectFigures does
    // not check its starting object.
    if (root->gameObject().name == "Actors" && !root->gameObject().destroyed()) CollectFigures(*root, out);
  }
  return out;
}

json GameState::Screens() {
  // No stack manager reads as an empty stack, an array like the normal answer, so callers need no
  // special case.
  if (StackManager::instance == nullptr) return json::array();
  return StackManager::instance->StackNames();
}
