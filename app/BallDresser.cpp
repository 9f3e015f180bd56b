/*
 * Walks the world's roots late in each frame and dresses any ball without a mesh renderer, so that
 * component doubles as the mark of a finished ball.
 */
#include "app/BallDresser.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/world/World.h"

void BallDresser::LateUpdate() {
  for (engine::Transform* root : world().roots()) {
    engine::GameObject& object = root->gameObject();
    if (object.tag == "Ball" && object.GetComponent<engine::MeshRenderer>() == nullptr) Dress(object);
  }
}

void BallDresser::Dress(engine::GameObject& ball, bool trail) {
  auto* mesh = ball.AddComponent<engine::MeshRenderer>();
  mesh->kind = engine::MeshKind::Sphere;
  mesh->size = glm::vec3(kDiameter);
  mesh->color = {190, 25, 30, 255};
  mesh->castShadow = true;
  mesh->minPixels = kMinPixels;
  // The mesh is already on, so a ball without a trail counts as dressed too.
  if (!trail) return;
  auto* streak = ball.AddComponent<engine::TrailRenderer>();
  streak->width = kDiameter;
}
