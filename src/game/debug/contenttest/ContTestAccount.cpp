#include "game/debug/contenttest/ContTestAccount.h"

#include <charconv>
#include <utility>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/encoding/Utils.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/debug/contenttest/ContTestRowKit.h"
#include "game/meta/AssetService.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/protocol/ProfileRecords.h"
#include "game/ui/account/AccountPopups.h"
#include "game/ui/controls/FrameEnv.h"
#include "game/ui/framework/EventInterfaces.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/UIBattle.h"
#include "game/world/WorldCheats.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldGacha.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"

ZR_ENUM_NAMES(Debug::ContTest::ContTestAccountCheat::CheatMenu, UnitAddAll, UnitFillAll, UnitLevelUpAll,
              UnitUpPsvLvUpAll, UnitPutGearAll, AllAchievement, EmbassyFull, SendTestMessage)

namespace Debug::ContTest {

namespace {

using Flag = UI::MsgPopup::ButtonFlag;

// A whole 32-bit number with nothing else around it but blanks.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// ---- the cheat window ----

ContTestAccountCheat::ContTestAccountCheat()
    : _menuName{{CheatMenu::UnitAddAll, "[튜닝 전 사용 금지] UnitAddAll"},
                {CheatMenu::UnitFillAll, "모든 유닛 추가 (기 보유 제외)"},
                {CheatMenu::UnitLevelUpAll, "모든 유닛의 최대 레벨업"},
                {CheatMenu::UnitUpPsvLvUpAll, "모든 유닛의 최대 잠재력"},
                {CheatMenu::UnitPutGearAll, "모든 유닛의 최상 장비 착용"},
                {CheatMenu::AllAchievement, "모든 업적 달성 상태"},
                {CheatMenu::EmbassyFull, "대사관 전체 최대 레벨"},
                {CheatMenu::SendTestMessage, "자신에게 테스트 메일 발송"}},
      _cheatsEnabled{CheatMenu::UnitLevelUpAll, CheatMenu::UnitUpPsvLvUpAll, CheatMenu::UnitPutGearAll,
                     CheatMenu::EmbassyFull,    CheatMenu::SendTestMessage,  CheatMenu::UnitAddAll} {}

void ContTestAccountCheat::Start() {
    ContTestWindowBase::Start();
    Engine::SceneObject* rows = gameObject() != nullptr ? CheatButtons.Resolve(*gameObject()) : nullptr;
    Meta::IEngineAssetService* assets = UI::FrameEnv::Of(*this).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(kButtonTemplate) : std::nullopt;
    if (rows == nullptr || !prefab) return;
    const auto alive = gameObject()->Weak();
    for (CheatMenu cheat : _cheatsEnabled) {
        Engine::SceneObject& made = prefab->CreateInst(*rows, false);
        ContTestButton& button = ContTestButton::AddTo(made);
        button.Params->Strs["cmd"] = ZR::EnumToString(cheat);
        button.OnClick.AddListener([this, alive](const ContTestButtonParams& p) {
            if (!alive.expired()) OnCheatButtonPressed(p);
        });
        if (Engine::Text* text = Kit::FirstText(made)) text->text = _menuName[cheat];
    }
    Engine::RebuildLayout(*rows);
}

void ContTestAccountCheat::OnCheatButtonPressed(const ContTestButtonParams& prms) {
    const auto cmd = prms.Strs.find("cmd");
    const auto cheat = cmd != prms.Strs.end() ? ZR::TryParseEnum<CheatMenu>(cmd->second) : std::nullopt;
    if (!cheat) {
        // A fault of the template's button: told in the log, nothing is sent.
        ZR::Log::Error("ContTestAccountCheat: no cheat named '" + (cmd != prms.Strs.end() ? cmd->second : "") + "'");
        return;
    }
    Run(*cheat);
}

void ContTestAccountCheat::Run(CheatMenu cheat) {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    switch (cheat) {
        case CheatMenu::UnitAddAll: CallAddAllUnits(false); return;
        case CheatMenu::UnitFillAll: CallAddAllUnits(true); return;
        case CheatMenu::UnitLevelUpAll: CallCheatAllUnits(true, false, false); return;
        case CheatMenu::UnitUpPsvLvUpAll: CallCheatAllUnits(false, true, false); return;
        case CheatMenu::UnitPutGearAll: CallCheatAllUnits(false, false, true); return;
        case CheatMenu::AllAchievement:
        case CheatMenu::EmbassyFull: {
            if (hub == nullptr) return;
            const bool achievements = cheat == CheatMenu::AllAchievement;
            const std::string endpoint = achievements ? "asmt/testSetAllAchievesDone" : "embassy/cheat_fullGrowth";
            const std::string done = achievements
                                         ? std::string(kCheatRebootText)
                                         : std::string(kCheatRebootText) + " (치트 완료. 재부팅해야 적용됩니다.)";
            hub->OpenMsgPopup(
                achievements ? "Cheat All Achievement?" : "Cheat Embassy Full Growth?", Flag::Yes | Flag::No,
                [achievements, endpoint, done, services = Engine::ServicesOf(*this)] {
                    World::WorldFacade* w = Kit::WorldOf(services);
                    UI::UIBattle* h = UI::UIBattle::Of(services);
                    if (w == nullptr || h == nullptr) return;
                    h->OpenLoadingWindow(endpoint, false);
                    auto onDone = [endpoint, done, services = services](bool ok) {
                        UI::UIBattle* hh = UI::UIBattle::Of(services);
                        if (hh == nullptr) return;
                        hh->CloseLoadingWindow(endpoint);
                        if (ok) hh->OpenMsgPopup(done, Flag::OK, nullptr, "UI_MESSAGE_POPUP");
                    };
                    if (achievements) World::CallTestSetAllAchievesDone(*w, onDone);
                    else World::CallCheatEmbassyFullGrowth(*w, onDone);
                },
                "UI_MESSAGE_POPUP");
            return;
        }
        case CheatMenu::SendTestMessage:
            if (world != nullptr)
                World::CallTestSendRandomMails(*world, 1, [services = Engine::ServicesOf(*this)](bool ok) {
                    if (ok) Kit::Toast(services, kMailSentText);
                });
            return;
    }
}

void ContTestAccountCheat::CallAddAllUnits(bool missingOnly) {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kAddAllUnitsLoading, false);
    World::CallCheatAddAllUnits(*world, missingOnly, false, std::string(),
                                [services = Engine::ServicesOf(*this)](std::int32_t granted) {
                                    if (UI::UIBattle* hub = UI::UIBattle::Of(services))
                                        hub->CloseLoadingWindow(kAddAllUnitsLoading);
                                    if (granted >= 0)
                                        Kit::Toast(services, ZR::Text::Format("Added {0} Unit(s).", {granted}));
                                });
}

void ContTestAccountCheat::CallCheatAllUnits(bool levelUp, bool upPsvLvUp, bool addGear) {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow(kFullGrowthAllLoading, false);
    World::CallCheatUnitFullGrowthAllCount(
        *world, levelUp, upPsvLvUp, addGear, false, [services = Engine::ServicesOf(*this)](std::int32_t units) {
            if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow(kFullGrowthAllLoading);
            if (units >= 0) Kit::Toast(services, ZR::Text::Format("Cheat: {0} Unit(s) 완료", {units}));
        });
}

// ---- the account information window ----

ContTestAccountInfo::ContTestAccountInfo(const ContTestAccountInfo& o)
    : ContTestWindowBase(o),
      GameUserID(o.GameUserID),
      Nickname(o.Nickname),
      NewNickname(o.NewNickname),
      Greeting(o.Greeting),
      NewGreeting(o.NewGreeting),
      Portrait(o.Portrait),
      HeroLevel(o.HeroLevel),
      HeroExp(o.HeroExp),
      HeroExpToAdd(o.HeroExpToAdd),
      HeroExpStacked(o.HeroExpStacked),
      pickPortrait(o.pickPortrait) {}

ContTestAccountInfo::~ContTestAccountInfo() { StopListening(); }

void ContTestAccountInfo::StopListening() {
    WorldContext* context = listenerContext_;
    WorldEntity* e = listenerE_;
    listenerContext_ = nullptr;
    listenerE_ = nullptr;
    // The World's listener entity may have been made anew (a new scene): only the one this
    // window registered on, while it is still that entity.
    if (context == nullptr || e == nullptr || context->worldListenerUIEntity() != e) return;
    if (e->hasWorldHeroGrowthAnyLevelListener()) e->RemoveWorldHeroGrowthAnyLevelListener(this, true);
    if (e->hasWorldHeroGrowthAnyExpStackedListener()) e->RemoveWorldHeroGrowthAnyExpStackedListener(this, true);
    if (e->hasWorldUserAnyPortraitListener()) e->RemoveWorldUserAnyPortraitListener(this, true);
}

void ContTestAccountInfo::SetText(const Engine::ObjectRef& ref, const std::string& text) {
    if (gameObject() == nullptr) return;
    if (auto* t = ref.ResolveComponent<Engine::Text>(*gameObject())) t->text = text;
}

std::string ContTestAccountInfo::InputText(const Engine::ObjectRef& ref) const {
    auto* input = gameObject() != nullptr ? ref.ResolveComponent<Engine::InputField>(*gameObject()) : nullptr;
    return input != nullptr ? input->text() : std::string();
}

void ContTestAccountInfo::ClearInput(const Engine::ObjectRef& ref) {
    if (auto* input = gameObject() != nullptr ? ref.ResolveComponent<Engine::InputField>(*gameObject()) : nullptr)
        input->SetText(std::string());
}

void ContTestAccountInfo::Start() {
    ContTestWindowBase::Start();
    const std::pair<const char*, void (ContTestAccountInfo::*)()> buttons[] = {
        {"HeroExpAddButton", &ContTestAccountInfo::OnHeroExpAddButtonPressed},
        {"HeroLevelUpdateButton", &ContTestAccountInfo::OnHeroLevelUpdateButtonPressed},
        {"ChangeNicknameButton", &ContTestAccountInfo::OnChangeNicknameButtonPressed},
        {"ChangeGreetingButton", &ContTestAccountInfo::OnChangeGreetingButtonPressed},
        {"SetPortraitButton", &ContTestAccountInfo::OnSetPortraitButtonPressed},
        {"StopAccountButton", &ContTestAccountInfo::OnStopAccountButtonPressed}};
    for (const auto& [name, handler] : buttons) WireButton(name, [this, h = handler] { (this->*h)(); });
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    if (WorldEntity* self = world->GetUserSelf()) {
        SetText(GameUserID, self->hasWorldUserGameUserID() ? self->worldUserGameUserID().Value : std::string());
        SetText(Nickname, world->GetUserNickname(*self));
        SetText(Greeting, self->hasWorldUserGreeting() ? self->worldUserGreeting().Value : std::string());
    }
}

void ContTestAccountInfo::OnEnable() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    if (WorldEntity* e = world->Context().worldListenerUIEntity(); e != nullptr && listenerE_ == nullptr) {
        listenerContext_ = &world->Context();
        listenerE_ = e;
        e->AddWorldHeroGrowthAnyLevelListener(this);
        e->AddWorldHeroGrowthAnyExpStackedListener(this);
        e->AddWorldUserAnyPortraitListener(this);
    }
    // What changed while it was hidden (under the level-up popup, say) was not heard.
    UpdateHeroLevelInfo();
    UpdateUserPortrait();
}

