/*
 * Answers whether a content is open and, when it is not, asks the hub to show what opens it. The
 * helper turns a content number into an unlock id through one table and puts that id to the World;
 * buildings and adventure types are first shifted into content numbers and so share the lookup.
 * World, hub and input are fetched from the frame environment at each use and checked for null,
 * which gives locked or a silent no-op. The locker skips the table, holds its own id, and pairs
 * registration in OnEnable with removal in OnDisable.
 */
#include "game/ui/controls/ContentUnlock.h"

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/ui/controls/FrameEnv.h"
#include "platform/engine/Controls.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"

namespace UI {

namespace {

// The position is the numeric value of UnlockContentsType, so a new id must be inserted at its
// enum value and the count raised with it. Value 12, for example, gives "hall_open".
constexpr std::array<std::string_view, kUnlockContentsTypeCount> kUnlockIDs = {
    "",
    "bottom_village",
    "bottom_market",
    "bottom_units",
    "bottom_field",
    "bottom_adventure",
    "bottom_arena",
    "field_deck_slot",
    "standby_deck_slot",
    "speed_up",
    "market_open",
    "village_library_open",
    "hall_open",
    "station_open",
    "concert_open",
    "embassy_open",
    "guild_open",
    "dungeon_abyss",
    "map_crash",
    "map_eclipse",
    "unit_psvskill",
    "unit_hashtag",
    "gear_upgrade",
    "gear_enchant",
    "relic_restore",
    "relic_enchant",
    "adventure_dungeon",
    "adventure_upper_dungeon",
    "adventure_abyss",
    "adventure_league",
    "sidemenu_open",
    "units_disassem",
    "dungeon_upgrade",
    "NBQuest_open",
    "event_open",
    "SM_monster_open",
    "SM_nightmare_open",
};

}  // namespace

UIContentsUnlockHelper::UIContentsUnlockHelper(const Engine::ServiceSet* services) : services_(services) {
    // Starts at 1 so that the entry of NONE stays empty.
    for (std::int32_t i = 1; i < kUnlockContentsTypeCount; ++i)
        m_dicUnlockIDs[static_cast<std::size_t>(i)] = std::string(kUnlockIDs[static_cast<std::size_t>(i)]);
}

World::WorldFacade* UIContentsUnlockHelper::WorldFacade() const { return UI::FrameEnv::Of(services_).world; }

// NONE and values outside the table give an empty string, which the callers below treat as having
// no id.
std::string UIContentsUnlockHelper::GetUnlockContentID(UnlockContentsType type) const {
    const auto i = static_cast<std::int32_t>(type);
    return i > 0 && i < kUnlockContentsTypeCount ? m_dicUnlockIDs[static_cast<std::size_t>(i)] : std::string();
}

bool UIContentsUnlockHelper::IsUnlockedContent(UnlockContentsType type) const {
    if (type == UnlockContentsType::NONE) return true;
    const std::string id = GetUnlockContentID(type);
    // A value outside the table has no id and counts as locked, without asking the World.
    return !id.empty() && IsUnlockedContent(id);
}

bool UIContentsUnlockHelper::IsUnlockedContent(const std::string& strUnlockID) const {
    World::WorldFacade* world = WorldFacade();
    return world != nullptr && World::IsUnlocked(*world, strUnlockID);
}

bool UIContentsUnlockHelper::TryShowToastMessageByLockContent(UnlockContentsType type) const {
    const bool open = IsUnlockedContent(type);
    // A value outside the table returns false here but shows no toast, since its id is empty.
    if (!open) ShowRequireUnlockToastMessage(GetUnlockContentID(type), false);
    return open;
}

void UIContentsUnlockHelper::ShowRequireUnlockToastMessage(const std::string& strID, bool bIsUnlocked) const {
    if (bIsUnlocked || strID.empty()) return;
    if (UI::IFrameHub* hub = UI::FrameEnv::Of(services_).hub) hub->OpenRequireUnlockToastMessage(strID, 0);
}

void UIContentsUnlockHelper::ShowRequireUnlockToastMessageByVillageType(GameEnums::VillageBuildings type) const {
    const UnlockContentsType content = GetVillageTypeUnlockContentID(type);
    if (content == UnlockContentsType::NONE) return;
    ShowRequireUnlockToastMessage(GetUnlockContentID(content), false);
}

void UIContentsUnlockHelper::ShowRequireUnlockToastMessageByAdventureType(UI::EAdventureType type) const {
    const UnlockContentsType content = GetAdventureTypeUnlockContentID(type);
    if (content == UnlockContentsType::NONE) return;
    ShowRequireUnlockToastMessage(GetUnlockContentID(content), false);
}

UnlockContentsType UIContentsUnlockHelper::GetVillageTypeUnlockContentID(GameEnums::VillageBuildings type) {
    const auto b = static_cast<std::int32_t>(type);
    // Relies on the seven building contents lying together at 10 to 16 in building order: building
    // 3 becomes 13, "station_open".
    return b >= 0 && b <= 6 ? static_cast<UnlockContentsType>(b + 10) : UnlockContentsType::NONE;
}

UnlockContentsType UIContentsUnlockHelper::GetAdventureTypeUnlockContentID(UI::EAdventureType type) {
    const auto t = static_cast<std::int32_t>(type);
    // Type 2 becomes 27, "adventure_upper_dungeon". The league content, 29, cannot be reached from
    // an adventure type.
    return t >= 1 && t <= 3 ? static_cast<UnlockContentsType>(t + 25) : UnlockContentsType::NONE;
}

UI::EUnlockOpenableState UIContentsUnlockHelper::IsOpenalbeContent(UnlockContentsType type) const {
    // Locked is decided first, so a building the World lists as opened is still LOCKED while its
    // unlock id is not open.
    if (!IsUnlockedContent(type)) return UI::EUnlockOpenableState::LOCKED;
    const std::string id = GetUnlockContentID(type);
    World::WorldFacade* world = WorldFacade();
    const bool opened = world != nullptr && World::IsVillageBuildingOpen(*world, id);
    return opened ? UI::EUnlockOpenableState::OPENED : UI::EUnlockOpenableState::OPEN_READY;
}

UI::EUnlockOpenableState UIContentsUnlockHelper::IsOpenalbeAdventure(UI::EAdventureType type) const {
    const UnlockContentsType content = GetAdventureTypeUnlockContentID(type);
    // An adventure type without a content (NONE) has nothing to open.
    if (content == UnlockContentsType::NONE) return UI::EUnlockOpenableState::LOCKED;
    return IsOpenalbeContent(content);
}

void UIContentsUnlockHelper::AddInputOpenAdventure(UI::EAdventureType type) const {
    const UnlockContentsType content = GetAdventureTypeUnlockContentID(type);
    InputContext* input = UI::FrameEnv::Of(services_).input;
    // Both checks come before CreateEntity, so no input entity is made without a command on it.
    if (content == UnlockContentsType::NONE || input == nullptr) return;
    input->CreateEntity()->AddZRInputOpenVillageBuilding(GetUnlockContentID(content));
}

void UIContentsUnlockHelper::Destory() {
    // With the ids cleared, each content except NONE reads as locked from here on.
    m_dicUnlockIDs = {};
    services_ = nullptr;
}

namespace {
WorldEntity* ListenerUI(const Engine::SceneObject* at) {
    World::WorldFacade* world = FrameEnv::Of(at).world;
    return world != nullptr ? world->Context().worldListenerUIEntity() : nullptr;
}
}  // namespace

// The listener bases are built afresh and registered_ is left false, because the copy is not on
// the World's listener lists. A copied true would make its OnEnable return before registering.
ContentLocker::ContentLocker(const ContentLocker& other)
    : Engine::Behaviour(other),
      IWorldHeroGrowthAnyLevelListener(),
      IWorldMainDungeonAnyZoneListener(),
      NormalPanel(other.NormalPanel),
      LockedPanel(other.LockedPanel),
      UnlockID(other.UnlockID),
      IsUnlock(other.IsUnlock) {}

ContentLocker::~ContentLocker() = default;

void ContentLocker::Start() {
    if (auto* button = LockedPanel.ResolveComponent<Engine::Button>(*gameObject())) {
        // The button may still fire after the locker's object is gone, so the weak handle is
        // tested before this is used.
        button->onClick.AddListener([this, alive = gameObject()->Weak()] {
            if (!alive.expired()) OnClickLockedPanel();
        });
    }
    UpdateState();
}

void ContentLocker::OnEnable() {
    // Runs even when already registered, to catch up on level or zone changes that came while the
    // locker was disabled.
    UpdateState();
    if (registered_) return;
    if (WorldEntity* ui = ListenerUI(gameObject())) {
        ui->AddWorldHeroGrowthAnyLevelListener(this);
        ui->AddWorldMainDungeonAnyZoneListener(this);
        // Set only once the listener entity was found; without a World the next OnEnable tries
        // again.
        registered_ = true;
    }
}

void ContentLocker::OnDisable() {
    if (!registered_) return;
    // Cleared before the lookup, so a later enable registers anew even if the World is gone by
    // now.
    registered_ = false;
    if (WorldEntity* ui = ListenerUI(gameObject())) {
        if (ui->hasWorldHeroGrowthAnyLevelListener()) ui->RemoveWorldHeroGrowthAnyLevelListener(this, true);
        if (ui->hasWorldMainDungeonAnyZoneListener()) ui->RemoveWorldMainDungeonAnyZoneListener(this, true);
    }
}

void ContentLocker::UpdateState() {
    World::WorldFacade* world = FrameEnv::Of(*this).world;
    IsUnlock = world != nullptr && World::IsUnlocked(*world, UnlockID);
    // IsUnlock is already refreshed at this point; only the panel switching needs the object.
    if (gameObject() == nullptr) return;
    if (Engine::SceneObject* normal = NormalPanel.Resolve(*gameObject())) normal->SetActive(IsUnlock);
    if (Engine::SceneObject* locked = LockedPanel.Resolve(*gameObject())) locked->SetActive(!IsUnlock);
}

void ContentLocker::OnClickLockedPanel() {
    if (IFrameHub* hub = FrameEnv::Of(*this).hub) hub->OpenRequireUnlockToastMessage(UnlockID, 0);
}

// The reported level or zone is ignored: the World is asked again by UnlockID, so the locker need
// not know which condition its id depends on.
void ContentLocker::OnWorldHeroGrowthAnyLevel(WorldEntity*, int32_t) { UpdateState(); }
void ContentLocker::OnWorldMainDungeonAnyZone(WorldEntity*, int32_t) { UpdateState(); }

}  // namespace UI
