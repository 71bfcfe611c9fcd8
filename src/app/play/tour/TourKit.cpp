// The looks at the hub the tour's tables are made of.
#include "TourKit.h"

#include <cmath>
#include <optional>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/ui/battle/BattleHud.h"
#include "game/ui/battle/BattleUI.h"
#include "game/ui/controls/MainTabs.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/lobby/ZoneEnterPopup.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/village/VillageUI.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/viewdata/BattleEnums.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

std::function<bool()> LobbyShownOf(const TourHost& h) {
    return [h] { return h.lobbyShown && h.lobbyShown(); };
}

std::function<bool()> NoZoneAheadOf(const TourHost& h) {
    return [h] { return h.zoneAhead && !h.zoneAhead(); };
}

std::function<bool()> ZonePopupShownOf(const TourHost& h) {
    return [h] {
        auto* popup = TopMenuOf<UI::ZoneEnterPopup>(h);
        return popup != nullptr && h.reachable(RefOf(popup, popup->EnterButton));
    };
}

std::function<bool()> ManagePartyShownOf(const TourHost& h) {
    return [h] { return TopMenuOf<UI::Party::ManageParty>(h) != nullptr && Settled(h); };
}

bool Settled(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    if (hub == nullptr || hub->IsAnyLoadingWindowOpened()) return false;
    // The connecting mark is up over a screen whose reply is slow to come.
    if (h.connectingShown && h.connectingShown()) return false;
    const UI::ModalUI* modal = hub->TopModal();
    const UI::MenuUI* menu = hub->TopMenu();
    if (const auto* battle = dynamic_cast<const UI::BattleUIBase*>(menu);
        battle != nullptr && battle->gameObject() != nullptr)
        for (const UI::Party::Party* party : battle->gameObject()->GetComponentsInChildren<UI::Party::Party>(false))
            if (party->isRefreshing()) return false;
    // A reward popup shows its cards one after another after it opened: it is settled once the
    // last is shown.
    const auto* rewards = dynamic_cast<const UI::CommonValuPopup*>(modal);
    return (modal == nullptr || !modal->IsPlayingOpeningAnimation) && (rewards == nullptr || !rewards->IsObtaining()) &&
           (menu == nullptr || !menu->IsPlayingOpeningAnimation);
}

bool NoToast(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    const UI::ToastMessage* toast = hub != nullptr ? hub->GetToastMessage() : nullptr;
    return toast == nullptr || !toast->IsShowing();
}

namespace {

using GameEnums::TeamType;

BattleContext* ScreenBattle(const UI::BattleUIBase* screen) {
    return screen != nullptr ? UI::BattleOf(screen->gameObject(), screen->_battleName) : nullptr;
}

bool InCombat(const BattleEntity& e) {
    return !e.isBattleDestroyed() && e.hasPosition() && e.hasBattleTeam() && e.isBattleUnitStateCombat();
}

bool Hurt(const BattleEntity& e) {
    return e.hasBattleCurHP() && e.hasBattleFinalStatHP() && e.battleCurHP().Value < e.battleFinalStatHP().Value;
}

}  // namespace

bool FrontsMet(const UI::BattleUIBase* screen) {
    constexpr float kMeetingDistance = 3.0f;
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    auto& units = battle->GetGroup(BattleMatcher::BattleUnit());
    for (BattleEntity* a : units) {
        if (!InCombat(*a) || a->battleTeam().Value != TeamType::User || a->isBattlePortal()) continue;
        for (BattleEntity* b : units)
            if (InCombat(*b) && b->battleTeam().Value == TeamType::Enemy && Hurt(*b) &&
                std::fabs(a->position().Value.x - b->position().Value.x) < kMeetingDistance)
                return true;
    }
    return false;
}

bool EnemiesInView(const TourHost& h, const UI::BattleUIBase* screen) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    if (!h.entryCameraSees) return true;
    // Far enough in for a boss's body, not only its feet.
    constexpr float kBodyHalfWidth = 0.75f;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
        if (InCombat(*e) && e->battleTeam().Value == TeamType::Enemy &&
            !h.entryCameraSees(e->position().Value.x, kBodyHalfWidth))
            return false;
    return true;
}

bool SomeEnemyInView(const TourHost& h, const UI::BattleUIBase* screen) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    constexpr float kBodyHalfWidth = 0.5f;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
        if (InCombat(*e) && e->battleTeam().Value == TeamType::Enemy &&
            (!h.entryCameraSees || h.entryCameraSees(e->position().Value.x, kBodyHalfWidth)))
            return true;
    return false;
}

bool HitLanded(const UI::BattleUIBase* screen) { return HitLanded(ScreenBattle(screen)); }

bool HitLanded(BattleContext* battle) {
    if (battle == nullptr) return false;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
        if (e->hasBattleTeam() && e->battleTeam().Value == TeamType::Enemy && Hurt(*e)) return true;
    return false;
}

