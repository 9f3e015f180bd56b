#include "app/BallDresser.h"

#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"

void BallDresser::LateUpdate() {
  for (engine::Transform* root : world().roots()) {
    engine::GameObject& object = root->gameObject();
    if (object.tag == "Ball" && object.GetComponent<engine::MeshRenderer>() == nullptr) Dress(object);
  }
}

void BallDresser::Dress(engine::GameObject& ball) {
  auto* mesh = ball.AddComponent<engine::MeshRenderer>();
  mesh->kind = engine::MeshKind::Sphere;
  mesh->size = glm::vec3(kDrawnDiameter);
  mesh->color = {190, 25, 30, 255};
  mesh->castShadow = true;
}
