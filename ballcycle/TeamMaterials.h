#pragma once
// TeamMaterials: what every player of one side wears, shared by all of them:
// entry 0 of GameManagerCustom's list dresses the player's side, entry 1 the
// opponent's. The team dress writes them; the figures (3D players, the
// drawn batsman of the menus) only read them, and repaint when `version`
// has moved since they last looked.
#include <string>

#include "ballcycle/TeamTexturing.h"

struct TeamMaterials {
  std::string TeamSide;  // "Player" or "Opponent"
  engine::Color32 mat_Assesories;
  engine::Color32 mat_Body;
  DressTexture mat_Dress_Shirt;  // the shirt shows its shirt region
  DressTexture mat_Dress_Track;  // the track pants show its track region
  engine::Color32 mat_Face;
  engine::Color32 mat_Bat;
  int version = 0;  // moves on every change of a look

  // The colours a figure paints its pieces with.
  engine::Color32 Shirt() const { return mat_Dress_Shirt.shirt; }
  engine::Color32 Track() const { return mat_Dress_Track.track; }

  bool SameLooks(const TeamMaterials& other) const {
    return mat_Assesories == other.mat_Assesories && mat_Body == other.mat_Body &&
           mat_Dress_Shirt == other.mat_Dress_Shirt && mat_Dress_Track == other.mat_Dress_Track &&
           mat_Face == other.mat_Face && mat_Bat == other.mat_Bat;
  }
};
