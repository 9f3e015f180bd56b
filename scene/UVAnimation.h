#pragma once
// UVAnimation: a crowd stand whose sprite-sheet texture plays while the crowd
// may cheer (GameManagerCustom::canCrowdChear: from a four or six being
// struck to the next reset).
//
// The sheet holds textureMatrix.x columns by textureMatrix.y rows of frames,
// shown row by row, column by column, each for timeBetweenFrames of game
// time, then from the first again. Each frame shown sets the texture offset
// (column / columns, row / rows) of the material of every MeshRenderer on
// _renderer; textureOffset and currentFrame tell which frame that is. The frame shown follows from the game time since playing
// began, so it does not depend on the frame rate.
//
// isVisible is kept by the renderer through OnBecameVisible and
// OnBecameInvisible; a stand counts as on screen until told otherwise.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/world/Component.h"

class UVAnimation : public engine::Component {
 public:
  glm::vec2 textureMatrix{0.0f, 0.0f};  // columns, rows
  float timeBetweenFrames = 0.1f;
  float minStartDelay = 0.5f;
  float maxStartDelay = 0.5f;
  bool animateCrowd = false;  // this stand takes part
  bool animate = false;       // playing now
  bool isVisible = true;
  float _xOffset = 0.0f;  // 1 / columns
  float _yOffset = 0.0f;  // 1 / rows
  // The object that draws the stand (the stand itself unless set); cleared
  // when the stand has nothing to draw with, which stops the playing.
  engine::GameObject* _renderer = nullptr;

  // What the renderer shows: the texture offset of the current frame and its
  // index (-1 before the first frame).
  glm::vec2 textureOffset{0.0f, 0.0f};
  int currentFrame = -1;

  void OnBecameVisible() { isVisible = true; }
  void OnBecameInvisible() { isVisible = false; }

  void Start() override;
  void Update() override;
  void OnDisable() override;
  std::string_view TypeName() const override { return "UVAnimation"; }

 private:
  int Columns() const;
  int Rows() const;
  bool HasFrames();
  float RandomStartDelay() const;
  bool MayCheer() const;
  void FinishStartWait();
  void BeginPlaying();
  void StopPlaying();
  void ShowFrameAt(float now);
  void ApplyOffset();

  bool startWaiting_ = false;
  float startWaitEnds_ = 0.0f;
  bool playing_ = false;
  float playBegins_ = 0.0f;  // after the playing's own random wait
  bool reportedNoFrames_ = false;
};
