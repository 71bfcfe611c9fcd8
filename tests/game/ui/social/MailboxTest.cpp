// The mail box through the hub: the rules as tables (receive-all's limits, the list order, the
// rows in sight, the receive gates), then the screens clicked through the event system over the
// fixture account's mails: the entry button's list call, the order of the rows, receive-all with
// its request and reply, the detail popup's read mark (once) and receive command, and delete-all
// with a refusal that gives the mails back.
#include "game/ui/battle/BattleScreenRig.h"

#include "contexts/InputContext.h"
#include "contexts/InputEntity.h"
#include "contexts/InputMatcher.h"
#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/base/text/TextFormatter.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/framework/ObjectSearch.h"
#include "game/ui/social/MailDetail.h"
#include "game/ui/social/MailRows.h"
#include "game/ui/social/MailRules.h"
#include "game/ui/social/Mailbox.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldMail.h"
#include "platform/engine/ImageDecode.h"
#include "platform/engine/UIControls.h"
#include "platform/window/WindowTestSupport.h"

#include <algorithm>

namespace {

using namespace UI::Mailbox;
using ZR::Types::Valu::Exceed;
using ZR::Types::Valu::ValuList;
using ZR::Types::Valu::ValuObj;

// ---- rules ----

ReceiveCandidate Mail(std::string guid, ValuList valus) {
    ReceiveCandidate c;
    c.guid = std::move(guid);
    c.valus = std::move(valus);
    return c;
}

HoldLimits Limits(std::int32_t slotLimit, std::int32_t units) {
    HoldLimits l;
    l.slotLimit = slotLimit;
    l.unitCount = units;
    l.gearStackLimit = 10;
    l.relicStackLimit = 3;
    l.itemMaxCount = [](const std::string& id) -> std::optional<std::int32_t> {
        if (id == "CAPPED") return 10;
        if (id == "UNCAPPED") return 0;
        return std::nullopt;
    };
    l.heldItems = [](const std::string&) { return 6; };
    l.gearKnown = [](const std::string& id) { return id != "NO_ROW"; };
    l.storedGears = [](const std::string&) { return 8; };
    l.relicKnown = [](const std::string&) { return true; };
    l.storedRelics = [](const std::string&) { return 2; };
    return l;
}

TEST(MailRules, ReceiveAllChecksItemsAgainstWhatIsHeldAndUsesUnitSlotsUp) {
    const auto unit = [] { return ValuObj::CreateValuUNT("U1"); };
    struct Case {
        const char* what;
        std::vector<ReceiveCandidate> mails;
        HoldLimits limits;
        std::vector<std::string> asked;
        bool overSlot, overItem, overGear, overRelic;
    };
    ReceiveCandidate noRcvAll = Mail("n", {ValuObj::CreateValuCRN(CrnType::gold, 1)});
    noRcvAll.noRcvAll = true;
    ReceiveCandidate received = Mail("r", {ValuObj::CreateValuCRN(CrnType::gold, 1)});
    received.rcvT = 5;
    ReceiveCandidate deleted = Mail("d", {ValuObj::CreateValuCRN(CrnType::gold, 1)});
    deleted.delT = 5;
    ReceiveCandidate notice = Mail("x", {ValuObj::CreateValuCRN(CrnType::gold, 1)});
    notice.personal = false;
    const Case cases[] = {
        {"five one-unit mails, two slots free: the first two in walk order",
         {Mail("a", {unit()}), Mail("b", {unit()}), Mail("c", {unit()}), Mail("d", {unit()}), Mail("e", {unit()})}, Limits(10, 8),
         {"a", "b"}, true, false, false, false},
        {"a two-unit mail that does not fit does not stop a one-unit mail after it",
         {Mail("a", {unit(), unit()}), Mail("b", {unit()})}, Limits(10, 9), {"b"}, true, false, false, false},
        {"items each fit alone: both asked (earlier mails not added in)",
         {Mail("a", {ValuObj::CreateValuITM("CAPPED", 4)}), Mail("b", {ValuObj::CreateValuITM("CAPPED", 4)})}, Limits(10, 0), {"a", "b"},
         false, false, false, false},
        {"an item over its max skips the whole mail, fitting valuables and all",
         {Mail("a", {ValuObj::CreateValuCRN(CrnType::gold, 5), ValuObj::CreateValuITM("CAPPED", 5)})}, Limits(10, 0), {}, false, true,
         false, false},
        {"max 0 and no row are no limit",
         {Mail("a", {ValuObj::CreateValuITM("UNCAPPED", 999)}), Mail("b", {ValuObj::CreateValuITM("NOROW", 999)})}, Limits(10, 0),
         {"a", "b"}, false, false, false, false},
        {"gears over the stack limit; a gear without a row passes",
         {Mail("a", {ValuObj::CreateValuGER("G", 3)}), Mail("b", {ValuObj::CreateValuGER("NO_ROW", 30)}), Mail("c", {ValuObj::CreateValuGER("G", 2)})},
         Limits(10, 0), {"b", "c"}, false, false, true, false},
        {"a relic counts as one whatever its count", {Mail("a", {ValuObj::CreateValuRLC("R")})}, Limits(10, 0), {"a"}, false, false, false,
         false},
        {"no-receive-all, received, deleted, notices and mails without valuables are never asked",
         {noRcvAll, received, deleted, notice, Mail("e", {})}, Limits(10, 0), {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReceiveAllPick pick = PickReceiveAll(c.mails, c.limits);
        EXPECT_EQ(pick.guids, c.asked);
        EXPECT_EQ(pick.overSlot, c.overSlot);
        EXPECT_EQ(pick.overItem, c.overItem);
        EXPECT_EQ(pick.overGear, c.overGear);
        EXPECT_EQ(pick.overRelic, c.overRelic);
    }
    // Stack limits of 0 switch the gear and relic checks off.
    HoldLimits off = Limits(10, 0);
    off.gearStackLimit = 0;
    off.relicStackLimit = 0;
    off.storedRelics = [](const std::string&) { return 99; };
    EXPECT_EQ(PickReceiveAll({Mail("a", {ValuObj::CreateValuGER("G", 50)}), Mail("b", {ValuObj::CreateValuRLC("R")})}, off).guids,
              (std::vector<std::string>{"a", "b"}));
}

TEST(MailRules, UnhandledFirstThenTheGreatestKey) {
    // (handled, key): unhandled by time left, handled by receive time (0 for read mails without
    // valuables: last).
    const std::vector<std::pair<bool, double>> keys = {{true, 0}, {false, 100}, {true, 50}, {false, 900}, {false, -5}, {true, 70}};
    EXPECT_EQ(ListOrder(keys), (std::vector<std::size_t>{3, 1, 4, 5, 2, 0}));
}

TEST(MailRules, RowsInSightAndPlaces) {
    struct Case {
        float scrollY, viewport, padTop;
        std::int32_t count, first, last;
    } cases[] = {
        {0, 250, 10, 10, 0, 2},     // rows 0..2 of stride 100
        {100, 250, 10, 10, 0, 3},   // one stride down: row 0 still shows its padding-shifted bottom
        {110, 250, 10, 10, 1, 3},   // one stride past the padding: the first moves by one
        {0, 250, 10, 2, 0, 1},      // capped at the list
        {0, 250, 10, 0, 0, -1},     // empty: none
        {0, 250, 150, 10, 0, 2},    // a padding taller than a row does not skip row 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scrollY);
        const auto [first, last] = RowsInSight(c.scrollY, c.viewport, c.padTop, 90, 10, c.count);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    EXPECT_FLOAT_EQ(ContentHeight(0, 90, 10, 10, 20), 20);  // padding minus the gap
    EXPECT_FLOAT_EQ(ContentHeight(3, 90, 10, 10, 20), 320);
    // The row's top edge is at −(stride × i + padding) whatever its pivot.
    EXPECT_FLOAT_EQ(RowY(2, 90, 10, 10, 0.5f), -(210 + 45));
    EXPECT_FLOAT_EQ(RowY(2, 90, 10, 10, 1.0f), -210);
    EXPECT_FLOAT_EQ(RowY(2, 90, 10, 10, 0.0f), -300);
}

TEST(MailRules, ReceiveGatesInOrderExpiredPassCapacity) {
    struct Case {
        double remain;
        bool valus;
        PassState pass;
        bool received;
        Exceed verdict;
        ReceiveStep step;
    } cases[] = {
        {-1, true, PassState::Blocked, true, Exceed::UNT, ReceiveStep::Expired},
        {0, false, PassState::Blocked, false, Exceed::UNT, ReceiveStep::Confirm},
        {5, true, PassState::Blocked, true, Exceed::UNT, ReceiveStep::PassBlocked},
        {5, true, PassState::CanActivate, true, Exceed::UNT, ReceiveStep::AlreadyReceived},
        {5, true, PassState::None, false, Exceed::ITM, ReceiveStep::NoRoom},
        {5, true, PassState::None, false, Exceed::RLC, ReceiveStep::NoRoom},
        {5, true, PassState::None, false, Exceed::UNT, ReceiveStep::NoUnitRoom},
        {5, true, PassState::CanActivate, false, Exceed::NONE, ReceiveStep::Send},
    };
    for (const auto& c : cases) EXPECT_EQ(DecideReceive(c.remain, c.valus, c.pass, c.received, c.verdict), c.step) << c.remain;
}

TEST(MailRules, AnActivatablePassIsAnnouncedBeforeTheRoomAndReceivedChecks) {
    const struct {
        ReceiveStep step;
        PassState pass;
        bool announced;
    } cases[] = {
        {ReceiveStep::Expired, PassState::CanActivate, false},  // the expiry test comes first
        {ReceiveStep::Confirm, PassState::CanActivate, false},  // no valuables: no pass test
        {ReceiveStep::AlreadyReceived, PassState::CanActivate, true},
        {ReceiveStep::NoRoom, PassState::CanActivate, true},
        {ReceiveStep::NoUnitRoom, PassState::CanActivate, true},
        {ReceiveStep::Send, PassState::CanActivate, true},
        {ReceiveStep::PassBlocked, PassState::Blocked, false},
        {ReceiveStep::Send, PassState::None, false},
    };
    for (const auto& c : cases) EXPECT_EQ(AnnouncesPass(c.step, c.pass), c.announced) << static_cast<int>(c.step);
}

TEST(MailRules, AWebImageIsShownNoWiderThanTheTarget) {
    struct Case {
        std::int32_t w, h, target, shownW, shownH;
    } cases[] = {
        {1000, 500, 600, 600, 300},  // scaled down in proportion
        {1000, 333, 600, 600, 199},  // the height truncated
        {400, 300, 600, 400, 300},   // a narrower image keeps its size
        {600, 300, 600, 600, 300},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownImageSize(c.w, c.h, c.target), std::make_pair(c.shownW, c.shownH)) << c.w << "x" << c.h;
}

#if ZR_WINDOW
// The client's image loader for the length of a test.
struct DecoderScope {
    Engine::ImageDecoder before = Engine::SetImageDecoder(ZRWindow::DecodeImageBytes);
    ~DecoderScope() { Engine::SetImageDecoder(std::move(before)); }
};

TEST(MailRules, ScaleTextureResamplesToTheTargetSize) {
    DecoderScope decoder;
    // Two columns, black and white.
    Engine::Texture source;
    source.name = "two";
    source.bytes = Engine::EncodeImage({2, 1, {0, 0, 0, 255, 255, 255, 255, 255}});
    auto pixelsOf = [](const std::shared_ptr<Engine::Texture>& t) {
        return Engine::DecodeImage(t->bytes).value_or(Engine::DecodedImage{});
    };
    auto half = MailDetailInfoPopupHelper::ScaleTexture(source, 1, 1);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->name, "two");
    EXPECT_EQ(pixelsOf(half), (Engine::DecodedImage{1, 1, {0, 0, 0, 255}}));  // (0, 0): the first pixel's corner
    auto wide = MailDetailInfoPopupHelper::ScaleTexture(source, 4, 1);
    ASSERT_NE(wide, nullptr);
    const Engine::DecodedImage four = pixelsOf(wide);
    ASSERT_EQ(four.width, 4);
    // x = 0, 1/4, 2/4, 3/4 of the source: clamped black, black, half way, white.
    EXPECT_EQ((std::vector<std::uint8_t>{four.rgba[0], four.rgba[4], four.rgba[8], four.rgba[12]}),
              (std::vector<std::uint8_t>{0, 0, 128, 255}));
    EXPECT_EQ(MailDetailInfoPopupHelper::ScaleTexture(source, 0, 1), nullptr);
    EXPECT_EQ(MailDetailInfoPopupHelper::ScaleTexture(Engine::Texture{"junk", "not an image"}, 2, 2), nullptr);
}
#endif

// A 24-bit BMP file of one colour (rows bottom up, each padded to 4 bytes).
std::string SolidBmp(std::int32_t w, std::int32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::int32_t row = (w * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * h), size = 54 + pixels;
    std::string out;
    auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "BM";
    le(size, 4), le(0, 4), le(54, 4);
    le(40, 4), le(static_cast<std::uint32_t>(w), 4), le(static_cast<std::uint32_t>(h), 4), le(1, 2), le(24, 2);
    le(0, 4), le(pixels, 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) out += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
        out.append(static_cast<std::size_t>(row - w * 3), '\0');
    }
    return out;
}

// ---- screens ----

class MailboxScreen : public BattleScreenTest::ScreenFixture {
protected:
    void BindPorts() override {
        ScreenFixture::BindPorts();
        Override<UI::Social::SocialEnv>([&](UI::Social::SocialEnv& env) {
            env.contexts = &rig.contexts;
            env.world = rig.facade.get();
            env.unitHelper = rig.helper.get();
            env.assets = assets.get();
            env.goHashForNow = [] { return std::optional<std::string>("H1"); };
            env.toast = [this](const std::string& id) { toasts.push_back(id); };
            env.openRewards = [this](const std::vector<ZR::Res::AddValuResult>& r) { rewards.push_back(r.size()); };
        });
        Utilities::TextFormatter::SetGameData(rig.f().GameData());
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Utilities::TextFormatter::SetGameData(nullptr);
    }
    // Opens the mail box from the currency board's mail button.
    Engine::SceneObject* Open() {
        Engine::SceneObject* button = MailButton();
        EXPECT_NE(button, nullptr);
        if (button == nullptr || !Press(*button)) return nullptr;
        EXPECT_EQ(Sent().back(), "message/listDropBox");
        Answer();
        Frame();
        Frame();
        return hub->TopMenu() != nullptr ? hub->TopMenu()->gameObject() : nullptr;
    }
    Engine::SceneObject* MailButton() {
        Engine::SceneObject* board = UI::FindDeep(*hub->gameObject(), "ValuBoard");
        return board != nullptr ? board->Find("Board/Mail/NormalPanel/Mail") : nullptr;
    }
    std::vector<std::string> RowIDs(Engine::SceneObject& box) {
        std::vector<std::string> ids;
        for (MailboxRow* r : box.Find("MailPanel/MailScrollView")->GetComponent<MailScrollView>()->GetRows()) ids.push_back(r->MessageID());
        return ids;
    }
    WorldEntity& State(const std::string& id) { return *World::GetMsgStateEntity(*rig.facade, id); }
    std::vector<std::string> toasts;
    std::vector<std::size_t> rewards;
};

TEST_F(MailboxScreen, TheEntryButtonListsTheMailFirstAndTheRowsFollowTheOrder) {
    Engine::SceneObject* box = Open();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetComponent<Mailbox>(), nullptr);
    // Unhandled by time left (m-0001 is past its expiry), then handled by receive time.
    EXPECT_EQ(RowIDs(*box), (std::vector<std::string>{"m-0003", "m-0001", "m-0004", "m-0002"}));
    EXPECT_FALSE(box->Find("MailPanel/EmptyText")->activeSelf());
    EXPECT_TRUE(box->Find("MailPanel")->activeSelf());
    EXPECT_FALSE(box->Find("NoticePanel")->activeSelf());
    // The row shows the sender category (no row for "gm": the system text) and the title.
    MailboxRow* first = box->Find("MailPanel/MailScrollView")->GetComponent<MailScrollView>()->GetRows()[0];
    EXPECT_EQ(first->gameObject()->Find("TitleText")->GetComponent<Engine::Text>()->text, "MAIL_CAT_NAME_SYSTEM MAIL_TITLE_REWARD");
    EXPECT_TRUE(first->gameObject()->Find("RewardContent")->children().size() == 2u);
    EXPECT_TRUE(box->Find("MailPanel/MailScrollView")->GetComponent<MailScrollView>()->GetRows()[2]->gameObject()->Find("AlreadyRead")->activeSelf());
    // The tab shown wears its toggle's selected look.
    auto marked = [box](const char* toggle) {
        Engine::SceneObject* mark = box->Find(std::string("TabMenu/TabBtn/") + toggle + "/TogglePanel/Highlight");
        return mark != nullptr && mark->activeInHierarchy();
    };
    Frame();
    EXPECT_TRUE(marked("MailToggle"));
    EXPECT_FALSE(marked("NotiToggle"));
    // The notice tab: no notices, its empty text.
    ASSERT_TRUE(Click(*box->Find("TabMenu/TabBtn/NotiToggle/TogglePanel/Touch")));
    Frame();
    EXPECT_FALSE(marked("MailToggle"));
    EXPECT_TRUE(marked("NotiToggle"));
    EXPECT_TRUE(box->Find("NoticePanel")->activeSelf());
    EXPECT_TRUE(box->Find("NoticePanel/EmptyText")->activeSelf());
    EXPECT_FALSE(box->Find("ReceiveAllMailto1Button")->activeSelf());
    // The back key closes it.
    PressBack();
    Frame();
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(MailboxScreen, ScrollingReusesTheRowThatLeftForTheEntryThatCameIn) {
    // Eight more mails than the four of the account: twelve rows of a 118-pixel stride (the
    // system's, with a sender icon).
    for (int i = 0; i < 8; ++i) {
        const std::string guid = "x-" + std::to_string(i);
        WorldEntity* e = World::GetMessageEntity(*rig.facade, guid);
        e->ReplaceWorldMessageValue(World::Message::MsgType::mailto1, "", "SYSTEM", "", "", nullptr,
                                    "MAIL_TITLE_NOTICE", "", 0, rig.gameTime + 1000 + i, false);
    }
    Engine::SceneObject* box = Open();
    ASSERT_NE(box, nullptr);
    auto* view = box->Find("MailPanel/MailScrollView")->GetComponent<MailScrollView>();
    auto* content = box->Find("MailPanel/MailScrollView/Viewport/Content")->GetComponent<Engine::RectTransform>();
    // The content is as tall as its rows; the viewport (480) shows rows 0 to 4.
    EXPECT_FLOAT_EQ(content->sizeDelta.y, ContentHeight(12, 110, 8, 10, 10));
    auto indices = [&] {
        std::vector<std::int32_t> out;
        for (MailboxRow* r : view->GetRows()) out.push_back(r->RowIndex());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(indices(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    MailboxRow* top = nullptr;
    for (MailboxRow* r : view->GetRows())
        if (r->RowIndex() == 0) top = r;
    // Dragged up by one stride past the padding: row 0 leaves and its object shows row 5.
    const Engine::Vector2 from = CentreOf(*view->gameObject());
    Drag(*view->gameObject(), Engine::Vector2{from.x, from.y + 128});
    Frame();
    ASSERT_GE(content->anchoredPosition.y, 118.0f);
    EXPECT_EQ(indices().front(), static_cast<std::int32_t>((content->anchoredPosition.y - 10) / 118));
    EXPECT_NE(top->RowIndex(), 0);
    EXPECT_TRUE(top->gameObject()->activeSelf());

    // Hidden behind the notice tab and shown again: back at the top.
    ASSERT_TRUE(Click(*box->Find("TabMenu/TabBtn/NotiToggle/TogglePanel/Touch")));
    Frame();
    ASSERT_FALSE(view->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Click(*box->Find("TabMenu/TabBtn/MailToggle/TogglePanel/Touch")));
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);

    // A row hidden and shown again without being filled anew shows the state its message reached
    // meanwhile: received while hidden, it shows read.
    MailboxRow* row = nullptr;
    for (MailboxRow* r : view->GetRows())  // a row with a sender icon ("gm" has none)
        if (Engine::SceneObject* slot = r->gameObject()->Find("MailIconSlot");
            row == nullptr && slot && slot->childCount() == 1u)
            row = r;
    ASSERT_NE(row, nullptr);
    // The fixture's icons have no parameters: this one gets an animator that records them.
    auto& icon = row->gameObject()->Find("MailIconSlot")->child(0)->AddComponent<Engine::ParamAnimator>();
    row->gameObject()->SetActive(false);
    WorldEntity& state = State(row->MessageID());
    World::SetMsgStateReadT(state, rig.gameTime);
    World::SetMsgStateRcvT(state, rig.gameTime);
    icon.ResetTriggers();
    row->gameObject()->SetActive(true);
    EXPECT_TRUE(icon.IsTriggerSet("read"));
    EXPECT_FALSE(icon.IsTriggerSet("unread"));
}

TEST_F(MailboxScreen, AFailingListLeavesTheMailBoxClosed) {
    Engine::SceneObject* button = MailButton();
    ASSERT_TRUE(Press(*button));
    EXPECT_TRUE(hub->IsLoadingWindowOpened("message/listDropBox"));
    Answer("{}", "SERVER_BUSY");
    Frame();
    EXPECT_FALSE(hub->IsLoadingWindowOpened("message/listDropBox"));
    EXPECT_EQ(hub->TopMenu(), nullptr);
}

TEST_F(MailboxScreen, ReceiveAllAsksForWhatCanBeTakenAndMarksWhatTheServerReceived) {
    Engine::SceneObject* box = Open();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Press(*box->Find("ReceiveAllMailto1Button")));
    ASSERT_EQ(Sent().back(), "message/rcvAllMailTo1");
    // Newest first (the walk runs against the World's order); the expired unreceived mail is
    // asked for as well, the received and the empty ones are not.
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("msgGUIDs"), (ZR::Proto::Json{"m-0003", "m-0001"}));
    Answer(R"({"wiChanges":[],"preWICs":[],"rcvdMsgs":["m-0003"],"addValuResults":[]})");
    Frame();
    EXPECT_TRUE(World::IsMsgStateReceived(State("m-0003")));
    EXPECT_FALSE(World::IsMsgStateReceived(State("m-0001")));
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(toasts.empty());
    // m-0003 is handled now: below the unhandled m-0001.
    EXPECT_EQ(RowIDs(*box), (std::vector<std::string>{"m-0001", "m-0003", "m-0004", "m-0002"}));
}

TEST_F(MailboxScreen, TheDetailMarksReadOnceAndReceivesThroughTheInputCommand) {
    Engine::SceneObject* box = Open();
    ASSERT_NE(box, nullptr);
    const auto rows = box->Find("MailPanel/MailScrollView")->GetComponent<MailScrollView>()->GetRows();
    ASSERT_TRUE(Press(*rows[0]->gameObject()->Find("Button")));
    UI::ModalUI* top = hub->TopModal();
    ASSERT_NE(top, nullptr);
    auto* detail = top->gameObject()->GetComponent<MailDetailInfo>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Sent().back(), "message/readMsg");
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("msgGUID"), "m-0003");
    EXPECT_TRUE(World::IsMsgStateRead(State("m-0003")));
    EXPECT_EQ(top->gameObject()->Find("TitleText")->GetComponent<Engine::Text>()->text, "MAIL_TITLE_REWARD");
    EXPECT_EQ(top->gameObject()->Find("RewardContent")->children().size(), 2u);
    EXPECT_TRUE(top->gameObject()->Find("RewardContent")->activeSelf());
    EXPECT_FALSE(top->gameObject()->Find("AlreadyRewardGet")->activeSelf());
    Answer();
    // Closed and opened again: already read, nothing sent.
    ASSERT_TRUE(Press(*top->gameObject()->Find("CloseButton")));
    Frame();
    const std::size_t before = Sent().size();
    ASSERT_TRUE(Press(*rows[0]->gameObject()->Find("Button")));
    ASSERT_NE(hub->TopModal(), nullptr);
    EXPECT_EQ(Sent().size(), before);
    // Receive: the Input command for the mail, the loading window, and the popup closes.
    ASSERT_TRUE(Press(*hub->TopModal()->gameObject()->Find("GetRewardButton")));
    Frame();
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_TRUE(hub->IsLoadingWindowOpened("RECEIVE_MAIL_1"));
    const auto commands = rig.contexts.input().GetGroup(InputMatcher::ZRInputMailboxGetMailReward()).GetEntities();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ((*commands.begin())->zRInputMailboxGetMailReward().MsgGUID, "m-0003");

