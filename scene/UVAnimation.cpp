#include "scene/UVAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ballcycle/GameManagerCustom.h"
#include "core/GameRandom.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/GameObject.h"
#include "engine/world/World.h"

namespace {

float Now(const engine::World& w) { return static_cast<float>(w.time().time); }

}  // namespace

namespace {

// Whole frames along one side of the sheet; a damaged value (negative, NaN,
// absurdly large) counts as none rather than overflowing.
int FrameCount(float side) {
  if (!(side >= 1.0f) || side > 4096.0f) return 0;
  return static_cast<int>(side);
}

}  // namespace

int UVAnimation::Columns() const { return FrameCount(textureMatrix.x); }
int UVAnimation::Rows() const { return FrameCount(textureMatrix.y); }

float UVAnimation::RandomStartDelay() const {
  const float lo = std::min(minStartDelay, maxStartDelay);
  const float hi = std::max(minStartDelay, maxStartDelay);
  return std::max(0.0f, GameRandom::Presentation().Range(lo, hi));
}

bool UVAnimation::MayCheer() const {
  return GameManagerCustom::instance != nullptr && GameManagerCustom::instance->canCrowdChear;
}

// A stand without a frame layout has nothing to show: it never plays and
// keeps the texture as it is.
bool UVAnimation::HasFrames() {
  if (Columns() >= 1 && Rows() >= 1) return true;
  if (animateCrowd && !reportedNoFrames_) {
    engine::Log::Error("UVAnimation on " + gameObject().name + ": textureMatrix has no column or no row");
    reportedNoFrames_ = true;
  }
  return false;
}

void UVAnimation::Start() {
  if (_renderer == nullptr) _renderer = &gameObject();
  startWaiting_ = true;
  startWaitEnds_ = Now(world()) + RandomStartDelay();
}

void UVAnimation::FinishStartWait() {
  startWaiting_ = false;
  _xOffset = Columns() > 0 ? 1.0f / static_cast<float>(Columns()) : 0.0f;
  _yOffset = Rows() > 0 ? 1.0f / static_cast<float>(Rows()) : 0.0f;
  if (MayCheer() && !playing_ && HasFrames()) BeginPlaying();
}

void UVAnimation::Update() {
  const float now = Now(world());
  if (startWaiting_ && now >= startWaitEnds_) FinishStartWait();
  if (!MayCheer()) {
    StopPlaying();
  } else if (!playing_ && animateCrowd && isVisible && HasFrames()) {
    BeginPlaying();
  }
  if (playing_) ShowFrameAt(now);
}

// Playing stops with the object, as a routine would; clearing the flag lets
// the stand start again when it is shown again.
void UVAnimation::OnDisable() { StopPlaying(); }

void UVAnimation::BeginPlaying() {
  playing_ = true;
  animate = true;
  playBegins_ = Now(world()) + RandomStartDelay();
}

void UVAnimation::StopPlaying() {
  playing_ = false;
  animate = false;
}

void UVAnimation::ShowFrameAt(float now) {
  if (now < playBegins_) return;
  if (_renderer == nullptr || !animateCrowd) {
    StopPlaying();
    return;
  }
  const int columns = Columns();
  const int rows = Rows();
  const int count = columns * rows;
  int frame = 0;
  if (timeBetweenFrames > 0.0f) {
    // A small tolerance keeps a frame change due exactly now from reading as
    // the frame before through rounding.
    const double steps = std::floor((static_cast<double>(now) - playBegins_) / timeBetweenFrames + 1e-4);
    frame = static_cast<int>(std::fmod(steps, static_cast<double>(count)));
  }
  currentFrame = frame;
  textureOffset = {static_cast<float>(frame % columns) / static_cast<float>(columns),
                   static_cast<float>(frame / columns) / static_cast<float>(rows)};
  ApplyOffset();
}

// The stand's material: every mesh the renderer object draws with.
void UVAnimation::ApplyOffset() {
  for (const auto& component : _renderer->components()) {
    if (auto* mesh = engine::ComponentAs<engine::MeshRenderer>(component.get())) mesh->textureOffset = textureOffset;
  }
}
