// The screen check over the scripted player's screenshots (ScreenCheck.h): the presenter hands
// each screenshot's draw list to `checkShot`, which checks it against the interface's scene, the
// text service's missed keys and the game data's ids; at the end of the play the report is
// written beside the screenshots and the findings its allow list does not take go to the result.
#include "ClientImpl.h"

#include <fstream>
#include <sstream>

#include "ClientBattles.h"
#include "ClientInterface.h"
#include "MetaServices.h"
#include "ScreenCheck.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/MetaContext.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/DungeonCommons.h"
#include "game/ui/arena/ArenaScreens.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/lobby/ProgressMap.h"
#include "game/ui/lobby/ProgressMapManager.h"
#include "game/ui/party/ManageParty.h"
#include "game/ui/party/Party.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/components/DamageNumPopup.h"
#include "game/views/effect/SimpleEffectView.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App {

namespace {

// Nothing drawn in a picture's place: no active child under it.
bool PanelEmpty(const Engine::SceneObject* panel) {
    if (panel == nullptr || !panel->activeInHierarchy()) return false;
    for (const auto& child : panel->children())
        if (child->activeInHierarchy()) return false;
    return true;
}

// A card or row of type T whose picture panel is empty.
template <class T>
bool CardPictureEmpty(const Engine::SceneObject& o, Engine::ObjectRef T::*panel) {
    const auto* card = o.GetComponent<T>();
    return card != nullptr && card->enabled && (card->*panel).set && PanelEmpty((card->*panel).Resolve(o));
}

// A picture shown blank: an icon, a card or an effect row whose place for its picture holds
// nothing.
std::optional<std::string> PictureMissing(const Engine::SceneObject& o) {
    if (const auto* icon = o.GetComponent<UI::Icons::Icon>();
        icon != nullptr && icon->enabled && icon->IsInitialized() && icon->ThumbnailPanel.set &&
        icon->Thumbnail() == nullptr && PanelEmpty(icon->ThumbnailPanel.Resolve(o)))
        return std::string();
    if (CardPictureEmpty(o, &UI::MonsterCard::ThumbnailPanel) || CardPictureEmpty(o, &UI::GearCard::ThumbnailPanel) ||
        CardPictureEmpty(o, &UI::PieceCard::ThumbnailPanel) || CardPictureEmpty(o, &UI::RelicCard::RelicIconPanel) ||
        CardPictureEmpty(o, &UI::MonsterCardDetailInfo::ThumbnailPanel))
        return std::string("the card's picture is missing");
    if (CardPictureEmpty(o, &UI::DungeonEffectWindowComponents::M1EffectRow::IconPanel))
        return std::string("the row's icon is missing");
    return std::nullopt;
}

// What a player can press: an interactable control, or a game button that is on.
bool IsControl(const Engine::SceneObject& o) {
    if (const auto* s = o.GetComponent<Engine::Selectable>(); s != nullptr && s->enabled && s->IsInteractable()) return true;
    if (const auto* a = o.GetComponent<UI::AnimationButton>(); a != nullptr && a->enabled && a->Interactable())
        return true;
    const auto* b = o.GetComponent<UI::ButtonComponents::BaseButton>();
    return b != nullptr && b->enabled;
}

void WalkActive(Engine::SceneObject& o, const std::function<void(Engine::SceneObject&)>& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    for (const auto& child : o.children()) WalkActive(*child, visit);
}

std::string TextOf(Engine::SceneObject* o) {
    const auto* t = o != nullptr && o->activeInHierarchy() ? o->GetComponent<Engine::Text>() : nullptr;
    return t != nullptr ? ScreenCheck::PlainText(t->text, t->richText) : std::string();
}

// The first text below an object whose object's name holds the part.
std::string TextNamed(Engine::SceneObject& root, std::string_view part) {
    std::string found;
    WalkActive(root, [&](Engine::SceneObject& o) {
        if (found.empty() && o.name().find(part) != std::string::npos) found = TextOf(&o);
    });
    return found;
}

// What an object of the battle field is: a damage or heal number (its popup), a hit's effect
// (the effects the unit views and missiles show where a hit lands), the spawn effect, or the body
// a unit view draws.
ScreenCheck::FieldPart FieldPartOf(const Engine::SceneObject& o) {
    using ScreenCheck::FieldPart;
    if (o.GetComponent<Views::Components::DamageNumPopup>() != nullptr) return FieldPart::Number;
    if (const auto* effect = o.GetComponent<Views::Effect::SimpleEffectView>()) {
        const std::string& id = effect->effectID();
        if (id == "monster_spawn_fx_01") return FieldPart::SpawnEffect;
        if (!id.starts_with("BattleText/") &&
            (id.starts_with("fx_hit") || id.starts_with("damage_") || id.find("_damage_") != std::string::npos))
            return FieldPart::HitMarker;
        return FieldPart::None;
    }
    if (o.name() == "bodyCont" && o.parent() != nullptr && o.parent()->name() == "bodyBase") return FieldPart::UnitBody;
    return FieldPart::None;
}

}  // namespace

