/*
 * Turns World unit ids into synergy displays and refills them in place. The region board takes the
 * active effects from World, sorts them and gives one to each panel, which builds an icon and sets
 * its grade; a click runs from the panel's button through ClickEvent to the description popup. The
 * talent board counts synergy ids itself and shows a cell per id, while the icon list is fed
 * through Add. Cells and list icons are hidden and cached by id for reuse. Services come from the
 * BoardsEnv around the object, and a missing one leaves raw ids or empty places.
 */
#include "game/ui/party/boards/SynergyBoards.h"

#include <algorithm>
#include <exception>

#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/Log.h"
#include "game/base/gamedata/EmbassyRecords.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/RewardPorts.h"
#include "game/world/WorldEffectSources.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {

namespace {

void SetTextOf(Engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

// Without a text service the id itself is shown, so a label is never blank just because the
// service is absent.
std::string TextOf(const Engine::SceneObject* at, const std::string& id) {
    const BoardsEnv& env = BoardsEnv::Of(at);
    return env.text ? env.text->Get(id) : id;
}

// An instance of a "ui" template under the parent; none when the asset service lacks it.
Engine::SceneObject* CreateUI(const Engine::SceneObject* at, const std::string& subPath, Engine::SceneObject& parent) {
    const BoardsEnv& env = BoardsEnv::Of(at);
    if (!env.assets) return nullptr;
    const auto prefab = env.assets->LoadAssetPrefabUI(subPath);
    if (!prefab) return nullptr;
    return &prefab->CreateInst(parent, false);
}

// The raw pointer may dangle if the object went away with its parent, so the weak handle is tested
// before the object is touched. Both are cleared afterwards, which makes a second call do nothing.
void DestroyObject(Engine::SceneObject*& object, std::weak_ptr<Engine::SceneObject>& alive) {
    if (object && !alive.expired())
        if (Engine::SceneObject* parent = object->parent()) parent->DestroyChild(*object);
    object = nullptr;
    alive.reset();
}

// Null both when no world is bound and when the world has no game data, so callers need a single
// test.
const GameData::JsonObject::IGameData* GameDataOf(const Engine::SceneObject* at) {
    const BoardsEnv& env = BoardsEnv::Of(at);
    return env.world ? env.world->GameData() : nullptr;
}

}  // namespace


// ----- region icon -----

std::int32_t RegionIcon::GradeForCount(std::int32_t count) { return count >= 3 && count <= 5 ? count - 2 : 0; }

// The grade is stored first so that OnEnable can replay it. All four triggers are reset before one
// is set, because a trigger still pending from an earlier grade could otherwise compete with the
// new one.
void RegionIcon::SetEffectGrade(std::int32_t effectGrade) {
    _effectGrade = effectGrade;
    Engine::SceneObject* target = EffectAnimator.Resolve(*gameObject());
    Engine::ParamAnimator* animator = AnimatorOn(target ? target : gameObject());
    for (const char* t : {"0", "1", "2", "3"}) animator->ResetTrigger(t);
    animator->SetTrigger(std::to_string(effectGrade));
}

void RegionIcon::OnEnable() { SetEffectGrade(_effectGrade); }

// ----- region effect panel -----

RegionEffectPanel::~RegionEffectPanel() = default;

// Binds the click once, however often Start runs. The listener holds a weak handle because the
// button may sit on another object than the panel and could still fire after the panel is gone.
void RegionEffectPanel::Start() {
    if (buttonBound_) return;
    buttonBound_ = true;
    Engine::SceneObject* target = Button.Resolve(*gameObject());
    if (!target) target = gameObject();
    if (auto* button = target->GetComponent<Engine::Button>()) {
        const std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        button->onClick.AddListener([this, alive] {
            if (!alive.expired()) OnClickEvent();
        });
    }
}

void RegionEffectPanel::OnClickEvent() {
    // Runs over a copy, since a listener may add to or clear ClickEvent while it is being called,
    // which would invalidate the loop's iterators.
    const auto listeners = ClickEvent;
    for (const auto& l : listeners)
        if (l) l();
}

// Can be called again on a filled panel: the old icon is destroyed and the count text blanked
// before the new region is put in. When the icon template is missing, _icon stays null and only
// the count is shown.
void RegionEffectPanel::Init(const std::string& region, std::int32_t count) {
    DestroyObject(iconObject_, iconAlive_);
    _icon = nullptr;
    Engine::SceneObject* countObject = Count.Resolve(*gameObject());
    SetTextOf(countObject, "");
    _region = region;

    Engine::SceneObject* slot = IconSlot.Resolve(*gameObject());
    if (!slot) slot = gameObject();
    if (Engine::SceneObject* icon = CreateUI(gameObject(), IconPathPrefix + region, *slot)) {
        // Puts the icon behind its siblings in the slot, so that anything else placed there is
        // drawn over it.
        icon->SetAsFirstSibling();
        iconObject_ = icon;
        iconAlive_ = icon->Weak();
        _icon = icon->GetComponent<RegionIcon>();
    }
    _count = count;
    // CountFormat is set per panel and may be malformed. A format error is logged and the plain
    // number shown, so it cannot break off the filling of the whole board.
    try {
        SetTextOf(countObject, ZR::Text::Format(CountFormat, {count}));
    } catch (const std::exception& e) {
        ZR::Log::Warning("RegionEffectPanel: count format \"" + CountFormat + "\": " + e.what());
        SetTextOf(countObject, std::to_string(count));
    }
    // The shown count picks the grade: a count of 3 gives trigger "1", 5 gives "3", and 2 or 6
    // gives "0".
    if (_icon) _icon->SetEffectGrade(RegionIcon::GradeForCount(count));
}

void RegionEffectPanel::OnClickRegionEffectPanel() {
    // _region is empty until Init has run, so a click on a panel that was never filled does
    // nothing.
    if (!_region) return;
    const BoardsEnv& env = BoardsEnv::Of(*this);
    const auto* gameData = GameDataOf(gameObject());
    const auto* synergy = gameData ? gameData->Get<GameData::JsonObject::Synergy>(*_region) : nullptr;
    if (!synergy) return;
    std::string desc;
    for (const auto* effect : synergy->SynergyEffects) {
        // Lists the effects up to the panel's count, not just the one shown. With effects at 3, 4
        // and 5 and a _count of 4, the texts of 3 and 4 are joined and 5 is left out.
        if (!effect || effect->count > _count) continue;
        for (const auto* passive : effect->Effects)
            if (passive) desc += passive->GetEffectTextFull().value_or(std::string()) + "\n";
    }
    // The joined text passes the text service and the particle rules like any shown text.
    desc = LocalizedText::Josa::Replace(TextOf(gameObject(), desc));
    const std::string message = "[" + TextOf(gameObject(), synergy->NameTextID()) + "]\n\n" + desc;
    if (env.hub) env.hub->OpenMessagePopupOK("SYNERGY_POPUP_TITLE", message);
}

// ----- region effect board -----

RegionEffectPanel* RegionEffectBoard::Panel(std::size_t index) const {
    if (index >= RegionEffectPanels.size()) return nullptr;
    Engine::SceneObject* object = RegionEffectPanels[index].Resolve(*gameObject());
    return object ? object->GetComponent<RegionEffectPanel>() : nullptr;
}

// Also called from Init, since a board can be filled before its own Start has run; clicksBound_
// keeps the second call from binding again.
void RegionEffectBoard::Start() {
    if (clicksBound_) return;
    clicksBound_ = true;
    for (std::size_t i = 0; i < RegionEffectPanels.size(); ++i) {
        RegionEffectPanel* panel = Panel(i);
        if (!panel) continue;
        const std::weak_ptr<Engine::SceneObject> alive = panel->gameObject()->Weak();
        // The board's handler replaces whatever was in ClickEvent, so listeners added to a panel
        // before this point are dropped.
        panel->ClickEvent.clear();
        panel->ClickEvent.push_back([panel, alive] {
            if (!alive.expired()) panel->OnClickRegionEffectPanel();
        });
    }
}

// Keeps only active effects whose synergy id is also a Region record, so other synergies never
// reach the panels. Without a world the list stays empty and every panel is hidden.
void RegionEffectBoard::Init(const std::vector<std::int32_t>& memberEids) {
    if (!clicksBound_) Start();
    const BoardsEnv& env = BoardsEnv::Of(*this);
    std::vector<const GameData::JsonObject::SynergyEffect*> kept;
    if (env.world) {
        const auto counts = World::GetSynergyCountsFromUnitEids(*env.world, memberEids);
        const auto* gameData = env.world->GameData();
        for (const auto* effect : World::GetSynergyEffectsActiveFor(*env.world, counts))
            if (effect && gameData && gameData->Get<GameData::JsonObject::Region>(effect->synergyID)) kept.push_back(effect);
    }
    // Highest counts first; equal counts keep the table's order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->count > b->count; });
    // Panels take the effects by position. With two effects and four panels, the last two stay
    // hidden; with more effects than panels, the lowest counts are not shown. An unresolved panel
    // still uses up its position, and the effect at that index is skipped.
    for (std::size_t i = 0; i < RegionEffectPanels.size(); ++i) {
        RegionEffectPanel* panel = Panel(i);
        if (!panel) continue;
        panel->gameObject()->SetActive(false);
        if (i < kept.size()) {
            panel->gameObject()->SetActive(true);
            panel->Init(kept[i]->synergyID, kept[i]->count);
        }
    }
}

// ----- talent synergy cells -----

void SynergyEffectCell::Init(const std::string& synergyID) {
    // The id is stored before the lookup can fail, because ReturnSynergyEffectCell files the cell
    // under it even when no icon could be made.
    _synergyID = synergyID;
    DestroyObject(icon_, iconAlive_);
    const auto* gameData = GameDataOf(gameObject());
    const auto* synergy = gameData ? gameData->Get<GameData::JsonObject::Synergy>(synergyID) : nullptr;
    if (!synergy || synergy->iconPrefabPath.empty()) return;
    Engine::SceneObject* slot = Slot.Resolve(*gameObject());
    if (!slot) slot = gameObject();
    if (Engine::SceneObject* icon = CreateUI(gameObject(), synergy->iconPrefabPath, *slot)) {
        icon_ = icon;
        iconAlive_ = icon->Weak();
    }
}

// Both numbers are stored because UpdateAnimator compares them, here and again whenever the cell
// is enabled.
void SynergyEffectCell::SetCount(std::int32_t count, std::int32_t maxCount) {
    _count = count;
    _maxCount = maxCount;
    SetTextOf(Count.Resolve(*gameObject()), std::to_string(count) + "/" + std::to_string(maxCount));
    UpdateAnimator();
}

void SynergyEffectCell::UpdateAnimator() {
    Engine::SceneObject* target = Animator.Resolve(*gameObject());
    Engine::ParamAnimator* animator = AnimatorOn(target ? target : gameObject());
    animator->ResetTrigger("0");
    animator->ResetTrigger("1");
    animator->SetTrigger(_count == _maxCount ? "1" : "0");
}

// A reused cell leaves the cache, so it is not handed out twice. It keeps its icon but also its
// old count, so the caller must follow with SetCount.
SynergyEffectCell* SynergyEffectBoard::GetSynergyEffectCell(const std::string& synergyID) {
    if (auto it = _synergyEffectCellCache.find(synergyID); it != _synergyEffectCellCache.end()) {
        SynergyEffectCell* cell = it->second;
        _synergyEffectCellCache.erase(it);
        cell->gameObject()->SetActive(true);
        return cell;
    }
    Engine::SceneObject* made = CreateUI(gameObject(), CellPath, *gameObject());
    if (!made) return nullptr;
    SynergyEffectCell* cell = made->GetComponent<SynergyEffectCell>();
    if (!cell) {
        // A template without the cell component is of no use here, so the instance is destroyed
        // rather than left under the board.
        gameObject()->DestroyChild(*made);
        return nullptr;
    }
    cell->Init(synergyID);
    return cell;
}

void SynergyEffectBoard::ReturnSynergyEffectCell(SynergyEffectCell& cell) {
    cell.gameObject()->SetActive(false);
    // A cell cached earlier under the same id is replaced (and goes with its object).
    if (auto it = _synergyEffectCellCache.find(cell.GetSynergyID()); it != _synergyEffectCellCache.end() && it->second != &cell)
        gameObject()->DestroyChild(*it->second->gameObject());
    _synergyEffectCellCache[cell.GetSynergyID()] = &cell;
}

// Every shown cell goes back to the cache before counting starts, so a synergy that is still
// present gets its own cell again and one that is gone stays hidden.
void SynergyEffectBoard::Init(const std::vector<std::int32_t>& memberEids) {
    for (SynergyEffectCell* cell : _synergyEffectCells) ReturnSynergyEffectCell(*cell);
    _synergyEffectCells.clear();

    const BoardsEnv& env = BoardsEnv::Of(*this);
    // Counts keep the order in which the synergy ids are first met.
    std::vector<std::pair<std::string, std::int32_t>> counts;
    if (env.world) {
        for (std::int32_t eid : memberEids) {
            // An eid of -1 marks an empty place.
            if (eid < 0) continue;
            WorldEntity* unitE = ContextsExtensions::GetEntityWithId(env.world->Context(), eid);
            if (!unitE || !unitE->hasWorldGDUnit() || !unitE->worldGDUnit().GDUnit) continue;
            const auto* stat = unitE->worldGDUnit().GDUnit->GetUnitStat();
            // Only the second synergy id counts, so units with fewer than two are passed over.
            // Units with the ids {a, x}, {b, y} and {c, x} give x 2 and y 1, in that order.
            if (!stat || stat->synergyIDs.size() < 2) continue;
            const std::string& id = stat->synergyIDs[1];
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == id; });
            if (it == counts.end()) counts.push_back({id, 1});
            else ++it->second;
        }
    }
    const auto* gameData = GameDataOf(gameObject());
    for (const auto& [id, count] : counts) {
        const auto* synergy = gameData ? gameData->Get<GameData::JsonObject::Synergy>(id) : nullptr;
        if (!synergy) continue;
        SynergyEffectCell* cell = GetSynergyEffectCell(id);
        if (!cell) continue;
        // The first effect's count is the threshold shown after the slash. A synergy without
        // effects gets 0, so two heroes read "2/0".
        const std::int32_t threshold = synergy->SynergyEffects.empty() || !synergy->SynergyEffects.front() ? 0 : synergy->SynergyEffects.front()->count;
        cell->SetCount(count, threshold);
        _synergyEffectCells.push_back(cell);
    }
    // The whole board disappears when no cell could be shown, and comes back on the next call that
    // shows one.
    gameObject()->SetActive(!_synergyEffectCells.empty());
}

