/*
 * Keeps one small data object per anchor entity and creates it on the first request that finds the
 * anchor with its asset and attack component. Later requests return the same object with its speed
 * looked up afresh.
 */
#include "game/battle/kits/AnchorViews.h"

#include <vector>

#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"

namespace Battle::Kits {

class HeadlessAnchorViews::Anchor final : public IDADIDUZAAnchorView {
public:
    float speed = 6.0f;
    // Lives as long as the cached view, so a value set by one caller is there at the next request.
    float returnSpeed = 0.0f;
    float GetMissileMoveSpeed() override { return speed; }
    Vector2 GetMissileTargetAnchor() override { return {}; }
    float ReturnSpeed() const override { return returnSpeed; }
    void SetReturnSpeed(float s) override { returnSpeed = s; }
};

HeadlessAnchorViews::HeadlessAnchorViews(BattleContext& battle, std::map<std::string, float, std::less<>> speeds)
    : battle_(battle), speeds_(std::move(speeds)) {}

HeadlessAnchorViews::~HeadlessAnchorViews() = default;

IDADIDUZAAnchorView* HeadlessAnchorViews::AnchorView(std::int32_t anchorEid) {
    const BattleEntity* e = ContextsExtensions::GetEntityWithId(battle_, anchorEid);
    if (e == nullptr || !e->hasBattleAsset() || !e->hasBattleDADIDUZAAnchorAttack()) {
        // This destroys the view: pointers handed out earlier end here, and a later view starts
        // again with a return speed of 0.
        anchors_.erase(anchorEid);
        return nullptr;
    }
    auto& view = anchors_[anchorEid];
    if (!view) {
        // The views of anchors that are gone are let go as new ones come.
        std::erase_if(anchors_, [this](const auto& kv) {
            // The empty slot just added is passed over, and erasing other entries leaves the
            // reference to it valid.
            return kv.second && ContextsExtensions::GetEntityWithId(battle_, kv.first) == nullptr;
        });
        view = std::make_unique<Anchor>();
    }
    const auto it = speeds_.find(e->battleAsset().name);
    const float speed = it != speeds_.end() ? it->second : 0.0f;
    view->speed = speed > 0.0f ? speed : 6.0f;
    return view.get();
}

}  // namespace Battle::Kits
