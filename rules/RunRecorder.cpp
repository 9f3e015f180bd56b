/*
 * Collects one innings at a time in static state: record_ holds the data and active_ says whether
 * taps are still taken in. A Begin method fills in the header and seeds the outcome stream, OnTap
 * and OnScored add the balls, and Finish stores the result as JSON. Seeding must come before the
 * innings draws its first outcome, or the recorded seed would not reproduce the wheels. After
 * Cancel or Finish, taps are ignored until the next Begin.
 */
#include "rules/RunRecorder.h"

#include "ballcycle/ArrowAnimatorController.h"
#include "ballcycle/FillCirclePartsAndValue.h"
#include "ballcycle/PowerFlags.h"
#include "core/AccessibilityPrefs.h"
#include "core/GameRandom.h"
#include "core/UserProfile.h"
#include "replay/DuelCode.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

RunContent RunRecorder::CurrentContent() {
  RunContent content;
  content.wheels = UserProfile::WheelDetails();
  // Challenges are read from 1 upwards until a number has no record, so a gap ends the list: with
  // 1, 2 and 4 present, 4 is left out.
  for (int level = 1; const ChallengeData* c = UserProfile::FindChallenge(level); ++level) content.challenges.push_back(*c);
  // The wheel is built asleep: before its first ball, found by its type.
  const FillCirclePartsAndValue* wheel = FillCirclePartsAndValue::Instance != nullptr
                                             ? FillCirclePartsAndValue::Instance
                                             : engine::world().FindObjectOfType<FillCirclePartsAndValue>(true);
  if (const ArrowAnimatorController* main = wheel != nullptr ? wheel->MainArrow() : nullptr) {
    content.arrowSpeed = main->AnimationSpeed;
  }
  // Without a wheel both entries are null and are skipped. Ex1 is read before Ex2, which keeps the
  // offsets in a fixed order.
  for (engine::GameObject* extra : {wheel ? wheel->ObjArrow_Ex1 : nullptr, wheel ? wheel->ObjArrow_Ex2 : nullptr}) {
    const auto* arrow = extra != nullptr ? extra->GetComponent<ArrowAnimatorController>() : nullptr;
    if (arrow != nullptr) content.extraArrowOffsets.push_back(arrow->initialRotation);
  }
  return content;
}

int RunRecorder::PowersInUse() {
  return (PowerFlags::isPowerInUse_ThreeArrows ? RunRecord::kThreeArrows : 0) |
         (PowerFlags::isPowerInUse_SuperShot ? RunRecord::kSuperShot : 0) |
         (PowerFlags::isPowerInUse_DoubleUp ? RunRecord::kDoubleUp : 0) |
         (PowerFlags::isPowerInUse_ExtraBall ? RunRecord::kExtraBall : 0) |
         (PowerFlags::isPowerInUse_Misfield ? RunRecord::kMisfield : 0);
}

void RunRecorder::Begin(const std::string& mode, int balls, std::uint64_t seed) {
  // A fresh record drops the taps and powers of the innings before, including a cancelled one.
  record_ = RunRecord{};
  record_.mode = mode;
  record_.balls = balls;
  record_.seed = seed;
  record_.level = UserProfile::UserLevel();
  record_.subLevel = UserProfile::UserSubLevel();
  record_.tapOffsetMs = AccessibilityPrefs::TapOffsetMs();
  GameRandom::SeedOutcome(seed);
  active_ = true;
}

void RunRecorder::BeginFreePlay(int balls, const std::optional<UserProfile::DuelStart>& duel) {
  // Only a drawn seed is masked; a duel's own seed is used as it came.
  Begin("free", balls, duel.has_value() ? duel->seed : GameRandom::DrawInningsSeed() & DuelCode::kSeedMask);
  if (duel.has_value()) {
    // Begin has just filled in this player's own level, so the duel's values must overwrite it
    // afterwards.
    record_.level = duel->level;
    record_.subLevel = duel->subLevel;
  }
}

void RunRecorder::BeginChallenge(int challenge, int balls) {
  Begin("challenge", balls, GameRandom::DrawInningsSeed());
  record_.challenge = challenge;
}

void RunRecorder::Cancel() { active_ = false; }

void RunRecorder::OnTap(float sweepStart, float travel, int powers) {
  if (!active_) return;
  if (record_.taps.empty()) {
    // The wheel wakes with its first ball: only now are its arrows there to read.
    record_.content = CurrentContent().Hash();
    record_.startTravel = sweepStart;
  }
  // Both lists grow together, so powers[i] belongs to taps[i].
  record_.taps.push_back(travel);
  record_.powers.push_back(powers);
}

void RunRecorder::OnScored(int powers) {
  // Before the first tap there is no ball to add to, and back() on an empty list is undefined.
  if (!active_ || record_.powers.empty()) return;
  record_.powers.back() |= powers;
}

std::string RunRecorder::FileName(const RunRecord& record, const char* which) {
  // A challenge is named by its number, other modes by their overs: 18 balls in mode "free" give
  // "Run-free-3-last.json".
  const std::string length = record.mode == "challenge" ? std::to_string(record.challenge) : std::to_string(record.balls / 6);
  return "Run-" + record.mode + "-" + length + "-" + which + ".json";
}

std::optional<RunRecord> RunRecorder::Finish(int score, int wickets, bool isNewBest) {
  if (!active_) return std::nullopt;
  // Cleared before the writing, so a second Finish returns nothing and writes no file.
  active_ = false;
  record_.score = score;
  record_.wickets = wickets;
  const std::string text = record_.ToJson();
  engine::Storage& storage = engine::storage();
  storage.WriteAtomic(FileName(record_, "last"), text);
  if (isNewBest) storage.WriteAtomic(FileName(record_, "best"), text);
  engine::Log::Info("Run record of " + record_.mode + " written (" + std::to_string(text.size()) + " bytes)");
  return record_;
}
