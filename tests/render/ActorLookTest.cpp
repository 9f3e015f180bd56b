// Every actor the match can show has something to draw, whether it is shown
// from the start or only later (the bowled ball at the release, the
// celebrating batsman at a fifty, a fielder's ball in his hands).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ActorsSceneBuilder.h"
#include "app/Game.h"
#include "engine/anim/Animator.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"
#include "scene/BowlingBall.h"
#include "scene/ThrowSimulation.h"
#include "support/ReturningPlayer.h"
#include "support/TestEngine.h"

namespace {

// Searches the object and then its descendants, stopping at the first renderer. Only the
// component's presence counts, not whether the object is active, so hidden actors are judged like
// the others.
bool Draws(const engine::GameObject& object) {
  if (object.GetComponent<engine::MeshRenderer>() != nullptr) return true;
  if (object.GetComponent<engine::SkinnedMeshRenderer>() != nullptr) return true;  // a figure
  for (const engine::Transform* child : object.transform().children()) {
    if (Draws(child->gameObject())) return true;
  }
  return false;
}

// An actor: what is animated, the bowled ball, the flown catch, the ball a
// fielder shows in his hands.
bool IsActor(const engine::GameObject& object) {
  // The ball in the hands is known by its name alone, so a rename in the scene has to be made here
  // too or it drops out of the check.
  return object.GetComponent<engine::Animator>() != nullptr || object.GetComponent<BowlingBall>() != nullptr ||
         object.GetComponent<ThrowSimulation>() != nullptr || object.name == "FielderCatchBall";
}

// Visits the parent before its children and does not ask whether they are active.
void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (engine::Transform* child : object.transform().children()) Walk(child->gameObject(), visit);
}

class ActorLookTest : public ::testing::Test {
 protected:
  // The player's data is written before the Game that is pointed at that directory is built.
  void SetUp() override {
    testsupport::MakeReturningPlayer(dir_);
    GameOptions options;
    options.dataDirectory = dir_;
    options.assetsDirectory = WW_ASSETS_DIR;
    game_ = std::make_unique<Game>(options);
  }
  void TearDown() override {
    // The game goes before its data directory does. The error_code overload keeps a failed removal
    // from throwing.
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Looks among the world's roots only, and returns null when none has the name.
  engine::GameObject* Actors() {
    for (engine::Transform* root : game_->world().roots()) {
      if (root->gameObject().name == "Actors") return &root->gameObject();
    }
    return nullptr;
  }

  std::string dir_ = testsupport::MakeTempDir("ww-look-");
  std::unique_ptr<Game> game_;
};

TEST_F(ActorLookTest, EveryActorHasALookWhateverItsActivation) {
  engine::GameObject* actors = Actors();
  ASSERT_NE(actors, nullptr);
  // An empty `bare` alone would also pass if the walk met no actors, so `seen` and `hidden` prove
  // that it reached them.
  std::vector<std::string> seen, bare;
  int hidden = 0;
  Walk(*actors, [&](engine::GameObject& object) {
    if (!IsActor(object)) return;
    seen.push_back(object.name);
    if (!object.activeInHierarchy()) ++hidden;
    if (!Draws(object)) bare.push_back(object.name);
  });
  EXPECT_TRUE(bare.empty()) << "with nothing to draw: " << ::testing::PrintToString(bare);
  for (const char* name : {"Bowler", "BowlingBall", "StrikePlayer", "NonStrikePlayer", "Keeper", "Umpire",
                           "CenturyPlayer", "BatsManStumps"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is not among the actors";
  }
  EXPECT_GE(hidden, 3) << "the walk should meet the actors that are shown only later";
}

TEST_F(ActorLookTest, AStruckBallIsDressedTheFrameItAppears) {
  engine::GameObject* ball = ActorsSceneBuilder::InstantiateBall();
  ASSERT_NE(ball, nullptr);
  // The look is asked for only after one whole frame, so it may be given during that frame and
  // need not be there when InstantiateBall returns.
  game_->app().StepFrame();
  EXPECT_TRUE(Draws(*ball));
}

}  // namespace
