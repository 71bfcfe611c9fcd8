#include "game/ui/dungeon/ExpectationMenuBar.h"

#include "game/ui/controls/Buttons.h"
#include "game/ui/dungeon/DungeonEnv.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/grids/AutoFocusingGameObjectListPanel.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/ParamAnimator.h"

namespace UI::Dungeon {

namespace {
void PlayBarSound(Engine::ServiceSet* at, const std::string& id) {
    if (DungeonEnv::Of(at).playSound && !id.empty()) DungeonEnv::Of(at).playSound(id);
}
}  // namespace

// ---------------------------------------------------------------- the bar

void ExpectationMenuBar::OpenArena() {
    if (const auto& play = DungeonEnv::Of(*this).playSound) play("UI_POPUP");
    if (UIBattle* hub = UIBattle::Of(*this)) hub->PushMenu(kArenaTemplate);
}

void ExpectationMenuBar::Awake() {
    Engine::SceneObject& self = *gameObject();
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (auto* b = Buttons[i].ResolveComponent<ButtonComponents::BaseButton>(self)) {
            const auto index = static_cast<std::int32_t>(i);
            b->onClick.AddListener([this, index] { OnClickDungeonButton(index); });
        }
    auto bind = [&self](const Engine::ObjectRef& ref, std::function<void()> fn) {
        if (auto* b = ref.ResolveComponent<ButtonComponents::BaseButton>(self)) b->onClick.AddListener(std::move(fn));
    };
    bind(LeftButton, [this] { OnClickLeftButton(); });
    bind(RightButton, [this] { OnClickRightButton(); });
    bind(CenterButton, [this] { OnClickCenterButton(); });
    // The arena is no dungeon kind of the ring: its own button beside the bar opens it.
    bind(ArenaButton, [this] { OpenArena(); });
    if (auto* swipe = SwipeTrigger.ResolveComponent<UI::SwipeEventTrigger>(self)) swipe->SwipeEvent.AddListener([this](SwipeDirection d) { OnSwipeEvent(d); });
    if (Engine::SceneObject* mark = Obj(SelectedMark)) mark_ = mark->Weak();
    MarkButton(0);
}

void ExpectationMenuBar::Update() {
    if (listInitialised_) return;
    for (Engine::SceneObject* o = gameObject(); o != nullptr; o = o->parent())
        if (auto* canvas = o->GetComponent<Engine::Canvas>(); canvas != nullptr && !canvas->enabled) return;
    auto* list = ButtonListPanel.ResolveComponent<AutoFocusingGameObjectListPanel>(*gameObject());
    const auto* rect = list != nullptr ? list->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr || rect->width() <= 0) return;
    listInitialised_ = true;
    list->Init(_centerIndex);
    // A kind selected before the first showing is centred now.
    if (_dungeonType != EExpectaionType::NONE) list->SetCenterGameObjectIndex(static_cast<std::int32_t>(_dungeonType) - 1, false);
}

UI::IExpectationMapManager* ExpectationMenuBar::Manager() const { return m_kMapManager.ResolveComponent<UI::IExpectationMapManager>(*gameObject()); }
UI::IExpeditionMapView* ExpectationMenuBar::MapView() const { return NewWorldMap.ResolveComponent<UI::IExpeditionMapView>(*gameObject()); }

void ExpectationMenuBar::UpdateMenuBar(EExpectaionType eCurrentType) {
    m_listExpectationTypes[0] = UI::PrevExpectationType(eCurrentType);
    m_listExpectationTypes[1] = eCurrentType;
    m_listExpectationTypes[2] = UI::NextExpectationType(eCurrentType);
}

void ExpectationMenuBar::OnClickLeftButton() {
    for (EExpectaionType& t : m_listExpectationTypes) t = UI::PrevExpectationType(t);
    UpdateLandMark();
}

void ExpectationMenuBar::OnClickRightButton() {
    for (EExpectaionType& t : m_listExpectationTypes) t = UI::NextExpectationType(t);
    UpdateLandMark();
}

void ExpectationMenuBar::UpdateLandMark() {
    if (UI::IExpectationMapManager* m = Manager()) m->MoveToLandMark(CurrentType());
}

void ExpectationMenuBar::OnSwipeEvent(SwipeDirection direction) {
    if (direction == SwipeDirection::Right) OnClickRightButton();
    else OnClickLeftButton();
    PlayBarSound(Engine::ServicesOf(*this), swipeSFX_ID);
    const std::int32_t index = static_cast<std::int32_t>(CurrentType()) - 1;
    MarkButton(index);
    CentreButton(index, false);
}

void ExpectationMenuBar::OnClickDungeonButton(std::int32_t index) {
    const auto type = static_cast<EExpectaionType>(index + 1);
    if (type != _dungeonType) {
        _dungeonType = type;
        ClickDungeonButton(type, false);
        if (UI::IExpeditionMapView* map = MapView()) {
            map->GetMoveToLandMarkObject(type);
            map->SetHighlight(type);
        }
        return;
    }
    auto* list = ButtonListPanel.ResolveComponent<AutoFocusingGameObjectListPanel>(*gameObject());
    if (list != nullptr && !list->animationEnd) return;
    if (UI::IExpectationMapManager* m = Manager()) m->OpenExpectaion(type);
}

void ExpectationMenuBar::ClickDungeonButton(EExpectaionType type, bool pathfinder) {
    _dungeonType = type;
    if (UI::IExpectationMapManager* m = Manager()) m->MoveToLandMark(type);
    const std::int32_t index = static_cast<std::int32_t>(type) - 1;
    MarkButton(index);
    CentreButton(index, pathfinder);
}

void ExpectationMenuBar::MarkButton(std::int32_t index) {
    Engine::SceneObject* mark = Mark();
    if (mark == nullptr || index < 0 || static_cast<std::size_t>(index) >= Buttons.size()) return;
    if (Engine::SceneObject* button = Obj(Buttons[static_cast<std::size_t>(index)])) mark->SetParent(*button, false);
    // The buttons' own selection looks follow the marker.
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (Engine::SceneObject* button = Obj(Buttons[i]))
            if (auto* item = button->GetComponent<ExpectationMenuItem>()) item->SetActiveSelectedMark(static_cast<std::int32_t>(i) == index);
}

void M1ExpectationMenuItem::SetActiveSelectedMark(bool value) {
    if (Engine::SceneObject* mark = gameObject() ? SelectedMark.Resolve(*gameObject()) : nullptr) mark->SetActive(value);
}

void M2ExpectationMenuItem::SetActiveSelectedMark(bool value) {
    if (gameObject() == nullptr) return;
    for (const Engine::ObjectRef& ref : Gates) {
        Engine::SceneObject* gate = ref.Resolve(*gameObject());
        if (gate == nullptr || !gate->activeInHierarchy()) continue;
        if (Engine::SceneObject* normal = gate->Find("Dungeon_Normal")) normal->SetActive(!value);
        if (Engine::SceneObject* selected = gate->Find("Dungeon_Normal_Selected")) selected->SetActive(value);
    }
}

std::int32_t ExpectationMenuBar::MarkedButton() const {
    Engine::SceneObject* mark = Mark();
    for (std::size_t i = 0; mark != nullptr && i < Buttons.size(); ++i)
        if (Obj(Buttons[i]) == mark->parent()) return static_cast<std::int32_t>(i);
    return -1;
}

void ExpectationMenuBar::CentreButton(std::int32_t index, bool pathfinder) {
    if (auto* list = ButtonListPanel.ResolveComponent<AutoFocusingGameObjectListPanel>(*gameObject()))
        list->SetCenterGameObjectIndex(index, pathfinder);
}

// ---------------------------------------------------------------- entry buttons

// A button outliving the entry (another object's) finds the entry gone through the token.
UIExpectaionEntryButton::~UIExpectaionEntryButton() {
    *alive_ = false;
    m_kMapManager = {};
    m_kButton = {};
    m_eExpectationType = EExpectaionType::NONE;
}

void UIExpectaionEntryButton::Awake() {
    if (bound_) return;
    bound_ = true;
    std::weak_ptr<bool> alive = alive_;
    if (auto* b = m_kButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject()))
        b->onClick.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) OnClick();
        });
}

void UIExpectaionEntryButton::OnClick() {
    if (gameObject() == nullptr) return;
    if (auto* m = m_kMapManager.ResolveComponent<UI::IExpectationMapManager>(*gameObject())) m->OpenExpectaion(m_eExpectationType);
}

// ---------------------------------------------------------------- lock faces

