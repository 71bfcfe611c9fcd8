/*
 * Puts one filled, placed tooltip box on screen for a touch or a unit, and takes it down again. A
 * Show or Open call borrows a box from the template pool through TakeBox, fills and places it,
 * then hands it to Open, which retires the previous box and corrects the position against the
 * view. The manager keeps the open box as a raw pointer beside a weak handle to its object, so a
 * box destroyed elsewhere reads as closed. Closing runs the box's own CloseTooltip before the pool
 * gets the box back.
 */
#include "game/ui/tooltip/TooltipManager.h"

#include <cmath>
#include <limits>

#include "game/base/Log.h"
#include "game/base/types/Valu.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/RectPlacement.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/LayoutGroups.h"

namespace UI {

Engine::Vector2 GetTooltipPivot(ETooltipPivotType type) {
    switch (type) {
        case ETooltipPivotType::TOP_LEFT: return {0, 1};
        case ETooltipPivotType::TOP_CENTER: return {0.5f, 1};
        case ETooltipPivotType::TOP_RIGHT: return {1, 1};
        case ETooltipPivotType::CENTER_LEFT: return {0, 0.5f};
        case ETooltipPivotType::CENTER: return {0.5f, 0.5f};
        case ETooltipPivotType::CENTER_RIGHT: return {1, 0.5f};
        case ETooltipPivotType::BOTTOM_LEFT: return {0, 0};
        case ETooltipPivotType::BOTTOM_CENTER: return {0.5f, 0};
        case ETooltipPivotType::BOTTOM_RIGHT: return {1, 0};
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {0, 0};
}

ETooltipPivotType GetTooltipPivotByScreenQuadrant(Engine::Vector2 p, Engine::Vector2 screen) {
    const float w = screen.x, h = screen.y;
    // On a 1280 x 721 screen the halves are 640 and 360, so the spare pixel row goes to the top
    // half.
    const float hw = std::floor(w / 2), hh = std::floor(h / 2);
    // The lower halves exclude the middle and the upper ones include it, so no point matches two
    // quadrants. On 1280 x 720 a touch at (640, 360) is TOP_RIGHT, whose pivot (1, 1) makes the
    // box extend left and down from the touch.
    const bool left = p.x >= 0 && p.x < hw, right = p.x >= hw && p.x <= w;
    const bool top = p.y >= hh && p.y <= h, bottom = p.y >= 0 && p.y < hh;
    if (left && top) return ETooltipPivotType::TOP_LEFT;
    if (right && top) return ETooltipPivotType::TOP_RIGHT;
    if (left && bottom) return ETooltipPivotType::BOTTOM_LEFT;
    if (right && bottom) return ETooltipPivotType::BOTTOM_RIGHT;
    ZR::Log::Debug("이 로그가 찍힌다면 사분면 스크린 좌표 계산이 잘못 되었다는 뜻");
    return ETooltipPivotType::CENTER;
}

Engine::Vector2 GetTooltipPosition(const Engine::RectTransform& button, ETooltipPivotType pivot) {
    // offsetMin / offsetMax: the rect's corners relative to its anchors.
    const Engine::Vector2 size = button.size();
    // With anchoredPosition (100, 50), size (80, 40) and pivot (0.5, 0.5), offsetMin is (60, 30)
    // and offsetMax is (140, 70).
    const Engine::Vector2 offsetMin{button.anchoredPosition.x - size.x * button.pivot.x,
                                    button.anchoredPosition.y - size.y * button.pivot.y};
    const Engine::Vector2 offsetMax{offsetMin.x + size.x, offsetMin.y + size.y};
    const auto v = static_cast<std::int32_t>(pivot);
    if (v < 0 || v > 8) return {0, 0};
    // Relies on the enum being numbered row by row from the top, three to a row. TOP_RIGHT is 2,
    // giving column 2 and row 0, the point (offsetMax.x, offsetMax.y); renumbering the enum would
    // break this without a compile error.
    const int column = v % 3, row = v / 3;
    const float x = column == 0 ? offsetMin.x : column == 1 ? (offsetMin.x + offsetMax.x) / 2 : offsetMax.x;
    const float y = row == 0 ? offsetMax.y : row == 1 ? (offsetMin.y + offsetMax.y) / 2 : offsetMin.y;
    return {x, y};
}

void UITooltip::CloseTooltip() {
    if (gameObject()) gameObject()->SetActive(false);
}

// The result can be null when the object or its rect is absent, so callers check it before placing
// or measuring.
Engine::RectTransform* UITooltip::TooltipTransform() const {
    if (!gameObject()) return nullptr;
    if (!m_kTooltipTransform.set) return gameObject()->GetComponent<Engine::RectTransform>();
    return m_kTooltipTransform.ResolveComponent<Engine::RectTransform>(*gameObject());
}

void UITooltip::PlaceAt(Engine::Vector2 screenPoint, Engine::Vector2 pivot, Engine::Vector2 screenSize) {
    Engine::RectTransform* rt = TooltipTransform();
    if (!rt) return;
    // The pivot decides which point of the box lands on screenPoint: (0, 1) puts its top left
    // corner there.
    rt->pivot = pivot;
    Place::SetPivotPoint(*rt->gameObject(), screenPoint, screenSize);
}

}  // namespace UI

namespace UI::Tooltip {
namespace {

// A null object gives a null text, which lets the boxes skip labels they lack instead of failing.
Engine::Text* TextAt(const Engine::SceneObject* from, const Engine::ObjectRef& ref) {
    return from ? ref.ResolveComponent<Engine::Text>(*from) : nullptr;
}

}  // namespace

// ----- text box -----

void UITextTooltip::SetText(const std::string& title, const std::string& desc) {
    if (Engine::Text* t = TextAt(gameObject(), m_kTitle)) t->text = title;
    if (Engine::Text* t = TextAt(gameObject(), m_kText)) t->text = desc;
    // The layout is rebuilt at once because the manager measures the box's corners right after the
    // text is set; a later rebuild would leave FitTooltipInView working with the size for the old
    // text.
    if (Engine::SceneObject* fitter = gameObject() ? m_kContentSizeFilter.Resolve(*gameObject()) : nullptr) Engine::RebuildLayout(*fitter);
}

std::string UITextTooltip::Title() const {
    const Engine::Text* t = TextAt(gameObject(), m_kTitle);
    return t ? t->text : std::string();
}

std::string UITextTooltip::Desc() const {
    const Engine::Text* t = TextAt(gameObject(), m_kText);
    return t ? t->text : std::string();
}

void UITextTooltip::ShowTooltip(Engine::Vector2 inputPosition, const std::string& title, const std::string& desc,
                                Engine::Vector2 screenSize) {
    SetText(title, desc);
    // A touch off the screen still shows the box, centred on that point, since the quadrant lookup
    // then answers CENTER.
    PlaceAt(inputPosition, GetTooltipPivot(GetTooltipPivotByScreenQuadrant(inputPosition, screenSize)), screenSize);
}

void UITextTooltip::ShowTooltip(const std::string& text, const Engine::RectTransform& button, ETooltipPivotType targetButtonPivot,
                                ETooltipPivotType tooltipPivot) {
    SetText("", text);
    Engine::RectTransform* rt = TooltipTransform();
    if (!rt) return;
    rt->pivot = GetTooltipPivot(tooltipPivot);
    const Engine::Vector2 at = GetTooltipPosition(button, targetButtonPivot);
    // The button's point is relative to the button's anchors and is written as a local position
    // with no conversion, so the two agree only where the origin of the box's parent coincides
    // with those anchors. This path does not go through the manager and is not fitted into the
    // view.
    rt->gameObject()->SetLocalPosition({at.x, at.y, 0});
}

// ----- zone reward box -----

std::int64_t UIZoneRewardInfoTooltip::PerMinute(double clearTime, double dropPerClear) {
    // Written as a negated comparison so that a NaN clear time also gives 0.
    if (!(clearTime > 0)) return 0;
    // A clear time of 40 with a drop of 2.5 gives 1.5 x 2.5 = 3.75, returned as 3.
    const double v = (60.0 / clearTime) * dropPerClear;
    if (!std::isfinite(v)) return 0;
    // Converting a double outside the 64-bit range is undefined, so values are clamped slightly
    // inside the limits of about 9.22e18 before the cast.
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

void UIZoneRewardInfoTooltip::SetRates(const ITooltipData& data, const ITooltipData::ZoneRewardRates& perClear) {
    const double clearTime = data.GetIdleRewardClearTime();
    // The order here fixes which text element gets which reward, so it must match the order of
    // m_listRewardAmountElement.
    const std::pair<const char*, double> rows[] = {{"NEGLECT_REWARD_GOLD", perClear.gold},
                                                         {"NEGLECT_REWARD_CRYSTAL", perClear.crystal},
                                                         {"NEGLECT_REWARD_ESSENCE", perClear.essence}};
    // A shorter element list drops the last rewards, and elements past the third keep their text.
    for (std::size_t i = 0; i < 3 && i < m_listRewardAmountElement.size(); ++i)
        if (Engine::Text* t = TextAt(gameObject(), m_listRewardAmountElement[i]))
            t->text = data.FormatText(rows[i].first, PerMinute(clearTime, rows[i].second));
}

std::string UIZoneRewardInfoTooltip::RowText(std::size_t row) const {
    const Engine::Text* t = row < m_listRewardAmountElement.size() ? TextAt(gameObject(), m_listRewardAmountElement[row]) : nullptr;
    return t ? t->text : std::string();
}

// ----- mission reward box -----

UIMissionQuestRewardInfoTooltip::~UIMissionQuestRewardInfoTooltip() { ReturnIcons(); }

// Panels start hidden because SetRewards only switches on the ones it uses.
void UIMissionQuestRewardInfoTooltip::Awake() { HidePanels(); }

void UIMissionQuestRewardInfoTooltip::HidePanels() {
    if (!gameObject()) return;
    for (const Engine::ObjectRef& ref : m_listIconPanels)
        if (Engine::SceneObject* panel = ref.Resolve(*gameObject())) panel->SetActive(false);
}

// Clearing the list makes a repeated call do nothing, which matters because SetRewards,
// CloseTooltip and the destructor all come through here.
void UIMissionQuestRewardInfoTooltip::ReturnIcons() {
    for (auto& [icon, alive] : m_listIcons) Icons::IconPool::Return(icon, alive);
    m_listIcons.clear();
}

// The raw pointer is handed out only while the weak handle shows that the icon's object still
// exists. IconCount does not make that check, so an index below the count can still give null.
Icons::Icon* UIMissionQuestRewardInfoTooltip::IconAt(std::size_t i) const {
    return i < m_listIcons.size() && !m_listIcons[i].second.expired() ? m_listIcons[i].first : nullptr;
}

// Icons of an earlier call go back first, but panels are only switched on here; hiding them is
// left to Awake and CloseTooltip. With five rewards and three panels, the first three rewards are
// shown.
void UIMissionQuestRewardInfoTooltip::SetRewards(const std::vector<ZR::Types::Valu::ValuObj>& rewards) {
    ReturnIcons();
    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (!gameObject()) return;
    // Rewards beyond the last panel are not shown.
    for (std::size_t i = 0; i < rewards.size() && i < m_listIconPanels.size(); ++i) {
        Engine::SceneObject* panel = m_listIconPanels[i].Resolve(*gameObject());
        if (!panel) continue;
        panel->SetActive(true);
        Icons::Icon* icon = pool ? pool->Get(rewards[i], nullptr) : nullptr;
        // Without a pool or an icon the panel stays visible but empty. Skipped slots add nothing
        // to m_listIcons, so an icon's index there can be lower than its reward's index.
        if (!icon) continue;
        icon->SetTouchPanelActive(false);
        icon->gameObject()->SetParent(*panel, false);
        icon->gameObject()->SetActive(true);
        m_listIcons.push_back({icon, icon->gameObject()->Weak()});
    }
}

// Icons and panels are reset while the box is still in use, so that the pool receives it without
// icons from this showing.
void UIMissionQuestRewardInfoTooltip::CloseTooltip() {
    UITooltip::CloseTooltip();
    ReturnIcons();
    HidePanels();
}

// ----- manager -----

TooltipManager::~TooltipManager() = default;

// The copy constructor does not carry the service name, the data or the open box over, so a cloned
// manager needs its own Initialize and SetData.
void TooltipManager::Initialize() {
    serviceName_.Register(*this);
    ShowCloseBackground(false);
}

Engine::SceneObject* TooltipManager::CloseBackground() const {
    return gameObject() ? m_kTooltipCloseBackgroundObject.Resolve(*gameObject()) : nullptr;
}

void TooltipManager::ShowCloseBackground(bool on) {
    if (Engine::SceneObject* bg = CloseBackground()) bg->SetActive(on);
}

// Null covers both a missing template and one without a T component, so callers need a single
// check. The caller owns the borrowed box until Open records it.
template <class T>
T* TooltipManager::TakeBox(const std::string& subPath) {
    Asset::ObjectFromSPA* obj = Asset::SPAPool::GetUI(subPath, gameObject());
    if (!obj) return nullptr;
    T* box = obj->gameObject()->GetComponent<T>();
    if (!box) {
        // The instance was already taken, so it must go back here; no caller receives a pointer
        // through which to return it.
        Asset::SPAPool::Return(obj);
        ZR::Log::Error("Tooltip template " + subPath + " has no box of the expected kind");
    }
    return box;
}

void TooltipManager::CloseCurrentOpenedTooltip() {
    // Covers both no box and a box whose object is gone; the stale pointer is dropped without
    // being followed.
    if (!IsTooltipOpened()) {
        tooltip_ = nullptr;
        return;
    }
    UITooltip* box = tooltip_;
    // The record is cleared before the virtual CloseTooltip runs, so a nested call finds nothing
    // open and cannot return the same box twice.
    tooltip_ = nullptr;
    tooltipAlive_.reset();
    box->CloseTooltip();
    ShowCloseBackground(false);
    Asset::ObjectFromSPA* obj = box->gameObject()->GetComponent<Asset::ObjectFromSPA>();
    // A box handed to SetTooltip without a pool component is just deactivated and stays where it
    // is.
    if (obj) Asset::SPAPool::Return(obj);
}

void TooltipManager::SetTooltip(UITooltip* tooltip) {
    CloseCurrentOpenedTooltip();
    tooltip_ = tooltip;
    // A box without an object gets an empty handle, so IsTooltipOpened reports false for it.
    // Passing null simply leaves nothing open.
    tooltipAlive_ = tooltip && tooltip->gameObject() ? tooltip->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
}

void TooltipManager::Open(UITooltip& box) {
    box.gameObject()->SetActive(true);
    SetTooltip(&box);
    // Must come after SetTooltip, because closing the previous box switches the background off.
    ShowCloseBackground(true);
    FitTooltipInView(box);
}

void TooltipManager::FitTooltipInView(UITooltip& box) {
    Engine::RectTransform* boxRect = box.TooltipTransform();
    const Engine::RectTransform* view = gameObject() ? m_kTooltipView.ResolveComponent<Engine::RectTransform>(*gameObject()) : nullptr;
    if (!boxRect || !view) return;
    Engine::Vector2 v[4], b[4];
    Place::Corners(*view, v, screenSize);
    Place::Corners(*boxRect, b, screenSize);
    // Corner 0 is read as the bottom left and corner 2 as the top right.
    const float L = v[0].x, B = v[0].y, R = v[2].x, T = v[2].y;
    const float l = b[0].x, bottom = b[0].y, r = b[2].x, t = b[2].y;
    float dx = 0, dy = 0;
    // With a view from 0 to 1280 and a box from 1100 to 1350, dx is 1280 - 1350 = -70, and the box
    // ends at 1030 to 1280. A box that fits keeps a shift of 0.
    if (R - r < 0)
        dx = R - r;
    else if (L - l > 0)
        dx = L - l;
    if (T - t < 0)
        dy = T - t;
    else if (B - bottom > 0)
        dy = B - bottom;
    // Moving the pivot's point by the shift moves the whole box by the same pixels, whatever its
    // pivot is.
    const Engine::Vector2 at = Place::PivotPoint(*boxRect->gameObject(), screenSize);
    Place::SetPivotPoint(*boxRect->gameObject(), {at.x + dx, at.y + dy}, screenSize);
}

void TooltipManager::ShowTextTooltip(Engine::Vector2 position, const std::string& title, const std::string& desc) {
    auto* box = TakeBox<UITextTooltip>("MainLobby/Text_ToolTip");
    // The new box is taken before the old one is closed, so a missing template leaves the current
    // tooltip open.
    if (!box) return;
    box->ShowTooltip(position, title, desc, screenSize);
    Open(*box);
}

namespace {
template <class Box, class InitFn>
void OpenUnitBox(TooltipManager& m, Box* box, Engine::Vector2 pivot, Engine::Vector3 position, InitFn init, Engine::Vector2 screen) {
    if (!box) return;
    // Filling comes before Open, so the fit there measures the box with this unit's content.
    init(*box);
    box->gameObject()->SetActive(true);
    if (Engine::RectTransform* rt = box->TooltipTransform()) {
        // Only x and y are used; position.z has no effect on the placement.
        Place::SetPivotPoint(*rt->gameObject(), {position.x, position.y}, screen);
        // A new pivot keeps the pivot's point where it is.
        rt->pivot = pivot;
    }
}
}  // namespace

void TooltipManager::OpenPassiveSkillTooltip(std::int32_t unitEid, const std::string& passiveSkillID, Engine::Vector2 pivot,
                                             Engine::Vector3 position) {
    auto* box = TakeBox<Tooltip::UnitDetailInfoPassiveSkillTooltip>("Common/Unit/PassiveTooltip");
    OpenUnitBox(*this, box, pivot, position, [&](auto& b) { b.Init(unitEid, passiveSkillID); }, screenSize);
    // OpenUnitBox returns quietly on a null box, so the check is needed again before dereferencing
    // it.
    if (box) Open(*box);
}

void TooltipManager::OpenRoleTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {
    auto* box = TakeBox<Tooltip::RoleTooltip>("Common/Unit/RoleTooltip");
    OpenUnitBox(*this, box, pivot, position, [&](auto& b) { b.Init(unitEid); }, screenSize);
    if (box) Open(*box);
}

void TooltipManager::OpenRegionTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {
    auto* box = TakeBox<Tooltip::RegionTooltip>("Common/Unit/RegionTooltip");
    OpenUnitBox(*this, box, pivot, position, [&](auto& b) { b.Init(unitEid); }, screenSize);
    if (box) Open(*box);
}

void TooltipManager::OpenSkillTooltip(std::int32_t unitEid, Engine::Vector2 pivot, Engine::Vector3 position) {
    auto* box = TakeBox<Tooltip::SkillTooltip>("Common/Unit/SkillTooltip");
    OpenUnitBox(*this, box, pivot, position, [&](auto& b) { b.Init(unitEid); }, screenSize);
    if (box) Open(*box);
}

void TooltipManager::ShowZoneRewardTooltip(Engine::Vector2 position, std::int32_t zoneFlagOrder) {
    const ITooltipData* data = data_;
    // Without data, or without a reward for that offset, the method leaves before closing
    // anything, and the tooltip already open stays.
    if (!data) return;
    const auto perClear = data->GetZoneRewardPerClear(zoneFlagOrder);
    if (!perClear) return;
    // Here the old box is closed before the new one is taken, unlike in the other Show and Open
    // methods, so a failing template leaves no tooltip open.
    CloseCurrentOpenedTooltip();
    auto* box = TakeBox<UIZoneRewardInfoTooltip>("MainLobby/ZoneReward_Popup");
    if (!box) return;
    box->PlaceAt(position, GetTooltipPivot(GetTooltipPivotByScreenQuadrant(position, screenSize)), screenSize);
    box->SetRates(*data, *perClear);
    Open(*box);
}

void TooltipManager::ShowMissionQuestRewardTooltip(Engine::Vector2 position, const std::string& pointRewardID) {
    const ITooltipData* data = data_;
    auto* box = TakeBox<UIMissionQuestRewardInfoTooltip>("Pub/MissionQuestReward_Tooltip");
    if (!box) return;
    box->PlaceAt(position, GetTooltipPivot(GetTooltipPivotByScreenQuadrant(position, screenSize)), screenSize);
    // Without data the box still opens, with no reward icons, whereas the zone reward box does not
    // open at all.
    box->SetRewards(data ? data->GetPointRewardValuObjs(pointRewardID) : std::vector<ZR::Types::Valu::ValuObj>{});
    Open(*box);
}

// ----- touch points and the close background -----

void TextTooltipTouchListener::OpenTooltip(Engine::Vector2 position) {
    if (TooltipManager* m = TooltipManager::Of(*this)) m->ShowTextTooltip(position, "", m_strTooltipTextID);
}

void UITooltipBackground::OnTouches(const std::vector<Engine::Touch>& touches, Engine::Vector2 screenSize) {
    const auto* rt = gameObject() ? gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rt) return;
    for (const Engine::Touch& t : touches) {
        // A finger that is held or dragged over the background does not close the tooltip; only a
        // new press does.
        if (t.phase != Engine::TouchPhase::Began) continue;
        if (!rt->ContainsScreenPoint({t.position.x, t.position.y}, screenSize)) continue;
        if (TooltipManager* m = TooltipManager::Of(*this)) m->CloseCurrentOpenedTooltip();
        // One hit is enough, so the remaining touches of the frame are not examined.
        return;
    }
}

void UITooltipBackground::Update() {
    const auto& read = TooltipBackgroundEnv::Of(*this).input;
    // Both the function and the input it returns may be absent, and either case skips the frame.
    const Engine::InputState* input = read ? read() : nullptr;
    if (!input) return;
    // Copied because the input is read-only here and a mouse press may be appended.
    std::vector<Engine::Touch> touches = input->touches;
    // A mouse press is a touch too (desktop builds).
    if (input->mouseButtonDown) touches.push_back({-1, input->mousePosition, Engine::TouchPhase::Began});
    TooltipManager* m = TooltipManager::Of(*this);
    // The fallback equals the manager's default size and affects only the hit test, since without
    // a manager there is nothing to close.
    OnTouches(touches, m ? m->screenSize : Engine::Vector2{1280, 720});
}

}  // namespace UI::Tooltip
