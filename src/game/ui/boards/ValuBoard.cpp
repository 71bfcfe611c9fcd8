/*
 * Fills and refreshes the bar of account data and currencies at the edge of the screens, and
 * animates experience gains. ValuBoardManager receives the enable, disable and start calls and bus
 * events and passes them to the account board and the currency row. The row assigns a board to
 * each requested kind as far as boards last, and a board fetches a pooled icon and has its amount
 * listener write the number. World listeners then keep amounts, name, portrait and power current,
 * while an experience change travels over the event bus before the account board animates it.
 * Pooled icons and raw self pointers are paired with weak references to their scene objects, which
 * are checked before use.
 */
#include "game/ui/boards/ValuBoard.h"
#include "platform/engine/LayoutGroups.h"

#include <algorithm>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "game/base/EnumNames.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/ItemRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/text/Format.h"
#include "game/base/text/ZRInteger.h"
#include "game/protocol/FieldArenaReplies.h"
#include "game/ui/boards/CostBoard.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/icons/IconEnv.h"
#include "game/ui/icons/IconSupport.h"
#include "game/ui/icons/UnitIcons.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Controls.h"

namespace UI {

namespace {
using Icons::IconEnv;
using Kind = UI::EValuBoardCurrencyType;
using Utilities::ZRInteger;

// Null without a World; callers test the entity before they register or unregister.
WorldEntity* UIListenerEntity(const Engine::Component& at) {
    World::WorldFacade* world = IconEnv::World(at);
    return world ? world->Context().worldListenerUIEntity() : nullptr;
}
WorldEntity* VaultListenerEntity(const Engine::Component& at) {
    World::WorldFacade* world = IconEnv::World(at);
    return world ? world->Context().worldListenerVaultCurrencyEntity() : nullptr;
}
Engine::ControllerAnimator* AnimatorAt(const Engine::SceneObject& from, const Engine::ObjectRef& ref) {
    return ref.ResolveComponent<Engine::ControllerAnimator>(from);
}
}  // namespace

// The answer none tells callers to treat the kind as an inventory item, known by its name from
// ValuBoardTypeName. TICKET_CLASH takes that way, GOLD does not.
CrnType ToCurrencyType(UI::EValuBoardCurrencyType type) {
    switch (type) {
        case Kind::GOLD: return CrnType::gold;
        case Kind::DIAMOND: return CrnType::diamond;
        case Kind::CRYSTAL: return CrnType::crystal;
        case Kind::ESSENCE: return CrnType::essence;
        default: return CrnType::none;
    }
}

// The enum's number is the index, so the order of this table must follow the enum. The strings
// also serve as item ids and as part of icon paths, so changing a spelling breaks those lookups. A
// number outside the table gives "NONE".
std::string ValuBoardTypeName(UI::EValuBoardCurrencyType type) {
    static const char* const names[] = {"NONE", "GOLD", "DIAMOND", "CRYSTAL", "ESSENCE", "herocoin", "regioncoin", "dungeoncoin", "leaguecoin",
                                        "GACHA_PASS_NORMAL", "GACHA_PASS_REGION", "GACHA_PASS_FREE", "TICKET_CLASH", "TICKET_ECLIPSE",
                                        "WORLD_ECHO", "GACHA_PASS_PICKUP", "UNIT_RESET_TICKET"};
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < static_cast<std::int32_t>(std::size(names)) ? names[i] : "NONE";
}

// ---------------------------------------------------------------- ConsumableAmountTextListener

struct ConsumableAmountTextListener::Listener final : IWorldAnyVaultValueListener, IWorldInvenAnyItemCountListener {
    explicit Listener(ConsumableAmountTextListener& l) : owner(l) {}
    // The changed value is ignored: Refresh reads the amount of the board's own kind anew,
    // whichever currency changed.
    void OnWorldAnyVaultValue(WorldEntity*, const std::shared_ptr<ZR::Res::VaultCrn>&) override { owner.Refresh(); }
    void OnWorldInvenAnyItemCount(WorldEntity* entity, int32_t) override {
        // An entity without an item id does not stand for an item, so it causes no refresh.
        if (entity && entity->hasWorldInvenItemID()) owner.Refresh();
    }
    ConsumableAmountTextListener& owner;
};

ConsumableAmountTextListener::ConsumableAmountTextListener() : m_eCurrencyType(Kind::NONE) {}
// The copy keeps the text reference but neither the kind nor the registrations; Refresh does
// nothing on it until UpdateConsumableTextInfo names a kind.
ConsumableAmountTextListener::ConsumableAmountTextListener(const ConsumableAmountTextListener& o)
    : Engine::Behaviour(o), m_kAmount(o.m_kAmount), m_eCurrencyType(Kind::NONE) {}
// Runs while listener_ still exists; the World would otherwise keep a pointer to a destroyed
// listener.
ConsumableAmountTextListener::~ConsumableAmountTextListener() { Unregister(); }

// The early return keeps a repeated call from replacing a listener that is still registered.
void ConsumableAmountTextListener::Initialize() {
    if (registered_) return;
    listener_ = std::make_unique<Listener>(*this);
    if (WorldEntity* e = VaultListenerEntity(*this)) e->AddWorldAnyVaultValueListener(listener_.get());
    if (WorldEntity* e = UIListenerEntity(*this)) e->AddWorldInvenAnyItemCountListener(listener_.get());
    registered_ = true;
}

// The entities are looked up again instead of being remembered, and tested for the listener
// component, because the World may have other entities by now than at registration.
void ConsumableAmountTextListener::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (WorldEntity* e = VaultListenerEntity(*this); e && e->hasWorldAnyVaultValueListener())
        e->RemoveWorldAnyVaultValueListener(listener_.get());
    if (WorldEntity* e = UIListenerEntity(*this); e && e->hasWorldInvenAnyItemCountListener())
        e->RemoveWorldInvenAnyItemCountListener(listener_.get());
}

