#pragma once
// The assault and clash rooms outside their battles. The two are twins of one region record
// (a "RoomAssaultClash" row, its rac id): the assault comes first, the clash opens once the
// assault of the same opening is cleared, and each is cleared once per opening. `Mode` holds
// what differs between them; every screen takes its mode's row.
//
// The entry window ("Dungeon/AssaultDungeonPopup", "Dungeon/ClashDungeonPopup"), pushed by the
// world map's gate of the opening, shows the opening's time left; enter opens the lobby, and the
// debuff button the region's debuff popup.
//
// The lobby ("Dungeon/AssaultDungeonLobby", "Dungeon/ClashDungeonLobby") shows the enemy groups
// of the room's scaled spawn select for the selected value (one toggle per wave), their total
// power, the mode's party, the rewards and the room's debuffs in the shared effect window; it
// edits the party and enters ("tdAssaultClash/startAssault" or "startClash").
//
// The starter sends the start and, once the idle battle has torn down, hands the field to the
// mode's battle screen; it outlives the lobby, which closes itself before the call.
//
// The debuff popups ("Dungeon/AssaultDebuffInfoPopup", "Dungeon/ClashDebuffInfoPopup") show the
// region's debuff icon, whose tap tells the debuff's name and description.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contexts/BattleManagerComponents.h"
#include "game/backend/liveops/ContOpenQueries.h"
#include "game/base/types/Valu.h"
#include "game/ui/battle/BattleStarter.h"
#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"

namespace Engine {
class ServiceSet;
}

namespace World {
class WorldFacade;
}
namespace GameData::JsonObject {
class RoomAssaultClash;
class RoomEffGroup;
}  // namespace GameData::JsonObject

namespace UI {
class DungeonCommonModel;
namespace Icons {
class IconImage;
}
}  // namespace UI

namespace UI::AssaultClash {

// What differs between the twins.
struct Mode {
    bool clash = false;
    const char* entryWindow;
    const char* lobby;
    GameEnums::PartyType partyType;
    const char* partyID;
    const char* rewardPrefix;
    const char* debuffTitle;     // the effect window's title
    const char* debuffTextPrefix;  // "<prefix>_NAME_{0}", "<prefix>_DESC_{0}"
    const char* debuffPopup;
    const char* startCmd;        // also the start's loading-window opener id
    const char* battleName;
    const char* battleScreen;
    const char* zoneTextID;
    const char* finishCmd;
    const char* victoryResult;
    const char* defeatResult;  // also the defeat result's loading-window opener id
};
const Mode& AssaultMode();
const Mode& ClashMode();

// Why the mode's room cannot be entered now (the toast's text id), or nothing: the assault
// once cleared; the clash before the assault is cleared, and once cleared itself.
std::optional<std::string> EnterRefusal(const Mode& mode, bool assaultCleared, bool clashCleared);

// The effect window's rows of a mode's debuff groups, in order: the group's name text, its
// effects' full texts one per line, its icon image (empty without one).
void AddDebuffRows(const Engine::ServiceSet* services, DungeonCommonModel& model,
                   const std::vector<const GameData::JsonObject::RoomEffGroup*>& groups);

// An assault-and-clash opening by its instance id, with its rac id and its phase at the game
// time; none when the live operations do not have it.
struct Opening {
    std::string instID, openID, racID;
    ZR::GameOpera::ContOpenTimeStateValue time;
};
std::optional<Opening> OpeningOf(World::WorldFacade& world, const std::string& instID);

// Sends the mode's start and hands the field to its battle screen once the idle battle has
// torn down. None (nothing sent) without a World or an idle battle.
class AssaultClashBattleStarter final : public BattleEntry::IdleTeardownStarter<AssaultClashBattleStarter> {
public:
    // `services` are those of the hub the start is made from: the starter outlives the screen.
    static std::shared_ptr<AssaultClashBattleStarter> Start(Engine::ServiceSet* services, const Mode& mode,
                                                            const std::string& openID);
    // Hears the idle battle's teardown (once the start reply has started the battle).
    void ListenForIdleTeardown();

private:
    AssaultClashBattleStarter() = default;
    void HandOver() override;
    const Mode* mode_ = nullptr;
    Engine::ServiceSet* services_ = nullptr;
};


class AssaultClashEntryWindow : public MenuUI, public IDungeonGatePopup {
public:
    AssaultClashEntryWindow(const AssaultClashEntryWindow& o)
        : MenuUI(o), IDungeonGatePopup(), RemainTimeText(o.RemainTimeText), EnterButton(o.EnterButton), DebuffButton(o.DebuffButton),
          CloseButton(o.CloseButton), mode_(o.mode_) {}

    // Authored.
    Engine::ObjectRef RemainTimeText, EnterButton, DebuffButton, CloseButton;

    void Start() override;
    void Update() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    void Init(const std::string& instID) override;
    void UpdateRemainTimeText();
    void OnClickEnterButton();
    void OnClickDebuffButton();
    const std::string& InstID() const { return _instID; }
    bool TimeTextWhite() const { return white_; }

protected:
    explicit AssaultClashEntryWindow(const Mode& mode) : mode_(&mode) {}

private:
    void Bind();
    const Mode* mode_;
    bool bound_ = false;
    bool white_ = true;
    std::string _instID;
    double _endTime = 0;
};

class AssaultDungeonPopup final : public AssaultClashEntryWindow {
public:
    AssaultDungeonPopup() : AssaultClashEntryWindow(AssaultMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultDungeonPopup>(*this); }
};
class ClashDungeonPopup final : public AssaultClashEntryWindow {
public:
    ClashDungeonPopup() : AssaultClashEntryWindow(ClashMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashDungeonPopup>(*this); }
};

class AssaultClashLobby : public MenuUI {
public:
    AssaultClashLobby(const AssaultClashLobby& o);
    ~AssaultClashLobby() override;

