/*
 * Runs the village tab, where a tap on one of seven buildings opens its screen, asks for its
 * unlock or tells what it still requires. The world's open and openable checks drive both the lock
 * animations and the result of a tap. Five buildings push a menu onto the hub, while the library
 * and the guild are made once under this object and toggled in place. Both ways meet in
 * ShowVillageScroll, which hides the village behind a screen and later brings it back with its
 * currency display and music. Start must resolve the animators before its first refresh, which
 * reads them.
 */
#include "game/ui/village/VillageUI.h"

#include <string>
#include <vector>

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/backend/gamelog/SDKHelper.h"
#include "game/base/EnumNames.h"
#include "game/base/ZRException.h"
#include "game/base/Log.h"
#include "game/meta/AssetService.h"
#include "game/services/sound/AudioController.h"
#include "game/services/sound/Music.h"
#include "game/ui/controls/ContentUnlock.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/HubPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI::Village {

using Controllers::AudioController;
using Sound::EDefaultBGMType;

// The order must follow the numeric values of VillageBuildings, since lookups take a row by
// Index(building) and do not search. An empty insert sound, as for the concert, makes a tap stop
// the one now playing. An empty visit category, as for hall, station and embassy, means no visit
// is logged.
const std::array<BuildingRow, 7>& BuildingRows() {
    static const std::array<BuildingRow, 7> rows = {{
        {VillageBuildings::market, "Market/Building", "VillageMarket/VillageMarket", false, "INSERT_MAREKET", "market", "market_visit"},
        {VillageBuildings::village_library, "VillageLibrary/Building", "VillageLibrary/VillageLibrary", true, "UI_LIBRARY", "library",
         "library_visit"},
        {VillageBuildings::hall, "Temple/Building", "Hall/Hall", false, "INSERT_HALL", "", ""},
        {VillageBuildings::station, "Station/Building", "VillageStation/VillageStation", false, "INSERT_STATION", "", ""},
        {VillageBuildings::concert, "Gallery/Building", "Concert/Concert", false, "", "museum", "museum_visit"},
        {VillageBuildings::embassy, "Embassy/Building", "Embassy/Embassy", false, "INSERT_EMBASSY", "", ""},
        {VillageBuildings::guild, "Guild/Building", "AlchemistHouse/AlchemistHouse", true, "UI_LIBRARY", "alchemy", "alchemy_visit"},
    }};
    return rows;
}

namespace {

std::size_t Index(VillageBuildings b) { return static_cast<std::size_t>(b); }
// The signed cast lets a negative value fail too; a value that passes, 0 to 6, can index the
// seven-entry tables directly.
bool Valid(VillageBuildings b) {
    const auto i = static_cast<std::int32_t>(b);
    return i >= 0 && i < 7;
}
// This text is the id given to the world checks and the open request, so renaming an enumerator
// can change what is asked for.
std::string Id(VillageBuildings b) { return ZR::EnumToString(b); }

template <class At>
WorldEntity* ListenerUI(const At& at) {
    World::WorldFacade* world = UI::FrameEnv::Of(at).world;
    return world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
}

void PlayBGM(const Engine::SceneObject* at, EDefaultBGMType type) {
    if (auto* bgm = Sound::BGMPlayer::Of(at)) bgm->PlayBGM(type, false, "");
}

// A building's button: the part's name found below the root, then its "Building" child.
Engine::SceneObject* FindButtonPath(const Engine::SceneObject& root, const std::string& path) {
    // "Market/Building" becomes a deep search for "Market" and then a Find for "Building" below
    // it, which keeps the buildings' equally named children apart. A path without a slash gives
    // the part itself, because substr then takes the whole text.
    const auto slash = path.find('/');
    Engine::SceneObject* part = UI::FindDeep(root, path.substr(0, slash));
    if (part == nullptr || slash == std::string::npos) return part;
    return part->Find(path.substr(slash + 1));
}

}  // namespace