bool DefendersPlaced(const UI::BattleUIBase* screen) {
    BattleContext* battle = ScreenBattle(screen);
    if (battle == nullptr) return false;
    std::optional<float> firstX;
    bool apart = false;
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit())) {
        if (e->isBattleDestroyed() || !e->hasBattleTeam() || e->battleTeam().Value != TeamType::User ||
            e->isBattlePortal())
            continue;
        if (!InCombat(*e)) return false;
        if (e->isBattleUnitCombatStateSlotPointMove() && e->hasSpeed() && e->speed().Value != 0.0f) return false;
        const float x = e->position().Value.x;
        if (!firstX) firstX = x;
        else if (std::fabs(x - *firstX) > 0.1f) apart = true;
    }
    return apart;
}

Engine::SceneObject* Lobby(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    UI::IMainTabPanel* tabs = hub != nullptr ? hub->GetMainTabPanel() : nullptr;
    return tabs != nullptr ? tabs->MainTabObject() : nullptr;
}

Engine::SceneObject* Below(Engine::SceneObject* o, const char* path) { return o != nullptr ? o->Find(path) : nullptr; }

Engine::SceneObject* TabToggle(const TourHost& h, const std::string& tab) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    Engine::SceneObject* bar = hub != nullptr ? UI::FindDeep(*hub->gameObject(), "BottomMenu_02") : nullptr;
    return Below(bar, (tab + "/Btn/TogglePanel/Toggle").c_str());
}

UI::WorldMap::NewWorldMap* WorldMapOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr ? UI::WorldMap::NewWorldMap::Of(*hub) : nullptr;
}

Engine::SceneObject* ExpeditionBarButton(const TourHost& h, int index) {
    UI::WorldMap::NewWorldMap* map = WorldMapOf(h);
    return map != nullptr
               ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel/DungeonButton_" + std::to_string(index))
               : nullptr;
}

void AddExpeditionBarSelection(TourTable& stops, const TourHost& h, int index, const std::string& dungeon) {
    auto mapShown = [h] { return WorldMapShown(h, true); };
    stops.push_back({.opener = [h] { return TabToggle(h, "Expedition"); },
                     .shown = mapShown,
                     .label = "tour: " + dungeon + ": the map"});
    stops.push_back(
        {.opener = [h, index] { return ExpeditionBarButton(h, index); },
         .shown =
             [h, mapShown] {
                 UI::WorldMap::NewWorldMap* map = WorldMapOf(h);
                 Engine::SceneObject* list =
                     map != nullptr ? map->gameObject()->Find("ExpectationMenuBar/ButtonListPanel") : nullptr;
                 auto* carousel = list != nullptr ? list->GetComponent<UI::AutoFocusingGameObjectListPanel>() : nullptr;
                 return mapShown() && carousel != nullptr && carousel->animationEnd;
             },
         .label = "tour: " + dungeon + ": the bar's " + dungeon + " button selected"});
}

UI::Village::VillageUI* VillageOf(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    auto* tabs = hub != nullptr ? dynamic_cast<UI::MainTabPanel*>(hub->GetMainTabPanel()) : nullptr;
    if (tabs == nullptr || tabs->VillageTab() == nullptr) return nullptr;
    return tabs->VillageTab()->gameObject()->GetComponent<UI::Village::VillageUI>();
}

bool VillageShown(const TourHost& h) {
    UI::Village::VillageUI* v = VillageOf(h);
    const auto* canvas = v != nullptr ? v->gameObject()->GetComponent<Engine::Canvas>() : nullptr;
    const auto* scroll =
        v != nullptr && v->VillageScroll() != nullptr ? v->VillageScroll()->GetComponent<Engine::Canvas>() : nullptr;
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return canvas != nullptr && canvas->enabled && scroll != nullptr && scroll->enabled && hub != nullptr &&
           hub->TopMenu() == nullptr && hub->TopModal() == nullptr;
}

bool WorldMapShown(const TourHost& h, bool noMenu) {
    UI::WorldMap::NewWorldMap* map = WorldMapOf(h);
    return map != nullptr && map->IsShown() && !map->IsPlayingMoveToAreaAnimation() && Settled(h) &&
           TopModalOf<UI::ModalUI>(h) == nullptr && (!noMenu || TopMenuOf<UI::MenuUI>(h) == nullptr);
}

Engine::SceneObject* RefOf(Engine::Component* owner, const Engine::ObjectRef& ref) {
    return owner != nullptr && owner->gameObject() != nullptr ? ref.Resolve(*owner->gameObject()) : nullptr;
}

Engine::SceneObject* ButtonObject(Engine::Button* b) { return b != nullptr ? b->gameObject() : nullptr; }

Engine::SceneObject* FirstIconBelow(Engine::SceneObject* o) {
    if (o == nullptr || !o->activeInHierarchy()) return nullptr;
    if (o->GetComponent<UI::Icons::Icon>() != nullptr) return o;
    for (const auto& child : o->children())
        if (Engine::SceneObject* icon = FirstIconBelow(child.get())) return icon;
    return nullptr;
}

bool TooltipOpen(const TourHost& h) {
    UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
    return hub != nullptr && hub->GetTooltipManager() != nullptr && hub->GetTooltipManager()->IsTooltipOpened();
}

void PassOverWhen(TourTable& stops, std::size_t from, const std::function<bool()>& when) {
    for (std::size_t i = from; i < stops.size(); ++i) {
        std::function<bool()> own = stops[i].skip;
        stops[i].skip = [when, own] { return when() || (own && own()); };
    }
}

}  // namespace App::Tour
