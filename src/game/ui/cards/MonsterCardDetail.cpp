/*
 * Fills a monster card's popup from an item id. Init runs Awake itself, so the close button is
 * wired even when Init comes first, and then rebuilds the portrait and the type icon and rewrites
 * the texts. It can be called again for another item: the parts made before are destroyed first. A
 * missing world, record or template leaves blank texts or an empty panel instead of stopping the
 * fill.
 */
#include "game/ui/cards/MonsterCardDetail.h"

#include <functional>
#include <optional>

#include "game/base/Log.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/meta/AssetService.h"
#include "game/ui/cards/CardEnv.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace {

void ShowDetailPart(Engine::SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}

void SetDetailText(Engine::SceneObject* o, const std::string& text) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

// A template of the interface package made under a parent; none when it is missing.
Engine::SceneObject* MakeDetailPart(const std::string& path, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = CardEnv::Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(path) : std::nullopt;
    if (!prefab || !prefab->prefab()) {
        ZR::Log::Warning("monster card detail: the \"ui\" package has no " + path);
        return nullptr;
    }
    return &prefab->CreateInst(parent, false);
}

}  // namespace

// Copies the base and the references alone. The id, the count, the made parts and the wired flag
// start fresh, so a clone wires its own button and does not destroy the parts of its source.
MonsterCardDetailInfo::MonsterCardDetailInfo(const MonsterCardDetailInfo& o)
    : UI::ModalUI(o),
      ThumbnailPanel(o.ThumbnailPanel),
      TypeIconPanel(o.TypeIconPanel),
      CountText(o.CountText),
      NameText(o.NameText),
      UsableTargetText(o.UsableTargetText),
      CloseButton(o.CloseButton),
      AbilityRowPanels(o.AbilityRowPanels),
      AbilityRowTexts(o.AbilityRowTexts) {}

// The thumbnail and type icon are children of the popup and go with it.
MonsterCardDetailInfo::~MonsterCardDetailInfo() { *alive_ = false; }

void MonsterCardDetailInfo::Awake() {
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(*gameObject()))
        b->onClick.AddListener([alive = std::weak_ptr<bool>(alive_), this] {
            if (auto a = alive.lock(); a && *a) CloseModal();
        });
}

void MonsterCardDetailInfo::Init(const std::string& itemID) {
    Awake();
    World::WorldFacade* world = CardEnv::Of(*this).facade;
    _itemID = itemID;
    _count = world != nullptr && !itemID.empty() ? world->GetInvenItemCount(itemID) : 0;
    const auto remake = [](Engine::SceneObject* panel, Engine::SceneObject*& made, const std::string& path) {
        // The old part is destroyed through its parent; the pointer is then overwritten even if no
        // new part can be made, so it does not dangle.
        if (made != nullptr && made->parent() != nullptr) made->parent()->DestroyChild(*made);
        made = panel != nullptr ? MakeDetailPart(path, *panel) : nullptr;
    };
    remake(R(ThumbnailPanel), _thumbnail, "Common/MonsterCardIcon/" + itemID);
    remake(R(TypeIconPanel), _typeIcon, "Common/MonsterCardIcon/CommonMonsterIcon");
    const auto* gameData = world != nullptr ? world->GameData() : nullptr;
    const auto* item = gameData != nullptr && !itemID.empty() ? gameData->Get<GameData::JsonObject::Item>(itemID) : nullptr;
    SetDetailText(R(NameText), item != nullptr ? CardEnv::Of(*this).Text(item->NameTextID()) : std::string());
    // A count of 3 reads "x3"; a count of 0 leaves the text empty.
    SetDetailText(R(CountText), _count == 0 ? std::string() : "x" + std::to_string(_count));
    SetDetailText(R(UsableTargetText), CardEnv::Of(*this).Text("MONSTER_CARD_DETAIL_INFO_USABLE_TARGET_GEAR"));
    // Row i shows the full text of the card's enchant effect i.
    std::vector<std::string> abilities;
    // Null effects are skipped without leaving a gap: if effect 1 is null, effect 2 goes to row 1.
    // An effect without a text still takes a row.
    if (item != nullptr)
        for (const auto* effect : item->ECEffects())
            if (effect != nullptr) abilities.push_back(effect->GetEffectTextFull().value_or(std::string()));
    // The template sets the number of rows. With 2 abilities and 4 rows, rows 0 and 1 are shown
    // and rows 2 and 3 hidden and blanked; abilities beyond the last row are dropped.
    for (std::size_t i = 0; i < AbilityRowPanels.size(); ++i) {
        const bool shown = i < abilities.size();
        ShowDetailPart(R(AbilityRowPanels[i]), shown);
        if (i < AbilityRowTexts.size()) SetDetailText(R(AbilityRowTexts[i]), shown ? abilities[i] : std::string());
    }
}

}  // namespace UI