    // Authored.
    std::vector<Engine::ObjectRef> GroupTogglePanels, GroupToggles;
    Engine::ObjectRef MonsterPowerText, MonsterIconGrid, PartyMemberBoard, RewardIconGrid, DebuffButtonPanel, DebuffButton, EnterButton,
        EditPartyButton, CloseButton;

    void Start() override;
    void OnAndroidBackButton() override { CloseMenu(); }
    void Init(const std::string& instID);
    void OnGroupToggleValuChanged(std::int32_t groupIndex, bool selected);
    void OnClickOpenDebuffInfoPopupButton();
    void OnClickEditPartyButton();
    // The lobby's own enter: the lobby closes itself (after the party check) before the start.
    void OnClickEnterButton() { Enter(true); }

    const Mode& ModeShown() const { return *mode_; }
    std::int64_t MonsterPower() const { return power_; }
    std::int32_t GroupCount() const { return groups_; }
    std::int32_t GroupShown() const { return groupShown_; }
    std::size_t ShownMonsters() const { return shownMonsters_; }
    const ZR::Types::Valu::ValuList& ShownRewards() const { return shownRewards_; }
    // Why the last enter did not send the start (the toast's text id); empty when it sent.
    const std::string& EnterRefusal() const { return enterRefusal_; }

protected:
    explicit AssaultClashLobby(const Mode& mode) : mode_(&mode) {}

private:
    // The enter road; `closeSelf`: the lobby closes itself (its own button), else the top menu is
    // the party screen, which the party road closes. False when the party is empty.
    bool Enter(bool closeSelf);
    void Bind();
    const GameData::JsonObject::RoomAssaultClash* Rac() const;
    const Mode* mode_;
    bool bound_ = false;
    std::string _instID, _openID, racID_;
    std::int64_t power_ = 0;
    std::int32_t groups_ = 0, groupShown_ = 0;
    std::size_t shownMonsters_ = 0;
    ZR::Types::Valu::ValuList shownRewards_;
    std::string enterRefusal_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AssaultDungeonLobby final : public AssaultClashLobby {
public:
    AssaultDungeonLobby() : AssaultClashLobby(AssaultMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultDungeonLobby>(*this); }
};
class ClashDungeonLobby final : public AssaultClashLobby {
public:
    ClashDungeonLobby() : AssaultClashLobby(ClashMode()) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashDungeonLobby>(*this); }
};

// The region's debuff icon of a debuff popup: the image "Debuff/DUNGEON_DEBUFF_<region>" from
// the icon-image pool under its panel, given back when the icon goes; a tap opens the text
// tooltip of the debuff's name and description at the touch.
class DebuffIcon : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    DebuffIcon() = default;
    DebuffIcon(const DebuffIcon& o) : Engine::Behaviour(o), ThumbnailPanel(o.ThumbnailPanel), textPrefix(o.textPrefix) {}
    ~DebuffIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DebuffIcon>(*this); }

    Engine::ObjectRef ThumbnailPanel;  // authored
    std::string textPrefix;            // "ASSAULT_DUNGEON_DEBUFF" or "CLASH_DUNGEON_DEBUFF"

    void Init(const std::string& racID);
    void OnPointerClick(Engine::PointerEventData& e) override;
    const std::string& Region() const { return region_; }
    // The image taken from the pool, while it is held.
    Engine::SceneObject* Thumbnail() const { return _thumbnail.expired() ? nullptr : _thumbnail.lock().get(); }

private:
    void ReturnThumbnail();
    std::string racID_, region_;
    std::weak_ptr<Engine::SceneObject> _thumbnail;
};

class AssaultDebuffIcon final : public DebuffIcon {
public:
    AssaultDebuffIcon() { textPrefix = "ASSAULT_DUNGEON_DEBUFF"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultDebuffIcon>(*this); }
};
class ClashDebuffIcon final : public DebuffIcon {
public:
    ClashDebuffIcon() { textPrefix = "CLASH_DUNGEON_DEBUFF"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashDebuffIcon>(*this); }
};

class AssaultClashDebuffInfoPopup : public ModalUI {
public:
    AssaultClashDebuffInfoPopup() = default;
    AssaultClashDebuffInfoPopup(const AssaultClashDebuffInfoPopup& o) : ModalUI(o), Icon(o.Icon), CloseButton(o.CloseButton) {}

    Engine::ObjectRef Icon, CloseButton;  // authored

    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void Init(const std::string& racID);

private:
    bool bound_ = false;
};

class AssaultDebuffInfoPopup final : public AssaultClashDebuffInfoPopup {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AssaultDebuffInfoPopup>(*this); }
};
class ClashDebuffInfoPopup final : public AssaultClashDebuffInfoPopup {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ClashDebuffInfoPopup>(*this); }
};

}  // namespace UI::AssaultClash
