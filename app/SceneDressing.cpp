#include "app/SceneDressing.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/BallDresser.h"
#include "app/CrowdSheet.h"
#include "app/FigureDresser.h"
#include "app/TeamKitDresser.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"
#include "scene/FieldArrangementData.h"
#include "scene/UVAnimation.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::MeshKind;
using engine::MeshRenderer;

// The field map's ground circle is about 92 m across the striker's end and
// the deepest fielders stand 88 m from the pitch's centre: the rope goes
// just beyond them.
constexpr float kDefaultBoundary = 90.0f;
constexpr float kPitchLength = 22.0f, kPitchWidth = 3.05f;
constexpr float kCreaseGap = 1.22f;  // popping crease in front of the stumps
constexpr Color32 kGrass{62, 140, 58, 255};
constexpr Color32 kPitchSoil{206, 186, 136, 255};
constexpr Color32 kWhite{245, 245, 245, 255};
constexpr Color32 kWillow{226, 198, 140, 255};

MeshRenderer* AddMesh(GameObject* object, MeshKind kind, glm::vec3 size, Color32 color) {
  auto* mesh = object->AddComponent<MeshRenderer>();
  mesh->kind = kind;
  mesh->size = size;
  mesh->color = color;
  return mesh;
}

MeshRenderer* Piece(engine::World& world, GameObject* parent, const char* name, glm::vec3 at, MeshKind kind,
                    glm::vec3 size, Color32 color) {
  GameObject* object = world.CreateObject(name, parent);
  object->transform().localPosition = at;
  return AddMesh(object, kind, size, color);
}

// A flat white line on the pitch.
void Line(engine::World& world, GameObject* parent, glm::vec3 at, float width, float depth) {
  Piece(world, parent, "Crease", at, MeshKind::Plane, {width, 0.0f, depth}, kWhite)->unlit = true;
}

void Stumps(engine::World& world, GameObject* parent) {
  for (float x : {-0.114f, 0.0f, 0.114f}) Piece(world, parent, "Stump", {x, 0.355f, 0.0f}, MeshKind::Cylinder, {0.036f, 0.71f, 0.0f}, kWillow);
  for (float x : {-0.057f, 0.057f}) Piece(world, parent, "Bail", {x, 0.72f, 0.0f}, MeshKind::Box, {0.11f, 0.02f, 0.02f}, kWillow);
}

// The creases of one end; `towards` is +1 or -1, the way to the other end.
void Creases(engine::World& world, GameObject* pitch, float stumpsZ, float towards) {
  constexpr float kLine = 0.05f, kY = 0.03f;
  Line(world, pitch, {0.0f, kY, stumpsZ}, 2.64f, kLine);
  const float popping = stumpsZ + towards * kCreaseGap;
  Line(world, pitch, {0.0f, kY, popping}, 3.66f, kLine);
  for (float x : {-1.32f, 1.32f}) Line(world, pitch, {x, kY, popping - towards * kCreaseGap}, kLine, 2.44f);
}

void Pitch(engine::World& world, GameObject* root, float centreZ, GameObject* strikerStumps) {
  GameObject* pitch = world.CreateObject("Pitch", root);
  Piece(world, pitch, "Strip", {0.0f, 0.02f, centreZ}, MeshKind::Plane, {kPitchWidth, 0.0f, kPitchLength}, kPitchSoil);
  const float nearZ = strikerStumps != nullptr ? strikerStumps->transform().position().z : centreZ - 10.06f;
  const float farZ = 2.0f * centreZ - nearZ;
  Creases(world, pitch, nearZ, 1.0f);
  Creases(world, pitch, farZ, -1.0f);
  // The striker's stumps are a figure of their own (FigureDresser): they break when he is bowled.
  GameObject* far = world.CreateObject("FarStumps", pitch);
  far->transform().localPosition = {0.0f, 0.0f, farZ};
  Stumps(world, far);
}

// A raked terrace of supporters from the crowd sheet, on a concrete base
// with a back wall. Its UVAnimation plays the sheet while the crowd may
// cheer; each stand waits its own time first, so they do not move as one.
void Stand(engine::World& world, GameObject* root, glm::vec3 centre, float angle, float distance, float startDelay) {
  GameObject* stand = world.CreateObject("Stand", root);
  stand->transform().SetPosition(centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * distance);
  stand->transform().LookAt(centre);
  Piece(world, stand, "Base", {0.0f, 0.6f, -5.0f}, MeshKind::Box, {26.0f, 1.2f, 12.0f}, {120, 120, 125, 255});
  Piece(world, stand, "BackWall", {0.0f, 5.0f, -11.6f}, MeshKind::Box, {26.0f, 8.6f, 0.8f}, {150, 152, 160, 255});
  MeshRenderer* crowd = Piece(world, stand, "Crowd", {0.0f, 4.7f, -5.8f}, MeshKind::Plane, {25.0f, 0.0f, 12.6f}, kWhite);
  // Rising away from the field: the far edge up, the face towards the pitch.
  crowd->transform().SetLocalEulerAngles({34.0f, 0.0f, 0.0f});
  crowd->texture = CrowdSheet::Get();
  crowd->textureScale = {1.0f / CrowdSheet::kColumns, 1.0f / CrowdSheet::kRows};
  auto* sheet = crowd->gameObject().AddComponent<UVAnimation>();
  sheet->textureMatrix = {static_cast<float>(CrowdSheet::kColumns), static_cast<float>(CrowdSheet::kRows)};
  sheet->timeBetweenFrames = 0.12f;
  // One value, not a range: the wait then draws nothing from the game's streams.
  sheet->minStartDelay = sheet->maxStartDelay = startDelay;
  sheet->animateCrowd = true;
}