// The kind is stored first because SetAmountText picks the number format from it. The cast between
// the two enums relies on both using the same numbers. Without a World the amount shown is 0.
void ConsumableAmountTextListener::UpdateConsumableTextInfo(UI::EValuBoardCurrencyType eType) {
    m_eCurrencyType = eType;
    World::WorldFacade* world = IconEnv::World(*this);
    SetAmountText(world ? world->GetValuBoardCurrencyAmount(static_cast<World::EValuBoardCurrencyType>(eType)) : 0);
}

// Diamonds have a number format of their own; the other kinds share the default one.
void ConsumableAmountTextListener::SetAmountText(std::int64_t lAmount) {
    const auto format = m_eCurrencyType == Kind::DIAMOND ? ZRInteger::FormatType::Diamond : ZRInteger::FormatType::Default;
    if (gameObject()) Icons::SetTextOf(m_kAmount.Resolve(*gameObject()), ZRInteger::FormattedStr(lAmount, format));
}

// Events may arrive before the board has a kind; nothing is written then.
void ConsumableAmountTextListener::Refresh() {
    if (m_eCurrencyType == Kind::NONE) return;
    UpdateConsumableTextInfo(m_eCurrencyType);
}

// ---------------------------------------------------------------- BoardCommonValu

BoardCommonValu::BoardCommonValu() : _type(Kind::NONE) {}
// The copy starts without a kind and without the source's pooled icon, so an icon is not returned
// to the pool by two boards.
BoardCommonValu::BoardCommonValu(const BoardCommonValu& o)
    : Engine::Behaviour(o),
      m_bIsIconStaticBoard(o.m_bIsIconStaticBoard),
      m_kIconImageBase(o.m_kIconImageBase),
      m_kAmountTextListener(o.m_kAmountTextListener),
      m_kInfoButton(o.m_kInfoButton),
      _type(Kind::NONE) {}
BoardCommonValu::~BoardCommonValu() = default;

// The pool's icon can be destroyed apart from the board; the expired weak reference then hides the
// dangling pointer.
Icons::IconImage* BoardCommonValu::IconImage() const { return iconAlive_.expired() ? nullptr : m_kIconImage; }

ConsumableAmountTextListener* BoardCommonValu::AmountListener() const {
    return gameObject() ? m_kAmountTextListener.ResolveComponent<ConsumableAmountTextListener>(*gameObject()) : nullptr;
}

// Clearing the button first leaves one handler however often this runs. The handler holds a raw
// self pointer, so it checks the weak reference to the scene object before using it.
void BoardCommonValu::Initialize() {
    if (auto* amount = AmountListener()) amount->Initialize();
    if (auto* button = gameObject() ? m_kInfoButton.ResolveComponent<Engine::Button>(*gameObject()) : nullptr) {
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        BoardCommonValu* self = this;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([alive, self] {
            if (!alive.expired()) self->OnClickCurrencyInfoButton();
        });
    }
}

// The kind is kept for a later press of the info button. A board with a static icon keeps the
// picture it was authored with and changes only its amount.
void BoardCommonValu::UpdateBoardInfo(UI::EValuBoardCurrencyType eType) {
    _type = eType;
    if (!m_bIsIconStaticBoard) SetIconImage(eType);
    if (auto* amount = AmountListener()) amount->UpdateConsumableTextInfo(eType);
    gameObject()->SetActive(true);
}

// The pointer and weak reference are moved to locals and cleared before the icon goes back, so the
// board no longer refers to an icon the pool may hand to someone else. Without an icon this does
// nothing.
void BoardCommonValu::ReturnIcon() {
    Icons::IconImage* icon = IconImage();
    const auto alive = iconAlive_;
    m_kIconImage = nullptr;
    iconAlive_.reset();
    if (icon) Icons::IconImagePool::Return(icon, alive);
}

// The old icon goes back first, so a board holds at most one. The path depends on the kind: the
// four account currencies look under "Currency/", while TICKET_CLASH gives
// "Item/material/TICKET_CLASH".
void BoardCommonValu::SetIconImage(UI::EValuBoardCurrencyType eType) {
    ReturnIcon();
    const CrnType crn = ToCurrencyType(eType);
    const std::string path = crn != CrnType::none ? "Currency/" + ZR::EnumToString(crn) : "Item/material/" + ValuBoardTypeName(eType);
    Engine::SceneObject* base = m_kIconImageBase.Resolve(*gameObject());
    Icons::IconImagePool* pool = Icons::IconImagePool::Of(*this);
    if (!base || !pool) return;
    // A picture that cannot be loaded must not stop the row from being shown: the board keeps its
    // amount, goes without an icon, and the log gets a warning.
    try {
        if (Icons::IconImage* image = pool->Get(path, base, false)) {
            image->gameObject()->SetActive(true);
            m_kIconImage = image;
            iconAlive_ = image->gameObject()->Weak();
        }
    } catch (const ZRException& e) {
        ZR::Log::Warning(std::string("board icon left away: ") + e.what());
    }
}