// What the screen shows of things another screen shows too: whether a hero of the Default party
// (which the main and the idle battle field) is in a locked slot or fights, and the heroes a
// battle's card row shows locked while they fight in it; an area's zone count on its counter and
// on its flags; an arena opponent's power on the board and in the party popup.
std::vector<std::pair<std::string, std::string>> Client::Impl::ScreenFacts() {
    std::vector<std::pair<std::string, std::string>> facts;
    if (!ui) return facts;
    const auto hero = [](std::int32_t eid, const std::string& where) {
        return "hero " + std::to_string(eid) + (where.empty() ? "" : " in " + where);
    };
    std::optional<std::pair<std::int32_t, std::int32_t>> counter;  // area, its zones
    std::int32_t flagArea = 0, lastFlag = 0;
    for (const auto& root : ui->Scene().roots())
        WalkActive(*root, [&](Engine::SceneObject& o) {
            if (const auto* slot = o.GetComponent<UI::Party::ManagePartyUnitCardSlot>()) {
                const UI::Party::IPartyUnitCard* card = slot->GetUnitCard();
                const UI::Party::ManageParty* screen = nullptr;
                for (Engine::SceneObject* up = o.parent(); up != nullptr && screen == nullptr; up = up->parent())
                    screen = up->GetComponent<UI::Party::ManageParty>();
                if (card == nullptr || card->UnitEid() < 0 || screen == nullptr ||
                    screen->managePartyID() != "Default_M")
                    return;
                Engine::SceneObject* lock = slot->LockPanel.Resolve(o);
                facts.emplace_back(hero(card->UnitEid(), ""),
                                   lock != nullptr && lock->activeInHierarchy() ? "locked" : "fights");
            }
            if (auto* panel = o.GetComponent<UI::Party::Party>(); panel != nullptr && !panel->battleName().empty()) {
                const std::string where = panel->battleName() == "MainBattle" ? std::string() : panel->battleName();
                for (std::size_t i = 0; i < panel->SlotCount(); ++i) {
                    const UI::Party::IPartyCardSlot* slot = panel->Slot(i);
                    const UI::Party::IPartyUnitCard* card = slot != nullptr ? slot->GetUnitCard() : nullptr;
                    if (card != nullptr && card->UnitEid() >= 0 && slot->State() == UI::Party::SlotState::Locked)
                        facts.emplace_back(hero(card->UnitEid(), where), "locked");
                }
                if (BattleContext* battle = battles && battles->IsActive(panel->battleName())
                                                ? contexts.battle(panel->battleName())
                                                : nullptr)
                    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit()))
                        if (!e->isBattleDestroyed() && e->hasBattleTeam() &&
                            e->battleTeam().Value == GameEnums::TeamType::User && e->hasBattleUnitWorldEid() &&
                            !e->isBattlePortal())
                            facts.emplace_back(hero(e->battleUnitWorldEid().Value, where), "fights");
            }
            if (const auto* map = o.GetComponent<UI::MainLobby::ProgressMapManager>();
                map != nullptr && map->StageCondition != nullptr) {
                const std::string text = map->StageCondition->text;
                const auto slash = text.find('/');
                if (slash != std::string::npos) {
                    try {
                        counter = std::pair{0, std::stoi(text.substr(slash + 1))};
                    } catch (const std::exception&) {
                    }
                }
            }
            if (const auto* flag = o.GetComponent<UI::UIZoneFlag>();
                flag != nullptr && flag->m_kStageNumberText != nullptr &&
                flag->m_kStageNumberText->gameObject() != nullptr &&
                flag->m_kStageNumberText->gameObject()->activeInHierarchy() && flag->m_nOrderNumber > lastFlag) {
                lastFlag = flag->m_nOrderNumber;
                flagArea = flag->m_nAreaNumber;
            }
            if (const auto* row = o.GetComponent<UI::Arena::ArenaOpponentRow>()) {
                const std::string name = TextNamed(o, "NickName"), power = TextOf(row->PartyPower.Resolve(o));
                if (!name.empty() && !power.empty()) facts.emplace_back("power of " + name, power);
            }
            if (const auto* popup = o.GetComponent<UI::Arena::PartyInfoPopup>()) {
                const std::string name = TextOf(popup->NicknameText.Resolve(o)),
                                  power = TextOf(popup->PartyPower.Resolve(o));
                if (!name.empty() && !power.empty()) facts.emplace_back("power of " + name, power);
            }
        });
    // The counter tells how many zones the area has; a flag numbered past it counts others.
    if (counter && flagArea > 0) {
        const std::string thing = "zones of area " + std::to_string(flagArea);
        facts.emplace_back(thing, std::to_string(counter->second));
        if (lastFlag > counter->second) facts.emplace_back(thing, std::to_string(lastFlag));
    }
    return facts;
}

