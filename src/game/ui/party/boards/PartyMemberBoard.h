#pragma once
// The party member board: the read-only summary of one of the player's parties in lobbies and
// entry popups — a row of unit icons with level and banned marks, the party's region effect
// board and the party power. It follows the party's member list and its members' levels
// through World listeners.
//
// Member ids are World entity ids, created from 0: an id of 0 or above is a hero, -1 an empty
// place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/MemberUnitIconPort.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Party {
class RegionEffectBoard;
}

namespace UI {

// A plain unit icon for the board: the level in the "Level" child's text, the "BannedMark" and
// "TouchPanel" children (a click on the touch panel's button calls the listeners).
class MemberUnitIcon final : public Engine::Behaviour, public IMemberUnitIcon {
public:
    MemberUnitIcon() = default;
    MemberUnitIcon(const MemberUnitIcon& o) : Engine::Behaviour(o) {}
    ~MemberUnitIcon() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<MemberUnitIcon>(*this); }

    Engine::SceneObject& IconObject() override { return *gameObject(); }
    bool IsInitialized() const override { return initialized_; }
    void CleanUp() override;
    void Init(const std::string& unitID, std::int32_t level, bool levelSynced) override;
    const std::string& UnitID() const override { return unitID_; }
    void AddClickListener(std::function<void(Engine::Vector2)> listener) override;
    void SetActiveTouchPanel(bool active) override;
    void SetActiveBannedMark(bool active) override;
    std::int32_t Level() const { return level_; }
    std::size_t ClickListenerCount() const { return listeners_.size(); }

private:
    void BindButton();
    bool initialized_ = false;
    bool buttonBound_ = false;
    std::string unitID_;
    std::int32_t level_ = 0;
    std::vector<std::function<void(Engine::Vector2)>> listeners_;
};

class PartyMemberBoard final : public Engine::Behaviour,
                               public IWorldPartyUnitEidsListener,
                               public IWorldUnitFollowLevelListener,
                               public BattleScreens::IPartyMemberBoard {
public:
    PartyMemberBoard() = default;
    PartyMemberBoard(const PartyMemberBoard& o)
        : Engine::Behaviour(o), MemberIcons(o.MemberIcons), RegionEffectBoard(o.RegionEffectBoard), PartyPowerText(o.PartyPowerText) {}
    ~PartyMemberBoard() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PartyMemberBoard>(*this); }

    // One icon per party position (objects with an IMemberUnitIcon component).
    std::vector<Engine::ObjectRef> MemberIcons;
    Engine::ObjectRef RegionEffectBoard;  // a UI::Party::RegionEffectBoard
    Engine::ObjectRef PartyPowerText;     // a Text

    void Init(GameEnums::PartyType partyType) override;
    void SetBannedFamily(const std::string& family) override;
    void UpdateMemberIcons();
    void UpdateIcons();
    void UpdateIcon(std::size_t index);
    void UpdateRegionEffectBoard();
    void UpdatePartyPowerText();
    void SetMemberEids(const std::vector<std::int32_t>& eids);
    void UnsetMemberEids();

    void OnWorldPartyUnitEids(WorldEntity* entity, const std::vector<int32_t>& value) override;
    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override;

    IMemberUnitIcon* Icon(std::size_t index) const;
    std::int32_t PartyEid() const { return _partyEid; }

private:
    std::vector<std::int32_t> PartyUnitEids() const;
    GameEnums::PartyType _partyType{};
    std::int32_t _partyEid = -1;
    std::vector<std::int32_t> _memberEids;
    std::string _bannedFamily;
};

namespace PartyTab {
// Opens the party management screen for the "Default" party; no click sound of its own.
class OpenManagePartyButton final : public AnimationButton {
public:
    OpenManagePartyButton() = default;
    OpenManagePartyButton(const OpenManagePartyButton& o) : AnimationButton(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<OpenManagePartyButton>(*this); }
    static constexpr const char* ManagePartyPath = "Party/ManageParty";
    void Start() override;
    void OnPressed();
    void PlayClickSFX() override {}

private:
    bool bound_ = false;
};
}  // namespace PartyTab

// A button that sounds "UI_DECK_COMPLETE" when clicked.
class EditPartyFinishedButton final : public AnimationButton {
public:
    EditPartyFinishedButton() = default;
    EditPartyFinishedButton(const EditPartyFinishedButton& o) : AnimationButton(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<EditPartyFinishedButton>(*this); }
    static constexpr const char* ClickSfx = "UI_DECK_COMPLETE";
    void PlayClickSFX() override;
};

}  // namespace UI