const char* UIExpectationMenuBarButton::UnlockIDOf(EExpectaionType type) {
    switch (type) {
        case EExpectaionType::CLASH: return "dungeon_clash";
        case EExpectaionType::ECLIPSE: return "dungeon_eclipse";
        case EExpectaionType::NIGHTMARE: return "dungeon_nightmare";
        case EExpectaionType::ASSAULT: return "dungeon_assault";
        default: return "";
    }
}

void UIExpectationMenuBarButton::Start() {
    const std::string id = UnlockIDOf(ExpectationType);
    if (id.empty()) return;
    World::WorldFacade* world = DungeonEnv::Of(*this).world;
    const bool open = world != nullptr && World::IsUnlocked(*world, id);
    if (Engine::SceneObject* n = NormalPanel.Resolve(*gameObject())) n->SetActive(open);
    if (Engine::SceneObject* l = LockedPanel.Resolve(*gameObject())) l->SetActive(!open);
}

// ---------------------------------------------------------------- the bubble

std::string DungeonEnterTooltip::GetDungeonEnterTooltip(EExpectaionType dungeon) {
    switch (dungeon) {
        case EExpectaionType::DUNGEON: return "EXPEDITION_BUBBLE_TIP_EVENT";
        case EExpectaionType::ABYSS: return "EXPEDITION_BUBBLE_TIP_ABYSS";
        case EExpectaionType::ASSAULT: return "EXPEDITION_BUBBLE_TIP_ASSAULT";
        case EExpectaionType::CLASH: return "EXPEDITION_BUBBLE_TIP_CLASH";
        case EExpectaionType::NIGHTMARE: return "EXPEDITION_BUBBLE_TIP_NIGHTMARE";
        case EExpectaionType::ECLIPSE: return "EXPEDITION_BUBBLE_TIP_ECLIPSE";
        case EExpectaionType::NONE: break;
    }
    return "";
}

Engine::RectTransform* DungeonEnterTooltip::ContentRect() const { return Content.ResolveComponent<Engine::RectTransform>(*gameObject()); }

void DungeonEnterTooltip::SettungDungeonTooltip(bool on, EExpectaionType dungeon, Engine::SceneObject* anchor) {
    gameObject()->SetActive(on);  // hidden, its hook resets the enter trigger
    if (!on || anchor == nullptr) return;
    const auto* target = anchor->GetComponent<Engine::RectTransform>();
    auto* self = gameObject()->GetComponent<Engine::RectTransform>();
    Engine::SceneObject* parent = gameObject()->parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (target != nullptr && self != nullptr && parentRect != nullptr) {
        Engine::Vector2 c[4], p[4];
        target->GetCanvasCorners(c);
        parentRect->GetCanvasCorners(p);
        // The middle of the anchor's top edge, in the parent's rect from its centre.
        const Engine::Vector2 top{c[0].x + (c[3].x - c[0].x) * 0.5f, c[1].y};
        const Engine::Vector2 centre{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2};
        self->anchorMin = self->anchorMax = {0.5f, 0.5f};
        self->anchoredPosition = {top.x - centre.x, top.y - centre.y};
    }
    if (auto* text = Text.ResolveComponent<LocalizedText>(*gameObject())) text->SetText(GetDungeonEnterTooltip(dungeon));
    RunAnimation();
    if (Engine::RectTransform* content = ContentRect()) OpenPosition = content->anchoredPosition;
}

void DungeonEnterTooltip::RunAnimation() {
    Engine::SceneObject* o = Animator.Resolve(*gameObject());
    if (auto* a = o != nullptr ? o->GetComponent<Engine::ParamAnimator>() : nullptr) a->SetTrigger("Enter");
}

void DungeonEnterTooltip::OnFinish() {
    Engine::SceneObject* o = Animator.Resolve(*gameObject());
    if (auto* a = o != nullptr ? o->GetComponent<Engine::ParamAnimator>() : nullptr) a->ResetTrigger("Enter");
}

void DungeonEnterTooltip::Update() {
    Engine::RectTransform* content = ContentRect();
    if (content == nullptr || !gameObject()->activeSelf()) return;
    if (!(content->anchoredPosition == OpenPosition)) {
        SettungDungeonTooltip(false, EExpectaionType::NONE, nullptr);
        OpenPosition = {};
    }
}

}  // namespace UI::Dungeon
