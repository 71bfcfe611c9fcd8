#pragma once
// What a "World - Stand" renderer's object of an effect, unit or battle template gets when the
// asset service prepares the template: the field's row sorting, which the client's battles give
// (it sorts by the shown battle's rows, which this layer cannot see); the engine's marker
// (Engine::WorldRendererComp) while none is given.
#include <functional>

#include "platform/engine/SceneObject.h"

namespace Meta {

using WorldRendererSetup = std::function<void(Engine::SceneObject& rendererObject)>;
void SetWorldRendererSetup(WorldRendererSetup setup);
const WorldRendererSetup& GetWorldRendererSetup();

}  // namespace Meta