// ----- synergy icon list -----

void SynergyIconList::Init() {
    // The first call only creates the empty lists. Later calls hide the shown icons and move them
    // to the spares, so Init must come before each refill to avoid adding to the old row.
    if (!_iconCache) _iconCache.emplace();
    if (!_icons) {
        _icons.emplace();
        return;
    }
    for (auto& [id, icon] : *_icons) {
        icon->SetActive(false);
        _iconCache->push_back({id, icon});
    }
    _icons->clear();
}

// Takes a spare out of the cache or makes a new icon. Either way the icon comes back hidden and in
// neither list, so the caller must show it or give it back through ReturnIcon.
Engine::SceneObject* SynergyIconList::GetIcon(const std::string& synergyID) {
    if (!_iconCache) _iconCache.emplace();
    for (auto it = _iconCache->begin(); it != _iconCache->end(); ++it)
        if (it->first == synergyID) {
            Engine::SceneObject* icon = it->second;
            _iconCache->erase(it);
            return icon;
        }
    const auto* gameData = GameDataOf(gameObject());
    const auto* synergy = gameData ? gameData->Get<GameData::JsonObject::Synergy>(synergyID) : nullptr;
    if (!synergy) return nullptr;
    Engine::SceneObject* icon = CreateUI(gameObject(), synergy->iconPrefabPath, *gameObject());
    if (icon) icon->SetActive(false);
    return icon;
}