void ContTestAccountInfo::UpdateHeroLevelInfo() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    WorldContext& c = world->Context();
    const std::int32_t level = c.hasWorldHeroGrowthLevel() ? c.worldHeroGrowthLevel().Value : 0;
    const std::int32_t exp = c.hasWorldHeroGrowthExp() ? c.worldHeroGrowthExp().Value : 0;
    const std::int32_t stacked = c.hasWorldHeroGrowthExpStacked() ? c.worldHeroGrowthExpStacked().Value : 0;
    const auto* data = world->GameData();
    const auto* row = data != nullptr ? data->Get<GameData::JsonObject::HeroLevel>(level) : nullptr;
    SetText(HeroLevel,
            ZR::Text::Format("- Level = {0} (Max={1})", {level, world->Constant<std::int32_t>("HERO_LEVEL_MAX")}));
    SetText(HeroExp, ZR::Text::Format("- Exp = {0} / {1}", {exp, row != nullptr ? row->wxp : 0}));
    SetText(HeroExpStacked, ZR::Text::Format("- ExpStacked = {0}", {stacked}));
}

void ContTestAccountInfo::UpdateUserPortrait() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    WorldEntity* self = world != nullptr ? world->GetUserSelf() : nullptr;
    SetText(Portrait,
            self != nullptr && self->hasWorldUserPortrait() ? self->worldUserPortrait().Value : std::string());
}

