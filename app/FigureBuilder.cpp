/*
 * Builds the skinned meshes of the people and the wicket from simple blobs, limbs and boxes, each
 * hung on a named skeleton joint so that it moves with that joint. A kind is first turned into a
 * set of dress flags, and one shared body routine reads them to choose head-wear, sleeves, hands,
 * pads and bat; the wicket takes its own route and skeleton. Shapes carry palette slots rather
 * than colours, so mesh and palette are asked for separately and must be requested for the same
 * kind. Meshes are built once and shared, while a palette is made afresh on each call.
 */
#include "app/FigureBuilder.h"

#include <array>

#include "app/FigureRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/SkinnedMesh.h"

namespace {

using Kind = FigureBuilder::Kind;
using namespace figure;

constexpr int kLimbSides = 7;  // round enough for an arm or a leg seen from a few metres or more

// What a person wears on the parts that differ between kinds.
struct Dress {
  bool helmet = false;    // else a cap
  bool wideHat = false;   // the umpire's
  bool pads = false;
  bool gloves = false;    // batting gloves
  bool keeperGloves = false;
  bool bat = false;
  bool coat = false;      // the umpire's long white coat, sleeves to the wrist
};

// Flags left unset mean a cap, bare hands and short sleeves, which is all a bowler or fielder
// needs. Wicket is listed only to complete the switch, since Build sends it to BuildWicket
// instead.
Dress DressOf(Kind kind) {
  Dress d;
  switch (kind) {
    case Kind::Batsman: d.helmet = d.pads = d.gloves = d.bat = true; break;
    case Kind::Keeper: d.pads = d.keeperGloves = true; break;
    case Kind::Umpire: d.wideHat = d.coat = true; break;
    case Kind::Bowler:
    case Kind::Fielder:
    case Kind::Wicket: break;
  }
  return d;
}

// Keeps references to the mesh and the skeleton, so both must outlive it; it is used as a
// temporary that fills one mesh.
class Person {
 public:
  Person(engine::SkinnedMesh& mesh, const Dress& dress) : m_(mesh), dress_(dress), s_(*FigureRig::Human()) {}

  void Build() {
    Torso();
    Head();
    for (const char* side : {"_l", "_r"}) {
      Arm(side);
      Leg(side);
    }
    if (dress_.bat) Bat();
  }

 private:
  // The name must match a joint of the human skeleton exactly, side suffix included, such as
  // "forearm_l".
  int J(const std::string& name) const { return s_.Find(name); }

  void Torso() {
    // Under a coat the hips take the shirt slot, so the coat runs unbroken from chest to hem.
    m_.AddBlob(J("hips"), dress_.coat ? Shirt : Trousers, {0.0f, -0.03f, 0.0f}, {0.165f, 0.12f, 0.11f});
    m_.AddLimb(J("spine"), Shirt, {0.0f, -0.02f, 0.0f}, {0.0f, 0.2f, 0.0f}, 0.145f, 0.155f, 9);
    m_.AddBlob(J("chest"), Shirt, {0.0f, 0.12f, 0.0f}, {0.195f, 0.15f, 0.12f});
    m_.AddLimb(J("neck"), Skin, {0.0f, 0.0f, 0.0f}, {0.0f, 0.09f, 0.0f}, 0.05f, 0.045f, 6);
    if (dress_.coat) {  // the hem of the coat hangs over the thighs
      m_.AddBox(J("hips"), Shirt, {0.0f, -0.16f, 0.0f}, {0.34f, 0.2f, 0.23f});
    }
  }

  void Head() {
    const int head = J("head");
    m_.AddBlob(head, Skin, {0.0f, 0.11f, 0.015f}, {0.095f, 0.118f, 0.105f}, {1, 0, 0, 0}, 10, 6);  // a face is looked at
    // The helmet is tested before the wide hat, so if both flags were set only the helmet would be
    // drawn.
    if (dress_.helmet) {
      m_.AddBlob(head, Cap, {0.0f, 0.15f, -0.005f}, {0.112f, 0.1f, 0.122f});
      m_.AddBox(head, Cap, {0.0f, 0.155f, 0.11f}, {0.18f, 0.02f, 0.07f});  // the peak
      m_.AddBox(head, Grille, {0.0f, 0.08f, 0.125f}, {0.16f, 0.06f, 0.012f});  // the grille before the face
    } else if (dress_.wideHat) {
      m_.AddBlob(head, Cap, {0.0f, 0.19f, 0.0f}, {0.1f, 0.06f, 0.11f});
      m_.AddBlob(head, Cap, {0.0f, 0.165f, 0.0f}, {0.19f, 0.012f, 0.2f}, {1, 0, 0, 0}, 10, 2);  // the brim
    } else {
      m_.AddBlob(head, Cap, {0.0f, 0.17f, -0.005f}, {0.102f, 0.06f, 0.112f});
      m_.AddBox(head, Cap, {0.0f, 0.155f, 0.11f}, {0.16f, 0.012f, 0.09f});  // the peak
    }
  }