// Copies the authored references only. Resolved animators, listener registrations, in-place
// screens and the started flag belong to the source object, so a copy has to go through its own
// Awake and Start.
VillageUI::VillageUI(const VillageUI& o)
    : Engine::Behaviour(o),
      UI::IVillageTab(),
      IWorldHeroGrowthAnyUILevelListener(),
      IWorldMainDungeonAnyZoneListener(),
      Viewport(o.Viewport),
      Content(o.Content),
      marketAnimator(o.marketAnimator),
      villageLibraryAnimator(o.villageLibraryAnimator),
      templeAnimator(o.templeAnimator),
      stationAnimator(o.stationAnimator),
      galleryAnimator(o.galleryAnimator),
      embassyAnimator(o.embassyAnimator),
      guildAnimator(o.guildAnimator) {}

// The world was given a plain pointer to this object, so it has to be withdrawn before the object
// goes.
VillageUI::~VillageUI() {
    Listen(false);
    // The hub's name of the village tab goes with it, unless another tab took it meanwhile.
    if (villageSet_ != nullptr && villageSet_->Find<UI::IVillageTab>() == this) villageSet_->Clear<UI::IVillageTab>();
}

void VillageUI::Awake() {
    _goVillageScroll = UI::FindDeep(*gameObject(), "VillageScrollVertical");
    // The hub names its village tab (the tab bar's back key asks it); a template's copy that lies
    // under no hub is named nowhere.
    villageSet_ = Engine::ServicesOf(*this);
    if (villageSet_ != nullptr) villageSet_->SetRef<UI::IVillageTab>(this);
    // The event may fire after the object is gone; the weak handle is captured beside this so that
    // the callback can tell before touching a member.
    const auto alive = gameObject()->Weak();
    if (auto* tab = gameObject()->GetComponent<UI::MainTab>())
        tab->EnableCanvasEvent.AddListener([this, alive] {
            if (!alive.expired()) OnEnableCanvasEvent();
        });
}

void VillageUI::Start() {
    if (started_) return;
    started_ = true;
    // This order must match VillageBuildings just as the rows do, since AnimatorObject reads the
    // result by Index: templeAnimator serves the hall and galleryAnimator the concert.
    const Engine::ObjectRef* animators[] = {&marketAnimator, &villageLibraryAnimator, &templeAnimator, &stationAnimator,
                                            &galleryAnimator, &embassyAnimator, &guildAnimator};
    for (std::size_t i = 0; i < 7; ++i) _dicBuildingAnimators[i] = animators[i]->Resolve(*gameObject());
    const auto alive = gameObject()->Weak();
    for (const BuildingRow& row : BuildingRows()) {
        Engine::SceneObject* button = FindButtonPath(*gameObject(), row.buttonPath);
        auto* b = button != nullptr ? button->GetComponent<Engine::Button>() : nullptr;
        if (b == nullptr) {
            ZR::Log::Warning(std::string("village: no button at ") + row.buttonPath);
            continue;
        }
        const VillageBuildings building = row.building;
        b->onClick.AddListener([this, alive, building] {
            if (!alive.expired()) HandleVillageButton(building);
        });
    }
    RefreshAllBuildingAnimations();
    Listen(true);
}

// A call that changes nothing returns at once, so listeners are not added twice. Without a
// listener entity, switching on leaves listening_ false and a later call can try again; switching
// off clears the flag even if the entity is already gone.
void VillageUI::Listen(bool on) {
    if (on == listening_) return;
    WorldEntity* ui = ListenerUI(*this);
    if (on) {
        if (ui == nullptr) return;
        ui->AddWorldHeroGrowthAnyUILevelListener(this);
        ui->AddWorldMainDungeonAnyZoneListener(this);
        listening_ = true;
        return;
    }
    listening_ = false;
    if (ui == nullptr) return;
    if (ui->hasWorldHeroGrowthAnyUILevelListener()) ui->RemoveWorldHeroGrowthAnyUILevelListener(this, true);
    if (ui->hasWorldMainDungeonAnyZoneListener()) ui->RemoveWorldMainDungeonAnyZoneListener(this, true);
}

Engine::SceneObject* VillageUI::BuildingButton(VillageBuildings building) const {
    if (!Valid(building) || gameObject() == nullptr) return nullptr;
    return FindButtonPath(*gameObject(), BuildingRows()[Index(building)].buttonPath);
}

Engine::SceneObject* VillageUI::AnimatorObject(VillageBuildings building) const {
    return Valid(building) ? _dicBuildingAnimators[Index(building)] : nullptr;
}