void ContTestAccountInfo::OnHeroExpAddButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    const std::optional<std::int32_t> amount = ParseInt32(InputText(HeroExpToAdd));
    if (!amount) {
        Kit::Toast(gameObject(), kBadNumberText);
        return;
    }
    const std::int32_t expToAdd = *amount;
    world->CallTestAddHeroExpStacked(
        expToAdd, [expToAdd, services = Engine::ServicesOf(*this)](const ZR::Res::FuncResWithAddValuRes&) {
            if (World::WorldFacade* w = Kit::WorldOf(services)) w->AddHeroExpStacked(expToAdd);
        });
}

void ContTestAccountInfo::OnHeroLevelUpdateButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    WorldContext& c = world->Context();
    const std::int32_t stacked = c.hasWorldHeroGrowthExpStacked() ? c.worldHeroGrowthExpStacked().Value : 0;
    if (stacked <= 0) {
        Kit::Toast(gameObject(), kNoExpStackedText);
        return;
    }
    const std::int32_t oldLevel = c.hasWorldHeroGrowthLevel() ? c.worldHeroGrowthLevel().Value : 0;
    const std::int32_t oldExp = c.hasWorldHeroGrowthExp() ? c.worldHeroGrowthExp().Value : 0;
    world->CallLevelUpHero([oldLevel, oldExp, stacked,
                            services = Engine::ServicesOf(*this)](const ZR::Res::FieldLevelUpHero& reply) {
        World::WorldFacade* w = Kit::WorldOf(services);
        if (w == nullptr) return;
        const auto& growth = reply.heroGrowth;
        w->UpdateHeroGrowth(growth);
        Kit::Toast(services, ZR::Text::Format("[TEST] Lv.{0}->{1} Exp.{2}->{3} (stack={4})",
                                              {oldLevel, growth.newLv, oldExp, growth.newExp, stacked}));
        UI::UIBattle* hub = UI::UIBattle::Of(services);
        if (growth.newLv > oldLevel && hub != nullptr)
            if (Engine::SceneObject* popup = hub->PushModal(kLevelUpPopup))
                if (auto* p = popup->GetComponent<UI::AccountLevelUpPopup>())
                    p->Init(oldLevel, growth.newLv, reply.addValuResults);
        if (UI::EventManager* events = UI::FrameEnv::Of(services).events)
            events->TriggerEvent<UI::IAccountLevelUpEventHandler>([&growth](UI::IAccountLevelUpEventHandler& h) {
                h.OnAccountLevelUpEvent(growth.newLv, growth.newExp);
            });
    });
}

