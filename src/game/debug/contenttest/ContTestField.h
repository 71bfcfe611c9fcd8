#pragma once
// The console's field windows: the main field's areas ("ContTest/Battle/Field"), and an area's
// zones ("Battle/FieldAreaPopup", one row "ContTest/Battle/FieldArea") whose clear buttons ask
// the server to record every zone up to that one as cleared ("field/cheat_forceClearZone"),
// after a confirmation that warns when the move goes backwards, which reboots the game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "contexts/WorldComponents.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "game/debug/contenttest/ContTestRowKit.h"

namespace GameData::JsonObject {
class FieldArea;
class IGameData;
}  // namespace GameData::JsonObject

namespace Debug::ContTest {

inline constexpr const char* kFieldClearLoading = "FieldCheatForceClearZone";
inline constexpr const char* kFieldBackwardsWarning =
    "**주의** 거꾸로 이동하는 경우 해금 순서 등의 의도치 않은 문제가 발생할 수 있습니다. ";
inline constexpr const char* kFieldClearAndRebootQuestion =
    "[{0}-{1}]를 클리어({2}-{3}로 이동)하고 게임을 재부팅 하시겠습니까?";
inline constexpr const char* kFieldClearQuestion = "[{0}-{1}]를 클리어({2}-{3}로 이동)하시겠습니까?";
inline constexpr const char* kFieldClearedText = "up to stage {0}-{1} cleared.";

// A zone's clear button is touchable when a zone follows it and that zone is not the current one.
bool FieldZoneClearable(const GameData::JsonObject::IGameData& data, std::int32_t zone, std::int32_t currentZone);

// What clearing up to a zone asks and does: the question and whether the game reboots after
// (the move goes backwards). None when the zone or the one after it has no record.
struct FieldClearPlan {
    std::string question;
    bool reboot = false;
};
std::optional<FieldClearPlan> PlanFieldClear(const GameData::JsonObject::IGameData& data, std::int32_t zoneToClear,
                                             std::int32_t currentZone);

class ContTestBattleField final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Battle/Field";
    static constexpr const char* kButtonTemplate = "ContTest/Battle/FieldAreaButton";
    ContTestBattleField() = default;
    ContTestBattleField(const ContTestBattleField& o) : ContTestWindowBase(o), AreaRows(o.AreaRows) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestBattleField>(*this); }

    Engine::ObjectRef AreaRows;

    void Start() override;
    void OnAreaButtonPressed(const ContTestButtonParams& params);
};

class ContTestBattleFieldAreaPopup final : public ContTestWindowBase {
public:
    static constexpr const char* kPath = "Battle/FieldAreaPopup";
    static constexpr const char* kRowTemplate = "ContTest/Battle/FieldArea";
    ContTestBattleFieldAreaPopup() = default;
    ContTestBattleFieldAreaPopup(const ContTestBattleFieldAreaPopup& o) : ContTestWindowBase(o), AreaRows(o.AreaRows) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleFieldAreaPopup>(*this);
    }

    Engine::ObjectRef AreaRows;

    void InitFieldArea(const GameData::JsonObject::FieldArea& dFieldArea);
};

class ContTestBattleFieldArea final : public Engine::Behaviour, public IWorldMainDungeonAnyZoneListener {
public:
    static constexpr const char* kButtonTemplate = "ContTest/Battle/FieldZoneBtn";
    ContTestBattleFieldArea() = default;
    ContTestBattleFieldArea(const ContTestBattleFieldArea& o)
        : Behaviour(o), RowDesc(o.RowDesc), ClearZoneBtns(o.ClearZoneBtns) {}
    ~ContTestBattleFieldArea() override { listening_.Off(this); }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestBattleFieldArea>(*this);
    }

    Engine::ObjectRef RowDesc, ClearZoneBtns;

    // Each time it is shown it follows the account's zone and sets its buttons; hidden, it
    // stops following.
    void OnEnable() override;
    void OnDisable() override { listening_.Off(this); }
    void InitFieldArea(const GameData::JsonObject::FieldArea& dFieldArea);
    void UpdateAllState();
    void OnClearZoneButtonPressed(const ContTestButtonParams& params);
    void OnWorldMainDungeonAnyZone(WorldEntity*, std::int32_t) override { UpdateAllState(); }
    // Sends the clear; an "OK" reply sets the zone and reboots or toasts.
    static void CallCheatToZone(const Engine::ServiceSet* services, std::int32_t zoneToClear, bool reboot);

private:
    Kit::UIListening<IWorldMainDungeonAnyZoneListener, &WorldEntity::AddWorldMainDungeonAnyZoneListener,
                     &WorldEntity::RemoveWorldMainDungeonAnyZoneListener,
                     &WorldEntity::hasWorldMainDungeonAnyZoneListener>
        listening_;
};

}  // namespace Debug::ContTest