// Collects the owned amount and the texts for the info window, then hands them to the openValuInfo
// port; without a port nothing opens. A board that has not been given a kind ignores the press.
void BoardCommonValu::OnClickCurrencyInfoButton() {
    World::WorldFacade* world = IconEnv::World(*this);
    const auto* gd = IconEnv::GD(*this);
    if (!world || !gd || _type == Kind::NONE) return;
    ValuInfoRequest request;
    const CrnType crn = ToCurrencyType(_type);
    // An item kind uses its name as item id. If the game data has no record for it, the request
    // still goes out with its amount but without the record's texts.
    if (crn == CrnType::none) {
        const std::string itemID = ValuBoardTypeName(_type);
        request.valu = ZR::Types::Valu::ValuObj::CreateValuITM(itemID, world->GetInvenItemCount(itemID));
        if (const auto* item = gd->Get<GameData::JsonObject::Item>(itemID)) {
            request.nameText = Icons::PlainText(gameObject(), item->NameTextID());
            request.descTextID = item->DescTextID();
            request.categoryTextID = item->SubCatTextID();
        }
    } else {
        request.valu = ZR::Types::Valu::ValuObj::CreateValuCRN(crn, world->GetVaultCurrency(crn));
        request.nameText = Icons::PlainText(gameObject(), request.valu->CRN->GetNameTextID());
        // The valuable texts of a currency: its description id and the currencies' one category.
        request.descTextID = GameData::JsonObject::Currency::GetDescTextID(request.valu->CRN->type);
        request.categoryTextID = "ITEM_CURRENCY_SUBCATEGORY";
    }
    if (const auto& open = ValuBoardPorts::Of(*this).openValuInfo) open(request);
}

// ---------------------------------------------------------------- BoardAnyValutInfo

BoardCommonValu* BoardAnyValutInfo::BoardAt(const Engine::ObjectRef& ref) const {
    return gameObject() ? ref.ResolveComponent<BoardCommonValu>(*gameObject()) : nullptr;
}

// Boards are initialised whether or not they will be shown at first, so that their listeners and
// buttons are ready when a later list brings them in. Gold and diamond are the starting row.
void BoardAnyValutInfo::ExecuteStart() {
    for (const auto* ref : {&m_kGoldBoard, &m_kCrystalBoard, &m_kDiamondBoard})
        if (auto* b = BoardAt(*ref)) b->Initialize();
    for (const auto& ref : m_listCommonValuBoards)
        if (auto* b = BoardAt(ref)) b->Initialize();
    ShowCommonValuBoard({Kind::GOLD, Kind::DIAMOND});
}

void BoardAnyValutInfo::SetInactiveAllBoards() {
    for (const auto* ref : {&m_kGoldBoard, &m_kCrystalBoard, &m_kDiamondBoard})
        if (auto* b = BoardAt(*ref)) b->gameObject()->SetActive(false);
    for (const auto& ref : m_listCommonValuBoards)
        if (auto* b = BoardAt(ref)) b->gameObject()->SetActive(false);
}

// Hides the whole row, then shows the boards of the given kinds in list order with diamond at the
// end. An empty list stops after hiding and leaves the stored list unchanged.
void BoardAnyValutInfo::ShowCommonValuBoard(const std::vector<UI::EValuBoardCurrencyType>& listValueTypes) {
    SetInactiveAllBoards();
    if (listValueTypes.empty()) return;
    // Index of the next free common board. Gold, diamond and crystal have their own boards and do
    // not use it up: for GOLD, TICKET_CLASH, WORLD_ECHO the two last kinds take common boards 0
    // and 1.
    std::size_t nextCommon = 0;
    bool diamond = false;
    for (const auto kind : listValueTypes) {
        BoardCommonValu* board = nullptr;
        if (kind == Kind::GOLD) {
            board = BoardAt(m_kGoldBoard);
        } else if (kind == Kind::DIAMOND) {
            board = BoardAt(m_kDiamondBoard);
            diamond = true;
        } else if (kind == Kind::CRYSTAL) {
            board = BoardAt(m_kCrystalBoard);
        } else if (nextCommon < m_listCommonValuBoards.size()) {
            board = BoardAt(m_listCommonValuBoards[nextCommon++]);
        } else {
            // More kinds than the row has boards for: the rest is not shown.
            ZR::Log::Warning("valuables board: no board left for " + ValuBoardTypeName(kind));
        }
        // A reference that resolves to no board skips its kind; the rest of the row is still
        // shown.
        if (!board) continue;
        // Moving each board to the end in turn makes the sibling order equal the list order.
        board->gameObject()->SetAsLastSibling();
        board->UpdateBoardInfo(kind);
    }
    // Keeps the kinds as requested, including those that found no board.
    m_listNowShowingValuTypes = listValueTypes;
    // Diamond closes the row wherever it stood in the list: DIAMOND, GOLD is shown as gold, then
    // diamond.
    if (diamond)
        if (auto* b = BoardAt(m_kDiamondBoard)) b->gameObject()->SetAsLastSibling();
    // The row's layout group places the shown boards in their new order.
    Engine::RebuildLayout(*gameObject());
}

// Answers from the last stored list, not from whether the board's object is active.
bool BoardAnyValutInfo::IsActiveGoldBoard() const {
    return std::find(m_listNowShowingValuTypes.begin(), m_listNowShowingValuTypes.end(), Kind::GOLD) != m_listNowShowingValuTypes.end();
}

bool BoardAnyValutInfo::IsActiveCrystalBoard() const {
    return std::find(m_listNowShowingValuTypes.begin(), m_listNowShowingValuTypes.end(), Kind::CRYSTAL) != m_listNowShowingValuTypes.end();
}

// Walks the children of the gold board's parent, so the result follows the order on screen. The
// gold board is needed to find that parent, even when it is hidden itself; without it the result
// is empty.
std::vector<BoardCommonValu*> BoardAnyValutInfo::ShownBoards() const {
    std::vector<BoardCommonValu*> out;
    Engine::SceneObject* row = nullptr;
    if (auto* gold = BoardAt(m_kGoldBoard)) row = gold->gameObject()->parent();
    if (!row) return out;
    for (const auto& child : row->children())
        if (child->activeSelf())
            if (auto* b = child->GetComponent<BoardCommonValu>()) out.push_back(b);
    return out;
}

// ---------------------------------------------------------------- BoardAccountInfo

struct BoardAccountInfo::Listener final : IWorldProxyAnyServerRespListener,
                                          IWorldHeroGrowthAnyUILevelListener,
                                          IWorldAnyAccountPowerListener,
                                          IWorldHeroGrowthAnyExpListener,
                                          IWorldUserAnyNickNameListener,
                                          IWorldUserAnyPortraitListener {
    // One object serves both registration sets of the board: name and portrait from ExecuteStart
    // until destruction, the other four from ExecuteOnEnable to ExecuteOnDisable.
    explicit Listener(BoardAccountInfo& b) : board(b) {}
    void OnWorldProxyAnyServerResp(WorldEntity*, const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) override {
        board.OnServerResp(apiCmd, resp);
    }
    void OnWorldHeroGrowthAnyUILevel(WorldEntity*, int32_t value) override { board.OnUILevel(value); }
    void OnWorldAnyAccountPower(WorldEntity*, int64_t value) override { board.OnAccountPower(value); }
    void OnWorldHeroGrowthAnyExp(WorldEntity*, int32_t) override { board.OnExp(); }
    void OnWorldUserAnyNickName(WorldEntity*, const std::string&) override { board.OnNickName(); }
    void OnWorldUserAnyPortrait(WorldEntity*, const std::string&) override { board.OnPortrait(); }
    BoardAccountInfo& board;
};

BoardAccountInfo::BoardAccountInfo() : listener_(std::make_unique<Listener>(*this)) {}
// The copy gets its own listener, bound to itself, and takes over no registrations, icon or
// running animation.
BoardAccountInfo::BoardAccountInfo(const BoardAccountInfo& o)
    : Engine::Behaviour(o),
      NickNameText(o.NickNameText),
      AccountPowerText(o.AccountPowerText),
      LevelText(o.LevelText),
      AccountXpBar(o.AccountXpBar),
      accountLevelUpEffect(o.accountLevelUpEffect),
      accountLevelUpRewardButton(o.accountLevelUpRewardButton),
      AccountIconSlot(o.AccountIconSlot),
      listener_(std::make_unique<Listener>(*this)) {}

// The animation is killed first, so it cannot write to a board being taken down. All registrations
// then go while listener_ still exists, and the pooled icon is returned last.
BoardAccountInfo::~BoardAccountInfo() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    ExecuteOnDisable();
    if (joinedBus_)
        if (UI::EventManager* events = IconEnv::Events(*this); events && gameObject())
            events->StopListening<IAccountLevelUpEventHandler>(*gameObject());
    if (startRegs_) {
        if (WorldEntity* e = UIListenerEntity(*this)) {
            if (e->hasWorldUserAnyNickNameListener()) e->RemoveWorldUserAnyNickNameListener(listener_.get());
            if (e->hasWorldUserAnyPortraitListener()) e->RemoveWorldUserAnyPortraitListener(listener_.get());
        }
    }
    ClearAccountIcon();
}

Icons::Icon* BoardAccountInfo::AccountIcon() const { return accountIconAlive_.expired() ? nullptr : _accountIcon; }

// Without game data or a row for the level this is 0, which UpdateAccountXpBar turns into an empty
// bar.
float BoardAccountInfo::MaxXpOf(std::int32_t level) const {
    const auto* gd = IconEnv::GD(*this);
    const auto* row = gd ? gd->Get<GameData::JsonObject::HeroLevel>(level) : nullptr;
    return row ? static_cast<float>(row->wxp) : 0.0f;
}

