#include "game/views/UnitSpineEventHandler.h"

#include <string>
#include <unordered_map>

#include "platform/engine/Skeleton.h"

namespace Views {

namespace {

using GameEnums::UnitSpineEvent;

// The receiver name of each value, by value; empty where no receiver raises it.
constexpr std::array<std::string_view, GameEnums::kUnitSpineEventCount> kReceiverNames = {
    "SE_NormalAtkBegin",
    "SE_NormalAtkMeleeHit",
    "SE_NormalAtkThrow",
    "SE_SkillBegin",
    "SE_SkillTrigger",
    "SE_SkillMeleeHit",
    "SE_SkillThrow",
    "SE_DashBegin",
    "SE_ZoomIN",
    "SE_ZoomOut",
    "SE_Appear",
    "SE_Die",
    "SE_Helena_AtkStart",
    "SE_Helena_SkillAtkEmit",
    "SE_Helena_NormalAtkEff1",
    "SE_Helena_SkillAtkEff1",
    "SE_Orgel_NormalAtkFire1",
    "SE_Orgel_NormalAtkFire2",
    "SE_Orgel_SkillFire1",
    "SE_Orgel_SkillFire2",
    "SE_Salvador_NormalAtkEff1",
    "SE_Salvador_NormalAtkBack",
    "SE_Salvador_SkillAtkMove",
    "SE_Salvador_ReturnSound",
    "SE_D9_DigInEffect",
    "SE_D9_DigOutEffect",
    "SE_D9_DigOutEffect_Normal",
    "SE_D9_NormalAtkEff1",
    "SE_D9_NormalAtkEff2",
    "SE_D9_NormalAtkEff3",
    "SE_D9_SkillAtkEff1",
    "SE_D9_SkillAtkEff2",
    "SE_D9_SkillAtkEff3",
    "SE_D9_SkillAtkEff4",
    "SE_D9_SkillAtkEff5",
    "SE_D9_SkillAtkEff6",
    "SE_D9_SkillAtkEff7",
    "SE_D9_SkillAtkEff8",
    "SE_D9_SkillAtkEff9",
    "SE_D9_DigInSoundNormal",
    "SE_D9_DigInSoundSkill",
    "SE_D9_NormalAtkSound1",
    "SE_D9_NormalAtkSound2",
    "SE_D9_SkillKickSound",
    "SE_D9_SkillLongStabSound",
    "SE_D9_SkillStabSound",
    "SE_D9_SkillLastSound",
    "SE_D9_DigOutSound",
    "SE_Ziraz_NormalAtkEff",
    "SE_Ziraz_SkillAtkEff",
    "SE_Ziraz_SkillBack",
    "SE_Ziraz_SkillReady",
    "SE_Ziraz_Jump",
    "SE_Ziraz_Back",
    "SE_Zizuvadaz_NormalAtkEff",
    "SE_Zizuvadaz_NormalAtkHeal",
    "SE_Zizuvadaz_NormalAtkReturn",
    "SE_Carmelta_SkillAtk",
    "SE_Cling_SkillAtkAim",
    "SE_Cling_SkillAtkEff1",
    "SE_Cling_SkillAtkEff2",
    "SE_Cling_SkillAimFinished",
    "SE_Heidi_SkillAtkEff1",
    "SE_Heidi_SkillAtkEff2",
    "SE_Heidi_NormalAtkPickup",
    "SE_Heidi_SkillPickup",
    "SE_Dadiduza_NormalAtkEff",
    "SE_Dadiduza_SkillLastHitEff",
    "SE_Dadiduza_NormalAtkBegin",
    "SE_Dadiduza_NormalAtkRetrive",
    "SE_Dadiduza_SkillReady",
    "SE_Dadiduza_SkillPull",
    "SE_Dadiduza_SkillSpin",
    "SE_Smire_NormalAtkEff",
    "SE_Smire_SkillAtkEff",
    "SE_Smire_Sheathing",
    "SE_Smire_Return",
    "SE_Smire_Cleanup",
    "SE_Leonidas_NormalAtkEff",
    "SE_Leonidas_SkillAtkEff1",
    "SE_Leonidas_SkillAtkEff2",
    "SE_Leonidas_SkillAtkEff3",
    "SE_Nkaho_NormalAtkEff",
    "SE_Nkaho_Transform1",
    "SE_Nkaho_Transform2",
    "SE_Nkaho_Transform3",
    "",  // no receiver raises this value
    "SE_Nkaho_SkillAtkEff2",
    "SE_Nkaho_SkillAtkEff3",
    "SE_Grab_NormalAtkEff",
    "SE_Fire_NormalAtkEff",
    "SE_Spore_NormalAtkEff",
    "SE_Nkaho_PetDisappear",
    "SE_Nkaho_ReadyToPoke",
    "SE_Carter_NormalAtkEff1",
    "SE_Carter_NormalAtkEff2",
    "SE_Carter_NormalAtkEff3",
    "SE_Carter_SkillFire1",
    "SE_Carter_SkillFire2",
    "SE_Carter_SkillFire3",
    "SE_King_Lang_NormalAtkEff1",
    "SE_King_Lang_NormalAtkEff2",
    "SE_King_Lang_NormalAtkEff3",
    "SE_King_Lang_NormalAtkEff4",
    "SE_King_Lang_SkillEff1",
    "SE_King_Lang_SkillEff2",
    "SE_King_Lang_SkillEff3",
    "SE_King_Lang_SkillEff4",
    "SE_King_Lang_BeginRun",
    "SE_vuzuvoz_NormalAtkEff1",
    "SE_vuzuvoz_NormalAtkEff2",
    "SE_vuzuvoz_SkillEff1",
    "SE_vuzuvoz_SkillEff2",
    "SE_vuzuvoz_SkillEff3",
    "SE_SkillThrow2",
    "SE_rir_ude_NormalAtkEff1",
    "SE_rir_ude_NormalAtkFire1",
    "SE_rir_ude_NormalAtkFire2",
    "SE_rir_ude_SkillEff1",
    "SE_OJ_NormalAtkEff1",
    "SE_OJ_NormalAtkFire1",
    "SE_OJ_SkillEff1",
    "SE_OJ_SkillAtkFire1",
    "SE_Ingels_SkillAtkFire1",
    "SE_Ingels_SkillAtkFire2",
    "SE_Ingels_SkillAtkFire3",
    "SE_Ingels_AtkReadySound",
    "SE_Ingels_NormalAtkSound",
    "SE_shadow_NormalAtkEff1",
    "SE_shadow_SkillAtkEff1",
    "SE_shadow_SkillAtkEff2",
    "SE_shadow_SkillAtkEff3",
    "SE_shadow_SkillAtkEff4",
    "SE_shadow_SkillAtkSound_B",
    "SE_dovi_NormalAtkEff1",
    "SE_dovi_NormalAtkEff2",
    "SE_dovi_NormalAtkEff3",
    "SE_dovi_SkillAtkEff1_A",
    "SE_dovi_SkillAtkEff2_A",
    "SE_dovi_SkillAtkEff3_A",
    "SE_dovi_SkillAtkEff1_B",
    "SE_dovi_SkillAtkEff2_B",
    "SE_dovi_SkillAtkEff3_B",
    "SE_dovi_SkillAtkEff1_C",
    "SE_dovi_SkillAtkEff2_C",
    "SE_dovi_SkillAtkEff3_C",
    "SE_dovi_SkillDrawSound",
    "SE_dovi_SkillTrigger_A",
    "SE_dovi_SkillTrigger_B",
    "SE_dovi_SkillTrigger_C",
    "SE_Yusna_NormalAtkEff1",
    "SE_Yusna_NormalAtkEff2",
    "SE_Yusna_SkillAtkEff1",
    "SE_Yusna_SkillAtkEff2",
    "SE_Yusna_SkillAtkEff3",
    "SE_Yusna_SkillAtkEff4",
    "SE_Hill_NormalAtkEff1",
    "SE_Hill_NormalAtkEff2",
    "SE_Hill_SkillAtkEff1",
    "SE_Hill_SkillAtkEff2",
    "SE_Hill_SkillAtkEff3",
    "SE_zure_NormalAtkEff1",
    "SE_zure_NormalAtkEff2",
    "SE_zure_SkillAtkEff1",
    "SE_zure_SkillAtkEff2",
    "SE_zure_SkillAtkEff3",
    "SE_zure_SkillAtkEff4",
    "SE_KingOni_SkillAtkEff",
    "SE_BigBird_SkillAtkEff",
    "SE_Goblin_SkillAtkEff2",
    "SE_Slime_SkillAtkEff2",
    "SE_Skeleton_SkillAtkEff2_1",
    "SE_Skeleton_SkillAtkEff2_2",
    "SE_Skeleton_SkillAtkEff2_3",
    "SE_Wolf_SkillAtkEff2",
    "SE_Zombie_SkillAtkEff2_1",
    "SE_Zombie_SkillAtkEff2_2",
    "SE_Zizuvadaz_SkillAtkEff2_1",
    "SE_Zizuvadaz_SkillAtkEff2_2",
    "SE_Zizuvadaz_SkillAtkEff2_3",
    "SE_Helena_SkillAtkEff2",
    "SE_Will_o_wisp_SkillAtkEff2",
    "SE_Human_G_SkillAtkEff2",
    "SE_Human_S_SkillAtkEff2",
    "SE_Book_SkillAtkEff2",
    "SE_Will_o_wisp_SkillAtkEff3_1",
    "SE_Jack_O_Lantern_SkillAtkEff2",
    "SE_Dice_SkillAtkEff2",
    "SE_Smire_SkillAtkEff2_1",
    "SE_Human_L_SkillAtkEff3",
    "SE_Human_L_SkillAtkEff4",
    "SE_Ogre_SkillAtkEff1",
    "SE_Ogre_SkillAtkEff2_1",
    "SE_Golem_SkillAtkEff1",
    "SE_Golem_SkillAtkEff2",
    "SE_Golem_SkillAtkEff4",
    "SE_Giant_SkillAtkEff1",
    "SE_Giant_SkillAtkEff2",
    "SE_KingSlime_SkillAtkEff1",
    "SE_KingSkull_SkillAtkEff2",
    "SE_KingSkull_SkillAtkEff3_1",
    "SE_KingSkull_SkillAtkEff3_2",
    "SE_Hades_NormalAtkEff2",
    "SE_Hades_NormalAtkEff3_1",
    "SE_Hades_NormalAtkEff3_2",
    "SE_ClayDoll_SkillAtkEff1",
    "SE_ClayDoll_SkillAtkEff2",
    "SE_Giant_SkillAtkEff3_1",
    "SE_Giant_SkillAtkEff3_2",
    "SE_Giant_SkillAtkEff3_3",
    "SE_Giant_SkillAtkEff5_1",
    "SE_Giant_SkillAtkEff5_2",
    "SE_KingOni_SkillAtkEff2_1",
    "SE_KingOni_SkillAtkEff2_2",
    "SE_KingOni_SkillAtkEff3_1",
    "SE_KingOni_SkillAtkEff3_2",
    "SE_Mimic_SkillAtkEff1",
    "SE_BigBird_SkillAtkEff1",
    "SE_BigBird_SkillAtkEff2",
    "SE_Ogre_SkillAtkEff3_1",
    "SE_Ogre_SkillAtkEff4_1",
    "SE_Ogre_SkillAtkEff5_1",
    "SE_Ogre_SkillAtkEff6",
    "SE_KingSkull_SkillAtkEff4_1",
    "SE_KingSkull_SkillAtkEff4_2",
    "SE_Slime_SkillAtkEff3",
    "SE_Mandragora_SkillAtkEff2",
    "SE_Human_M_SkillAtkEff5_1",
    "SE_Human_M_SkillAtkEff5_2",
    "SE_Human_M_SkillAtkEff3",
    "SE_Human_M_SkillAtkEff4",
    "SE_Human_L_SkillAtkEff5",
    "SE_SkillFire",
    "SE_Human_L_SkillAtkEff2",
    "SE_Human_M_SkillAtkEff7_1",
    "SE_Human_M_SkillAtkEff7_2",
    "SE_Human_M_SkillAtkEff7_3",
    "SE_Human_M_SkillAtkEff8_1",
    "SE_Human_M_SkillAtkEff8_2",
    "SE_Human_M_SkillAtkEff9_1",
    "SE_Human_M_SkillAtkEff9_2",
    "SE_Human_M_SkillAtkEff10",
    "SE_Zizuvadaz_SkillAtkEff4",
    "SE_Skeleton_SkillAtkEff3",
    "SE_Human_L_SkillAtkEff6_1",
    "SE_Golem_SkillAtkEff5_1",
    "SE_Zombie_SkillAtkEff3_1",
    "SE_Zombie_SkillAtkEff3_2",
    "SE_Human_G_SkillAtkEff3",
    "SE_Golem_SkillAtkEff6_1",
    "SE_Golem_SkillAtkEff6_2",
    "SE_Golem_SkillAtkEff6_3",
    "SE_Golem_SkillAtkEff6_4",
    "SE_Human_L_SkillAtkEff7_1",
    "SE_Human_M_SkillAtkEff11",
    "SE_Goblin_SkillAtkEff3_1",
    "SE_Goblin_SkillAtkEff3_2",
    "SE_Human_M_SkillAtkEff6",
};

const SpineEventHandlerFunc& SharedEmptyHandler() {
    static const SpineEventHandlerFunc empty = [] {};
    return empty;
}

const std::unordered_map<std::string_view, UnitSpineEvent>& Receivers() {
    static const auto table = [] {
        std::unordered_map<std::string_view, UnitSpineEvent> m;
        for (std::size_t i = 0; i < kReceiverNames.size(); ++i)
            if (!kReceiverNames[i].empty()) m.emplace(kReceiverNames[i], static_cast<UnitSpineEvent>(i));
        return m;
    }();
    return table;
}

}  // namespace

void UnitSpineEventHandler::ResetAllEventHandlers() {
    for (auto& chain : chains_) {
        chain.clear();
        chain.push_back(SharedEmptyHandler());
    }
}

void UnitSpineEventHandler::AddEventHandler(UnitSpineEvent unitSpineEvent, SpineEventHandlerFunc spineEventHandler) {
    const auto index = static_cast<std::size_t>(unitSpineEvent);
    if (!spineEventHandler || index >= chains_.size()) return;
    chains_[index].push_back(std::move(spineEventHandler));
}

std::optional<UnitSpineEvent> UnitSpineEventHandler::ReceiverFor(std::string_view eventName) {
    const auto& receivers = Receivers();
    auto it = receivers.find(eventName);
    if (it == receivers.end()) return std::nullopt;
    return it->second;
}

bool UnitSpineEventHandler::Receive(std::string_view eventName) {
    const auto value = ReceiverFor(eventName);
    if (!value) return false;
    Raise(*value);
    return true;
}

void UnitSpineEventHandler::Raise(UnitSpineEvent unitSpineEvent) {
    const auto index = static_cast<std::size_t>(unitSpineEvent);
    if (index >= chains_.size()) return;
    // A handler may reset or extend the router: the chain as it stood when the event came runs.
    const std::vector<SpineEventHandlerFunc> chain = chains_[index];
    for (const SpineEventHandlerFunc& handler : chain) handler();
}

void UnitSpineEventHandler::Listen(Engine::SkeletonAnimation& skeleton) {
    skeleton.onEvent = [this](int, const std::string& eventName) { Receive(eventName); };
}

std::size_t UnitSpineEventHandler::HandlerCount(UnitSpineEvent unitSpineEvent) const {
    const auto index = static_cast<std::size_t>(unitSpineEvent);
    return index < chains_.size() ? chains_[index].size() - 1 : 0;
}

std::size_t UnitSpineEventHandler::TotalHandlerCount() const {
    std::size_t total = 0;
    for (const auto& chain : chains_) total += chain.size() - 1;
    return total;
}

}  // namespace Views