const std::string& VillageUI::LastTrigger(VillageBuildings building) const {
    static const std::string none;
    return Valid(building) ? lastTriggers_[Index(building)] : none;
}

// The animator takes the trigger; the building's lock marks show the state it leads to: the
// lock while locked, the ready mark while it may be opened, neither once open (an unlock ends
// open).
void VillageUI::SetBuildingTrigger(VillageBuildings building, const std::string& trigger) {
    if (!Valid(building)) return;
    // Recorded before the animator is looked up, so LastTrigger answers even for a building with
    // no animated object.
    lastTriggers_[Index(building)] = trigger;
    Engine::SceneObject* animated = AnimatorObject(building);
    if (animated == nullptr) return;
    if (Engine::ParamAnimator* animator = UI::AnimatorOn(animated)) animator->SetTrigger(trigger);
    // The comparison is on the whole word: "unlock" matches neither "lock" nor "ready", so both
    // marks go off.
    if (Engine::SceneObject* lock = animated->Find("LockObj")) lock->SetActive(trigger == "lock");
    if (Engine::SceneObject* ready = animated->Find("LockPanel")) ready->SetActive(trigger == "ready");
}

void VillageUI::RefreshBuildingAnimation(VillageBuildings building) {
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    const std::string id = Id(building);
    // Locked is the fallback, which also covers a missing world. Open is asked before openable, so
    // a building for which both hold shows as open.
    const char* trigger = "lock";
    if (world != nullptr && World::IsVillageBuildingOpen(*world, id))
        trigger = "open";
    else if (world != nullptr && World::IsVillageBuildingOpenable(*world, id))
        trigger = "ready";
    SetBuildingTrigger(building, trigger);
}

void VillageUI::RefreshAllBuildingAnimations() {
    for (const BuildingRow& row : BuildingRows()) RefreshBuildingAnimation(row.building);
}

// Both events ignore their arguments and recheck all seven buildings, so the handlers need not
// know which building a level or zone affects.
void VillageUI::OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t) { RefreshAllBuildingAnimations(); }
void VillageUI::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) { RefreshAllBuildingAnimations(); }

// Asks the same questions in the same order as RefreshBuildingAnimation, so taps and lock marks
// follow one rule. An open building enters its screen, an openable one sends a request and plays
// its unlock, and any other, also when there is no world, gets the toast with the requirement.
void VillageUI::HandleVillageButton(VillageBuildings building) {
    if (!Valid(building)) throw ZRException("village: no building of that type");
    World::WorldFacade* world = UI::FrameEnv::Of(*this).world;
    const std::string id = Id(building);
    const BuildingRow& row = BuildingRows()[Index(building)];
    if (world != nullptr && World::IsVillageBuildingOpen(*world, id)) {
        AudioController::PlaySFX("UI_TOUCH");
        if (row.insertSfx[0] != '\0')
            AudioController::PlayInsertSFX(row.insertSfx);
        else
            AudioController::StopNowPlayingInsertSFX();
        OpenBuildingScreen(building);
        if (row.visitCategory[0] != '\0') Controllers::SDKHelper::LogEvent(row.visitCategory, row.visitType);
        return;
    }
    if (world != nullptr && World::IsVillageBuildingOpenable(*world, id)) {
        // The tap only files a request as a new input entity; nothing here marks the building
        // open. A later tap enters the screen once the world reports it open.
        if (InputContext* input = UI::FrameEnv::Of(*this).input)
            input->CreateEntity()->AddZRInputOpenVillageBuilding(id);
        else
            ZR::Log::Warning("village: no input context; the opening of " + id + " is not sent");
        SetBuildingTrigger(building, "unlock");
        AudioController::PlaySFX("UI_BUILD_COMPLETED");
        return;
    }
    UIContentsUnlockHelper::Of(*this).ShowRequireUnlockToastMessageByVillageType(building);
}

void VillageUI::OpenBuildingScreen(VillageBuildings building) {
    switch (building) {
        case VillageBuildings::market: ShowMarket(true); break;
        case VillageBuildings::village_library: ShowVillageLibrary(true); break;
        case VillageBuildings::hall: ShowTemple(true); break;
        case VillageBuildings::station: ShowTrainStation(true); break;
        case VillageBuildings::concert: ShowMuseum(true); break;
        case VillageBuildings::embassy: ShowEmbassy(true); break;
        case VillageBuildings::guild: ShowGuild(true); break;
        default: throw ZRException("village: no building of that type");
    }
}