  void Arm(const std::string& side) {
    m_.AddLimb(J("upperarm" + side), Shirt, {0.0f, 0.02f, 0.0f}, {0.0f, -0.29f, 0.0f}, 0.058f, 0.046f, kLimbSides);
    const int sleeve = dress_.coat ? Shirt : Skin;
    m_.AddLimb(J("forearm" + side), sleeve, {0.0f, 0.0f, 0.0f}, {0.0f, -0.25f, 0.0f}, 0.043f, 0.034f, kLimbSides);
    const int hand = J("hand" + side);
    // Gloves replace the bare hand instead of covering it, and the keeper's pair takes precedence
    // over batting gloves.
    if (dress_.keeperGloves) {
      m_.AddBlob(hand, Gloves, {0.0f, -0.08f, 0.01f}, {0.075f, 0.1f, 0.055f}, {1, 0, 0, 0}, 6, 4);
    } else if (dress_.gloves) {
      m_.AddBlob(hand, Gloves, {0.0f, -0.07f, 0.01f}, {0.052f, 0.075f, 0.045f}, {1, 0, 0, 0}, 6, 4);
    } else {
      m_.AddBlob(hand, Skin, {0.0f, -0.065f, 0.0f}, {0.042f, 0.068f, 0.028f}, {1, 0, 0, 0}, 6, 4);
    }
  }

  void Leg(const std::string& side) {
    m_.AddLimb(J("thigh" + side), Trousers, {0.0f, 0.02f, 0.0f}, {0.0f, -0.43f, 0.0f}, 0.085f, 0.062f, kLimbSides);
    const int shin = J("shin" + side);
    m_.AddLimb(shin, Trousers, {0.0f, 0.0f, 0.0f}, {0.0f, -0.41f, 0.0f}, 0.058f, 0.045f, kLimbSides);
    if (dress_.pads) {
      // Centred at -0.19 and 0.55 tall, the pad spans 0.085 to -0.465 along the shin, so it starts
      // above the knee joint. It hangs on the shin alone and stays rigid when the knee bends.
      m_.AddBox(shin, Pads, {0.0f, -0.19f, 0.035f}, {0.15f, 0.55f, 0.1f});
      m_.AddBox(shin, Pads, {0.0f, 0.07f, 0.05f}, {0.13f, 0.1f, 0.08f});  // over the knee
    }
    m_.AddBox(J("foot" + side), Shoes, {0.0f, -0.035f, 0.055f}, {0.1f, 0.075f, 0.26f});
  }

  // The handle runs up through both hands from the grip, the blade down to the toe.
  void Bat() {
    // The whole bat follows the right palm; the left hand meets the handle only if the pose brings
    // it there.
    const int bat = J("palm_r");
    m_.AddLimb(bat, Grip, {0.0f, 0.14f, 0.0f}, {0.0f, -0.2f, 0.0f}, 0.018f, 0.018f, 6);
    // The blade starts 0.22 below the palm joint and is shortened by as much, which puts the toe
    // exactly kBatLength below the joint. Change both 0.22s together.
    const float blade = FigureRig::kBatLength - 0.22f;
    m_.AddBox(bat, Willow, {0.0f, -0.22f - blade * 0.5f, 0.0f}, {0.108f, blade, 0.045f});
  }

  engine::SkinnedMesh& m_;
  Dress dress_;
  const engine::Skeleton& s_;
};

// Every stump and bail has its own joint, so each can move independently. Stumps rise 0.7 from
// their joints; bails are centred on theirs, reaching 0.05 to either side.
void BuildWicket(engine::SkinnedMesh& m) {
  const engine::Skeleton& s = *FigureRig::Wicket();
  for (const char* stump : {"stump_off", "stump_mid", "stump_leg"}) {
    m.AddLimb(s.Find(stump), Willow, {0.0f, 0.0f, 0.0f}, {0.0f, 0.7f, 0.0f}, 0.019f, 0.018f, 6);
  }
  for (const char* bail : {"bail_off", "bail_leg"}) {
    m.AddLimb(s.Find(bail), Willow, {-0.05f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}, 0.011f, 0.011f, 5);
  }
}

std::shared_ptr<const engine::SkinnedMesh> Build(Kind kind) {
  auto mesh = std::make_shared<engine::SkinnedMesh>();
  if (kind == Kind::Wicket) {
    BuildWicket(*mesh);
  } else {
    Person(*mesh, DressOf(kind)).Build();
  }
  return mesh;
}

}  // namespace

std::shared_ptr<const engine::SkinnedMesh> FigureBuilder::Mesh(Kind kind) {
  // The first call builds all six, and later calls hand out the same pointers. The entries must
  // stay in the order of Kind's enumerators, because the kind's value is the index.
  static const std::array<std::shared_ptr<const engine::SkinnedMesh>, 6> meshes = {
      Build(Kind::Batsman), Build(Kind::Bowler), Build(Kind::Fielder),
      Build(Kind::Keeper),  Build(Kind::Umpire), Build(Kind::Wicket)};
  return meshes[static_cast<std::size_t>(kind)];
}

figure::Palette FigureBuilder::Palette(Kind kind) {
  figure::Palette p = DefaultPalette();
  if (kind == Kind::Umpire) {
    // This slot also colours the coat's hips, hem and forearms, so one entry whitens the whole
    // coat.
    p[Shirt] = {246, 246, 242, 255};
    p[Trousers] = {38, 38, 44, 255};
    p[Cap] = {240, 240, 236, 255};
    p[Shoes] = {30, 30, 30, 255};
  }
  if (kind == Kind::Keeper) p[Gloves] = {235, 235, 228, 255};
  return p;
}

// Matching is exact and case-sensitive, so a misspelt or new controller name quietly yields a
// batsman.
FigureBuilder::Kind FigureBuilder::ForController(std::string_view controller) {
  if (controller == "Bowler") return Kind::Bowler;
  if (controller == "Fielder") return Kind::Fielder;
  if (controller == "Keeper") return Kind::Keeper;
  if (controller == "Umpire") return Kind::Umpire;
  if (controller == "Stumps") return Kind::Wicket;
  return Kind::Batsman;  // the batsmen, the celebrating and the demonstration batsman
}