void SynergyIconList::Add(const std::string& synergyID) {
    if (!_icons) _icons.emplace();
    Engine::SceneObject* icon = GetIcon(synergyID);
    if (!icon) return;
    // Moving the icon to the end makes the row follow the order of the Add calls, even for a spare
    // that already has an earlier place among the children.
    if (icon->parent() == gameObject()) icon->SetAsLastSibling();
    else icon->SetParent(*gameObject(), true), icon->SetAsLastSibling();
    icon->SetActive(true);
    _icons->push_back({synergyID, icon});
}

void SynergyIconList::Add(const std::vector<std::string>& synergyIDs) {
    if (synergyIDs.size() > 1) Add(synergyIDs[1]);
}

bool SynergyIconList::Exists(const std::string& synergyID) const {
    if (!_icons) return false;
    return std::any_of(_icons->begin(), _icons->end(), [&](const Entry& e) { return e.first == synergyID; });
}

// Only the spares are touched here, not the shown list; it is the counterpart of GetIcon for an
// icon that was not passed through Add.
void SynergyIconList::ReturnIcon(const std::string& synergyID, Engine::SceneObject& icon) {
    if (!_iconCache) _iconCache.emplace();
    icon.SetActive(false);
    _iconCache->push_back({synergyID, &icon});
}

}  // namespace UI::Party