bool Client::Impl::StartScreenCheck(const FightOptions& f, FightResult& result) {
    // Started at launch, it has checked the window's first screens already.
    if (screenReport) return true;
    checkShot = nullptr;
    screenReport.reset();
    screensChecked = 0;
    if (!f.screenCheck) return true;
    auto report = std::make_shared<ScreenCheck::Report>();
    if (!f.screenAllowList.empty()) {
        std::string error;
        if (!report->LoadAllowListFile(f.screenAllowList, &error)) {
            result.failure = "the screen check's allow list " + f.screenAllowList + " does not read" + (error.empty() ? "" : ": " + error);
            Print(result.failure);
            return false;
        }
    }
    screenIds.clear();
    screenReport = report;
    checkShot = [this](const std::string& stem, const Engine::DrawList& list,
                       const std::function<bool(const std::string&)>& spriteExists, const ScreenCheck::Pixels& pixels) {
        if (!screenReport || !ui) return;
        // The ids a text may show where a name belongs: valuables, heroes, quests (once the game
        // data is there: the first screens come before it).
        const GameData::JsonObject::IGameData* data = metaServices->GameData();
        if (screenIds.empty() && data != nullptr) {
            for (const auto* row : data->GetList<GameData::JsonObject::Item>()) screenIds.insert(row->id);
            for (const auto* row : data->GetList<GameData::JsonObject::Currency>()) screenIds.insert(row->type);
            for (const auto* row : data->GetList<GameData::JsonObject::Unit>()) screenIds.insert(row->id);
            for (const auto* row : data->GetList<GameData::JsonObject::Asmt>()) screenIds.insert(row->id);
        }
        ScreenCheck::Screen s;
        s.list = &list;
        for (const auto& root : ui->Scene().roots()) s.roots.push_back(root.get());
        s.screenSize = kPlayScreen;
        const Meta::TextService* texts = contexts.meta().hasMetaTextService() ? contexts.meta().TextService() : nullptr;
        // A key the service missed, or one it has that shows raw (a template's text nobody looked up).
        s.missedKey = [texts](std::string_view key) {
            if (texts == nullptr) return false;
            if (texts->Missed(key)) return true;
            return key.find('_') != std::string_view::npos && texts->Has(key) && texts->Get(key) != key;
        };
        s.isId = [this](std::string_view id) { return screenIds.find(id) != screenIds.end(); };
        s.spriteExists = spriteExists;
        s.pixels = pixels;
        s.pictureMissing = PictureMissing;
        s.isControl = IsControl;
        s.hitAt = [this](Engine::Vector2 at) -> const Engine::SceneObject* { return ui->HitAt(at); };
        s.fieldPart = FieldPartOf;
        std::vector<ScreenCheck::Finding> findings = ScreenCheck::Check(s);
        screenReport->Add(stem, findings);
        ++screensChecked;
        // A screen shot again under its own name ("<first>-again"), where nothing changed since
        // its first shot, shows what that one showed.
        screenReport->Shown(stem, ScreenCheck::ShownLines(s));
        constexpr std::string_view kAgain = "-again";
        if (stem.size() > kAgain.size() && stem.ends_with(kAgain))
            if (auto f = screenReport->Again(stem, stem.substr(0, stem.size() - kAgain.size()))) findings.push_back(*f);
        for (const auto& [thing, value] : ScreenFacts())
            if (auto f = screenReport->Record(stem, thing, value)) findings.push_back(*f);
        for (const ScreenCheck::Finding& finding : findings)
            Print("screen check: " + stem + ": " + finding.kind + ": " + finding.object +
                  (finding.detail.empty() ? "" : ": " + finding.detail) + (screenReport->Allows(stem, finding) ? " (allowed)" : ""));
    };
    return true;
}

void Client::Impl::EndScreenCheck(const FightOptions& f, FightResult& result) {
    if (!screenReport) return;
    result.screenFindings = screenReport->Unallowed();
    result.screensChecked = screensChecked;
    if (!f.screenReport.empty()) {
        std::ofstream out(f.screenReport, std::ios::binary | std::ios::trunc);
        out << screenReport->Json();
        if (!out) Print("screen check: the report " + f.screenReport + " could not be written");
    }
    Print("screen check: " + std::to_string(screensChecked) + " screens, " + std::to_string(screenReport->Count()) +
          " findings, " + std::to_string(result.screenFindings.size()) + " off the allow list" +
          (f.screenReport.empty() ? "" : " (" + f.screenReport + ")"));
    checkShot = nullptr;
    screenReport.reset();
}

}  // namespace App