// Writes _accountLevel, the level being shown. During a level-up animation it lags behind the
// World's level and catches up one step at a time.
void BoardAccountInfo::WriteLevelText() {
    Icons::SetTextOf(Resolve(LevelText),
                     Icons::FormatText(gameObject(), "LEVEL", {ZR::Text::FormatNumber(_accountLevel, "D2")}));
}

// OnExp does not animate directly but sends a bus event; joining the bus here is what brings that
// event back to this board.
void BoardAccountInfo::Start() {
    if (UI::EventManager* events = IconEnv::Events(*this))
        events->StartListening<IAccountLevelUpEventHandler>(*gameObject());
    joinedBus_ = true;
}

// The registrations are made once, but the display is written anew on each call. Level and
// experience the World does not have yet count as 0.
void BoardAccountInfo::ExecuteStart() {
    if (!startRegs_) {
        if (WorldEntity* e = UIListenerEntity(*this)) {
            e->AddWorldUserAnyNickNameListener(listener_.get());
            e->AddWorldUserAnyPortraitListener(listener_.get());
        }
        startRegs_ = true;
    }
    World::WorldFacade* world = IconEnv::World(*this);
    WorldContext* ctx = world ? &world->Context() : nullptr;
    _accountLevel = ctx && ctx->hasWorldHeroGrowthLevel() ? ctx->worldHeroGrowthLevel().Value : 0;
    const float xp = ctx && ctx->hasWorldHeroGrowthExp() ? static_cast<float>(ctx->worldHeroGrowthExp().Value) : 0.0f;
    // The bar reads the two stored fields, so they must be set before it is updated.
    SetAccountXp(xp, MaxXpOf(_accountLevel));
    UpdateAccountXpBar();
    UpdateNickNameText();
    // A power that is not known yet leaves the text empty, so that it is not mistaken for a power
    // of 0.
    if (ctx && ctx->hasWorldAccountPower()) {
        UpdateAccountPowerText(ctx->worldAccountPower().Value);
    } else {
        Icons::SetTextOf(Resolve(AccountPowerText), "");
    }
    WriteLevelText();
    UpdateAccountIcon();
}

// The guard keeps the listeners from being added twice when ExecuteOnEnable is called again
// without ExecuteOnDisable in between.
void BoardAccountInfo::ExecuteOnEnable() {
    if (enabledRegs_) return;
    if (WorldEntity* e = UIListenerEntity(*this)) {
        e->AddWorldProxyAnyServerRespListener(listener_.get());
        e->AddWorldHeroGrowthAnyUILevelListener(listener_.get());
        e->AddWorldAnyAccountPowerListener(listener_.get());
        e->AddWorldHeroGrowthAnyExpListener(listener_.get());
    }
    enabledRegs_ = true;
    World::WorldFacade* world = IconEnv::World(*this);
    // The level at enabling is the baseline for OnUILevel, so levels gained while the board was
    // disabled do not set off the effect afterwards.
    _lastAccountLevelForEffect =
        world && world->Context().hasWorldHeroGrowthUILevel() ? world->Context().worldHeroGrowthUILevel().Value : 0;
    if (auto* button = gameObject() ? accountLevelUpRewardButton.ResolveComponent<Engine::Button>(*gameObject()) : nullptr) {
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        BoardAccountInfo* self = this;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([alive, self] {
            if (!alive.expired()) self->OnClickTakeLevelUpRewardButton();
        });
    }
}

// Does nothing unless enabled, so the destructor can call it after a normal disable. The
// has-checks cover an entity that no longer carries a listener component.
void BoardAccountInfo::ExecuteOnDisable() {
    if (!enabledRegs_) return;
    enabledRegs_ = false;
    if (WorldEntity* e = UIListenerEntity(*this)) {
        if (e->hasWorldProxyAnyServerRespListener()) e->RemoveWorldProxyAnyServerRespListener(listener_.get());
        if (e->hasWorldHeroGrowthAnyUILevelListener()) e->RemoveWorldHeroGrowthAnyUILevelListener(listener_.get());
        if (e->hasWorldAnyAccountPowerListener()) e->RemoveWorldAnyAccountPowerListener(listener_.get());
        if (e->hasWorldHeroGrowthAnyExpListener()) e->RemoveWorldHeroGrowthAnyExpListener(listener_.get());
    }
    if (auto* button = gameObject() ? accountLevelUpRewardButton.ResolveComponent<Engine::Button>(*gameObject()) : nullptr)
        button->onClick.RemoveAllListeners();
}

void BoardAccountInfo::SetAccountXp(float value, float maxValue) {
    _accountXp = value;
    _maxAccountXp = maxValue;
}

// For example, 150 of 600 experience gives a rate of 0.25.
void BoardAccountInfo::UpdateAccountXpBar() {
    auto* bar = gameObject() ? AccountXpBar.ResolveComponent<GaugeBar>(*gameObject()) : nullptr;
    // A level without experience to gain (wxp 0) shows an empty bar rather than a division by 0.
    if (bar) bar->SetRate(_maxAccountXp > 0 ? _accountXp / _maxAccountXp : 0.0f);
}

void BoardAccountInfo::UpdateNickNameText() {
    World::WorldFacade* world = IconEnv::World(*this);
    Icons::SetTextOf(Resolve(NickNameText), world ? world->GetUserSelfNickname() : std::string());
}

void BoardAccountInfo::UpdateAccountPowerText(std::int64_t accountPower) {
    Icons::SetTextOf(Resolve(AccountPowerText), ZRInteger::FormattedStr(accountPower, ZRInteger::FormatType::Default));
}

// Same order as for a board's icon: forget it first, then return it to the pool.
void BoardAccountInfo::ClearAccountIcon() {
    Icons::Icon* icon = AccountIcon();
    const auto alive = accountIconAlive_;
    _accountIcon = nullptr;
    accountIconAlive_.reset();
    if (icon) Icons::IconPool::Return(icon, alive);
}

// Replaces the icon as a whole, also after a portrait change; the old one goes back first so that
// the slot does not hold two. Without a slot or pool it stays empty.
void BoardAccountInfo::UpdateAccountIcon() {
    ClearAccountIcon();
    Engine::SceneObject* slot = Resolve(AccountIconSlot);
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (!slot || !pool) return;
    auto* icon = dynamic_cast<Icons::AccountIcon*>(pool->Get("AccountIcon", slot, false));
    if (!icon) return;
    icon->gameObject()->SetActive(true);
    World::WorldFacade* world = IconEnv::World(*this);
    WorldEntity* self = world ? world->GetUserSelf() : nullptr;
    // Without the player's entity or a portrait on it, Init receives an empty string.
    icon->Init(self && self->hasWorldUserPortrait() ? self->worldUserPortrait().Value : std::string());
    icon->SetTouchPanelActive(false);
    _accountIcon = icon;
    accountIconAlive_ = icon->gameObject()->Weak();
}

// Adds one tween per level from the shown one to newLv, both included. From level 5 with 80
// experience to level 7 with 30, the bar runs from 80 to level 5's maximum, from 0 to level 6's
// maximum, then from 0 to 30.
void BoardAccountInfo::AppendAccountXpTweener(std::int32_t newLv, std::int32_t newXp) {
    const std::int32_t levels = newLv - _accountLevel;
    if (levels < 0) return;  // a lower level than shown draws nothing
    // With levels equal there is one tween of the full time, and no division by 0. Otherwise the
    // time is divided by the levels gained, not by the tweens: two levels give three tweens of
    // half the time, 1.5 times the full time together.
    const float segment = levels == 0 ? ACCOUNT_XP_TWEEN_TIME : ACCOUNT_XP_TWEEN_TIME / static_cast<float>(levels);
    std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
    BoardAccountInfo* self = this;
    for (std::int32_t level = _accountLevel; level <= newLv; ++level) {
        const float maxXp = MaxXpOf(level);
        const bool first = level == _accountLevel;
        const bool last = level == newLv;
        const float start = first ? _accountXp : 0.0f;
        const float end = last ? static_cast<float>(newXp) : maxXp;
        // The tween's current value lives in a shared float owned by its callbacks, so reading it
        // does not need the board and the start is fixed when the tween is appended.
        auto shown = std::make_shared<float>(start);
        auto tween = Engine::TweenerRunner::Nested<float>(
            [shown] { return *shown; },
            [alive, self, shown, maxXp](const float& v) {
                *shown = v;
                // If the board is gone the tween may still advance its own value, but it must not
                // touch the board.
                if (alive.expired()) return;
                self->SetAccountXp(v, maxXp);
                self->UpdateAccountXpBar();
            },
            end, segment);
        tween->SetEase(Engine::Eases::Linear);
        // Filling a level's bar raises the shown level by one. The last tween has no such step
        // because the level has reached newLv by then: from 5 to 7 two completions do it.
        if (!last) {
            tween->OnComplete([alive, self] {
                if (alive.expired()) return;
                ++self->_accountLevel;
                self->WriteLevelText();
            });
        }
        sequence_->Append(tween);
    }
}

// A running sequence is reused, so gains that follow quickly are played one after another instead
// of fighting over the bar. A new one is made when none is active.
void BoardAccountInfo::OnAccountLevelUpEvent(std::int32_t newLv, std::int32_t newXp) {
    if (!sequence_ || !sequence_->IsActive()) {
        sequence_ = Engine::TweenerRunner::Unscaled().Sequence();
        sequence_->SetTarget(this);
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        BoardAccountInfo* self = this;
        // Dropping the handle at the end makes the next event start a fresh sequence.
        sequence_->OnComplete([alive, self] {
            if (!alive.expired()) self->sequence_.reset();
        });
    }
    AppendAccountXpTweener(newLv, newXp);
}

void BoardAccountInfo::OnClickTakeLevelUpRewardButton() {
    if (const auto& open = ValuBoardPorts::Of(*this).openOptionMenu) open();
}

// Switching off also clears the animator's "reward_avail" flag; switching on leaves the animator
// alone.
void BoardAccountInfo::SetTouchPanelByLevelUpRewardButton(bool bIsActive) {
    if (Engine::SceneObject* button = Resolve(accountLevelUpRewardButton))
        if (Engine::SceneObject* touch = button->Find("TouchPanel")) touch->SetActive(bIsActive);
    if (!bIsActive)
        if (auto* effect = gameObject() ? AnimatorAt(*gameObject(), accountLevelUpEffect) : nullptr) effect->SetBool("reward_avail", false);
}