// Pushes a building's menu. A menu that takes the close callback gets ShowVillageScroll; any
// other shows the scroll again when it closes. A building whose screen is not in the packages
// stays shut: the log says which, the player sees the not-open toast.
void VillageUI::OpenBuildingMenu(const BuildingRow& row, std::int32_t bgm, const char* openSfx) {
    UIBattle* hub = UIBattle::Of(*this);
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    // Both the hub and the template are needed before anything changes, so a failed opening leaves
    // the scroll and the music as they were.
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(row.screenTemplate) : std::nullopt;
    if (hub == nullptr || !prefab) {
        ZR::Log::Warning("village: the screen of " + Id(row.building) + " (\"" + row.screenTemplate +
                         "\") is not built; the building does not open");
        if (hub != nullptr) hub->OpenToastMessage("TOASTMSG_CONTENTS_NOT_OPEN");
        return;
    }
    Engine::SceneObject& menu = hub->PushMenu(*prefab);
    const auto alive = gameObject()->Weak();
    auto showScroll = [this, alive] {
        if (!alive.expired()) ShowVillageScroll(true);
    };
    // A loop without a match leaves this null, and the MenuUI close event is used instead. At most
    // one of the two is hooked, so a close does not restore the scroll twice.
    UI::IVillageBuildingMenu* initialized = nullptr;
    for (const auto& c : menu.components())
        if ((initialized = dynamic_cast<UI::IVillageBuildingMenu*>(c.get())) != nullptr) break;
    if (initialized != nullptr) {
        initialized->Initialize([showScroll](bool) { showScroll(); });
    } else if (auto* m = menu.GetComponent<UI::MenuUI>()) {
        m->OnClose.AddListener(showScroll);
    }
    // Hiding the scroll does not touch the music, so the building's track set below stays until
    // the close callback returns to the village's. A bgm of 0, as the museum passes, keeps the
    // current one.
    ShowVillageScroll(false);
    if (openSfx != nullptr && openSfx[0] != '\0') AudioController::PlaySFX(openSfx);
    if (bgm != 0) PlayBGM(gameObject(), static_cast<EDefaultBGMType>(bgm));
}

// False does nothing here or in the other menu-backed buildings, whose way back runs through the
// close callback.
void VillageUI::ShowMarket(bool show) {
    if (show) OpenBuildingMenu(BuildingRows()[Index(VillageBuildings::market)], static_cast<std::int32_t>(EDefaultBGMType::VILLAGE_MARKET), "UI_PUB");
}
void VillageUI::ShowTemple(bool show) {
    if (show) OpenBuildingMenu(BuildingRows()[Index(VillageBuildings::hall)], static_cast<std::int32_t>(EDefaultBGMType::VILLAGE_HALL), "");
}
void VillageUI::ShowTrainStation(bool show) {
    if (show)
        OpenBuildingMenu(BuildingRows()[Index(VillageBuildings::station)],
                         static_cast<std::int32_t>(EDefaultBGMType::VILLAGE_TRAIN_STATION), "");
}
void VillageUI::ShowMuseum(bool show) {
    if (show) OpenBuildingMenu(BuildingRows()[Index(VillageBuildings::concert)], 0, "");
}
void VillageUI::ShowEmbassy(bool show) {
    if (show) OpenBuildingMenu(BuildingRows()[Index(VillageBuildings::embassy)], static_cast<std::int32_t>(EDefaultBGMType::VILLAGE_EMBASSY), "");
}
void VillageUI::ShowVillageLibrary(bool show) { ShowInPlace(BuildingRows()[Index(VillageBuildings::village_library)], show); }
void VillageUI::ShowGuild(bool show) { ShowInPlace(BuildingRows()[Index(VillageBuildings::guild)], show); }

// The library and the alchemist house: made once under the hub on their first showing, then
// shown and hidden in place; their own back step hides them again.
void VillageUI::ShowInPlace(const BuildingRow& row, bool show) {
    const std::size_t i = Index(row.building);
    // Hiding a screen that was never made skips the build and goes on to the lines below, which
    // still bring the scroll back.
    if (inPlace_[i] == nullptr && show) {
        Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
        auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(row.screenTemplate) : std::nullopt;
        UI::IVillageInPlaceBuilding* building = nullptr;
        Engine::SceneObject* made = prefab ? &prefab->CreateInst(*gameObject(), false) : nullptr;
        if (made != nullptr)
            for (const auto& c : made->components())
                if ((building = dynamic_cast<UI::IVillageInPlaceBuilding*>(c.get())) != nullptr) break;
        // A template without the in-place interface cannot be shown or hidden, so its new instance
        // is destroyed again. The early return leaves inPlace_ empty, and the next tap tries once
        // more.
        if (building == nullptr) {
            if (made != nullptr) gameObject()->DestroyChild(*made);
            ZR::Log::Warning("village: the screen of " + Id(row.building) + " (\"" + row.screenTemplate +
                             "\") is not built; the building does not open");
            if (UIBattle* hub = UIBattle::Of(*this)) hub->OpenToastMessage("TOASTMSG_CONTENTS_NOT_OPEN");
            return;
        }
        inPlaceObjects_[i] = made;
        inPlace_[i] = building;
        const auto alive = gameObject()->Weak();
        const VillageBuildings b = row.building;
        building->SetBackHandler([this, alive, b] {
            if (alive.expired()) return;
            if (b == VillageBuildings::guild)
                ShowGuild(false);
            else
                ShowVillageLibrary(false);
        });
    }
    if (inPlace_[i] != nullptr) inPlace_[i]->Show(show);
    ShowVillageScroll(!show);
    // Pushed menus do not come through here and leave _curBuilding alone, so the back sound and
    // the back key react to in-place buildings.
    _curBuilding = show ? row.building : VillageBuildings::NULL_VAL;
}

// Each in-place hide runs ShowVillageScroll(true), so this also returns the village view, currency
// display and music, even when no building was open.
void VillageUI::HideAllBuildingUIs() {
    ShowVillageLibrary(false);
    ShowEmbassy(false);
    ShowGuild(false);
    _curBuilding = VillageBuildings::NULL_VAL;
}

void VillageUI::ShowVillageScroll(bool show) {
    if (_goVillageScroll != nullptr)
        if (auto* canvas = _goVillageScroll->GetComponent<Engine::Canvas>()) canvas->enabled = show;
    // Hiding ends here; the rest puts back what a building screen may have changed: the currencies
    // on display, the insert sound and the music.
    if (!show) return;
    if (UI::EventManager* bus = UI::FrameEnv::Of(*this).events) {
        const std::vector<UI::EValuBoardCurrencyType> kinds = {UI::EValuBoardCurrencyType::GOLD, UI::EValuBoardCurrencyType::DIAMOND};
        bus->TriggerEvent<UI::IValuBoardEventHandler>([&kinds](UI::IValuBoardEventHandler& h) { h.ShowValu(kinds); });
    }
    AudioController::StopNowPlayingInsertSFX();
    PlayBGM(gameObject(), EDefaultBGMType::VILLAGE);
}

void VillageUI::PlayBackSFXFromVillageButtonClicked() {
    if (_curBuilding != VillageBuildings::NULL_VAL) AudioController::PlaySFX(BACK_SFX_ID);
}

// Puts the content back to its origin, so the tab shows from its start position and not where it
// was last scrolled.
void VillageUI::OnEnableCanvasEvent() {
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* content = Content.Resolve(*gameObject()))
        if (auto* rect = content->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
}

// The library takes the back key for its own back step; the alchemist house leaves it unused;
// with no building shown in place the tab bar selects the main tab.
bool VillageUI::OnVillageBackKey() {
    switch (_curBuilding) {
        case VillageBuildings::village_library:
            if (auto* library = inPlace_[Index(VillageBuildings::village_library)]) library->OnAndroidBackButton();
            return true;
        // Hiding an in-place building sets this value, so once the library is closed the next back
        // key goes to the tab bar.
        case VillageBuildings::NULL_VAL: return false;
        default: return true;
    }
}

}  // namespace UI::Village