    // The command's "message/rcvMsg" response reaches the window: a refusal closes the loading
    // window and shows its popup; a success shows the rewards; a code the window does not know
    // only closes the loading window.
    const struct {
        const char* fec;
        bool popup, rewards;
    } replies[] = {{"MESSAGE_RCV_INVALID_GUID", true, false}, {"OK", false, true}, {"MESSAGE_RCV_SOMETHING", false, false}};
    for (const auto& r : replies) {
        SCOPED_TRACE(r.fec);
        // The receive opened the loading window for the first reply; the others get it again.
        if (!hub->IsLoadingWindowOpened("RECEIVE_MAIL_1")) hub->OpenLoadingWindow("RECEIVE_MAIL_1", false);
        rewards.clear();
        auto resp = std::make_shared<ZR::Res::MsgRcv>();
        resp->fec = r.fec;
        rig.w().CreateEntity()->AddWorldProxyServerResp("message/rcvMsg", resp);
        rig.Frame();
        Frame();
        EXPECT_FALSE(hub->IsLoadingWindowOpened("RECEIVE_MAIL_1"));
        EXPECT_EQ(hub->TopModal() != nullptr && hub->TopModal()->gameObject()->GetComponent<UI::MsgPopup>() != nullptr, r.popup);
        EXPECT_EQ(rewards.size(), r.rewards ? 1u : 0u);
        if (hub->TopModal() != nullptr) hub->ForceCloseAllModals();
        Frame();
    }
}

