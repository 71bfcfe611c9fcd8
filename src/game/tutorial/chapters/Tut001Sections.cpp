#include "game/tutorial/chapters/Tut001Sections.h"

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleEntityIndices.h"
#include "contexts/WorldEntity.h"
#include "game/meta/TimeService.h"
#include "game/root/Contexts.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/ui/party/Party.h"
#include "game/ui/party/boards/MemberState.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace ZR::Tutorial::Tut001A {

namespace {

constexpr const char* kMainBattle = "MainBattle";

void Show(const Engine::SceneObject* self, const Engine::ObjectRef& ref, bool active) {
    if (!self) return;
    if (Engine::SceneObject* o = ref.Resolve(*self)) o->SetActive(active);
}

// A member qualifies with an active-skill cooltime and a final cooltime stat whose ratio is below
// a tenth; a stat of 0 or less gives no ratio, so it never qualifies.
bool NearlyCharged(BattleEntity& unit) {
    if (!unit.hasBattleActiveSkillCooltime() || !unit.hasBattleFinalStatCooltime()) return false;
    const float left = unit.battleActiveSkillCooltime().Value;
    const float total = unit.battleFinalStatCooltime().Value;
    return total > 0 && left / total < kNearlyChargedRatio;
}

}  // namespace

void AboutActiveSkillSection::Init(ITutorialToolkit& toolkit) {
    TutorialSection::Init(toolkit);
    waiting_ = false;
    ProceedNextTutorialSectionEvent.AddListener([this](const void*) { Restore(); });
    if (!hooked_ && gameObject())
        if (auto* button = FinishButton.ResolveComponent<Engine::Button>(*gameObject())) {
            button->onClick.AddListener([this] { OnClickFinishButton(); });
            hooked_ = true;
        }
}

void AboutActiveSkillSection::Proceed() {
    Show(gameObject(), SubsectionA, true);
    Show(gameObject(), SubsectionB, false);
    waiting_ = true;
    if (Step()) waiting_ = false;
}

void AboutActiveSkillSection::Update() {
    if (waiting_ && toolkit_ && Step()) waiting_ = false;
}

bool AboutActiveSkillSection::Step() {
    Contexts* contexts = toolkit_->GetContexts();
    World::WorldFacade* world = toolkit_->GetWorldContext();
    BattleContext* battle = contexts ? contexts->battle(kMainBattle) : nullptr;
    WorldEntity* party = world ? world->GetUserParty(GameEnums::PartyType::MainBattle) : nullptr;
    if (!battle || !party || !party->hasWorldPartyUnitEids()) return false;
    bool found = false;
    for (std::int32_t member : party->worldPartyUnitEids().Value) {
        if (member < 0) continue;
        BattleEntity* unit = ContextsExtensions::GetEntityWithBattleUnitWorldEid(*battle, member);
        if (unit && NearlyCharged(*unit)) {
            found = true;
            break;
        }
    }
    if (!found) return false;

    Show(gameObject(), SubsectionA, false);
    Show(gameObject(), SubsectionB, true);
    Engine::SceneObject* panelObject = FindByPath(toolkit_->GetUIRoot(), kPartyPanelPath);
    if (!panelObject) {
        TriggerAbortedEvent(std::string(kMissingObjectReason) + kPartyPanelPath);
        return true;
    }
    auto* panel = panelObject->GetComponent<UI::Party::Party>();
    if (!panel) {
        TriggerAbortedEvent(std::string("Cannot find Party component. Check below path.\n") + kPartyPanelPath);
        return true;
    }
    Engine::SceneObject* board = gameObject() ? TargetBoard.Resolve(*gameObject()) : nullptr;
    for (const Engine::ObjectRef& ref : panel->MemberStatePanels) {
        auto* state = ref.ResolveComponent<UI::Party::MemberStatePanel>(*panelObject);
        Engine::SceneObject* gauge = state && state->gameObject() ? state->SkillGaugePanel.Resolve(*state->gameObject()) : nullptr;
        if (!gauge || !gauge->activeInHierarchy()) continue;
        if (board) {
            gauge_ = gauge;
            gaugeParent_ = gauge->parent();
            gaugeIndex_ = gauge->GetSiblingIndex();
            MoveKeepingPlace(*gauge, *board);
        }
        if (gameObject())
            if (Engine::SceneObject* highlight = Highlight.Resolve(*gameObject())) highlight->SetPosition(gauge->position());
        break;
    }
    Freeze();
    return true;
}

void AboutActiveSkillSection::Freeze() {
    Meta::ITimeService* time = toolkit_->GetTimeService();
    if (!time) return;
    keptRate_ = time->GetTimeRate();
    time->SetTimeRate(0);
}

void AboutActiveSkillSection::Restore() {
    waiting_ = false;
    if (gauge_ && gaugeParent_) {
        MoveKeepingPlace(*gauge_, *gaugeParent_);
        gauge_->SetSiblingIndex(gaugeIndex_);
    }
    gauge_ = gaugeParent_ = nullptr;
    if (keptRate_ && toolkit_)
        if (Meta::ITimeService* time = toolkit_->GetTimeService()) time->SetTimeRate(*keptRate_);
    keptRate_.reset();
}

}  // namespace ZR::Tutorial::Tut001A
