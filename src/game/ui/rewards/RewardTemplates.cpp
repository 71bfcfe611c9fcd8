#include "game/ui/rewards/RewardTemplates.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/ui/party/boards/PartyMemberBoard.h"
#include "game/ui/party/boards/SynergyBoards.h"
#include "game/ui/rewards/CommonValuPopup.h"
#include "game/ui/rewards/RewardSlotGrid.h"
#include "game/ui/rewards/TakeRewardShips.h"

namespace UI::Rewards {

namespace {

using nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;
using Meta::RegisterComponent;

template <class T>
void RegisterEmpty(const char* name) {
    RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

constexpr const char* kAssetPrefix = "Assets/Editor/Resources/TypeB/UI/";
std::string Asset(const char* subPath) { return std::string(kAssetPrefix) + subPath + ".prefab"; }

void RegisterPopup() {
    RegisterComponent<UI::CommonValuPopup>(
        "UI.CommonValuPopup",
        [](ComponentFields& f, UI::CommonValuPopup& p) {
            p.TitleText = f.Ref("TitleText");
            p.DescTextPanel = f.Ref("DescTextPanel");
            p.DescText = f.Ref("DescText");
            p.M1ValuIconGridPanel = f.Ref("M1ValuIconGridPanel");
            p.M1ValuIconGrid = f.Ref("M1ValuIconGrid");
            p.M2ValuIconGridPanel = f.Ref("M2ValuIconGridPanel");
            p.M2ValuIconGrid = f.Ref("M2ValuIconGrid");
            p.ScrollableValuIconGridPanel = f.Ref("ScrollableValuIconGridPanel");
            p.ScrollableValuIconGrid = f.Ref("ScrollableValuIconGrid");
            UI::ReadModalUIFields(f, p);
            p.OptainAnimationGap = f.Float("OptainAnimationGap", p.OptainAnimationGap);
            p.OpeningAnimationLength = f.Float("OpeningAnimationLength", p.OpeningAnimationLength);
            if (p.OptainAnimationGap < 0 || p.OpeningAnimationLength < 0) f.Fail("animation times cannot be negative");
        },
        [](const UI::CommonValuPopup& p, json& out) {
            PutRef(out, "TitleText", p.TitleText);
            PutRef(out, "DescTextPanel", p.DescTextPanel);
            PutRef(out, "DescText", p.DescText);
            PutRef(out, "M1ValuIconGridPanel", p.M1ValuIconGridPanel);
            PutRef(out, "M1ValuIconGrid", p.M1ValuIconGrid);
            PutRef(out, "M2ValuIconGridPanel", p.M2ValuIconGridPanel);
            PutRef(out, "M2ValuIconGrid", p.M2ValuIconGrid);
            PutRef(out, "ScrollableValuIconGridPanel", p.ScrollableValuIconGridPanel);
            PutRef(out, "ScrollableValuIconGrid", p.ScrollableValuIconGrid);
            out["OptainAnimationGap"] = p.OptainAnimationGap;
            out["OpeningAnimationLength"] = p.OpeningAnimationLength;
        });
    RegisterComponent<RewardSlotGrid>(
        "UI.Rewards.RewardSlotGrid",
        [](ComponentFields& f, RewardSlotGrid& g) {
            g.SlotTemplate = f.Ref("SlotTemplate");
            g.Content = f.Ref("Content");
        },
        [](const RewardSlotGrid& g, json& out) {
            PutRef(out, "SlotTemplate", g.SlotTemplate);
            PutRef(out, "Content", g.Content);
        });
    RegisterComponent<UI::VipLevelUpPopup>(
        "UI.VipLevelUpPopup", [](ComponentFields& f, UI::VipLevelUpPopup& p) { UI::ReadModalUIFields(f, p); },
        [](const UI::VipLevelUpPopup&, json&) {});
}

void RegisterShips() {
    using namespace UI::EffectLayer;
    RegisterComponent<TakeIdleRewardValuIconShip>(
        "UI.EffectLayer.TakeIdleRewardValuIconShip", [](ComponentFields& f, TakeIdleRewardValuIconShip& s) { s.ContentBase = f.Ref("ContentBase"); },
        [](const TakeIdleRewardValuIconShip& s, json& out) { PutRef(out, "ContentBase", s.ContentBase); });
    RegisterComponent<TakeIdleRewardIconImageShip>(
        "UI.EffectLayer.TakeIdleRewardIconImageShip", [](ComponentFields& f, TakeIdleRewardIconImageShip& s) { s.ContentBase = f.Ref("ContentBase"); },
        [](const TakeIdleRewardIconImageShip& s, json& out) { PutRef(out, "ContentBase", s.ContentBase); });
    RegisterEmpty<TakeIdleRewardCtrl>("UI.EffectLayer.TakeIdleRewardCtrl");
    RegisterComponent<TakeMissionQuestRewardCrtl>(
        "UI.EffectLayer.TakeMissionQuestRewardCrtl",
        [](ComponentFields& f, TakeMissionQuestRewardCrtl& c) { c.m_kParentTransform = f.Ref("m_kParentTransform"); },
        [](const TakeMissionQuestRewardCrtl& c, json& out) { PutRef(out, "m_kParentTransform", c.m_kParentTransform); });
}

void RegisterBoards() {
    using namespace UI::Party;
    RegisterRegionIconType();
    RegisterComponent<RegionEffectPanel>(
        "UI.Party.RegionEffectPanel",
        [](ComponentFields& f, RegionEffectPanel& p) {
            p.IconSlot = f.Ref("IconSlot");
            p.Count = f.Ref("Count");
            p.Button = f.Ref("Button");
            p.CountFormat = f.String("CountFormat", p.CountFormat);
        },
        [](const RegionEffectPanel& p, json& out) {
            PutRef(out, "IconSlot", p.IconSlot);
            PutRef(out, "Count", p.Count);
            PutRef(out, "Button", p.Button);
            out["CountFormat"] = p.CountFormat;
        });
    RegisterComponent<RegionEffectBoard>(
        "UI.Party.RegionEffectBoard", [](ComponentFields& f, RegionEffectBoard& b) { b.RegionEffectPanels = f.Refs("RegionEffectPanels"); },
        [](const RegionEffectBoard& b, json& out) { PutRefs(out, "RegionEffectPanels", b.RegionEffectPanels); });
    RegisterComponent<SynergyEffectCell>(
        "UI.Party.SynergyEffectCell",
        [](ComponentFields& f, SynergyEffectCell& c) {
            c.Animator = f.Ref("Animator");
            c.Slot = f.Ref("Slot");
            c.Count = f.Ref("Count");
        },
        [](const SynergyEffectCell& c, json& out) {
            PutRef(out, "Animator", c.Animator);
            PutRef(out, "Slot", c.Slot);
            PutRef(out, "Count", c.Count);
        });
    RegisterEmpty<SynergyEffectBoard>("UI.Party.SynergyEffectBoard");
    RegisterEmpty<SynergyIconList>("UI.SynergyIconList");
    RegisterComponent<UI::PartyMemberBoard>(
        "UI.PartyMemberBoard",
        [](ComponentFields& f, UI::PartyMemberBoard& b) {
            b.MemberIcons = f.Refs("MemberIcons");
            b.RegionEffectBoard = f.Ref("RegionEffectBoard");
            b.PartyPowerText = f.Ref("PartyPowerText");
        },
        [](const UI::PartyMemberBoard& b, json& out) {
            PutRefs(out, "MemberIcons", b.MemberIcons);
            PutRef(out, "RegionEffectBoard", b.RegionEffectBoard);
            PutRef(out, "PartyPowerText", b.PartyPowerText);
        });
    RegisterEmpty<UI::MemberUnitIcon>("UI.MemberUnitIcon");
    RegisterEmpty<UI::PartyTab::OpenManagePartyButton>("UI.PartyTab.OpenManagePartyButton");
    RegisterEmpty<UI::EditPartyFinishedButton>("UI.EditPartyFinishedButton");
}

// Reads the named references of a component (missing ones stay unset).
template <class T>
void RegisterRefs(const char* name, std::vector<std::pair<const char*, Engine::ObjectRef T::*>> refs) {
    RegisterComponent<T>(
        name,
        [refs](ComponentFields& f, T& c) {
            for (const auto& [key, member] : refs) c.*member = f.Ref(key);
        },
        [refs](const T& c, json& out) {
            for (const auto& [key, member] : refs) PutRef(out, key, c.*member);
        });
}

void RegisterMemberState() {
    using namespace UI::Party;
    RegisterRefs<MemberStatePanel>("UI.Party.MemberStatePanel", {{"HPGaugePanel", &MemberStatePanel::HPGaugePanel},
                                                                 {"HPGauge", &MemberStatePanel::HPGauge},
                                                                 {"SkillGaugePanel", &MemberStatePanel::SkillGaugePanel},
                                                                 {"SkillGauge", &MemberStatePanel::SkillGauge},
                                                                 {"DeadCover", &MemberStatePanel::DeadCover},
                                                                 {"SkillIconFrame", &MemberStatePanel::SkillIconFrame},
                                                                 {"JoinCooltimeCover", &MemberStatePanel::JoinCooltimeCover}});
    RegisterRefs<BattleResultAnimator>("UI.Party.BattleResultAnimator",
                                       {{"GoldTextPanel", &BattleResultAnimator::GoldTextPanel},
                                        {"GoldText", &BattleResultAnimator::GoldText},
                                        {"CrystalTextPanel", &BattleResultAnimator::CrystalTextPanel},
                                        {"CrystalText", &BattleResultAnimator::CrystalText},
                                        {"Animator", &BattleResultAnimator::Animator},
                                        {"VictoryTitleOrg", &BattleResultAnimator::VictoryTitleOrg},
                                        {"VictoryTitleChina", &BattleResultAnimator::VictoryTitleChina},
                                        {"DefeatTitleOrg", &BattleResultAnimator::DefeatTitleOrg},
                                        {"DefeatTitleChina", &BattleResultAnimator::DefeatTitleChina},
                                        {"RewardOrbCreationPosition", &BattleResultAnimator::RewardOrbCreationPosition}});
    RegisterComponent<StageClearAnimator>(
        "UI.Party.StageClearAnimator",
        [](ComponentFields& f, StageClearAnimator& a) {
            a.GoldTextPanel = f.Ref("GoldTextPanel");
            a.GoldText = f.Ref("GoldText");
            a.CrystalTextPanel = f.Ref("CrystalTextPanel");
            a.CrystalText = f.Ref("CrystalText");
            a.Animator = f.Ref("Animator");
            a.TitleOrg = f.Ref("TitleOrg");
            a.TitleChina = f.Ref("TitleChina");
            a.RewardOrbCreationPosition = f.Ref("RewardOrbCreationPosition");
            a.ValuCardSlots = f.Refs("ValuCardSlots");
        },
        [](const StageClearAnimator& a, json& out) {
            PutRef(out, "GoldTextPanel", a.GoldTextPanel);
            PutRef(out, "GoldText", a.GoldText);
            PutRef(out, "CrystalTextPanel", a.CrystalTextPanel);
            PutRef(out, "CrystalText", a.CrystalText);
            PutRef(out, "Animator", a.Animator);
            PutRef(out, "TitleOrg", a.TitleOrg);
            PutRef(out, "TitleChina", a.TitleChina);
            PutRef(out, "RewardOrbCreationPosition", a.RewardOrbCreationPosition);
            PutRefs(out, "ValuCardSlots", a.ValuCardSlots);
        });
    RegisterRefs<BossNotiAnimator>("UI.Party.BossNotiAnimator",
                                   {{"titleOrg", &BossNotiAnimator::titleOrg}, {"titleChina", &BossNotiAnimator::titleChina}});
}

void RegisterContracts() {
    auto popup = [](const char* subPath) {
        return Meta::BindingContract{"UI.CommonValuPopup",
                                     "ui",
                                     Asset(subPath),
                                     {{"", "UI.CommonValuPopup"},
                                      {"Title", "Text"},
                                      {"DescPanel", ""},
                                      {"DescPanel/Desc", "Text"},
                                      {"M1Panel/Grid", "UI.Rewards.RewardSlotGrid"},
                                      {"M2Panel/Grid", "UI.Rewards.RewardSlotGrid"},
                                      {"ScrollPanel/Scroll/Viewport/Grid", "UI.Rewards.RewardSlotGrid"},
                                      {"TouchArea", "Button"}}};
    };
    Meta::RegisterBindingContract(popup("Common/CommonScrollPopup"));
    Meta::RegisterBindingContract(popup("Common/TutorialRewardPopup"));
    Meta::RegisterBindingContract({"UI.VipLevelUpPopup",
                                   "ui",
                                   Asset("Market/BlessingRewardPopup"),
                                   {{"", "UI.VipLevelUpPopup"}, {"LevelBefore", "Text"}, {"LevelAfter", "Text"}}});
    Meta::RegisterBindingContract({"UI.EffectLayer.TakeIdleRewardValuIconShip",
                                   "ui",
                                   Asset("Common/EffectLayer/TakeIdleRewardValuIconShip"),
                                   {{"", "UI.EffectLayer.TakeIdleRewardValuIconShip"}, {"", "RectTransform"}, {"ContentBase", "RectTransform"}}});
    Meta::RegisterBindingContract({"UI.EffectLayer.TakeIdleRewardIconImageShip",
                                   "ui",
                                   Asset("Common/EffectLayer/TakeIdleRewardIconImageShip"),
                                   {{"", "UI.EffectLayer.TakeIdleRewardIconImageShip"}, {"", "RectTransform"}, {"ContentBase", "RectTransform"}}});
    Meta::RegisterBindingContract({"UI.Party.SynergyEffectCell",
                                   "ui",
                                   Asset("Common/Talent/SynergyEffectCell"),
                                   {{"", "UI.Party.SynergyEffectCell"}, {"Slot", "RectTransform"}, {"Count", "Text"}}});
}

}  // namespace

void RegisterRegionIconType() {
    static const bool registered = [] {
        using UI::Party::RegionIcon;
        RegisterComponent<RegionIcon>(
            "UI.Party.RegionIcon", [](ComponentFields& f, RegionIcon& i) { i.EffectAnimator = f.Ref("EffectAnimator"); },
            [](const RegionIcon& i, json& out) { PutRef(out, "EffectAnimator", i.EffectAnimator); });
        return true;
    }();
    (void)registered;
}

void RegisterRewardTemplateTypes() {
    static const bool registered = [] {
        RegisterPopup();
        RegisterShips();
        RegisterBoards();
        RegisterMemberState();
        RegisterContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Rewards