// Replies to other commands must leave before the cast, which does not check the type itself. The
// experience is given to the World and nothing is drawn here.
void BoardAccountInfo::OnServerResp(const std::string& apiCmd, const std::shared_ptr<ZR::FuncResBase>& resp) {
    if (apiCmd != "field/takeIdleStack") return;
    // A proxied reply is the record of its command (the one who publishes it says so by the name).
    const auto* reply = static_cast<const ZR::Res::FieldTakeIdleStack*>(resp.get());
    World::WorldFacade* world = IconEnv::World(*this);
    if (reply && world) world->AddHeroExpStacked(reply->heroExpAdded);
}

// The effect plays for a level above the highest seen since enabling: with 12 as baseline, 12 does
// nothing and 13 triggers it once.
void BoardAccountInfo::OnUILevel(std::int32_t value) {
    if (value <= _lastAccountLevelForEffect) return;
    _lastAccountLevelForEffect = value;
    if (auto* effect = gameObject() ? AnimatorAt(*gameObject(), accountLevelUpEffect) : nullptr) effect->SetTrigger("level_up");
}

void BoardAccountInfo::OnAccountPower(std::int64_t value) { UpdateAccountPowerText(value); }
void BoardAccountInfo::OnNickName() { UpdateNickNameText(); }
void BoardAccountInfo::OnPortrait() { UpdateAccountIcon(); }

// Reads level and experience together from the context and sends both to the bus listeners, this
// board among them. The event goes out even if the level is unchanged; the board then plays a
// single tween.
void BoardAccountInfo::OnExp() {
    World::WorldFacade* world = IconEnv::World(*this);
    UI::EventManager* events = IconEnv::Events(*this);
    if (!world || !events) return;
    WorldContext& ctx = world->Context();
    const std::int32_t level = ctx.hasWorldHeroGrowthLevel() ? ctx.worldHeroGrowthLevel().Value : 0;
    const std::int32_t xp = ctx.hasWorldHeroGrowthExp() ? ctx.worldHeroGrowthExp().Value : 0;
    events->TriggerEvent<IAccountLevelUpEventHandler>([&](IAccountLevelUpEventHandler& h) { h.OnAccountLevelUpEvent(level, xp); });
}

}  // namespace UI

