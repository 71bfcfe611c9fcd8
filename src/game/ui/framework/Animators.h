#pragma once
// The parameter animator of an interface object.
namespace Engine {
class ParamAnimator;
class SceneObject;
}  // namespace Engine

namespace UI {

// The parameter animator on the object, added (quiet about unknown parameters) when it has none;
// none for no object.
Engine::ParamAnimator* AnimatorOn(Engine::SceneObject* object);
// The parameter animator of an animated object, added (with its warnings) when it has none.
Engine::ParamAnimator& AnimatorOn(Engine::SceneObject& object);

}  // namespace UI
