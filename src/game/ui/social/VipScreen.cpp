/*
 * Runs the VIP popup: it works out the player's level, points and look-ahead limit once, then
 * redraws a preview of one level at a time. Build fills levels_ and the current-level panel on the
 * first Start and draws the first preview. The next and previous handlers move _previewVipLevel,
 * let the button refreshes pull it back into range, and call Resetting to redraw. The effect lines
 * come from a shared icon pool and the level icon from the icon helpers, so both are held as raw
 * pointers and handed back when the window closes or is destroyed.
 */
#include "game/ui/social/VipScreen.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/Records.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/TextSteps.h"
#include "game/ui/framework/Animators.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/icons/Icon.h"
#include "game/ui/icons/IconSupport.h"
#include "game/ui/icons/VipIcon.h"
#include "game/ui/framework/SceneEnv.h"
#include "game/ui/social/SocialEnv.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldShop.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/ParamAnimator.h"
#include "platform/engine/UIControls.h"

namespace UI {

namespace GD = GameData::JsonObject;

namespace {

// Scans the whole list, so the last row wins when a level occurs twice. Gives null when no row has
// the level, which VipPointsOf uses to detect the top level.
const GD::VipLevel* LevelRow(const GD::IGameData& gameData, std::int32_t level) {
    const GD::VipLevel* row = nullptr;
    for (const GD::VipLevel* r : gameData.GetList<GD::VipLevel>())
        if (r->level == level) row = r;
    return row;
}

// Looks for the game's own button type first and falls back to the engine's. Just one branch runs,
// so the action is moved once. A missing object or button leaves the click unbound.
void BindClick(Engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<ButtonComponents::BaseButton>()) button->onClick.AddListener(std::move(action));
    else if (auto* plain = object->GetComponent<Engine::Button>()) plain->onClick.AddListener(std::move(action));
}

void Show(Engine::SceneObject* self, const Engine::ObjectRef& ref, bool on) {
    if (Engine::SceneObject* o = self != nullptr ? ref.Resolve(*self) : nullptr) o->SetActive(on);
}

using ScreenSteps::SetPlainText;

}  // namespace

// With a row of min 0, max 5 and value -1 and a constant of 2, level 3 gives 3 + 2 = 5; with value
// 8 it gives 8. A value of 0 is a real limit, not a request for the constant. The result may lie
// above the last level, so RefreshNextButton tests maxLevel as well.
std::int32_t VipViewLimit(const GD::IGameData& gameData, std::int32_t level) {
    for (const GD::VipView* row : gameData.GetList<GD::VipView>()) {
        if (row->min > level || level > row->max) continue;
        if (row->value >= 0) return row->value;
        return level + GD::GetConstant<std::int32_t>(gameData, "VIP_VIEW_NEXT_BENEFIT");
    }
    return 0;
}

// Example: the level's row has 100 points, the next 300. An account with 150 gets gauge 0.5 and
// remain 150; an account with 40 is raised to 100, so remain is 200. With no next row the defaults
// stay: full bar, nothing missing.
VipPoints VipPointsOf(const GD::IGameData& gameData, std::int32_t level, std::int32_t accountPoints) {
    VipPoints out;
    const GD::VipLevel* own = LevelRow(gameData, level);
    out.points = std::max(own != nullptr ? own->vipPoint : 0, accountPoints);
    if (const GD::VipLevel* next = LevelRow(gameData, level + 1)) {
        out.hasNext = true;
        out.need = next->vipPoint;
        // Points past the next threshold give a full bar and no negative "points needed"; a
        // threshold of 0 gives a full bar (no division by zero).
        out.gauge = next->vipPoint > 0 ? std::clamp(static_cast<float>(out.points) / static_cast<float>(next->vipPoint), 0.f, 1.f) : 1.f;
        out.remain = std::max(0, next->vipPoint - out.points);
    }
    return out;
}

