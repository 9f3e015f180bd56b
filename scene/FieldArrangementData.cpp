/*
 * Turns the tags of the wheel's parts into fielder positions.
 * processAngleChunkValueForOuterFielder must run after the tags change and before GenerateFielder,
 * since the outer placement reads the values it stores. GenerateFielder then places boundary
 * fielders, next the inner fielders tied to fixed regions, then the remaining inner ones by draw,
 * and finally copies the icon positions to the 3D fielders. The passes share working lists of free
 * regions, from which a region is struck once used, and lastFielderPlacedAngleChunkIndex, which
 * carries the sector of the latest look-up to the icon's handler.
 */
#include "scene/FieldArrangementData.h"

#include <algorithm>

#include "ballcycle/ShotType.h"
#include "core/GameRandom.h"
#include "engine/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/RectTransform.h"
#include "engine/world/Transform.h"
#include "scene/FielderHandler2D.h"

namespace {

constexpr const char* kFour = "Four";

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

const std::string& OuterValue(const ShotType& shot) { return shot.obj_OuterFieldRunValue.MyValueForOuterFielder; }

}  // namespace

// Works in two passes over the ring of parts. With "Four" tagged on parts 5 and 6 only, part 5
// turns 4 and 6 into fours and marks both; part 6 is then skipped as marked, so part 7 keeps its
// own tag as its value.
void FieldArrangementData::processAngleChunkValueForOuterFielder() {
  const int n = static_cast<int>(circleParent.size());
  std::vector<ShotType*> shots(n, nullptr);
  // All marks are cleared before the second loop starts, because that loop skips marked parts and
  // a mark left from the previous ball would keep an old value alive. Missing parts stay null so
  // that indices still match the ring.
  for (int i = 0; i < n; ++i) {
    if (circleParent[i] != nullptr) shots[i] = circleParent[i]->GetComponent<ShotType>();
    if (shots[i] != nullptr) shots[i]->obj_OuterFieldRunValue.isChangedByAdjecent = false;
  }
  for (int i = 0; i < n; ++i) {
    if (shots[i] == nullptr) continue;
    OuterFieldRunValue& value = shots[i]->obj_OuterFieldRunValue;
    if (value.isChangedByAdjecent) continue;  // a neighbour's four: keeps "Four", marks nobody
    value.MyValueForOuterFielder = circleParent[i]->tag;
    if (value.MyValueForOuterFielder != kFour) continue;
    // The modulo closes the ring: with 36 parts, part 0 has neighbours 35 and 1. Adding n first
    // keeps the left index from going negative.
    for (int neighbour : {(i + n - 1) % n, (i + 1) % n}) {
      // In a ring of one part both neighbours are the part itself, which must not be marked.
      if (shots[neighbour] == nullptr || neighbour == i) continue;
      shots[neighbour]->obj_OuterFieldRunValue.MyValueForOuterFielder = kFour;
      shots[neighbour]->obj_OuterFieldRunValue.isChangedByAdjecent = true;
    }
  }
}

// The two kinds of fielder are judged by different values: a boundary fielder by the computed
// outer value, which includes fours spread from next door, an inner one by the part's own tag. A
// sector without points is refused, so a later draw from its points is never empty.
bool FieldArrangementData::IsAdmitted(bool isForOuterPlayer, const FieldAngleChunk& chunk) const {
  if (chunk.script_ShotType == nullptr) return false;
  const auto& points = isForOuterPlayer ? chunk.list_OuterFieldPositions : chunk.list_InnerFieldPositions;
  if (points.empty()) return false;
  if (isForOuterPlayer) return !Contains(list_Outer_CircleResultExclusion, OuterValue(*chunk.script_ShotType));
  return !Contains(list_Inner_CircleResultExclusion, chunk.script_ShotType->gameObject().tag);
}

// Region numbers come from a constant and a scene list, so one outside the table counts as closed
// instead of being read.
bool FieldArrangementData::HasAdmittedSector(bool isForOuterPlayer, int region) const {
  if (region < 0 || region >= static_cast<int>(list_FieldRegion.size())) return false;
  const auto& chunks = list_FieldRegion[region].list_FieldAngleChunk;
  return std::any_of(chunks.begin(), chunks.end(),
                     [&](const FieldAngleChunk& c) { return IsAdmitted(isForOuterPlayer, c); });
}

bool FieldArrangementData::IsOuterCandidate(int region) const {
  // A region open to a boundary fielder has a sector that does not count as
  // a four and that the exclusions admit.
  const auto& chunks = list_FieldRegion[region].list_FieldAngleChunk;
  return std::any_of(chunks.begin(), chunks.end(), [&](const FieldAngleChunk& c) {
    // IsAdmitted comes first because it rejects a sector without a wheel part, which OuterValue
    // would dereference.
    return IsAdmitted(true, c) && OuterValue(*c.script_ShotType) != kFour;
  });
}

