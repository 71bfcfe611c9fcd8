/*
 * Builds a unit's body in a fixed order: find the asset service, load the template, create the
 * instance in the body container, attach the skeleton data, then dress the skeleton.
 * GenerateUnitSkin works on the skeleton that Initialize cached and does nothing without it or its
 * data.
 */
#include "game/views/components/UnitAppearenceComp.h"

#include "game/base/ZRException.h"
#include "game/meta/AssetService.h"
#include "game/views/BattleViewBase.h"
#include "game/views/UnitViewServices.h"
#include "game/views/BodyAssetContract.h"
#include "game/views/UnitBodyTemplates.h"
#include "game/views/UnitSkin.h"
#include "game/views/SceneFind.h"

namespace Views::Components {

void UnitAppearenceComp::Initialize(const std::string& bodyPrefabPath, const std::string& bodySkinID, const std::string& skinSuffix,
                                    const std::vector<std::string>& cosSkins) {
    Engine::SceneObject* self = gameObject();
    Engine::SceneObject* bodyCont = self ? FindChildDeep(*self, BodyAssetContract::kBodyCont) : nullptr;
    Meta::IEngineAssetService* service = assets;
    // The service set on the component wins; otherwise the first view on the same object that can
    // supply one is used.
    if (!service && self)
        for (const auto& c : self->components())
            if (auto* view = dynamic_cast<BattleViewBase*>(c.get()); view && view->services() && view->services()->Assets()) {
                service = view->services()->Assets();
                break;
            }
    std::optional<Meta::PrefabAsset> prefab = service ? service->LoadAssetPrefab(bodyPrefabPath) : std::nullopt;
    // Checked before the container, so a bad path throws even where no body could be placed. Past
    // this line the service is not null, which the Attach loop relies on when it dereferences it.
    if (!prefab || !prefab->prefab()) throw ZRException("prefab for bodyPrefabPath " + bodyPrefabPath + " is not found");
    if (!bodyCont) return;  // a template without the body container has nowhere to put the body
    Engine::SceneObject& body = prefab->CreateInst(*bodyCont, false);
    body.SetActive(true);
    body.SetLocalPosition({0, 0, 0});
    // A body template names its skeleton data; the skeleton plays it from here on.
    for (SkeletonBody* skeleton : body.GetComponentsInChildren<SkeletonBody>(true)) skeleton->Attach(*service);
    bodySkeletonAnimator_ = body.GetComponentInChildren<Engine::SkeletonAnimation>(true);
    if (!bodySkeletonAnimator_) return;
    bodySkeletonAnimator_->alpha = 1.0f;
    // A skeleton with an empty skin name is left as it is; a generated skin only replaces a named
    // one.
    if (!bodySkeletonAnimator_->skin.name.empty()) GenerateUnitSkin(bodySkinID, skinSuffix, cosSkins);
}

void UnitAppearenceComp::GenerateUnitSkin(const std::string& bodySkinID, const std::string& bodySuffix,
                                          const std::vector<std::string>& cosSkins) {
    if (!bodySkeletonAnimator_ || !bodySkeletonAnimator_->skeletonData) return;
    bodySkeletonAnimator_->SetSkin(UnitSkin::CreateSkin(*bodySkeletonAnimator_->skeletonData, bodySkinID, bodySuffix, cosSkins));
}

}  // namespace Views::Components
