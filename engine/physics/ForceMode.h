#pragma once
namespace engine {

// How Rigidbody::AddForce reads its vector.
//  Force:          a continuous force (newtons) held for the next fixed step:
//                  velocity changes by force x fixed step / mass.
//  Acceleration:   the same, ignoring mass: velocity changes by value x fixed step.
//  Impulse:        an instant push (newton-seconds): velocity changes by value / mass.
//  VelocityChange: an instant change of velocity, ignoring mass.
// Force and Acceleration add up until the next fixed step and are then spent;
// Impulse and VelocityChange act at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