// Draws in two steps, first a sector and then a point in it, so a sector with many points has no
// more entries in the first draw than one with a single point.
engine::Transform* FieldArrangementData::getFielderPosition(bool isForOuterPlayer, int randomRegionIndex) {
  tempFieldAngleChunkIdexes.clear();
  // Reset before the early returns, so a failed look-up cannot leave the previous fielder's sector
  // behind.
  lastFielderPlacedAngleChunkIndex = -1;
  if (randomRegionIndex < 0 || randomRegionIndex >= static_cast<int>(list_FieldRegion.size())) return nullptr;
  const auto& chunks = list_FieldRegion[randomRegionIndex].list_FieldAngleChunk;
  for (int k = 0; k < static_cast<int>(chunks.size()); ++k) {
    if (IsAdmitted(isForOuterPlayer, chunks[k])) tempFieldAngleChunkIdexes.push_back(k);
  }
  if (tempFieldAngleChunkIdexes.empty()) return nullptr;
  engine::RandomStream& random = GameRandom::Presentation();
  const int size = static_cast<int>(tempFieldAngleChunkIdexes.size());
  const FieldAngleChunk& chunk = chunks[tempFieldAngleChunkIdexes[random.Range(0, size)]];
  const auto& points = isForOuterPlayer ? chunk.list_OuterFieldPositions : chunk.list_InnerFieldPositions;
  engine::Transform* point = points[random.Range(0, static_cast<int>(points.size()))];
  // This is the wheel part's own list index, not the sector's place within the region.
  lastFielderPlacedAngleChunkIndex = chunk.script_ShotType->MyListIndex;
  return point;
}

void FieldArrangementData::removeRegionFromInnerCircleList(int regionNumber) {
  // Removes every copy of the number, and does nothing when it is absent.
  std::erase(templist_RegionNotWithAnyFielder_InnerCircle, regionNumber);
}

void FieldArrangementData::GenerateFielder() {
  tempList_RegionNotWithAnyFilder.clear();
  // The passes strike regions from this copy, so the scene's list stays whole for the next ball.
  templist_RegionNotWithAnyFielder_InnerCircle = list_RegionNotWithAnyFielder_InnerCircle;
  listIsInnerPlayerPlaced.assign(kInnerFielders, false);
  FillOuterCandidates();
  std::vector<int> outerRegions;
  // Boundary fielders go first because the inner pass needs to know which regions they took.
  PlaceOuterFielders(outerRegions);
  PlaceInnerFieldersInAlwaysFilledRegions(outerRegions);
  PlaceRemainingInnerFielders();
  for (const auto* list : {&list_Fielder_RectTrasforms_InnerPlayers, &list_Fielder_RectTrasforms_OuterPlayers}) {
    for (const FielderReference& fielder : *list) {
      if (FielderHandler2D* handler = Handler(fielder)) handler->ResetLookAt();
    }
  }
  // Runs last because it reads the final icon positions.
  Place3DPlayers();
}

void FieldArrangementData::FillOuterCandidates() {
  for (int r = 0; r < static_cast<int>(list_FieldRegion.size()); ++r) {
    if (IsOuterCandidate(r)) tempList_RegionNotWithAnyFilder.push_back(r);
  }
}

// Draws regions without replacement. From candidates {1, 4, 5} a draw of index 1 gives region 4
// and leaves {1, 5}; with only three candidates the fourth fielder goes to his rest point.
void FieldArrangementData::PlaceOuterFielders(std::vector<int>& outerRegions) {
  engine::RandomStream& random = GameRandom::Presentation();
  const int count = std::min<int>(kOuterFielders, static_cast<int>(list_Fielder_RectTrasforms_OuterPlayers.size()));
  for (int k = 0; k < count; ++k) {
    const FielderReference& fielder = list_Fielder_RectTrasforms_OuterPlayers[k];
    engine::Transform* rest = k < static_cast<int>(list_FielderRestPositions_Outer.size()) ? list_FielderRestPositions_Outer[k] : nullptr;
    if (tempList_RegionNotWithAnyFilder.empty()) {
      PlaceAtRest(fielder, rest, "boundary fielder " + std::to_string(k));
      continue;
    }
    const int at = random.Range(0, static_cast<int>(tempList_RegionNotWithAnyFilder.size()));
    const int region = tempList_RegionNotWithAnyFilder[at];
    engine::Transform* point = getFielderPosition(true, region);
    PlaceAt(fielder, point, lastFielderPlacedAngleChunkIndex);
    outerRegions.push_back(region);
    tempList_RegionNotWithAnyFilder.erase(tempList_RegionNotWithAnyFilder.begin() + at);
  }
}