// Copies the base and the template references, and leaves built_, levels_, the preview level, the
// icon and the line list at their defaults. A clone therefore builds itself on its own Start and
// does not return pooled items that belong to the source. A new reference field must be added here
// too, or clones lose it.
OptionVIP::OptionVIP(const OptionVIP& o)
    : ModalUI(o),
      BlessingIconSlot(o.BlessingIconSlot),
      m_kVIPGradeText(o.m_kVIPGradeText),
      m_kValuIconGrid(o.m_kValuIconGrid),
      m_kNextButton(o.m_kNextButton),
      m_kPreviousButton(o.m_kPreviousButton),
      m_kVIPPointText(o.m_kVIPPointText),
      m_kRemainText(o.m_kRemainText),
      m_kVIPPointAnimator(o.m_kVIPPointAnimator),
      m_kContent(o.m_kContent),
      m_kCover(o.m_kCover),
      CloseButton(o.CloseButton) {}

OptionVIP::~OptionVIP() { CleanUp(); }

void OptionVIP::Awake() {
    Engine::SceneObject* self = gameObject();
    if (self == nullptr) return;
    BindClick(m_kNextButton.Resolve(*self), [this] { OnClickNextButton(); });
    BindClick(m_kPreviousButton.Resolve(*self), [this] { OnClickPreviousButton(); });
    BindClick(CloseButton.Resolve(*self), [this] { CloseModal(); });
    // Closing hands the pooled items back at once, without waiting for the destructor, which runs
    // the same clean-up.
    OnClose.AddListener([this] { CleanUp(); });
}

void OptionVIP::Start() {
    if (!built_) Build();
}

void OptionVIP::Build() {
    // Set before the checks below, so a build that stops for lack of game data or an object is not
    // tried again by a later Start.
    built_ = true;
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    const GD::IGameData* gd = world != nullptr ? world->GameData() : nullptr;
    Engine::SceneObject* self = gameObject();
    if (gd == nullptr || self == nullptr) return;
    levels_.current = std::max(0, World::GetShopVipLevel(*world));
    _previewVipLevel = levels_.current;
    const auto rows = gd->GetList<GD::VipLevel>();
    // Takes the last row's level, not the largest, so this relies on the rows being in ascending
    // order.
    levels_.maxLevel = rows.empty() ? 0 : rows.back()->level;
    levels_.viewLimit = VipViewLimit(*gd, levels_.current);

    Icons::ReturnVipIcon(m_kIconImage);
    m_kIconImage = Icons::TakeVipIcon(*gd, levels_.current, BlessingIconSlot.Resolve(*self));
    const VipPoints p = VipPointsOf(*gd, levels_.current, World::GetShopVipPoint(*world));
    // At the top level there is no need to show, so the points text is emptied rather than left
    // with the template's own text.
    SetPlainText(self, m_kVIPPointText,
                 p.hasNext ? std::to_string(p.points) + "/" + std::to_string(p.need) : std::string());
    if (Engine::SceneObject* gauge = m_kVIPPointAnimator.Resolve(*self)) {
        if (auto* animator = AnimatorOn(gauge)) animator->SetFloat("Gauge", p.gauge);
        // Without an animation controller the gauge's filled image shows the value itself.
        if (Engine::SceneObject* fill = gauge->Find("Fill"))
            if (auto* image = fill->GetComponent<Engine::Image>()) image->fillAmount = p.gauge;
    }
    SetPlainText(self, m_kRemainText, Icons::FormatText(gameObject(), "VIP_LEVEL_NEED_EXP", {p.remain}));
    // Needs levels_ and _previewVipLevel set above. Both refreshes run without clamping, so a
    // current level beyond the view limit is still previewed first; with clamping, a limit of 0
    // would pull level 4 down to 0.
    Resetting(_previewVipLevel);
    RefreshNextButton(false);
    RefreshPreviousButton(false);
}