void Surroundings(engine::World& world, GameObject* root, glm::vec3 centre, float radius) {
  Piece(world, root, "Ground", centre, MeshKind::Disc, {2.0f * (radius + 40.0f), 0.0f, 0.0f}, kGrass)->stripes = 18;
  Piece(world, root, "BoundaryRope", centre + glm::vec3(0.0f, 0.06f, 0.0f), MeshKind::Ring, {2.0f * radius, 0.6f, 0.0f},
        kWhite);
  for (float end : {-1.0f, 1.0f}) {
    // Unlit: a sight-screen is there to be evenly white behind the bowler's hand.
    Piece(world, root, "SightScreen", centre + glm::vec3(0.0f, 3.5f, end * (radius + 4.0f)), MeshKind::Box,
          {14.0f, 7.0f, 0.4f}, kWhite)->unlit = true;
  }
  // Round both sides, clockwise from the bowler's end (+Z), leaving the ends
  // to the sight-screens.
  float delay = 0.1f;
  for (float angle : {0.7f, 1.6f, 2.35f, 2.85f, -0.7f, -1.6f, -2.35f, -2.85f}) {
    Stand(world, root, centre, angle, radius + 10.0f, delay);
    delay += 0.07f;
  }
}

// The actors by their path under "Actors", whatever their activation: the
// bowled ball and the celebrating batsman are built hidden and shown later,
// and the world's Find would pass them over.
GameObject* ActorsRoot(const engine::World& world) {
  for (engine::Transform* root : world.roots()) {
    if (!root->gameObject().destroyed() && root->gameObject().name == "Actors") return &root->gameObject();
  }
  return nullptr;
}

GameObject* FindActor(GameObject* actors, std::string_view path) {
  engine::Transform* found = actors != nullptr ? actors->transform().Find(path) : nullptr;
  return found != nullptr ? &found->gameObject() : nullptr;
}

void Actors(GameObject* root, GameObject* actors) {
  auto* kit = root->AddComponent<TeamKitDresser>();
  FigureDresser::Dress(*actors, *kit);
  const auto find = [actors](const char* name) { return FindActor(actors, name); };
  if (GameObject* ball = find("BowlingBall")) BallDresser::Dress(*ball);
  if (GameObject* inHand = find("BallInBowlersHand")) BallDresser::Dress(*inHand, false);
  if (GameObject* cam = find("mainCam")) {
    // A nearer clip than 0.3 m buys nothing here and costs depth precision
    // for the creases lying on the pitch.
    cam->AddComponent<engine::Camera>()->nearClip = 0.3f;
  }
}

}  // namespace

float BoundaryRadius() {
  const std::optional<std::string> text = engine::resources().LoadText("scene/Field");
  if (!text) return kDefaultBoundary;
  const nlohmann::json field = nlohmann::json::parse(*text, nullptr, false);
  if (field.is_discarded()) {
    engine::Log::Error("scene/Field is not valid JSON; the boundary stays at its default");
    return kDefaultBoundary;
  }
  const auto it = field.find("boundaryRadius");
  if (it == field.end()) return kDefaultBoundary;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 20.0 || it->get<double>() > 200.0) {
    engine::Log::Error("scene/Field's boundaryRadius is not a sound radius in metres; the default is used");
    return kDefaultBoundary;
  }
  return it->get<float>();
}

void DressScene(engine::World& world) {
  GameObject* root = world.CreateObject("Dressing");
  GameObject* actors = ActorsRoot(world);
  GameObject* pitchMark = FindActor(actors, "pitch");
  const glm::vec3 centre = pitchMark != nullptr ? pitchMark->transform().position() : glm::vec3(0.0f, 0.0f, 21.0f);
  // The rope rings the field the fielders are placed in and the strokes are
  // tuned to: it is centred on the striker's end, where every shot starts.
  Surroundings(world, root, FieldArrangementData::MapToGround({0.0f, 0.0f}), BoundaryRadius());
  Pitch(world, root, centre.z, FindActor(actors, "BatsManStumps"));
  root->AddComponent<BallDresser>();
  if (actors != nullptr) Actors(root, actors);
}