// Inner fielder k is tied to entry k of the fixed regions. If boundary fielders hold 0, 3, 5 and 7
// and the sectors are open, inner fielders 0 and 2 take regions 2 and 6, while 1 and 3 wait for
// the draw with fielder 4.
void FieldArrangementData::PlaceInnerFieldersInAlwaysFilledRegions(const std::vector<int>& outerRegions) {
  const int count = std::min<int>(kOuterFielders, static_cast<int>(list_Fielder_RectTrasforms_InnerPlayers.size()));
  for (int k = 0; k < count; ++k) {
    const int region = kAlwaysFilledRegions[k];
    // A region without an admitted sector leaves him to the draw below.
    if (!Contains(outerRegions, region) && HasAdmittedSector(false, region)) {
      engine::Transform* point = getFielderPosition(false, region);
      PlaceAt(list_Fielder_RectTrasforms_InnerPlayers[k], point, lastFielderPlacedAngleChunkIndex);
      listIsInnerPlayerPlaced[k] = true;
    }
    // Struck whether or not he was placed here: the region is then taken by him, held by a
    // boundary fielder or closed to inner fielders, so the later draw must not offer it.
    removeRegionFromInnerCircleList(region);
  }
}

// Only inner-ring occupancy is tracked here, so a drawn region may also hold a boundary fielder.
void FieldArrangementData::PlaceRemainingInnerFielders() {
  engine::RandomStream& random = GameRandom::Presentation();
  const int count = std::min<int>(kInnerFielders, static_cast<int>(list_Fielder_RectTrasforms_InnerPlayers.size()));
  for (int k = 0; k < count; ++k) {
    if (listIsInnerPlayerPlaced[k]) continue;
    // Only regions with an admitted sector are drawn, so the look-up always
    // finds a point; with good data that is every region of the list.
    std::vector<int> open;
    // Rebuilt for each fielder, since the previous placement has struck a region from the list.
    for (int region : templist_RegionNotWithAnyFielder_InnerCircle) {
      if (HasAdmittedSector(false, region)) open.push_back(region);
    }
    const FielderReference& fielder = list_Fielder_RectTrasforms_InnerPlayers[k];
    if (open.empty()) {
      engine::Transform* rest = k < static_cast<int>(list_FielderRestPositions_Inner.size()) ? list_FielderRestPositions_Inner[k] : nullptr;
      PlaceAtRest(fielder, rest, "inner-ring fielder " + std::to_string(k));
      continue;
    }
    const int region = open[random.Range(0, static_cast<int>(open.size()))];
    engine::Transform* point = getFielderPosition(false, region);
    PlaceAt(fielder, point, lastFielderPlacedAngleChunkIndex);
    listIsInnerPlayerPlaced[k] = true;
    removeRegionFromInnerCircleList(region);
  }
}

// The icon's transform is what the 3D placement reads; its RectTransform is
// where the map draws it. Both move, so the map shows where the fielder stands.
void FieldArrangementData::MoveIcon(engine::Transform& icon, glm::vec3 mapPoint) {
  icon.localPosition = mapPoint;
  if (auto* rect = icon.gameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition = {mapPoint.x, mapPoint.y};
}

void FieldArrangementData::PlaceAt(const FielderReference& fielder, engine::Transform* point, int chunkIndex) {
  // Without an icon or a point nothing changes, including the sector index stored on the handler.
  if (fielder.fielder_RectTrasforms == nullptr || point == nullptr) return;
  MoveIcon(*fielder.fielder_RectTrasforms, point->localPosition);
  if (FielderHandler2D* handler = Handler(fielder)) handler->myPlacementAngleChunkIndex = chunkIndex;
}

void FieldArrangementData::PlaceAtRest(const FielderReference& fielder, engine::Transform* rest, const std::string& who) {
  engine::Log::Error("Field placement: the wheel leaves no place for " + who + "; he stands at his rest point");
  if (fielder.fielder_RectTrasforms != nullptr && rest != nullptr) {
    MoveIcon(*fielder.fielder_RectTrasforms, rest->localPosition);
  }
  // Clears the index of an earlier ball, as the rest point belongs to no sector.
  if (FielderHandler2D* handler = Handler(fielder)) handler->myPlacementAngleChunkIndex = -1;
}

void FieldArrangementData::Place3DPlayers() {
  for (const auto* list : {&list_Fielder_RectTrasforms_InnerPlayers, &list_Fielder_RectTrasforms_OuterPlayers}) {
    for (const FielderReference& fielder : *list) {
      if (fielder.fielder_RectTrasforms == nullptr || fielder.obj_FielderInGround == nullptr) continue;
      const glm::vec3 local = fielder.fielder_RectTrasforms->localPosition;
      // The map's y becomes ground depth and height is 0. An icon at (100, -50) puts the fielder
      // at x 35.33 and z -17.665 + 12 = -5.665.
      fielder.obj_FielderInGround->transform().SetPosition(MapToGround({local.x, local.y}));
    }
  }
}

// Returns null when the icon is unset or carries no handler, so callers test the result before
// using it.
FielderHandler2D* FieldArrangementData::Handler(const FielderReference& fielder) {
  if (fielder.fielder_RectTrasforms == nullptr) return nullptr;
  return fielder.fielder_RectTrasforms->gameObject().GetComponent<FielderHandler2D>();
}