TEST_F(MailboxScreen, AnExpiredMailOpensNoPopupAndAValuableFreeMailShowsConfirm) {
    Engine::SceneObject* box = Open();
    ASSERT_NE(box, nullptr);
    const auto rows = box->Find("MailPanel/MailScrollView")->GetComponent<MailScrollView>()->GetRows();
    ASSERT_TRUE(Press(*rows[1]->gameObject()->Find("Button")));  // m-0001, past its expiry
    EXPECT_EQ(hub->TopModal(), nullptr);
    EXPECT_EQ(toasts, (std::vector<std::string>{"TOASTMSG_MAILBOX_TIME_EXPIRE"}));
    // A mail without valuables with a time left: opened, it is handled at once.
    WorldEntity* m2 = ContextsExtensions::GetEntityWithWorldMessageGUID(rig.w(), "m-0002");
    auto value = m2->worldMessageValue();
    value.ExpireT = rig.gameTime + 3600;
    m2->ReplaceWorldMessageValue(value.Type, value.FromIcon, value.FromType, value.FromID, value.ToRcvGameUserID, value.ContValuables,
                                 value.ContTitle, value.ContBody, value.StartT, value.ExpireT, value.NoRcvAll);
    MailDetailInfoPopupHelper::OpenMailDetailInfoPopupByMail1(&ui->Services(), value.ExpireT, "m-0002");
    ASSERT_NE(hub->TopModal(), nullptr);
    Engine::SceneObject* popup = hub->TopModal()->gameObject();
    EXPECT_TRUE(popup->Find("AlreadyRewardGet")->activeSelf());
    EXPECT_FALSE(popup->Find("RewardContent")->activeSelf()) << "no empty reward box";
    EXPECT_EQ(popup->Find("GetRewardButton/ButtonPanel/Label")->GetComponent<Engine::Text>()->text, "BTN_CONFIRM");
    EXPECT_EQ(popup->Find("ExpireTimeText")->GetComponent<Engine::Text>()->text, "01:00:00");
#if ZR_WINDOW
    // A web image of the popup, in any format the engine's image loader reads (a BMP here), is
    // resampled to the authored width when wider; bytes that are not an image leave it hidden.
    DecoderScope decoder;
    auto* detail = popup->GetComponent<MailDetailInfo>();
    Engine::SceneObject* image = popup->Find("UrlImage");
    auto shown = [&] {
        const auto& texture = image->GetComponent<Engine::RawImage>()->texture;
        return texture ? Engine::DecodeImage(texture->bytes).value_or(Engine::DecodedImage{}) : Engine::DecodedImage{};
    };
    detail->ShowWebImage("https://example.test/a.bmp", "not an image");
    EXPECT_FALSE(image->activeSelf());
    detail->ShowWebImage("https://example.test/a.bmp", SolidBmp(1000, 400, 200, 100, 50));
    EXPECT_TRUE(image->activeSelf());
    EXPECT_FLOAT_EQ(image->GetComponent<Engine::RectTransform>()->sizeDelta.x, 600);
    EXPECT_FLOAT_EQ(image->GetComponent<Engine::RectTransform>()->sizeDelta.y, 240);
    const Engine::DecodedImage scaled = shown();
    EXPECT_EQ(std::make_pair(scaled.width, scaled.height), std::make_pair(600, 240));
    ASSERT_EQ(scaled.rgba.size(), 600u * 240u * 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(scaled.rgba.end() - 4, scaled.rgba.end()),
              (std::vector<std::uint8_t>{200, 100, 50, 255}));
    // A narrower image keeps its size and its bytes.
    const std::string narrow = SolidBmp(300, 100, 1, 2, 3);
    detail->ShowWebImage("https://example.test/b.bmp", narrow);
    EXPECT_EQ(image->GetComponent<Engine::RawImage>()->texture->bytes, narrow);
    EXPECT_FLOAT_EQ(image->GetComponent<Engine::RectTransform>()->sizeDelta.x, 300);
    EXPECT_FLOAT_EQ(image->GetComponent<Engine::RectTransform>()->sizeDelta.y, 100);
#endif
}

