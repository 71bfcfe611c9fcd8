#include "platform/engine/ComponentKinds.h"

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Effects.h"
#include "platform/engine/LineSet.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace Engine {

namespace {

template <class T>
std::uint16_t KindBitIf(Component* c, ComponentKind kind) {
    return ComponentAs<T>(c) != nullptr ? static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind)) : 0;
}

}  // namespace

std::uint16_t KindsOf(const Component& component) {
    // A kind joins with a line here (and its name in ComponentKind).
    Component* c = const_cast<Component*>(&component);
    std::uint16_t kinds = 0;
    kinds |= KindBitIf<Behaviour>(c, ComponentKind::Behaviour);
    kinds |= KindBitIf<SkeletonAnimation>(c, ComponentKind::SkeletonAnimation);
    kinds |= KindBitIf<SkeletonGraphic>(c, ComponentKind::SkeletonGraphic);
    kinds |= KindBitIf<ControllerAnimator>(c, ComponentKind::ControllerAnimator);
    kinds |= KindBitIf<ParticleEffect>(c, ComponentKind::ParticleEffect);
    kinds |= KindBitIf<Camera>(c, ComponentKind::Camera);
    kinds |= KindBitIf<Canvas>(c, ComponentKind::Canvas);
    // What a camera draws of a world object (the draw list's world pass).
    if (ComponentAs<Renderer>(c) || ComponentAs<LineSet>(c) || ComponentAs<SkeletonAnimation>(c) ||
        ComponentAs<ParticleEffect>(c))
        kinds |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(ComponentKind::WorldDrawn));
    return kinds;
}

}  // namespace Engine
