#pragma once
// A monster card's detail popup ("AlchemistHouse/MonsterCardDetailInfo"): its portrait, type
// icon, name, held count, usable target and the abilities (the full text of each enchant
// effect of the item). The alchemist's house opens it from its card list; the collection book
// derives its own form of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI {

class MonsterCardDetailInfo : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "AlchemistHouse/MonsterCardDetailInfo";
    MonsterCardDetailInfo() = default;
    MonsterCardDetailInfo(const MonsterCardDetailInfo& o);
    ~MonsterCardDetailInfo() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MonsterCardDetailInfo>(*this); }

    Engine::ObjectRef ThumbnailPanel, TypeIconPanel, CountText, NameText, UsableTargetText, CloseButton;
    std::vector<Engine::ObjectRef> AbilityRowPanels, AbilityRowTexts;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    virtual void Init(const std::string& itemID);
    const std::string& ItemID() const { return _itemID; }

private:
    Engine::SceneObject* R(const Engine::ObjectRef& r) const { return gameObject() != nullptr ? r.Resolve(*gameObject()) : nullptr; }
    std::string _itemID;
    std::int32_t _count = 0;
    Engine::SceneObject *_thumbnail = nullptr, *_typeIcon = nullptr;
    bool wired_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI
