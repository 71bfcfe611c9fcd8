#pragma once
// Creates a unit's body: an instance of the body template under the view's "bodyCont", dressed
// in the skin generated from the body skin and the costume skins.
#include <string>
#include <vector>

#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace Meta {
class IEngineAssetService;
}

namespace Views::Components {

class UnitAppearenceComp : public Engine::ComponentOf<UnitAppearenceComp>, public Battle::IUnitAppearance {
public:
    // The service that loads body templates; when unset, that of the services of the view on
    // the same object.
    Meta::IEngineAssetService* assets = nullptr;

    // Fails with std::invalid_argument ("prefab for bodyPrefabPath <path> is not found") when
    // the template cannot be loaded (or there is no asset service); nothing is created then.
    void Initialize(const std::string& bodyPrefabPath, const std::string& bodySkinID, const std::string& skinSuffix,
                    const std::vector<std::string>& cosSkins) override;
    void GenerateUnitSkin(const std::string& bodySkinID, const std::string& bodySuffix, const std::vector<std::string>& cosSkins);

    Engine::SkeletonAnimation* bodySkeletonAnimator() const { return bodySkeletonAnimator_; }

    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = std::make_unique<UnitAppearenceComp>();
        copy->assets = assets;
        return copy;
    }

private:
    Engine::SkeletonAnimation* bodySkeletonAnimator_ = nullptr;
};

}  // namespace Views::Components
