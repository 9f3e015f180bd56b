// One field, seen twice: the wheel's field map and the 3D ground agree. The
// ball struck at any wheel part flies over that part's sector of the ground,
// its controlled hits land there, and every fielder stands on the image of
// his icon, in the sector the staging believes him in, inside the rope.
#include <gtest/gtest.h>

#include <cmath>

#include "MatchFixture.h"
#include "app/FieldLayout.h"
#include "app/SceneDressing.h"
#include "app/StagingSceneBuilder.h"
#include "ballcycle/ShotType.h"
#include "engine/world/RectTransform.h"
#include "scene/Ball.h"
#include "scene/FieldArrangementData.h"
#include "scene/FielderHandler2D.h"

namespace {

using matchtest::MatchFixture;

// Ground point -> field map point (the inverse of the map's image).
glm::vec2 ToMap(const glm::vec3& ground) { return {ground.x / 0.3533f, (ground.z - 12.0f) / 0.3533f}; }

class FieldAgreementTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    wheel = ui->ShotSelectionCircle->GetComponent<FillCirclePartsAndValue>();
    ASSERT_NE(wheel, nullptr);
    field = StagingSceneBuilder::Build(world(), *wheel, *actors.gameManager, actors.root);
    arrow = &world().CreateObject("Arrow")->transform();
  }

  // Turns the arrow to the middle of the part and reads the launch heading from it.
  void AimAt(int part) {
    const int travelled = (part + 18) % 36;  // the arrow starts pointing at part 18
    arrow->SetEulerAngles({0.0f, 0.0f, 360.0f - (10.0f * static_cast<float>(travelled) + 5.0f)});
    ASSERT_EQ(FillCirclePartsAndValue::PartIndexFromArrowAngle(arrow->eulerAngles().z), part);
    wheel->setUpBallGeneratiorDirectionAngle(arrow);
    WheelControl::curArrowStopIndex = part;
  }

  FillCirclePartsAndValue* wheel = nullptr;
  FieldScene field;
  engine::Transform* arrow = nullptr;
};

TEST_F(FieldAgreementTest, TheBallStruckAtEachPartFliesOverThatPartsSectorOfTheGround) {
  for (int part = 0; part < 36; ++part) {
    SCOPED_TRACE(part);
    AimAt(part);
    ui->curShotResult = "Four";
    ui->ballForce = 2000.0f;
    ui->generateBall();
    ASSERT_NE(ui->obj_CurrentBallInGame, nullptr);
    const Ball* ball = ui->obj_CurrentBallInGame->GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    const glm::vec2 flat{ball->velocity.x, ball->velocity.z};
    ASSERT_GT(glm::length(flat), 1.0f);
    // Where the heading crosses the deep field, 60 m out.
    const glm::vec3 start = ui->obj_CurrentBallInGame->transform().position();
    const glm::vec2 dir = glm::normalize(flat);
    const glm::vec3 deep = start + glm::vec3(dir.x, 0.0f, dir.y) * 60.0f;
    EXPECT_EQ(FieldLayout::PartOfMapPoint(ToMap(deep)), part);
    // The controlled hit's landing mark lies in the same sector.
    const glm::vec3 mark = wheel->PartShotType(part)->MyMidShotRef->localPosition;
    EXPECT_EQ(FieldLayout::PartOfMapPoint({mark.x, mark.y}), part);
  }
}

TEST_F(FieldAgreementTest, EveryFielderStandsOnTheImageOfHisIconInHisSectorInsideTheRope) {
  const float rope = BoundaryRadius();
  const glm::vec3 centre = FieldArrangementData::MapToGround({0.0f, 0.0f});
  for (int build = 0; build < 60; ++build) {
    wheel->ChangeWheel();
    for (const FieldersInField& f : actors.gameManager->list_FieldersInField) {
      SCOPED_TRACE(f.trans_FieldersInField->gameObject().name + " in build " + std::to_string(build));
      // The icon where the map draws it.
      const auto* rect = f.player2DHendler->gameObject().GetComponent<engine::RectTransform>();
      ASSERT_NE(rect, nullptr);
      const glm::vec2 icon = rect->anchoredPosition;
      const glm::vec3 at = f.trans_FieldersInField->position();
      EXPECT_LT(glm::distance(at, FieldArrangementData::MapToGround(icon)), 1e-3f);
      EXPECT_EQ(FieldLayout::PartOfMapPoint({icon.x, icon.y}), f.player2DHendler->myPlacementAngleChunkIndex);
      EXPECT_LT(glm::distance(at, centre), rope);
    }
  }
}

}  // namespace
