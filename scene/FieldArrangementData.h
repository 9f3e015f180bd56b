#pragma once
// FieldArrangementData: sets the field before every ball so that it agrees
// with the wheel just built. Boundary fielders keep out of sectors where the
// wheel promises a four (a four next door counts too); regions 2, 3, 6 and 7
// always get a fielder; no two boundary fielders, nor two inner-ring
// fielders, share a region. The icons on the wheel's field map are placed
// first and the 3D fielders are put on their images, (0.3533 x, 0, 0.3533 y
// + 12).
//
// The field data is built so that every draw has something to pick for any
// wheel with at most eight fours and no five fours side by side, which
// covers every wheel built from consistent data. For any other wheel (say,
// all fours) a fielder with nowhere to go stands at his rest point, outside
// every sector, and the fault is logged.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/world/Component.h"
#include "scene/FieldRegion.h"
#include "scene/FielderReference.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FielderHandler2D;

class FieldArrangementData : public engine::Component {
 public:
  static constexpr int kOuterFielders = 4;
  static constexpr int kInnerFielders = 5;
  // The regions that an inner-ring fielder takes whenever no boundary
  // fielder stands there, paired with inner fielders 0..3.
  static constexpr int kAlwaysFilledRegions[kOuterFielders] = {2, 3, 6, 7};

  // ---- Scene set-up ----
  std::vector<engine::GameObject*> circleParent;  // the wheel's 36 parts
  std::vector<FieldRegion> list_FieldRegion;     // by region number
  std::vector<std::string> list_Outer_CircleResultExclusion;
  std::vector<std::string> list_Inner_CircleResultExclusion;
  std::vector<int> list_RegionNotWithAnyFielder_InnerCircle;
  std::vector<FielderReference> list_Fielder_RectTrasforms_OuterPlayers;  // 4
  std::vector<FielderReference> list_Fielder_RectTrasforms_InnerPlayers;  // 5
  // Where a fielder stands when no place can be found for him, index-aligned
  // with the two fielder lists.
  std::vector<engine::Transform*> list_FielderRestPositions_Outer;
  std::vector<engine::Transform*> list_FielderRestPositions_Inner;

  // ---- One pass ----
  std::vector<int> tempList_RegionNotWithAnyFilder;  // outer candidate regions
  std::vector<int> templist_RegionNotWithAnyFielder_InnerCircle;
  std::vector<int> tempFieldAngleChunkIdexes;  // admitted sectors of the region looked up
  std::vector<bool> listIsInnerPlayerPlaced = std::vector<bool>(kInnerFielders, false);
  int lastFielderPlacedAngleChunkIndex = -1;

  // Recomputes the outer value of every wheel part from the parts' tags.
  void processAngleChunkValueForOuterFielder();
  // Places all nine fielders on the map and in 3D.
  void GenerateFielder();
  // A candidate point in an admitted sector of the region, chosen at random;
  // sets lastFielderPlacedAngleChunkIndex (-1 and nullptr when the region
  // has no admitted sector with a point).
  engine::Transform* getFielderPosition(bool isForOuterPlayer, int randomRegionIndex);
  void removeRegionFromInnerCircleList(int regionNumber);
  // Moves every 3D fielder onto the image of his icon.
  void Place3DPlayers();

  // The field image of a point of the map.
  static glm::vec3 MapToGround(glm::vec2 mapPoint) { return {0.3533f * mapPoint.x, 0.0f, 0.3533f * mapPoint.y + 12.0f}; }

  std::string_view TypeName() const override { return "FieldArrangementData"; }

 private:
  bool IsAdmitted(bool isForOuterPlayer, const FieldAngleChunk& chunk) const;
  bool HasAdmittedSector(bool isForOuterPlayer, int region) const;
  bool IsOuterCandidate(int region) const;
  void FillOuterCandidates();
  void PlaceOuterFielders(std::vector<int>& outerRegions);
  void PlaceInnerFieldersInAlwaysFilledRegions(const std::vector<int>& outerRegions);
  void PlaceRemainingInnerFielders();
  void PlaceAt(const FielderReference& fielder, engine::Transform* point, int chunkIndex);
  void PlaceAtRest(const FielderReference& fielder, engine::Transform* rest, const std::string& who);
  static FielderHandler2D* Handler(const FielderReference& fielder);
  static void MoveIcon(engine::Transform& icon, glm::vec3 mapPoint);
};