// Redraws everything that depends on the previewed level. The old lines go back to the pool first,
// so repeated paging reuses them instead of piling them up in the content.
void OptionVIP::Resetting(std::int32_t level) {
    Engine::SceneObject* self = gameObject();
    World::WorldFacade* world = Social::SocialEnv::Of(*this).world;
    if (self == nullptr || world == nullptr) return;
    SetPlainText(self, m_kVIPGradeText, Icons::FormatText(gameObject(), "VIP_LEVEL", {level}));
    ReturnLines();
    std::vector<std::string> lines;
    // Level 0 has no benefits to list, so one localized text is split at its line breaks and each
    // piece gets its own line item.
    if (level == 0) {
        std::istringstream in(SceneText(*this, "POPUP_VIP_NO_EFFECT_DESC01"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    } else {
        try {
            lines = World::GetVipEffectTextsFor(*world, level);
        } catch (const std::exception&) {
            lines.clear();  // a level without a row has no benefits to show
        }
    }
    Engine::SceneObject* content = m_kContent.Resolve(*self);
    if (auto* pool = Icons::IconImagePool::Of(*this); pool != nullptr && content != nullptr) {
        for (const std::string& line : lines) {
            Icons::IconImage* item = nullptr;
            try {
                item = pool->Get(kEffectLinePath, content, false);
            } catch (const std::exception&) {
                break;  // no line template packed: no lines
            }
            if (item == nullptr) break;
            item->gameObject()->SetActive(true);
            // A reused item may sit anywhere among the children; moving each one to the end makes
            // the order on screen follow the order of the lines.
            item->gameObject()->SetAsLastSibling();
            if (auto* text = item->gameObject()->GetComponentInChildren<Engine::Text>(true)) text->text = line;
            m_ktextList.push_back(item);
        }
        // Runs after the last line is added, so the layout is worked out once for the full list.
        Engine::RebuildLayout(*content);
    }
    if (auto* grid = m_kValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) {
        grid->CleanUp();
        grid->Init(World::GetVipRewardsFor(*world, level));
    }
    // The cover lies over levels already reached: at current level 3 it shows for previews 0 to 3
    // and is hidden from 4 on.
    Show(self, m_kCover, levels_.current >= level);
}

// With maxLevel 10 and viewLimit 5 the button shows up to preview 4 and is hidden at 5. With clamp
// set, a preview of 6 is put back to 5; without it, just the visibility changes.
void OptionVIP::RefreshNextButton(bool clamp) {
    const bool shown = _previewVipLevel < levels_.maxLevel && _previewVipLevel < levels_.viewLimit;
    if (!shown && clamp) {
        if (_previewVipLevel >= levels_.maxLevel) _previewVipLevel = levels_.maxLevel;
        else if (_previewVipLevel >= levels_.viewLimit) _previewVipLevel = levels_.viewLimit;
    }
    Show(gameObject(), m_kNextButton, shown);
}

// The lower end of the range is 0: the button still shows at preview 1, and with clamp set a step
// to -1 is put back to 0.
void OptionVIP::RefreshPreviousButton(bool clamp) {
    const bool shown = _previewVipLevel >= 1;
    if (!shown && clamp) _previewVipLevel = 0;
    Show(gameObject(), m_kPreviousButton, shown);
}

// The step is taken first and corrected by the clamping refresh, which must come before the other
// two calls because they read the corrected level.
void OptionVIP::OnClickNextButton() {
    ++_previewVipLevel;
    RefreshNextButton(true);
    RefreshPreviousButton(false);
    Resetting(_previewVipLevel);
}

void OptionVIP::OnClickPreviousButton() {
    --_previewVipLevel;
    // No clamp at the upper end here: stepping down from a level above the view limit must reach
    // the level just below, not jump to the limit.
    RefreshNextButton(false);
    RefreshPreviousButton(true);
    Resetting(_previewVipLevel);
}

// Reads the texts back from the live line items, so it reflects what is displayed and is empty
// after a clean-up.
std::vector<std::string> OptionVIP::EffectLines() const {
    std::vector<std::string> out;
    for (Icons::IconImage* item : m_ktextList)
        if (auto* text = item->gameObject()->GetComponentInChildren<Engine::Text>(true)) out.push_back(text->text);
    return out;
}

Engine::SceneObject* OptionVIP::LevelIcon() const { return m_kIconImage != nullptr ? m_kIconImage->gameObject() : nullptr; }

// The pool takes the items back, so the list is cleared even without a pool; otherwise a second
// call would return the same items again.
void OptionVIP::ReturnLines() {
    auto* pool = Icons::IconImagePool::Of(*this);
    for (Icons::IconImage* item : m_ktextList)
        if (pool != nullptr) pool->Return(item);
    m_ktextList.clear();
}

// Reached from both OnClose and the destructor, so it has to stand being run twice. The reward
// grid is reached through the scene object and is skipped when there is none.
void OptionVIP::CleanUp() {
    ReturnLines();
    Icons::ReturnVipIcon(m_kIconImage);
    if (Engine::SceneObject* self = gameObject())
        if (auto* grid = m_kValuIconGrid.ResolveComponent<BattleScreens::IValuIconGrid>(*self)) grid->CleanUp();
}

void RegisterVipTemplateTypes() {
    // The initializer of a function-local static runs once, so repeated calls do not register the
    // types again.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        struct Field {
            const char* name;
            Engine::ObjectRef OptionVIP::* ref;
        };
        // Reader and writer share this table, so a field has the same name in both directions. It
        // is static so that the two callbacks can use it without a capture after this function has
        // returned.
        static const Field fields[] = {{"BlessingIconSlot", &OptionVIP::BlessingIconSlot},
                                       {"m_kVIPGradeText", &OptionVIP::m_kVIPGradeText},
                                       {"m_kValuIconGrid", &OptionVIP::m_kValuIconGrid},
                                       {"m_kNextButton", &OptionVIP::m_kNextButton},
                                       {"m_kPreviousButton", &OptionVIP::m_kPreviousButton},
                                       {"m_kVIPPointText", &OptionVIP::m_kVIPPointText},
                                       {"m_kRemainText", &OptionVIP::m_kRemainText},
                                       {"m_kVIPPointAnimator", &OptionVIP::m_kVIPPointAnimator},
                                       {"m_kContent", &OptionVIP::m_kContent},
                                       {"m_kCover", &OptionVIP::m_kCover},
                                       {"CloseButton", &OptionVIP::CloseButton}};
        Meta::RegisterComponent<OptionVIP>(
            "UI.OptionVIP",
            [](ComponentFields& f, OptionVIP& w) {
                ReadModalUIFields(f, w);
                for (const Field& field : fields) w.*field.ref = f.Ref(field.name);
            },
            [](const OptionVIP& w, json& out) {
                WriteModalUIFields(w, out);
                for (const Field& field : fields) PutRef(out, field.name, w.*field.ref);
            });
        // Pairs paths below the template's root with component types; the empty path is the root
        // itself. Gauge/Fill is listed although no reference field points to it, because Build
        // finds it by name.
        Meta::RegisterBindingContract({"UI.OptionVIP",
                                       "ui",
                                       std::string("Assets/Editor/Resources/TypeB/UI/") + OptionVIP::kTemplatePath + ".prefab",
                                       {{"", "UI.OptionVIP"},
                                        {"CurrentPanel/BlessingIconSlot", ""},
                                        {"CurrentPanel/PointText", "Text"},
                                        {"CurrentPanel/RemainText", "Text"},
                                        {"CurrentPanel/Gauge", "Animator"},
                                        {"CurrentPanel/Gauge/Fill", "Image"},
                                        {"Preview/GradeText", "Text"},
                                        {"Preview/Effects/Viewport/Content", "VerticalLayoutGroup"},
                                        {"Preview/RewardArea/ValuIconGrid", "UI.IconGrids.ValuIconGrid"},
                                        {"Preview/Cover", "Image"},
                                        {"Preview/NextButton", "Button"},
                                        {"Preview/PreviousButton", "Button"},
                                        {"CloseButton", "Button"}}});
        Meta::RegisterBindingContract({"UI.OptionVIP.EffectLine",
                                       "ui_image",
                                       std::string("Assets/Editor/Resources/TypeB/UIImage/IconImage/") + OptionVIP::kEffectLinePath + ".prefab",
                                       {{"Text", "Text"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI
