#pragma once
// The kinds of contact change, shared by the physics world that finds them and the scene world
// that hands them to components. One definition, so code can include both sides.

namespace engine {

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

}  // namespace engine
