#include "game/debug/DebugTemplateTypes.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/debug/battle/DebugTools.h"
#include "game/debug/battlelog/TestBattleLogPopup.h"
#include "game/debug/battlelog/TestBattleStatItem.h"
#include "game/debug/contenttest/ContTestTypes.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug {

namespace {

using Meta::ComponentFields;
using nlohmann::json;

constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/";

Engine::Color ColorField(const ComponentFields& f, const char* key) {
    const std::vector<float> c = f.Floats(key);
    if (c.size() != 4) return {1, 1, 1, 1};
    return {c[0], c[1], c[2], c[3]};
}

json ColorJson(const Engine::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

void RegisterStatItem() {
    using PartyTest::TestBattleStatItem;
    Meta::RegisterComponent<TestBattleStatItem>(
        "UI.Party.TestBattleStatItem",
        [](ComponentFields& f, TestBattleStatItem& s) {
            s.unitNameText = f.Ref("unitNameText");
            s.adText = f.Ref("adText");
            s.apText = f.Ref("apText");
            s.adDefText = f.Ref("adDefText");
            s.apDefText = f.Ref("apDefText");
            s.hpText = f.Ref("hpText");
            s.mspdText = f.Ref("mspdText");
            s.atkSpdText = f.Ref("atkSpdText");
            s.crirText = f.Ref("crirText");
            s.adDodText = f.Ref("adDodText");
            s.apDodText = f.Ref("apDodText");
            s.ccText = f.Ref("ccText");
            s.shieldText = f.Ref("shieldText");
            s.adHitText = f.Ref("adHitText");
            s.apHitText = f.Ref("apHitText");
            s.shieldPanel = f.Ref("shieldPanel");
        },
        [](const TestBattleStatItem& s, json& out) {
            Meta::PutRef(out, "unitNameText", s.unitNameText);
            Meta::PutRef(out, "adText", s.adText);
            Meta::PutRef(out, "apText", s.apText);
            Meta::PutRef(out, "adDefText", s.adDefText);
            Meta::PutRef(out, "apDefText", s.apDefText);
            Meta::PutRef(out, "hpText", s.hpText);
            Meta::PutRef(out, "mspdText", s.mspdText);
            Meta::PutRef(out, "atkSpdText", s.atkSpdText);
            Meta::PutRef(out, "crirText", s.crirText);
            Meta::PutRef(out, "adDodText", s.adDodText);
            Meta::PutRef(out, "apDodText", s.apDodText);
            Meta::PutRef(out, "ccText", s.ccText);
            Meta::PutRef(out, "shieldText", s.shieldText);
            Meta::PutRef(out, "adHitText", s.adHitText);
            Meta::PutRef(out, "apHitText", s.apHitText);
            Meta::PutRef(out, "shieldPanel", s.shieldPanel);
        });
    Meta::BindingContract stat{"UI.Party.TestBattleStatItem", "ui", std::string(kPrefix) + "Party/TestStatPanel.prefab",
                               {{"", "UI.Party.TestBattleStatItem"}}};
    for (const char* text : {"UnitNameText", "ADText", "APText", "ADDefText", "APDefText", "HPText", "MSPDText", "AtkSpdText",
                             "CrirText", "ADDodText", "APDodText", "CCText", "ADHitText", "APHitText", "ShieldPanel/ShieldText"})
        stat.bindings.push_back({text, "Text"});
    Meta::RegisterBindingContract(std::move(stat));
}

void RegisterBattleLog() {
    using PartyTest::TestBattleLogMonRow;
    using PartyTest::TestBattleLogPopup;
    using PartyTest::TestBattleLogRow;
    Meta::RegisterComponent<TestBattleLogPopup>(
        "UI.Party.TestBattleLogPopup",
        [](ComponentFields& f, TestBattleLogPopup& p) {
            UI::ReadModalUIFields(f, p);
            p.lastView = f.Ref("lastView");
            p.currentView = f.Ref("currentView");
            p.lastMonsterView = f.Ref("lastMonsterView");
            p.currentMonsterView = f.Ref("currentMonsterView");
            p.lastButton = f.Ref("lastButton");
            p.currentButton = f.Ref("currentButton");
            p.pauseButtonText = f.Ref("pauseButtonText");
            p.monsterToggle = f.Ref("monsterToggle");
        },
        [](const TestBattleLogPopup& p, json& out) {
            UI::WriteModalUIFields(p, out);
            Meta::PutRef(out, "lastView", p.lastView);
            Meta::PutRef(out, "currentView", p.currentView);
            Meta::PutRef(out, "lastMonsterView", p.lastMonsterView);
            Meta::PutRef(out, "currentMonsterView", p.currentMonsterView);
            Meta::PutRef(out, "lastButton", p.lastButton);
            Meta::PutRef(out, "currentButton", p.currentButton);
            Meta::PutRef(out, "pauseButtonText", p.pauseButtonText);
            Meta::PutRef(out, "monsterToggle", p.monsterToggle);
        });
    Meta::RegisterComponent<TestBattleLogRow>(
        "UI.Party.TestBattleLogRow",
        [](ComponentFields& f, TestBattleLogRow& r) {
            r.panelImg = f.Ref("panelImg");
            r.attackColor = ColorField(f, "attackColor");
            r.hitColor = ColorField(f, "hitColor");
        },
        [](const TestBattleLogRow& r, json& out) {
            Meta::PutRef(out, "panelImg", r.panelImg);
            out["attackColor"] = ColorJson(r.attackColor);
            out["hitColor"] = ColorJson(r.hitColor);
        });
    Meta::RegisterComponent<TestBattleLogMonRow>(
        "UI.Party.TestBattleLogMonRow", [](ComponentFields&, TestBattleLogMonRow&) {}, [](const TestBattleLogMonRow&, json&) {});

    Meta::BindingContract popup{"UI.Party.TestBattleLogPopup", "ui", std::string(kPrefix) + "Party/TestLogPopup.prefab",
                                {{"", "UI.Party.TestBattleLogPopup"},
                                 {"Window/Tabs/CurrentButton", "Button"},
                                 {"Window/Tabs/LastButton", "Button"},
                                 {"Window/PauseButton", "Button"},
                                 {"Window/PauseButton/Text", "Text"},
                                 {"Window/MonsterToggle", "Toggle"},
                                 {"Window/Radiobutton", "ToggleGroup"},
                                 {"Window/CurrentView", "ScrollRect"},
                                 {"Window/CurrentView/Viewport/Content", ""},
                                 {"Window/LastView", "ScrollRect"},
                                 {"Window/LastView/Viewport/Content", ""},
                                 {"Window/CurrentMonsterView", "ScrollRect"},
                                 {"Window/CurrentMonsterView/Viewport/Content", ""},
                                 {"Window/LastMonsterView", "ScrollRect"},
                                 {"Window/LastMonsterView/Viewport/Content", ""},
                                 {"Window/CloseButtonHolder/CloseButton", "Button"}}};
    for (int i = 0; i < BattleLog::kToggleCount; ++i) {
        const std::string toggle = "Window/Radiobutton/Toggle" + std::to_string(i);
        popup.bindings.push_back({toggle, "Toggle"});
        popup.bindings.push_back({toggle + "/Label", "Text"});
    }
    Meta::RegisterBindingContract(std::move(popup));
    Meta::RegisterBindingContract({"UI.Party.TestBattleLogRow", "ui", std::string(kPrefix) + "Party/TestLogRow.prefab",
                                   {{"", "UI.Party.TestBattleLogRow"}, {"Panel", "Image"}, {"Text", "Text"}, {"Timestamp", "Text"}}});
    Meta::RegisterBindingContract({"UI.Party.TestBattleLogMonRow", "ui", std::string(kPrefix) + "Party/TestLogMonRow.prefab",
                                   {{"", "UI.Party.TestBattleLogMonRow"}, {"Text", "Text"}}});
}

void RegisterTools() {
    // Neither tool has authored fields: the attack-area marks are set up on the test battle and
    // the dragger gets its ports from the scene that holds it.
    Meta::RegisterComponent<Views::Battle::DebugBattleAtkEffectiveArea>(
        "DebugBattleAtkEffectiveArea", [](Meta::ComponentFields&, Views::Battle::DebugBattleAtkEffectiveArea&) {},
        [](const Views::Battle::DebugBattleAtkEffectiveArea&, nlohmann::json&) {});
    Meta::RegisterComponent<Views::Battle::DebugUnitDragger>(
        "DebugUnitDragger", [](Meta::ComponentFields&, Views::Battle::DebugUnitDragger&) {},
        [](const Views::Battle::DebugUnitDragger&, nlohmann::json&) {});
    RegisterStatItem();
    RegisterBattleLog();
}

}  // namespace

void RegisterDebugTemplateTypes() {
    static const bool registered = [] {
        RegisterTools();
        ContTest::RegisterContTestTemplateTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace Debug
