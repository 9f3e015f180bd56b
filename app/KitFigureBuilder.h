#pragma once
// KitFigureBuilder: the drawn batsman of the menus (KitFigure), standing in
// his pads with his bat, in the kit his side wears. Built at full size about
// 300 x 330 canvas units around `at`, then scaled by `scale`. Pieces:
// Img-Legs-L/R, Img-Pad-L/R, Img-Arm-L/R, Img-Shirt, Img-Face, Img-Cap, Img-Bat.
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}
class KitFigure;

KitFigure* BuildKitFigure(engine::GameObject* parent, const std::string& name, glm::vec2 at, float scale);
