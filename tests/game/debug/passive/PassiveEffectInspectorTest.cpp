// The passive-effect inspector over the fixture account: which World instances it lists for a
// unit in a party (its own ones of no or that party, the unowned ones that reach it), the names
// its rows give their sources, and the popup on the hub with its filters and its OK button.
#include "game/ui/battle/BattleScreenRig.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/debug/TestTools.h"
#include "game/debug/passive/PassiveEffectInspector.h"
#include "platform/engine/Controls.h"

namespace DebugPassiveEffectTest {
namespace {

using Debug::ContTest::ContTestPassiveEffect;
using Debug::ContTest::ContTestPassiveEffectItem;
using GameEnums::PassiveEffectParentType;
using P = PassiveEffectParentType;

// The fixture puts hand-made passive-effect instances into the rig's World and reads them back
// through the inspector, either by its free functions or through the popup pushed on the hub.
// SetUp binds the debug tools to the rig's contexts and game data and finds the unit whose effects
// are listed. The made instances carry effect ids starting with "T_", which tells them apart from
// whatever else the World holds.
class Inspector : public BattleScreenTest::ScreenFixture {
protected:
    WorldEntity* unit = nullptr;
    // Until SetUp has found the unit this is -1, the same value the tests pass as the owner of an
    // unowned instance.
    std::int32_t eid = -1;
    // The records the made instances point at (kept for the test's length).
    std::vector<std::unique_ptr<GameData::JsonObject::PassiveEffect_LASTING_HEAL>> records;
    // The last object the tools' select callback received; the popup test reads it to learn which
    // filter button was selected.
    Engine::SceneObject* selected = nullptr;

    void SetUp() override {
        Debug::RegisterDebugTemplateTypes();
        Debug::ToolsEnv tools;
        tools.contexts = &rig.contexts;
        // The holder is read when the callback runs, not when it is bound, so binding the tools
        // before the base SetUp does not freeze an early value.
        tools.gameData = [this]() -> const GameData::JsonObject::IGameData* { return rig.holder.get(); };
        tools.isTestBuild = [] { return true; };
        tools.select = [this](Engine::SceneObject* o) { selected = o; };
        Debug::BindTestTools(std::move(tools));
        ScreenFixture::SetUp();
        unit = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), "u-0001");
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->hasWorldGDUnit());
        eid = unit->id().Value;
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        // The bound callbacks capture this fixture, which ends with its test, so they have to go
        // before another test runs. The base TearDown comes first and still finds the tools bound.
        Debug::UnbindTestTools();
    }

    // An instance of a kind, owned by `owner` (-1: none), of a party (empty: none).
    WorldEntity* Inst(P parent, const std::string& effectID, std::int32_t owner, const std::string& party = "",
                      const std::string& useType = "SELF", const std::string& contentType = "ANY") {
        // The same record class serves whatever the parent kind is: the tests vary the parent
        // kind, owner, party, use type and content type, and leave the effect's own type at its
        // zero value.
        auto record = std::make_unique<GameData::JsonObject::PassiveEffect_LASTING_HEAL>();
        record->effectID = effectID;
        record->useType = useType;
        record->contentType = contentType;
        record->SetGameData(rig.holder.get());
        WorldEntity* e = rig.w().CreateEntity();
        e->AddWorldPassiveEffectInst(parent, "PARENT_" + effectID, owner);
        e->AddWorldPassiveEffectData(GameEnums::PassiveEffectType{}, record.get());
        // No party is expressed by leaving the component out, not by storing an empty name in it.
        if (!party.empty()) e->AddWorldPassiveEffectPartyInfo(party, owner);
        // The entity already holds the record's raw pointer. Moving the unique_ptr hands over
        // ownership without moving the record, so that pointer stays valid for as long as the
        // vector keeps it.
        records.push_back(std::move(record));
        return e;
    }
    // The effect ids of the made instances ("T_…") among those listed, in list order.
    static std::vector<std::string> Made(const std::vector<WorldEntity*>& listed) {
        // List order is kept, so comparing the result with a vector checks the inspector's order
        // as well as its choice.
        std::vector<std::string> ids;
        for (WorldEntity* e : listed)
            if (const auto* r = e->worldPassiveEffectData().Data; r != nullptr && r->effectID.rfind("T_", 0) == 0) ids.push_back(r->effectID);
        return ids;
    }
    // A specialty use type that the unit's specialty is not.
    std::string OtherSpecialtyUseType() const {
        // Choosing by the unit's actual specialty keeps the mismatch true whichever unit the
        // account has: a TNK gets S_FLEX, the others get S_TNK.
        switch (unit->worldGDUnit().GDUnit->Specialty()) {
            case GameEnums::Specialty::TNK: return "S_FLEX";
            default: return "S_TNK";
        }
    }
};

