// The screen check over the scripted player's screenshots (ScreenCheck.h): the presenter hands
// each screenshot's draw list to `checkShot`, which checks it against the interface's scene, the
// text service's missed keys and the game data's ids; at the end of the play the report is
// written beside the screenshots and the findings its allow list does not take go to the result.
#include "ClientImpl.h"

#include <fstream>
#include <sstream>

#include "ClientInterface.h"
#include "MetaServices.h"
#include "ScreenCheck.h"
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
#include "game/ui/icons/Icon.h"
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

}  // namespace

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
                       const std::function<bool(const std::string&)>& spriteExists) {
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
        s.pictureMissing = PictureMissing;
        s.isControl = IsControl;
        s.hitAt = [this](Engine::Vector2 at) -> const Engine::SceneObject* { return ui->HitAt(at); };
        const std::vector<ScreenCheck::Finding> findings = ScreenCheck::Check(s);
        screenReport->Add(stem, findings);
        ++screensChecked;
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
