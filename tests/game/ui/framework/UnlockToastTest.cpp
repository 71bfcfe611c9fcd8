// The require-unlock toast: which unlock record explains a locked content.
#include <gtest/gtest.h>

#include "contexts/WorldContext.h"
#include "game/world/AreaFixture.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/world/WorldFacade.h"

namespace {

// "x2_speed_up" is held by a stage row and the VIP row whose double speed opens it, "grade" by a stage row and a unit grade row,
// "stages" by two stage rows (zones 5 and 20), "counted" twice by stage rows.
std::unique_ptr<GameData::JsonObject::GameDataSO> Holder() {
    return WorldAreaTest::BuildHolder({
        {"StageUnlock", R"([
            {"area":1,"wave":5,"zoneV2":5,"unlockIDs":["stages","counted"]},
            {"area":3,"wave":2,"zoneV2":20,"unlockIDs":["stages","x2_speed_up","grade","counted"]},
            {"area":4,"wave":1,"zoneV2":30,"unlockIDs":["counted"]}])"},
        {"VipLevel", R"([{"level":2,"f_BattleSpeedx2":true}])"},
        // The lobby's progress map reads its constants and zones when the hub builds it.
        {"Constant", "[]"},
        {"FieldZoneV2", "[]"},
        {"IdleRewardMaxStackTime", R"([{"area":1,"maxStackCount":12}])"},
        {"UnitGradeUnlock", R"([{"grade":"Legendary","unlockIDs":["grade"]}])"},
    });
}

class UnlockToast : public UITest::HubFixture {
protected:
    std::unique_ptr<GameData::JsonObject::GameDataSO> holder = Holder();
    std::unique_ptr<World::WorldFacade> world;
    void ConfigureHub(UI::UIBattle::Env& env) override {
        World::WorldPorts ports;
        ports.gameData = [this] { return static_cast<const GameData::JsonObject::IGameData*>(holder.get()); };
        world = std::make_unique<World::WorldFacade>(contexts->world(), std::move(ports));
        contexts->world().SetWorldMainDungeonZone(12);
        contexts->world().SetWorldHeroShopVipLevel(0);
        env.world = world.get();
    }
    std::string Toast(const std::string& id, std::int32_t skip = 0) {
        hub->GetToastMessage()->Text->SetText("");
        hub->OpenRequireUnlockToastMessage(id, skip);
        return hub->GetToastMessage()->shownText();
    }
};

TEST_F(UnlockToast, NamesTheRecordThatOpensTheContent) {
    texts.Add("LOCKED_BY_ZONE_STAGE_OR_VIP_LEVEL", "zone {0}-{1} or VIP {2}");
    EXPECT_EQ(Toast("x2_speed_up"), "zone 3-2 or VIP 2") << "a stage and a VIP record";
    EXPECT_EQ(Toast("grade"), "zone 3-2 or VIP 0") << "a stage record and another class";
    // Stage records only: the first that is still locked explains it (zone 20, not zone 5).
    const std::string stage = Toast("stages");
    EXPECT_EQ(stage, holder->Get<GameData::JsonObject::StageUnlock>(20)->GetLockAlertMessage());
    EXPECT_EQ(Toast("counted", 1), holder->Get<GameData::JsonObject::StageUnlock>(30)->GetLockAlertMessage())
        << "the second occurrence still closed";
    EXPECT_EQ(Toast("counted", 5), "TOASTMSG_CONTENTS_NOT_OPEN");
    contexts->world().ReplaceWorldMainDungeonZone(40);
    EXPECT_EQ(Toast("stages"), "TOASTMSG_CONTENTS_NOT_OPEN") << "every record is open";
    EXPECT_EQ(Toast("no_row"), "TOASTMSG_CONTENTS_NOT_OPEN");
    EXPECT_EQ(PlayedSfx().back(), "UI_MESSAGE_POPUP");
}

}  // namespace
