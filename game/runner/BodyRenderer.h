#pragma once
// Cubes, obstacles and sheets carry their coloured body on child 1: a skinned mesh renderer, or a
// plain mesh renderer where there is none.
namespace engine {
class Renderer;
class SceneObject;
}  // namespace engine

namespace game {

// The renderer of `owner`'s child 1 (skinned first); logs an error naming the object and
// returns null when the child or a renderer on it is missing.
engine::Renderer* bodyRenderer(engine::SceneObject& owner);
// The skinned or plain mesh renderer on `object` itself, or null (no message).
engine::Renderer* ownRenderer(engine::SceneObject& object);

}  // namespace game
