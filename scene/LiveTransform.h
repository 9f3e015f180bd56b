#pragma once
// Whether a transform still belongs to a live object of the world. Followers
// keep plain pointers to what they follow (a struck ball is destroyed at the
// reset); this looks the pointer up in the world without touching it, so
// a target destroyed in an earlier frame reads as gone instead of dangling.
namespace engine {
class Transform;
class World;
}  // namespace engine

bool IsLiveTransform(const engine::World& world, const engine::Transform* t);