TEST_F(Inspector, ItListsTheUnitsOwnInstancesOfThePartyAndTheUnownedOnesThatReachIt) {
    Inst(P::HASHTAG, "T_OWN", eid);
    Inst(P::SYNERGY, "T_OWN_PARTY", eid, "Default");
    Inst(P::SYNERGY, "T_OWN_OTHER_PARTY", eid, "Arena");
    // The owner matches here, so the destroyed flag alone must keep this instance out.
    Inst(P::GEAR, "T_OWN_DESTROYED", eid)->isWorldDestroyed(true);
    // This owner is neither the unit nor -1, so the instance is neither the unit's own nor
    // unowned.
    Inst(P::GEAR, "T_SOMEONE_ELSES", eid + 1000);
    Inst(P::RELIC, "T_RELIC_FITS", -1);
    Inst(P::RELIC, "T_RELIC_OTHER_SPECIALTY", -1, "", OtherSpecialtyUseType());
    Inst(P::EMBASSY_SKILL, "T_EMBASSY_ABYSS_ONLY", -1, "", "SELF", "ABYSS");
    // A ubiquitous kind is judged by its use and content types alone, whatever party it names.
    Inst(P::RELIC_SET, "T_SET_OF_ANOTHER_PARTY", -1, "Arena");
    // An unowned ABYSS instance does go by party, unlike the relic set above: with no party it
    // reaches both parties asked for below, with "Arena" it reaches neither.
    Inst(P::ABYSS, "T_ABYSS_NO_PARTY", -1);
    Inst(P::ABYSS, "T_ABYSS_OTHER_PARTY", -1, "Arena");
    Inst(P::NIGHTMARE, "T_NIGHTMARE_DESTROYED", -1)->isWorldDestroyed(true);

    const auto listed = Debug::ContTest::CollectUnitPassiveEffects(rig.w(), eid, "Default");
    EXPECT_EQ(Made(listed), (std::vector<std::string>{"T_OWN", "T_OWN_PARTY", "T_RELIC_FITS", "T_SET_OF_ANOTHER_PARTY", "T_ABYSS_NO_PARTY"}));
    // Asking for "Abyss" instead of "Default" drops T_OWN_PARTY, which belongs to "Default", and
    // lets in T_EMBASSY_ABYSS_ONLY, whose content type now fits.
    EXPECT_EQ(Made(Debug::ContTest::CollectUnitPassiveEffects(rig.w(), eid, "Abyss")),
              (std::vector<std::string>{"T_OWN", "T_RELIC_FITS", "T_EMBASSY_ABYSS_ONLY", "T_SET_OF_ANOTHER_PARTY", "T_ABYSS_NO_PARTY"}));
}

TEST_F(Inspector, RowsNameTheirSourceByKind) {
    const auto& gd = *rig.holder;
    struct Case {
        P type;
        std::string name;
    };
    // The first six kinds build their name from the effect id, so the unknown parent id does not
    // matter to them; relic and gear need the parent's record.
    for (const Case& c : {Case{P::EMBASSY_SKILL, "EmbassySkillEff effectID: E1"}, Case{P::EMBASSY_SKILL_BONUS, "EmbassySkillBonusEff effectID: E1"},
                          Case{P::ABYSS, "Abyss effectID: E1"}, Case{P::NIGHTMARE, "Nightmare effectID: E1"},
                          Case{P::ASSAULT, "Assault effectID: E1"}, Case{P::CLASH, "Clash effectID: E1"},
                          Case{P::RELIC, ""}, Case{P::GEAR, ""}})  // no such record: no name
        EXPECT_EQ(Debug::ContTest::PassiveEffectSourceName(gd, c.type, "NO_SUCH_ID", "E1"), c.name) << static_cast<int>(c.type);
    // A passive skill of the game data: its concept's name, its number and its level.
    if (!gd.GetList<GameData::JsonObject::UnitNewPassiveSkill>().empty()) {
        const auto& skill = *gd.GetList<GameData::JsonObject::UnitNewPassiveSkill>().front();
        const std::string name = Debug::ContTest::PassiveEffectSourceName(gd, P::NEW_PASSIVE_SKILL, skill.id, "E1");
        const std::string tail = " No." + std::to_string(skill.skillNo) + " Lv." + std::to_string(skill.skillLv);
        // Without this check a shorter name would make the unsigned subtraction below wrap, and
        // substr would throw instead of the test failing plainly.
        ASSERT_GE(name.size(), tail.size());
        EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
    }
    for (P shownByNoFilter : {P::OFD_BASIC, P::TEST_BATTLE}) {
        try {
            Debug::ContTest::PassiveEffectSourceName(gd, shownByNoFilter, "X", "E1");
            // Reached when the call returns normally; the catch below also checks the message,
            // which a bare check of the exception type would not.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "parentType");
        }
    }
}

