/*
 * Fills the effect window and the reward popup from data a caller hands in. The window keeps a
 * pointer to its model, sets its title, hides its rows and then pairs models with rows in order; a
 * row in turn pushes the icon, texts and level into its own scene objects. Row icons are borrowed
 * from one of two pools and go back before another is taken or when the row is destroyed. Scene
 * parts that can't be resolved are skipped, so a prefab lacking one still shows the rest.
 */
#include "game/ui/dungeon/DungeonCommons.h"

#include <exception>

#include "game/base/Log.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/AssetPools.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/icons/Icon.h"
#include "platform/engine/UIControls.h"

namespace UI {

// The pointers lead into EffectRowModelViews itself, so they hold only while that vector is left
// unchanged and the model lives; adding a row may move the elements.
std::vector<const DungeonEffectWindowComponents::IEffectRowModelView*> DungeonCommonModel::GetEffectRowModelViews() const {
    std::vector<const DungeonEffectWindowComponents::IEffectRowModelView*> out;
    for (const DungeonRowModel& r : EffectRowModelViews) out.push_back(&r);
    return out;
}

namespace DungeonEffectWindowComponents {

namespace {
// Takes a null object or one without a Text component and does nothing, so callers can pass a
// lookup result straight in.
void SetRowText(Engine::SceneObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
}
}  // namespace

void EffectRow::Init(const IEffectRowModelView& mv) {
    // Stored before the updates because they read it. The address is kept, not a copy, so the
    // model must outlive later updates of this row.
    _effectRowModelView = &mv;
    // Undoes the hiding done by M1DungeonEffectWindow::UpdateEffectRows for a row that has
    // received a model.
    gameObject()->SetActive(true);
    UpdateIcon();
    UpdateDescText();
    UpdateNameText();
    UpdateLevelText();
}

M1EffectRow::~M1EffectRow() { ReturnIcon(); }

// The temporary lock ends with the return, so the raw pointer is good only while something else
// owns the icon.
Engine::SceneObject* M1EffectRow::IconObject() const { return _icon.expired() ? nullptr : _icon.lock().get(); }

void M1EffectRow::ReturnIcon() {
    // Read before the reset, which would lose it. Clearing _icon first makes a repeated call find
    // nothing, so an icon can't be handed back twice.
    Engine::SceneObject* icon = IconObject();
    _icon.reset();
    if (icon == nullptr) return;
    if (fromSpa_) {
        if (auto* spa = icon->GetComponent<Asset::ObjectFromSPA>()) {
            Asset::ObjectFromSPA* p = spa;
            Asset::SPAPool::Return(p);
            return;
        }
    } else if (auto* image = icon->GetComponent<Icons::IconImage>()) {
        if (Icons::IconImagePool::Of(*this) != nullptr) {
            Icons::IconImagePool::Return(image);
            return;
        }
    }
    // Reached when the icon lacks the component its pool needs, or no icon pool is found: it is
    // then destroyed under its parent instead of staying in the row.
    if (icon->parent() != nullptr) icon->parent()->DestroyChild(*icon);
}

void M1EffectRow::UpdateIcon() {
    // Runs ahead of the early exits, so a row without model or panel also gives up its old icon,
    // and a refresh doesn't stack two icons in the panel.
    ReturnIcon();
    if (_effectRowModelView == nullptr) return;
    Engine::SceneObject* panel = IconPanel.Resolve(*gameObject());
    if (panel == nullptr) return;
    const std::string type = _effectRowModelView->GetPoolType();
    const std::string path = _effectRowModelView->GetEffectIconPrefabPath();
    Engine::SceneObject* made = nullptr;
    // A missing icon leaves the row without one; its texts still show.
    try {
        // A type other than these two makes no icon. fromSpa_ then keeps its old value, which
        // ReturnIcon doesn't consult while _icon is empty.
        if (type == "SPA") {
            if (Asset::ObjectFromSPA* o = Asset::SPAPool::GetUI(path, panel)) made = o->gameObject();
            fromSpa_ = true;
        } else if (type == "ICONIMAGE") {
            if (Icons::IconImagePool* pool = Icons::IconImagePool::Of(*this))
                if (Icons::IconImage* image = pool->Create(path, panel, false)) made = image->gameObject();
            fromSpa_ = false;
        }
    } catch (const std::exception& e) {
        ZR::Log::Warning(std::string("effect row: no icon ") + path + ": " + e.what());
        made = nullptr;
    }
    if (made != nullptr) {
        made->SetActive(true);
        _icon = made->Weak();
    }
}

void M1EffectRow::UpdateDescText() {
    if (_effectRowModelView != nullptr) SetRowText(Desc.Resolve(*gameObject()), _effectRowModelView->GetEffectDesc());
}

void M1EffectRow::UpdateNameText() {
    if (_effectRowModelView != nullptr) SetRowText(Title.Resolve(*gameObject()), _effectRowModelView->GetEffectName());
}

void M1EffectRow::UpdateLevelText() {
    Engine::SceneObject* panel = LevelPanel.Resolve(*gameObject());
    const bool show = _effectRowModelView != nullptr && _effectRowModelView->IsRequireShowinLevelPanel();
    if (panel != nullptr) panel->SetActive(show);
    if (!show) return;
    const Meta::TextService* text = TextEnv::Of(*this).text;
    const std::int32_t level = _effectRowModelView->GetEffectLevel();
    // Without a text service the row falls back to plain text: level 3 gives "LEVEL 3".
    SetRowText(Level.Resolve(*gameObject()), text != nullptr ? text->Get("LEVEL", {level}) : "LEVEL " + std::to_string(level));
}

}  // namespace DungeonEffectWindowComponents

void DungeonEffectWindow::Init(const DungeonEffectWindowComponents::IDungeonEffectWindowModelView& mv) {
    _model = &mv;
    UpdateTitleText();
    UpdateEffectRows();
}

void M1DungeonEffectWindow::Awake() {
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

std::vector<DungeonEffectWindowComponents::EffectRow*> M1DungeonEffectWindow::Rows() const {
    std::vector<DungeonEffectWindowComponents::EffectRow*> out;
    // References that don't resolve are dropped, so an index counts found rows, not entries: if
    // the second of four fails, index 1 is the third entry.
    for (const auto& ref : EffectRows)
        if (auto* r = ref.ResolveComponent<DungeonEffectWindowComponents::EffectRow>(*gameObject())) out.push_back(r);
    return out;
}

void M1DungeonEffectWindow::UpdateTitleText() {
    if (_model == nullptr) return;
    if (auto* title = TitleText.ResolveComponent<LocalizedText>(*gameObject())) title->SetText(_model->GetTitleName());
}

void M1DungeonEffectWindow::UpdateEffectRows() {
    const auto rows = Rows();
    // Hiding all rows first clears what an earlier, longer model left: with four rows and two
    // models, rows 0 and 1 come back on and the others stay hidden.
    for (auto* r : rows) r->gameObject()->SetActive(false);
    if (_model == nullptr) return;
    const auto models = _model->GetEffectRowModelViews();
    // Stops at the shorter list, so surplus models are not shown. The model pointers are
    // dereferenced and must not be null.
    for (std::size_t i = 0; i < rows.size() && i < models.size(); ++i) rows[i]->Init(*models[i]);
}

namespace DungeonCommon {

DungeonRandomRewardPopup::~DungeonRandomRewardPopup() {
    // The grid lookup needs the game object, which may already be gone when the popup is
    // destroyed.
    if (gameObject() == nullptr) return;
    if (auto* grid = RewardIconGrid.ResolveComponent<IconGrids::ValuIconGrid>(*gameObject())) grid->CleanUp();
}

void DungeonRandomRewardPopup::Awake() {
    if (auto* b = CloseButton.ResolveComponent<ButtonComponents::BaseButton>(*gameObject())) b->onClick.AddListener([this] { CloseModal(); });
}

void DungeonRandomRewardPopup::Initialized(const std::string& strNameTextID, const std::vector<ZR::Types::Valu::ValuObj>& a_listValuObjs) {
    if (auto* name = Name.ResolveComponent<LocalizedText>(*gameObject())) name->SetText(strNameTextID);
    if (auto* grid = RewardIconGrid.ResolveComponent<IconGrids::ValuIconGrid>(*gameObject())) grid->Init(a_listValuObjs);
}

}  // namespace DungeonCommon

}  // namespace UI
