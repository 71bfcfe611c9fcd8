// The tour's stops of the mail box.
#include "TourKit.h"

#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/Mailbox.h"
#include "platform/engine/Controls.h"
#include "platform/engine/SceneObject.h"

namespace App::Tour {

void MailStops(TourTable& stops, const TourHost& h) {
    auto lobbyShown = LobbyShownOf(h);
    // The mail box from the currency board's mail button, with its rows shown; a row's detail
    // and the delete-all confirmation open over it; the back key leaves it.
    auto mailRows = [h]() -> std::vector<UI::Mailbox::MailboxRow*> {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* view = box != nullptr ? RefOf(box, box->mailScrollView) : nullptr;
        auto* scroll = view != nullptr ? view->GetComponent<UI::Mailbox::MailScrollView>() : nullptr;
        return scroll != nullptr ? scroll->GetRows() : std::vector<UI::Mailbox::MailboxRow*>{};
    };
    auto noticeRows = [h]() -> std::vector<UI::Mailbox::MailboxRow*> {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* view = box != nullptr ? RefOf(box, box->noticeScrollView) : nullptr;
        auto* scroll = view != nullptr ? view->GetComponent<UI::Mailbox::NoticeScrollView>() : nullptr;
        return scroll != nullptr ? scroll->GetRows() : std::vector<UI::Mailbox::MailboxRow*>{};
    };
    auto mailPageShown = [h](bool notices) {
        auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
        Engine::SceneObject* page =
            box != nullptr ? RefOf(box, notices ? box->_noticePanel : box->_mailPanel) : nullptr;
        return page != nullptr && page->activeInHierarchy();
    };
    auto mailboxShown = [h, mailRows, mailPageShown] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return TopMenuOf<UI::Mailbox::Mailbox>(h) != nullptr && hub != nullptr && hub->TopModal() == nullptr &&
               !mailRows().empty() && mailPageShown(false);
    };
    // The box opens at the notices while a notice holds valuables to receive (the local server
    // publishes such a notice beside its chat server), else at the mail.
    auto boxShown = [h, mailRows, noticeRows] {
        UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
        return TopMenuOf<UI::Mailbox::Mailbox>(h) != nullptr && hub != nullptr && hub->TopModal() == nullptr &&
               (!mailRows().empty() || !noticeRows().empty());
    };
    // The currency board shows the mail box's entry once the mail's tutorial is done.
    const std::size_t mailStopsFrom = stops.size();
    stops.push_back({.templatePath = "Mailbox/Mailbox",
                     .opener = [h]() -> Engine::SceneObject* {
                         UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                         Engine::SceneObject* board =
                             hub != nullptr ? UI::FindDeep(*hub->gameObject(), "ValuBoard") : nullptr;
                         return Below(board, "Board/Mail/NormalPanel/Mail");
                     },
                     .shown = boxShown});
    // A notice's detail from its row, closed by its button; then the mail tab.
    TourStop noticeDetail{.templatePath = "Mailbox/MailDetailInfo-Notice",
                          .opener = [noticeRows]() -> Engine::SceneObject* {
                              const auto rows = noticeRows();
                              return rows.empty() ? nullptr : Below(rows.front()->gameObject(), "Button");
                          },
                          .shown = [h] { return TopModalOf<UI::Mailbox::MailDetailInfo>(h) != nullptr; },
                          .closer =
                              [h] {
                                  auto* popup = TopModalOf<UI::Mailbox::MailDetailInfo>(h);
                                  return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                              },
                          .left =
                              [h, mailPageShown] {
                                  UI::UIBattle* hub = h.hub ? h.hub() : nullptr;
                                  return hub != nullptr && hub->TopModal() == nullptr && mailPageShown(true);
                              }};
    noticeDetail.skip = [mailPageShown, noticeRows] { return !mailPageShown(true) || noticeRows().empty(); };
    stops.push_back(noticeDetail);
    TourStop mailTab{.templatePath = "Mailbox/Mailbox-Mail",
                     .opener = [h]() -> Engine::SceneObject* {
                         auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
                         return box != nullptr ? RefOf(box, box->MailToggle) : nullptr;
                     },
                     .shown = mailboxShown};
    stops.push_back(mailTab);
    stops.push_back({.templatePath = "Mailbox/MailDetailInfo",
                     .opener = [mailRows]() -> Engine::SceneObject* {
                         const auto rows = mailRows();
                         return rows.empty() ? nullptr : Below(rows.front()->gameObject(), "Button");
                     },
                     .shown = [h] { return TopModalOf<UI::Mailbox::MailDetailInfo>(h) != nullptr; },
                     .closer =
                         [h] {
                             auto* popup = TopModalOf<UI::Mailbox::MailDetailInfo>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                     .left = mailboxShown});
    // The mail list once the detail it opened has closed again: the screen's check finds a list
    // drawn otherwise than before.
    stops.push_back({.templatePath = "Mailbox/Mailbox-Mail-again", .shown = mailboxShown});
    stops.push_back({.templatePath = "Mailbox/MailboxAllDeleteAlertPopup",
                     .opener =
                         [h] {
                             auto* box = TopMenuOf<UI::Mailbox::Mailbox>(h);
                             return box != nullptr ? RefOf(box, box->AllDeleteMail1Button) : nullptr;
                         },
                     .shown = [h] { return TopModalOf<UI::Mailbox::MailboxDeleteMessageAlertPopup>(h) != nullptr; },
                     .closer =
                         [h] {
                             auto* popup = TopModalOf<UI::Mailbox::MailboxDeleteMessageAlertPopup>(h);
                             return popup != nullptr ? RefOf(popup, popup->CloseButton) : nullptr;
                         },
                     .left = mailboxShown});
    stops.push_back({.openByBackKey = true, .shown = lobbyShown});
    // The lobby once the mail box it opened has closed: as it was first shot.
    stops.push_back({.templatePath = "MainLobby/MainLobby-again", .shown = lobbyShown});
    PassOverWhen(stops, mailStopsFrom, [h] { return h.tutorialDone && !h.tutorialDone("TUT_002"); });
}

}  // namespace App::Tour