TEST_F(Inspector, ThePopupShowsTheChosenKindsRowsAndItsOkButtonClosesIt) {
    Inst(P::ABYSS, "T_ABYSS", eid);
    // Made before T_NIGHTMARE but expected after it below: the unit's own instances are collected
    // ahead of the unowned ones, so creation order does not decide.
    Inst(P::CLASH, "T_CLASH", -1);
    Inst(P::NIGHTMARE, "T_NIGHTMARE", eid);
    Inst(P::HASHTAG, "T_HASHTAG", eid);
    Engine::SceneObject* object = hub->PushModal(Debug::ContTest::kInspectorTemplate);
    ASSERT_NE(object, nullptr);
    auto* popup = object->GetComponent<ContTestPassiveEffect>();
    ASSERT_NE(popup, nullptr);
    Frame();
    popup->SetUnitData(eid, "Default");
    AdvanceUnscaled(0.5f);  // the opening animation
    EXPECT_EQ(popup->unitEid(), eid);
    EXPECT_EQ(selected, object->Find("Window/Filters/PsvSkillButton")) << "the passive skills' filter shows first, selected";

    Engine::SceneObject& list = *object->Find("Window/List/Viewport/Content");
    // The children are read anew at each call, so the same lambda serves after every filter click.
    auto rows = [&list] {
        std::vector<std::string> ids;
        for (const auto& child : list.children())
            if (child->GetComponent<ContTestPassiveEffectItem>() != nullptr) {
                const std::string text = child->Find("EffectID")->GetComponent<Engine::Text>()->text;
                // The label "EffectID: " is 10 characters long, so "EffectID: T_ABYSS" becomes
                // "T_ABYSS".
                if (text.rfind("EffectID: T_", 0) == 0) ids.push_back(text.substr(10));
            }
        return ids;
    };
    EXPECT_TRUE(rows().empty()) << "none of the made instances is a passive skill's";
    // The dungeon filter lists the four dungeon kinds together, in collection order.
    ASSERT_TRUE(Click(*object->Find("Window/Filters/AbyssButton")));
    EXPECT_EQ(rows(), (std::vector<std::string>{"T_ABYSS", "T_NIGHTMARE", "T_CLASH"}));
    // This takes the list's first child to be the T_ABYSS row, though rows() would skip over a
    // child that is not a made instance's row.
    const Engine::SceneObject& first = *list.child(0);
    EXPECT_TRUE(HitsAt(CentreOf(first), first)) << "a row shows in the list";
    EXPECT_EQ(first.Find("UseType")->GetComponent<Engine::Text>()->text, "UseType: SELF");
    EXPECT_EQ(first.Find("ParentName")->GetComponent<Engine::Text>()->text, "Abyss effectID: T_ABYSS");
    ASSERT_TRUE(Click(*object->Find("Window/Filters/HashtagButton")));
    // Rows of the previous filter must be gone, not just joined by the new one.
    EXPECT_EQ(rows(), std::vector<std::string>{"T_HASHTAG"});

    ASSERT_TRUE(Click(*object->Find("Window/OkButton")));
    AdvanceUnscaled(0.5f);
    EXPECT_EQ(hub->TopModal(), nullptr);
}

}  // namespace
}  // namespace DebugPassiveEffectTest
