#pragma once
// The template types of unit bodies and unit view objects: the art settings of a body
// ("Views.UnitArtInfo"), the skeleton a body plays ("Views.SkeletonBody", the skeleton data
// asset it names is loaded when the body is made), and the view's parts that need no settings
// (appearance, body box and bone followers, facing, the position and facing handlers); with
// them the loot-drop objects' types (`Drops::RegisterDropTemplateTypes`) and the field views'
// (`RegisterFieldViewTemplateTypes`).
#include <memory>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace Meta {
class IEngineAssetService;
}
namespace Engine {
class ControllerAnimator;
}

namespace Views {

// On a body object: the skeleton data asset ("Units/wolf/wolf_SkeletonData") and the skin the
// body starts with. `Attach` gives the object a skeleton animation playing that data.
class SkeletonBody : public Engine::ComponentOf<SkeletonBody> {
public:
    std::string skeletonData;
    std::string skin = "default";

    // Adds the skeleton animation, and the material block its renderer draws through, to this
    // object unless it has them; fails with std::invalid_argument when the data asset cannot be
    // loaded.
    // An animator on this object then drives the skeleton: each state it enters plays the
    // skeleton's animation of the same name from its start (looping as the state does) at the
    // animator's speed as it stands then, so the motion's named events reach the skeleton's
    // listeners.
    Engine::SkeletonAnimation& Attach(Meta::IEngineAssetService& assets);

private:
    static void FollowAnimator(Engine::ControllerAnimator& animator, Engine::SkeletonAnimation& skeleton);
};

void RegisterUnitBodyTemplateTypes();
// The unit's interface objects (its HP bar and bars, damage numbers) and the
// effects' sound player; registered with the above.
void RegisterUnitUITemplateTypes();

}  // namespace Views