void ContTestAccountInfo::OnChangeNicknameButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    WorldEntity* self = world != nullptr ? world->GetUserSelf() : nullptr;
    const std::string nickname = InputText(NewNickname);
    if (self == nullptr || nickname.empty()) return;
    if (World::WorldFacade::GetUserNickChangeCount(*self) > 0) {
        const ZR::Types::Valu::ValuPtr cost = world->GetNicknameChangeCostNext();
        if (cost != nullptr && !World::HasConsumable(*world, *cost)) {
            Kit::Toast(gameObject(), cost->ToString() + " 비용 부족");
            return;
        }
    }
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow("player/setNickname", false);
    const std::weak_ptr<const bool> alive = alive_;
    auto close = [services = Engine::ServicesOf(*this)] {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow("player/setNickname");
    };
    world->CallSetNickname(
        nickname,
        [this, alive, close, nickname](const ZR::Res::PlayerSetNickname&) {
            close();
            if (alive.expired()) return;
            SetText(Nickname, nickname);
            ClearInput(NewNickname);
        },
        [close](const ZR::Res::PlayerSetNickname&) { close(); });
}

void ContTestAccountInfo::OnChangeGreetingButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    const std::string greeting = InputText(NewGreeting);
    if (UI::UIBattle* hub = UI::UIBattle::Of(*this)) hub->OpenLoadingWindow("player/setGreeting", false);
    const std::weak_ptr<const bool> alive = alive_;
    auto close = [services = Engine::ServicesOf(*this)] {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->CloseLoadingWindow("player/setGreeting");
    };
    world->CallSetGreeting(
        greeting,
        [this, alive, close, greeting](const ZR::FuncResBase&) {
            close();
            if (alive.expired()) return;
            SetText(Greeting, greeting);
            ClearInput(NewGreeting);
        },
        [close, services = Engine::ServicesOf(*this)](const ZR::FuncResBase& reply) {
            close();
            if (reply.fec == "GREETING_TOO_LONG") Kit::Toast(services, kGreetingTooLongText);
        });
}