namespace UI {

// ---------------------------------------------------------------- ValuBoardManager

ValuBoardManager::ValuBoardManager(const ValuBoardManager& o)
    : Engine::Behaviour(o),
      m_kBoardAccountInfo(o.m_kBoardAccountInfo),
      m_kBaordAnyValutInfo(o.m_kBaordAnyValutInfo),
      AccountIconSlot(o.AccountIconSlot),
      GoldIconSlot(o.GoldIconSlot),
      DiamondIconSlot(o.DiamondIconSlot),
      GoldEarningEffectAnimator(o.GoldEarningEffectAnimator),
      AccountXpEarningEffectAnimator(o.AccountXpEarningEffectAnimator),
      crystalEarningEffect(o.crystalEarningEffect),
      goldEarningText(o.goldEarningText),
      crystalEarningText(o.crystalEarningText),
      JewelShopTouchPanel(o.JewelShopTouchPanel),
      JewelShopButton(o.JewelShopButton),
      CurrencyInfoTouchPanels(o.CurrencyInfoTouchPanels) {}

// OnDisable clears registered_, so this leaves the bus only if the object goes while still
// registered.
ValuBoardManager::~ValuBoardManager() {
    if (!registered_ || !gameObject()) return;
    if (UI::EventManager* events = IconEnv::Events(*this)) {
        events->StopListening<IValuBoardEventHandler>(*gameObject());
        events->StopListening<UI::ITakeIdleRewardUIEffectHandler>(*gameObject());
    }
}

BoardAccountInfo* ValuBoardManager::AccountBoard() const {
    return gameObject() ? m_kBoardAccountInfo.ResolveComponent<BoardAccountInfo>(*gameObject()) : nullptr;
}
BoardAnyValutInfo* ValuBoardManager::CurrencyRow() const {
    return gameObject() ? m_kBaordAnyValutInfo.ResolveComponent<BoardAnyValutInfo>(*gameObject()) : nullptr;
}

// registered_ is set only when an event manager was found, so a later enable tries again. The
// account board's registrations follow this object through the explicit call.
void ValuBoardManager::OnEnable() {
    if (!registered_)
        if (UI::EventManager* events = IconEnv::Events(*this)) {
            events->StartListening<IValuBoardEventHandler>(*gameObject());
            events->StartListening<UI::ITakeIdleRewardUIEffectHandler>(*gameObject());
            registered_ = true;
        }
    if (auto* account = AccountBoard()) account->ExecuteOnEnable();
}

void ValuBoardManager::OnDisable() {
    if (registered_) {
        registered_ = false;
        if (UI::EventManager* events = IconEnv::Events(*this)) {
            events->StopListening<IValuBoardEventHandler>(*gameObject());
            events->StopListening<UI::ITakeIdleRewardUIEffectHandler>(*gameObject());
        }
    }
    if (auto* account = AccountBoard()) account->ExecuteOnDisable();
}

// The shop button's handler is replaced, not added to, and checks that the object still exists
// before using the raw pointer.
void ValuBoardManager::Start() {
    if (auto* button = JewelShopButton.ResolveComponent<Engine::Button>(*gameObject())) {
        std::weak_ptr<Engine::SceneObject> alive = gameObject()->Weak();
        ValuBoardManager* self = this;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([alive, self] {
            if (!alive.expired()) self->OnClickJewelShopButton();
        });
    }
    if (auto* row = CurrencyRow()) row->ExecuteStart();
    if (auto* account = AccountBoard()) account->ExecuteStart();
}

// An earning effect must not play beside a board that is not in the row. For a list of just
// DIAMOND both the gold and the crystal effect are told to hide.
void ValuBoardManager::ApplyHideRules() {
    auto* row = CurrencyRow();
    if (!row) return;
    if (!row->IsActiveGoldBoard())
        if (auto* a = AnimatorAt(*gameObject(), GoldEarningEffectAnimator)) a->SetTrigger("hide");
    if (!row->IsActiveCrystalBoard())
        if (auto* a = AnimatorAt(*gameObject(), crystalEarningEffect)) a->SetTrigger("hide");
}

// The row must take the new list first, because the hide rules read it.
void ValuBoardManager::ShowValu(const std::vector<UI::EValuBoardCurrencyType>& listValuTypes) {
    if (auto* row = CurrencyRow()) row->ShowCommonValuBoard(listValuTypes);
    ApplyHideRules();
}

void ValuBoardManager::OnShowValuEvent(const std::vector<std::string>& listValuTypes) {
    if (auto* row = CurrencyRow()) row->ShowCommonValuBoard(listValuTypes);
    ApplyHideRules();
}

std::vector<UI::EValuBoardCurrencyType> ValuBoardManager::GetShowingValuTypes() const {
    auto* row = CurrencyRow();
    return row ? row->GetShowingValuTypes() : std::vector<UI::EValuBoardCurrencyType>{};
}

// The account board takes the opposite sense, disabled instead of enabled, hence the negation.
void ValuBoardManager::SetTouch(bool on) {
    if (auto* account = AccountBoard()) {
        account->SetDisabledTouch(!on);
        account->SetTouchPanelByLevelUpRewardButton(on);
    }
    if (Engine::SceneObject* panel = JewelShopTouchPanel.Resolve(*gameObject())) panel->SetActive(on);
}

void ValuBoardManager::DisableTouch() { SetTouch(false); }
void ValuBoardManager::EnableTouch() { SetTouch(true); }

// Switches the currency info panels alone; the account and shop panels handled by SetTouch keep
// their state.
void ValuBoardManager::DisableTouchInModal() {
    for (const auto& ref : CurrencyInfoTouchPanels)
        if (Engine::SceneObject* o = ref.Resolve(*gameObject())) o->SetActive(false);
}

void ValuBoardManager::EnableTouchInModal() {
    for (const auto& ref : CurrencyInfoTouchPanels)
        if (Engine::SceneObject* o = ref.Resolve(*gameObject())) o->SetActive(true);
}

Engine::SceneObject* ValuBoardManager::AccountIconSlotObject() const { return AccountIconSlot.Resolve(*gameObject()); }
Engine::SceneObject* ValuBoardManager::GoldIconSlotObject() const { return GoldIconSlot.Resolve(*gameObject()); }
Engine::SceneObject* ValuBoardManager::DiamondIconSlotObject() const { return DiamondIconSlot.Resolve(*gameObject()); }

// The experience animator's trigger is "Play" and the gold one's is "show"; other targets have no
// effect here.
void ValuBoardManager::TriggerIdleRewardEarnEffect(UI::TargetLoc target) {
    if (target == UI::TargetLoc::HeroIcon) {
        if (auto* a = AnimatorAt(*gameObject(), AccountXpEarningEffectAnimator)) a->SetTrigger("Play");
    } else if (target == UI::TargetLoc::ValuGold) {
        if (auto* a = AnimatorAt(*gameObject(), GoldEarningEffectAnimator)) a->SetTrigger("show");
    }
}

// Without a World the shop counts as locked. Both ports are optional, so a press may also do
// nothing.
void ValuBoardManager::OnClickJewelShopButton() {
    World::WorldFacade* world = IconEnv::World(*this);
    const auto& ports = ValuBoardPorts::Of(*this);
    if (!world || !World::IsUnlocked(*world, "cashshop_open")) {
        if (ports.showUnlockRequiredToast) ports.showUnlockRequiredToast("cashshop_open");
        return;
    }
    if (ports.openJewelShop) ports.openJewelShop();
}

// ---------------------------------------------------------------- ValuBarSelector

void ValuBarSelector::UpdateBoard() {
    // Any bar type other than Main selects the second board, so the two are not switched on
    // together.
    const bool main = barType == BarType::Main;
    if (Engine::SceneObject* o = _boardMain.Resolve(*gameObject())) o->SetActive(main);
    if (Engine::SceneObject* o = _boardMat.Resolve(*gameObject())) o->SetActive(!main);
}

}  // namespace UI