TEST_F(MailboxScreen, DeleteAllMarksHandledAndExpiredMailAndARefusalGivesThemBack) {
    Engine::SceneObject* box = Open();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Press(*box->Find("AllDeleteMail1Button")));
    ASSERT_NE(hub->TopModal(), nullptr);
    ASSERT_TRUE(Press(*hub->TopModal()->gameObject()->Find("ConfirmButton")));
    ASSERT_EQ(Sent().back(), "message/delMsgs");
    // Handled (m-0002 read, m-0004 received) or expired (m-0001); m-0003 stays.
    EXPECT_EQ(SentCall(sent.size() - 1).request.at("msgGUIDs"), (ZR::Proto::Json{"m-0004", "m-0002", "m-0001"}));
    EXPECT_EQ(RowIDs(*box), (std::vector<std::string>{"m-0003"}));
    Answer("{}", "MESSAGE_DEL_FAILED");
    Frame();
    EXPECT_FALSE(World::IsMsgStateDeleted(State("m-0001")));
    EXPECT_EQ(RowIDs(*box).size(), 4u);
    // Agreed: the mails leave the World.
    ASSERT_TRUE(Press(*box->Find("AllDeleteMail1Button")));
    ASSERT_TRUE(Press(*hub->TopModal()->gameObject()->Find("ConfirmButton")));
    Answer();
    Frame();
    EXPECT_EQ(RowIDs(*box), (std::vector<std::string>{"m-0003"}));
    EXPECT_TRUE(ContextsExtensions::GetEntityWithWorldMessageGUID(rig.w(), "m-0004") == nullptr ||
                ContextsExtensions::GetEntityWithWorldMessageGUID(rig.w(), "m-0004")->isWorldDestroyed());
}

#if ZR_WINDOW
TEST_F(MailboxScreen, GoldenImage) {
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"TITLE_MAILBOX", "Mail"}, {"TAB_MAIL", "Mail"}, {"TAB_NOTICE", "Notices"}, {"MAIL_RECEIVED", "Received"},
             {"BTN_RECEIVE_ALL", "Receive all"}, {"BTN_DELETE_ALL", "Delete read"}, {"MAILBOX_RECEIVE_ALL_DESC", "Mail expires"}})
        texts.Add(id, text);
    ASSERT_NE(Open(), nullptr);
    AdvanceUnscaled(0.5f);
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    WindowTest::ExpectGolden(WindowTest::Render(backend, *uiMainRoot), "mailbox");
}
#endif

}  // namespace
