#include "game/ui/unit/UnitComponents.h"

#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/ui/unit/UnitDetailInfo.h"
#include "game/ui/unit/UnitGrowthBanners.h"
#include "game/ui/unit/UnitStats.h"
#include "game/ui/unit/UnitViewWorld.h"
#include "platform/engine/Camera.h"

namespace UI::Unit {

namespace {

using Templates::Fields;

// The colours of a list field, each four numbers.
void ReadColors(Meta::ComponentFields& f, const char* key, std::vector<Engine::Color>& out) {
    if (!f.Has(key)) return;
    const auto v = f.Floats(key);
    if (v.size() % 4 != 0) f.Fail(std::string("field ") + key + " needs four numbers (r, g, b, a) per colour");
    out.clear();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) out.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
}

// The kept screen as the hub template holds it.
constexpr const char* kDetail = "KeptWindows/UnitDetailInfo/";

std::vector<Meta::Binding> DetailBindings() {
    std::vector<Meta::Binding> b = {{"KeptWindows/UnitDetailInfo", "UI.Unit.UnitDetailInfo"}};
    auto add = [&b](const std::string& path, const char* type) { b.push_back({kDetail + path, type}); };
    add("Header/NameText", "UI.LocalizedText");
    add("Header/SkinNameText", "UI.LocalizedText");
    add("Header/GradePanel/gradeText", "UI.LocalizedText");
    add("LevelPanel/LevelText", "UI.LocalizedText");
    add("LevelPanel/MaxLevelText", "UI.LocalizedText");
    add("LevelPanel/MaxLevelPanel", "RectTransform");
    add("LevelPanel/LevelUpSyncButton", "Button");
    add("LevelPanel/CostBoard", "UI.CostBoard");
    add("LevelPanel/LevelUpButton", "UI.ButtonComponents.DarkableButton");
    add("LevelPanel/LevelUpButton/ButtonPanel/Touch", "UI.TouchPanel");
    add("LevelPanel/AscendButtonPanel", "RectTransform");
    add("LevelPanel/AscendAlarmTextPanel", "RectTransform");
    add("LevelPanel/LevelUpAvailableMark", "RectTransform");
    add("PowerPanel/PowerText", "Text");
    add("SkillPanel/SkillLevelText", "Text");
    add("LockingDevice", "UI.LockingDevice");
    add("PrevButton", "Button");
    add("NextButton", "Button");
    add("CloseButton", "Button");
    add("StatPanel/OpenUnitDetailStatInfoButton", "Button");
    for (int i = 0; i < 5; ++i) {
        const std::string row = "StatPanel/StatRow" + std::to_string(i);
        add(row, "UI.Unit.UnitDetailInfoStatRow");
        add(row + "/StatTypeText", "UI.LocalizedText");
        add(row + "/StatValueText", "Text");
    }
    for (int i = 0; i < 5; ++i) add("Header/TranscendStars/Star" + std::to_string(i), "RectTransform");
    add("Header/SpecialtyIconPanel", "Button");
    add("Header/SpecialtyText", "UI.LocalizedText");
    add("Header/SynergyIconPanel", "Button");
    add("Header/SynergyText", "UI.LocalizedText");
    add("SkillPanel/SkillIconPanel", "Button");
    add("UnitViewPanel/LookUnitRTRawImage", "RawImage");
    add("SkillPanel/SkillNameText", "UI.LocalizedText");
    add("ActiveSkillLevelUpAnimation", "UI.Unit.ActiveSkillLevelUpAnimation");
    add("ActiveSkillLevelUpAnimation/SkillNameText", "UI.LocalizedText");
    add("PassiveSkillGainAnimation", "UI.Unit.PassiveSkillGainAnimation");
    add("PassiveSkillGainAnimation/AlarmText", "UI.LocalizedText");
    add("PassiveSkillGainAnimation/SkillNameText", "UI.LocalizedText");
    for (int i = 0; i < 3; ++i) {
        const std::string row = "PassivePanel/PassiveSkillRow" + std::to_string(i);
        add(row, "UI.Unit.UnitDetailInfoPassiveSkillRow");
        add(row + "/SkillLevelPanel/SkillLevelText", "UI.LocalizedText");
        add(row + "/LockPanel", "RectTransform");
    }
    return b;
}

}  // namespace

void RegisterUnitTemplateTypes() {
    Fields<ActiveSkillLevelUpAnimation>("UI.Unit.ActiveSkillLevelUpAnimation")
        .Ref("SkillNameText", &ActiveSkillLevelUpAnimation::SkillNameText)
        .Ref("IconPanel", &ActiveSkillLevelUpAnimation::IconPanel)
        .Float("ShowSeconds", &ActiveSkillLevelUpAnimation::ShowSeconds)
        .Register();
    Fields<PassiveSkillGainAnimation>("UI.Unit.PassiveSkillGainAnimation")
        .Ref("AlarmText", &PassiveSkillGainAnimation::AlarmText)
        .Ref("SkillNameText", &PassiveSkillGainAnimation::SkillNameText)
        .Ref("IconPanel", &PassiveSkillGainAnimation::IconPanel)
        .Float("ShowSeconds", &PassiveSkillGainAnimation::ShowSeconds)
        .Register();
    Fields<UnitDetailInfoStatRow>("UI.Unit.UnitDetailInfoStatRow")
        .Ref("StatTypeText", &UnitDetailInfoStatRow::StatTypeText)
        .Ref("StatValueText", &UnitDetailInfoStatRow::StatValueText)
        .Register();
    Fields<UnitDetailInfoPassiveSkillRow>("UI.Unit.UnitDetailInfoPassiveSkillRow")
        .Ref("SkillIconPanel", &UnitDetailInfoPassiveSkillRow::SkillIconPanel)
        .Ref("SkillLevelPanel", &UnitDetailInfoPassiveSkillRow::SkillLevelPanel)
        .Ref("SkillLevelText", &UnitDetailInfoPassiveSkillRow::SkillLevelText)
        .Ref("LockPanel", &UnitDetailInfoPassiveSkillRow::LockPanel)
        .Register();
    Fields<UnitDetailInfo>("UI.Unit.UnitDetailInfo")
        .Custom([](Meta::ComponentFields& f, UnitDetailInfo& s) { UI::ReadMenuUIFields(f, s); },
                [](const UnitDetailInfo& s, nlohmann::json& out) { UI::WriteMenuUIFields(s, out); })
        .Ref("NameText", &UnitDetailInfo::NameText)
        .Ref("SkinNameText", &UnitDetailInfo::SkinNameText)
        .Ref("LevelText", &UnitDetailInfo::LevelText)
        .Ref("MaxLevelText", &UnitDetailInfo::MaxLevelText)
        .Ref("MaxLevelPanel", &UnitDetailInfo::MaxLevelPanel)
        .Ref("PowerText", &UnitDetailInfo::PowerText)
        .Ref("gradeText", &UnitDetailInfo::gradeText)
        .Ref("SkillNameText", &UnitDetailInfo::SkillNameText)
        .Ref("SkillLevelText", &UnitDetailInfo::SkillLevelText)
        .Ref("BackgroundImage", &UnitDetailInfo::BackgroundImage)
        .Ref("DefaultPartyMemberTag", &UnitDetailInfo::DefaultPartyMemberTag)
        .Ref("LevelUpSyncButton", &UnitDetailInfo::LevelUpSyncButton)
        .Ref("AscendButtonPanel", &UnitDetailInfo::AscendButtonPanel)
        .Ref("AscendAlarmTextPanel", &UnitDetailInfo::AscendAlarmTextPanel)
        .Ref("LevelUpAvailableMark", &UnitDetailInfo::LevelUpAvailableMark)
        .Ref("CostBoard", &UnitDetailInfo::CostBoard)
        .Ref("LevelUpButton", &UnitDetailInfo::LevelUpButton)
        .Ref("LockingDevice", &UnitDetailInfo::LockingDevice)
        .Ref("ADRateIcon", &UnitDetailInfo::ADRateIcon)
        .Ref("APRateIcon", &UnitDetailInfo::APRateIcon)
        .Ref("PrevButton", &UnitDetailInfo::PrevButton)
        .Ref("NextButton", &UnitDetailInfo::NextButton)
        .Ref("CloseButton", &UnitDetailInfo::CloseButton)
        .Ref("OpenUnitDetailStatInfoButton", &UnitDetailInfo::OpenUnitDetailStatInfoButton)
        .Ref("SpecialtyIconPanel", &UnitDetailInfo::SpecialtyIconPanel)
        .Ref("SpecialtyText", &UnitDetailInfo::SpecialtyText)
        .Ref("SynergyIconPanel", &UnitDetailInfo::SynergyIconPanel)
        .Ref("SynergyText", &UnitDetailInfo::SynergyText)
        .Ref("SkillIconPanel", &UnitDetailInfo::SkillIconPanel)
        .Ref("LookUnitRTRawImage", &UnitDetailInfo::LookUnitRTRawImage)
        .Ref("ActiveSkillLevelUpAnimation", &UnitDetailInfo::ActiveSkillLevelUpAnimation)
        .Ref("PassiveSkillGainAnimation", &UnitDetailInfo::PassiveSkillGainAnimation)
        .Refs("StatRows", &UnitDetailInfo::StatRows)
        .Refs("TranscendStars", &UnitDetailInfo::TranscendStars)
        .Refs("PassiveSkillRows", &UnitDetailInfo::PassiveSkillRows)
        .Color("LevelTextColor", &UnitDetailInfo::LevelTextColor)
        .Color("LevelSyncTextColor", &UnitDetailInfo::LevelSyncTextColor)
        .Custom([](Meta::ComponentFields& f, UnitDetailInfo& s) { ReadColors(f, "BGUnitRarityColors", s.BGUnitRarityColors); },
                [](const UnitDetailInfo& s, nlohmann::json& out) {
                    auto list = nlohmann::json::array();
                    for (const auto& c : s.BGUnitRarityColors) {
                        list.push_back(c.r);
                        list.push_back(c.g);
                        list.push_back(c.b);
                        list.push_back(c.a);
                    }
                    out["BGUnitRarityColors"] = list;
                })
        .Register();
    Fields<UnitDetailStatInfo>("UI.Unit.UnitDetailStatInfo")
        .Custom([](Meta::ComponentFields& f, UnitDetailStatInfo& s) { UI::ReadModalUIFields(f, s); },
                [](const UnitDetailStatInfo& s, nlohmann::json& out) { UI::WriteModalUIFields(s, out); })
        .Refs("StatRows", &UnitDetailStatInfo::StatRows)
        .Ref("CloseButton", &UnitDetailStatInfo::CloseButton)
        .Register();
    Templates::RegisterMarker<StatPanel>("UI.Unit.StatPanel");
    // A camera of a template: its projection, order and culling mask, and the colour it clears
    // a target texture to.
    Meta::RegisterComponent<Engine::Camera>(
        "Camera",
        [](Meta::ComponentFields& f, Engine::Camera& c) {
            c.enabled = f.Bool("enabled", c.enabled);
            c.orthographic = f.Bool("orthographic", c.orthographic);
            c.orthographicSize = f.Float("orthographicSize", c.orthographicSize);
            c.depth = f.Float("depth", c.depth);
            c.cullingMask = static_cast<std::uint32_t>(f.Int("cullingMask", -1));
            if (f.Has("background")) {
                const auto v = f.Floats("background");
                if (v.size() != 4) f.Fail("field background needs four numbers (r, g, b, a)");
                c.backgroundR = v[0];
                c.backgroundG = v[1];
                c.backgroundB = v[2];
                c.backgroundA = v[3];
            }
        },
        [](const Engine::Camera& c, nlohmann::json& out) {
            out["enabled"] = c.enabled;
            out["orthographic"] = c.orthographic;
            out["orthographicSize"] = c.orthographicSize;
            out["depth"] = c.depth;
            out["cullingMask"] = static_cast<std::int32_t>(c.cullingMask);
            out["background"] = {c.backgroundR, c.backgroundG, c.backgroundB, c.backgroundA};
        });
    Fields<UnitViewWorld>("UI.Unit.UnitViewWorld")
        .Ref("Camera", &UnitViewWorld::Camera)
        .Ref("BGUnit", &UnitViewWorld::BGUnit)
        .Ref("BGBoss", &UnitViewWorld::BGBoss)
        .Refs("UnitArtBases", &UnitViewWorld::UnitArtBases)
        .Register();
    Templates::RegisterUIContract("UI.Unit.UnitViewWorld", "UnitView/UnitViewWorld",
                                  {{"", "UI.Unit.UnitViewWorld"}, {"Camera", "Camera"}, {"Slot0/UnitBodyCont", ""}, {"Slot1/UnitBodyCont", ""}});
    std::vector<Meta::Binding> statInfo = {{"", "UI.Unit.UnitDetailStatInfo"}, {"Box/CloseButton", "Button"}};
    for (int i = 0; i < 23; ++i) {
        const std::string row = "Box/Rows/StatRow" + std::to_string(i);
        statInfo.push_back({row, "UI.Unit.UnitDetailInfoStatRow"});
        statInfo.push_back({row + "/StatTypeText", "UI.LocalizedText"});
        statInfo.push_back({row + "/StatValueText", "Text"});
    }
    Templates::RegisterUIContract("UI.Unit.UnitDetailStatInfo", "Common/Unit/UnitDetailStatInfo", std::move(statInfo));
    Meta::RegisterBindingContract({"UI.Unit.UnitDetailInfo", "ui", "Assets/Editor/Resources/TypeB/UI/SceneUI/BattleSceneUI.prefab",
                                   DetailBindings()});
}

}  // namespace UI::Unit