void ContTestAccountInfo::OnSetPortraitButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    const auto* data = world != nullptr ? world->GameData() : nullptr;
    if (data == nullptr) return;
    const auto& portraits = data->GetList<GameData::JsonObject::UserPortrait>();
    if (portraits.empty()) return;
    const auto count = static_cast<std::int32_t>(portraits.size());
    const std::int32_t index = pickPortrait ? pickPortrait(count) : Q407::Helper::Utils::RandIntIn(0, count);
    if (index < 0 || index >= count) return;
    const GameData::JsonObject::UserPortrait& portrait = *portraits[static_cast<std::size_t>(index)];
    if (portrait.type != "UNIT") {
        Kit::Toast(gameObject(), "랜덤 UserPortrait." + portrait.id + " type " +
                                     (portrait.type.empty() ? "NULL_VAL" : portrait.type) + " not implemented.");
        return;
    }
    if (world->GetHeroStatUnitGet(portrait.unitID) <= 0) {
        Kit::Toast(gameObject(),
                   "랜덤 UserPortrait." + portrait.id + ": Unit " + portrait.unitID + " 아직 획득되지 않음.");
        return;
    }
    const std::string text = "[TEST] Portrait 설정: " + portrait.id + " - " + portrait.IconImagePath.value_or("");
    world->CallSetUserPortrait(portrait.id,
                               [text, services = Engine::ServicesOf(*this)] { Kit::Toast(services, text); });
}

void ContTestAccountInfo::OnStopAccountButtonPressed() {
    World::WorldFacade* world = Kit::WorldOf(gameObject());
    if (world == nullptr) return;
    world->CallStopAccount([services = Engine::ServicesOf(*this)] {
        if (UI::UIBattle* hub = UI::UIBattle::Of(services)) hub->LogoutGame();
    });
}

}  // namespace Debug::ContTest
