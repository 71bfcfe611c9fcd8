/*
 * Teaches the template system to load and save the components of the battle screens, and lists the
 * object paths and component types that go with each battle prefab. Every type is registered with
 * a pair of functions, one filling a component from its template fields and one writing them back
 * to JSON under the same keys, so a new field has to be added to both. Fields shared by the
 * victory or defeat results go through common helpers, which the concrete types call before
 * handling their own. Types and contracts are both registered from the one public function, behind
 * a once flag.
 */
#include "game/ui/battle/BattleScreenComponents.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/battle/BattleHud.h"
#include "game/ui/battle/BattleUI.h"

namespace UI {

namespace {

using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using nlohmann::json;

// Reads a colour stored as a list of four numbers. A missing key gives the fallback unchanged,
// while a key that is there with any other length is an error rather than a partly filled colour:
// three numbers (r, g, b) are refused, not completed with an alpha of 1.
Engine::Color ColorOf(const ComponentFields& f, const char* key, Engine::Color fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    // The four indexed reads below rely on this check to stop a shorter list.
    if (v.size() != 4) f.Fail(std::string("field ") + key + " needs four numbers (r, g, b, a)");
    return {v[0], v[1], v[2], v[3]};
}

// A component whose fields are only references, written back under the same keys.
template <class T>
void RegisterRefs(const char* type, std::vector<std::pair<const char*, Engine::ObjectRef T::*>> fields) {
    // Both functions capture the field list by value because they are kept after this call has
    // returned and its parameter is gone. Only the pointers of the keys are copied, not their
    // characters, so callers must pass string literals or other text that lives as long as the
    // registration.
    Meta::RegisterComponent<T>(
        type,
        [fields](ComponentFields& f, T& c) {
            // The member pointer picks the field on whichever instance is being loaded, so one
            // list serves both loading and saving and the two directions cannot drift apart.
            for (const auto& [key, member] : fields) c.*member = f.Ref(key);
        },
        [fields](const T& c, json& out) {
            for (const auto& [key, member] : fields) PutRef(out, key, c.*member);
        });
}

// A template so that it fits the base type and the types derived from it: the base is registered
// with this function directly, and the field battle's result calls it with its own type and then
// reads its extra references.
template <class T>
void ReadVictoryFields(ComponentFields& f, T& r) {
    ReadModalUIFields(f, r);
    r.buttonPanel = f.Ref("buttonPanel");
    r.victoryEff = f.Ref("victoryEff");
    r.homeButton = f.Ref("homeButton");
    r.nextButton = f.Ref("nextButton");
    r.m_kValuIconGrid = f.Ref("m_kValuIconGrid");
    r._battleName = f.String("_battleName");
}

// Counterpart of ReadVictoryFields. A key renamed here but not there would be lost on the next
// load of a saved template.
template <class T>
void WriteVictoryFields(const T& r, json& out) {
    WriteModalUIFields(r, out);
    PutRef(out, "buttonPanel", r.buttonPanel);
    PutRef(out, "victoryEff", r.victoryEff);
    PutRef(out, "homeButton", r.homeButton);
    PutRef(out, "nextButton", r.nextButton);
    PutRef(out, "m_kValuIconGrid", r.m_kValuIconGrid);
    out["_battleName"] = r._battleName;
}

// The defeat results' shared fields, used in the same two ways as the victory ones. The battle
// name is taken as authored, with no fallback, so a type that needs a default sets it after this
// call.
template <class T>
void ReadDefeatFields(ComponentFields& f, T& r) {
    ReadModalUIFields(f, r);
    r.buttonPanel = f.Ref("buttonPanel");
    r.defeatImgOrg = f.Ref("defeatImgOrg");
    r.defeatImgChina = f.Ref("defeatImgChina");
    r.homeButton = f.Ref("homeButton");
    r.retryButton = f.Ref("retryButton");
    r._battleName = f.String("_battleName");
}

template <class T>
void WriteDefeatFields(const T& r, json& out) {
    WriteModalUIFields(r, out);
    PutRef(out, "buttonPanel", r.buttonPanel);
    PutRef(out, "defeatImgOrg", r.defeatImgOrg);
    PutRef(out, "defeatImgChina", r.defeatImgChina);
    PutRef(out, "homeButton", r.homeButton);
    PutRef(out, "retryButton", r.retryButton);
    out["_battleName"] = r._battleName;
}

// Builds the full asset path of a UI prefab from its path below the UI folder without the
// extension: "Field/FieldBattle" becomes
// "Assets/Editor/Resources/TypeB/UI/Field/FieldBattle.prefab".
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

// Appends two bindings for one button, the button component at the path itself and the touch panel
// two levels below it. For "Button" these are "Button" and "Button/ButtonPanel/Touch". The list is
// changed in place, so call this before the list goes into its contract.
void RegisterButtonContract(std::vector<Meta::Binding>& b, const std::string& path, const char* type = "UI.ButtonComponents.BaseButton") {
    b.push_back({path, type});
    b.push_back({path + "/ButtonPanel/Touch", "UI.TouchPanel"});
}

void RegisterTemplateTypes() {
    Meta::RegisterComponent<Field::FieldBattleUI>(
        "UI.Field.FieldBattleUI",
        [](ComponentFields& f, Field::FieldBattleUI& s) {
            // This screen shares the menu fields, whereas the popup and the result screens below
            // share the modal ones. The reader and writer of a type must use the same family.
            ReadMenuUIFields(f, s);
            s.Party = f.Ref("Party");
            s.ZoneText = f.Ref("ZoneText");
            s.WaveText = f.Ref("WaveText");
            s.GiveUpButtonPanel = f.Ref("GiveUpButtonPanel");
            s.GiveUpButton = f.Ref("GiveUpButton");
        },
        [](const Field::FieldBattleUI& s, json& out) {
            WriteMenuUIFields(s, out);
            PutRef(out, "Party", s.Party);
            PutRef(out, "ZoneText", s.ZoneText);
            PutRef(out, "WaveText", s.WaveText);
            PutRef(out, "GiveUpButtonPanel", s.GiveUpButtonPanel);
            PutRef(out, "GiveUpButton", s.GiveUpButton);
        });
    Meta::RegisterComponent<Field::EntryBattlePausePopup>(
        "UI.Field.EntryBattlePausePopup",
        [](ComponentFields& f, Field::EntryBattlePausePopup& p) {
            ReadModalUIFields(f, p);
            p.GiveUpButton = f.Ref("GiveUpButton");
            p.RestartButton = f.Ref("RestartButton");
            p.ContinueButton = f.Ref("ContinueButton");
            // Falls back to the main battle when the template names none. The writer puts the name
            // out unconditionally, so a template saved again carries "MainBattle" explicitly.
            p._battleName = f.String("_battleName", "MainBattle");
        },
        [](const Field::EntryBattlePausePopup& p, json& out) {
            WriteModalUIFields(p, out);
            PutRef(out, "GiveUpButton", p.GiveUpButton);
            PutRef(out, "RestartButton", p.RestartButton);
            PutRef(out, "ContinueButton", p.ContinueButton);
            out["_battleName"] = p._battleName;
        });
    Meta::RegisterComponent<BattleVictoryResultBase>("UI.BattleVictoryResultBase", ReadVictoryFields<BattleVictoryResultBase>,
                                                     WriteVictoryFields<BattleVictoryResultBase>);
    Meta::RegisterComponent<Field::FieldBattleVictoryResult>(
        "UI.Field.FieldBattleVictoryResult",
        [](ComponentFields& f, Field::FieldBattleVictoryResult& r) {
            // The type argument is deduced as the derived result, so the shared fields land in the
            // same object that the two lines below complete.
            ReadVictoryFields(f, r);
            r.rewardImage = f.Ref("rewardImage");
            r.NextButtonPanel = f.Ref("NextButtonPanel");
        },
        [](const Field::FieldBattleVictoryResult& r, json& out) {
            WriteVictoryFields(r, out);
            PutRef(out, "rewardImage", r.rewardImage);
            PutRef(out, "NextButtonPanel", r.NextButtonPanel);
        });
    RegisterRefs<Field::FieldBattleVictoryReward>("UI.Field.FieldBattleVictoryReward",
                                                  {{"RewardAnimator", &Field::FieldBattleVictoryReward::RewardAnimator}});
    Meta::RegisterComponent<BattleDefeatResultBase>("UI.BattleDefeatResultBase", ReadDefeatFields<BattleDefeatResultBase>,
                                                    WriteDefeatFields<BattleDefeatResultBase>);
    Meta::RegisterComponent<Field::FieldBattleDefeatResult>(
        "UI.Field.FieldBattleDefeatResult",
        [](ComponentFields& f, Field::FieldBattleDefeatResult& r) {
            ReadDefeatFields(f, r);
            // The shared reader has no default, so an empty name is replaced here, after it has
            // run; placed before it, the value would be overwritten. The base defeat type keeps an
            // empty name as it is.
            if (r._battleName.empty()) r._battleName = "MainBattle";
            r.Animator = f.Ref("Animator");
        },
        [](const Field::FieldBattleDefeatResult& r, json& out) {
            WriteDefeatFields(r, out);
            PutRef(out, "Animator", r.Animator);
        });
    // One screen serves both outcomes, with a victory and a defeat effect side by side, so it uses
    // neither the victory nor the defeat helpers and has no battle name among its fields.
    Meta::RegisterComponent<Room::EntryBattleResult>(
        "UI.Room.EntryBattleResult",
        [](ComponentFields& f, Room::EntryBattleResult& r) {
            ReadModalUIFields(f, r);
            r.button = f.Ref("button");
            r.victoryEff = f.Ref("victoryEff");
            r.defeatEff = f.Ref("defeatEff");
            r.touchText = f.Ref("touchText");
            r.defeatImgOrg = f.Ref("defeatImgOrg");
            r.defeatImgChina = f.Ref("defeatImgChina");
        },
        [](const Room::EntryBattleResult& r, json& out) {
            WriteModalUIFields(r, out);
            PutRef(out, "button", r.button);
            PutRef(out, "victoryEff", r.victoryEff);
            PutRef(out, "defeatEff", r.defeatEff);
            PutRef(out, "touchText", r.touchText);
            PutRef(out, "defeatImgOrg", r.defeatImgOrg);
            PutRef(out, "defeatImgChina", r.defeatImgChina);
        });

    // Only authored values pass through the template. What the widget tracks while running, such
    // as the boss's entity id and the previous boss's unit id, is left out of both functions.
    Meta::RegisterComponent<BossHPUI>(
        "UI.BossHPUI",
        [](ComponentFields& f, BossHPUI& b) {
            b.panel = f.Ref("panel");
            b.gaugeBar = f.Ref("gaugeBar");
            b.backGaugeBar = f.Ref("backGaugeBar");
            b.shieldGaugeBar = f.Ref("shieldGaugeBar");
            b.shieldBackGaugeBar = f.Ref("shieldBackGaugeBar");
            b.thumbnailTransform = f.Ref("thumbnailTransform");
            // A material named in the template: the grey shading of the thumbnail.
            if (const std::string material = f.String("grayscaleMaterial"); !material.empty())
                b.grayscaleMaterial = std::make_shared<const Engine::Material>(Engine::Material{material, true});
            b.battleName = f.String("battleName");
        },
        [](const BossHPUI& b, json& out) {
            PutRef(out, "panel", b.panel);
            PutRef(out, "gaugeBar", b.gaugeBar);
            PutRef(out, "backGaugeBar", b.backGaugeBar);
            PutRef(out, "shieldGaugeBar", b.shieldGaugeBar);
            PutRef(out, "shieldBackGaugeBar", b.shieldBackGaugeBar);
            PutRef(out, "thumbnailTransform", b.thumbnailTransform);
            // Only the name is saved, since the reader rebuilds the material from it with the flag
            // set to true. Without a material the key is left out, and the pointer must be tested
            // before its name is read.
            if (b.grayscaleMaterial) out["grayscaleMaterial"] = b.grayscaleMaterial->name;
            out["battleName"] = b.battleName;
        });
    Meta::RegisterComponent<MonsterCounterUI>(
        "UI.MonsterCounterUI",
        [](ComponentFields& f, MonsterCounterUI& m) {
            m.counterText = f.Ref("counterText");
            m.battleName = f.String("battleName");
        },
        [](const MonsterCounterUI& m, json& out) {
            PutRef(out, "counterText", m.counterText);
            out["battleName"] = m.battleName;
        });
    Meta::RegisterComponent<BattleTimeLeftUI>(
        "UI.BattleTimeLeftUI",
        [](ComponentFields& f, BattleTimeLeftUI& t) {
            t.panel = f.Ref("panel");
            t.text = f.Ref("text");
            t.battleName = f.String("battleName");
            // The component's own initial value is handed in as the fallback, so a template
            // without the key keeps the opaque red (1, 0, 0, 1) declared in the class.
            t.redColor = ColorOf(f, "redColor", t.redColor);
            t.showAlways = f.Bool("showAlways", false);
        },
        [](const BattleTimeLeftUI& t, json& out) {
            PutRef(out, "panel", t.panel);
            PutRef(out, "text", t.text);
            out["battleName"] = t.battleName;
            // Becomes a JSON array in the order r, g, b, a, which is the length and order ColorOf
            // expects on loading.
            out["redColor"] = {t.redColor.r, t.redColor.g, t.redColor.b, t.redColor.a};
            out["showAlways"] = t.showAlways;
        });
    // The type is spelled out because it cannot be deduced from the braced list.
    RegisterRefs<BattleTipBoard>("UI.BattleTipBoard", {{"TipText", &BattleTipBoard::TipText}});
    // The battle name is the only authored field; the map of effects and the triggered skill's id
    // are runtime state and are not saved.
    Meta::RegisterComponent<GlobalSkillUI>(
        "UI.GlobalSkillUI", [](ComponentFields& f, GlobalSkillUI& g) { g.battleName = f.String("battleName"); },
        [](const GlobalSkillUI& g, json& out) { out["battleName"] = g.battleName; });
    // Nothing to read or write, but the registration is still what ties the type name used in
    // templates to the class.
    Meta::RegisterComponent<GlobalSkillEffect>("UI.GlobalSkillEffect", [](ComponentFields&, GlobalSkillEffect&) {},
                                               [](const GlobalSkillEffect&, json&) {});
    Meta::RegisterComponent<UnitActiveSkillUsedEffect>(
        "UI.UnitActiveSkillUsedEffect", [](ComponentFields& f, UnitActiveSkillUsedEffect& u) { u.battleName = f.String("battleName"); },
        [](const UnitActiveSkillUsedEffect& u, json& out) { out["battleName"] = u.battleName; });
    // A pure marker without data, registered with empty functions for the same reason as the skill
    // effect.
    Meta::RegisterComponent<UIShieldHP>("UI.UIShieldHP", [](ComponentFields&, UIShieldHP&) {}, [](const UIShieldHP&, json&) {});
}

// Each block builds the binding list of one prefab and registers it under the type name of the
// prefab's root component. Paths are relative to that root, and an empty path is the root itself.
// An entry with an empty type names an object without naming a component on it.
void RegisterContracts() {
    const char* ui = "ui";
    {
        // A path may appear more than once when several components are bound on one object, as
        // with SpeedButton, which is listed for its Animator and again for its Button.
        std::vector<Meta::Binding> b{{"", "UI.Field.FieldBattleUI"},
                                     {"UpperPanel/ZoneText", "UI.LocalizedText"},
                                     {"UpperPanel/WaveText", "UI.LocalizedText"},
                                     {"GiveUpButtonPanel", ""},
                                     {"Party", "UI.Party.Party"},
                                     {"HUD/BossHP", "UI.BossHPUI"},
                                     {"HUD/MonsterCounter", "UI.MonsterCounterUI"},
                                     {"HUD/TimeLeft", "UI.BattleTimeLeftUI"},
                                     {"HUD/GlobalSkill", "UI.GlobalSkillUI"},
                                     {"Party/PartyBoard/SpeedButton", "Animator"},
                                     {"Party/PartyBoard/SpeedButton", "Button"},
                                     {"Party/BossNoti", "Animator"},
                                     {"Party/BossNoti", "UI.Party.BossNotiAnimator"}};
        // Passes its own type in place of the default BaseButton; the touch panel entry below the
        // button is the same either way.
        RegisterButtonContract(b, "GiveUpButtonPanel/GiveUpButton", "UI.ButtonComponents.DarkableButton");
        // Adds Field0 to Field5, and the next line Bench0 to Bench2: nine card slots whose object
        // names must keep this numbering from zero without gaps.
        for (int i = 0; i < 6; ++i) b.push_back({"Party/PartyBoard/Field" + std::to_string(i), "UI.UnitCard.UnitCardSlot"});
        for (int i = 0; i < 3; ++i) b.push_back({"Party/PartyBoard/Bench" + std::to_string(i), "UI.UnitCard.UnitCardSlot"});
        Meta::RegisterBindingContract({"UI.Field.FieldBattleUI", ui, UIAsset("Field/FieldBattle"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Field.FieldBattleDefeatResult"}, {"DefeatAnimation", "Animator"},
                                     {"DefeatAnimation/DefeatImgOrg", ""}, {"DefeatAnimation/DefeatImgChina", ""}, {"ButtonPanel", ""}};
        RegisterButtonContract(b, "ButtonPanel/HomeButton");
        RegisterButtonContract(b, "ButtonPanel/RetryButton");
        Meta::RegisterBindingContract({"UI.Field.FieldBattleDefeatResult", ui, UIAsset("Field/FieldBattleDefeatResult"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Field.FieldBattleVictoryResult"},
                                     {"VictoryEff", "Animator"},
                                     {"Rewards", "UI.Field.FieldBattleVictoryReward"},
                                     {"Rewards", "Animator"},
                                     {"Rewards/ValuIconGrid", "UI.IconGrids.ValuIconGrid"}};
        RegisterButtonContract(b, "ButtonPanel/HomeButton");
        // The button sits inside its own panel, so its touch panel is bound at
        // "ButtonPanel/NextButtonPanel/NextButton/ButtonPanel/Touch".
        RegisterButtonContract(b, "ButtonPanel/NextButtonPanel/NextButton");
        Meta::RegisterBindingContract({"UI.Field.FieldBattleVictoryResult", ui, UIAsset("Field/FieldBattleVictoryResult"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Room.EntryBattleResult"}, {"VictoryEff", "Animator"}, {"DefeatEff", "Animator"},
                                     {"TouchText", "UI.LocalizedText"}, {"DefeatEff/DefeatImgOrg", ""}, {"DefeatEff/DefeatImgChina", ""}};
        RegisterButtonContract(b, "Button");
        Meta::RegisterBindingContract({"UI.Room.EntryBattleResult", ui, UIAsset("EntryBattle/EntryBattleResult"), b});
    }
    {
        std::vector<Meta::Binding> b{{"", "UI.Field.EntryBattlePausePopup"}};
        // The three calls add two bindings each, which with the root makes seven for this popup.
        RegisterButtonContract(b, "Buttons/GiveUpButton");
        RegisterButtonContract(b, "Buttons/RestartButton");
        RegisterButtonContract(b, "Buttons/ContinueButton");
        Meta::RegisterBindingContract({"UI.Field.EntryBattlePausePopup", ui, UIAsset("EntryBattle/EntryBattlePausePopup"), b});
    }
    // The nightmare's, the abyss's, the assault's and the clash's defeat results are the dungeon
    // family's own types (their contracts are there).
    Meta::RegisterBindingContract({"UI.BattleTipBoard", ui, UIAsset("Common/BattleTipBoard"), {{"", "UI.BattleTipBoard"}, {"TipText", "Text"}}});
}

}  // namespace

// May be called from several places and threads: the first call does the work, and calls arriving
// meanwhile wait until it has finished, so each caller returns with the types and contracts in
// place. If registration throws, the flag stays unset and the next call runs both steps again.
void RegisterBattleScreenTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTemplateTypes();
        RegisterContracts();
    });
}

}  // namespace UI
