/*
 * Separates what the effect window shows from who supplies it: two interfaces describe the window
 * and a row, plain structs implement them, and components read them through pointers. The abstract
 * row and window fix the update steps in Init, while the M1 classes supply those steps and the
 * prefab references. Components are copied through Clone, whose copy constructors carry the
 * references over but leave run-time state at its defaults. A clone therefore has to get its own
 * Init call before it shows data.
 */
#pragma once
// What the dungeon lobbies share: the effect window (the buffs or debuffs active in a dungeon,
// one row per effect, built from a small model the lobby fills) and the random reward popup
// (the possible contents of a reward bundle).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/types/Valu.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace UI::DungeonEffectWindowComponents {

// Text and paths come back by value, so an implementation may build them on the fly; the row asks
// again on each update and caches none of them.
class IEffectRowModelView {
public:
    virtual ~IEffectRowModelView() = default;
    virtual std::string GetEffectName() const = 0;
    virtual std::string GetEffectDesc() const = 0;
    // "SPA" or "ICONIMAGE": which pool serves the row's icon.
    virtual std::string GetPoolType() const = 0;
    virtual std::string GetEffectIconPrefabPath() const = 0;
    virtual std::int32_t GetEffectLevel() const = 0;
    // When false, M1EffectRow hides its level panel and doesn't ask for the level.
    virtual bool IsRequireShowinLevelPanel() const = 0;
};

class IDungeonEffectWindowModelView {
public:
    virtual ~IDungeonEffectWindowModelView() = default;
    virtual std::string GetTitleName() const = 0;
    // The model keeps ownership of the row views. Their order decides which row of the window
    // shows which effect.
    virtual std::vector<const IEffectRowModelView*> GetEffectRowModelViews() const = 0;
};

}  // namespace UI::DungeonEffectWindowComponents

namespace UI {

// Filled by setting the fields directly. Left at its defaults it gives a row without a level, and
// without an icon because an unset PoolType matches neither pool.
struct DungeonRowModel : DungeonEffectWindowComponents::IEffectRowModelView {
    std::string EffectDesc, PoolType, EffectIconPrefabPath;
    std::int32_t EffectLevel = 0;
    std::string EffectName;
    bool IsShowinLevelPanelRequired = false;
    std::string GetEffectName() const override { return EffectName; }
    std::string GetEffectDesc() const override { return EffectDesc; }
    std::string GetPoolType() const override { return PoolType; }
    std::string GetEffectIconPrefabPath() const override { return EffectIconPrefabPath; }
    std::int32_t GetEffectLevel() const override { return EffectLevel; }
    bool IsRequireShowinLevelPanel() const override { return IsShowinLevelPanelRequired; }
};

// Finish filling EffectRowModelViews before passing the model to a window: the rows keep addresses
// of its elements, so later growth or destruction would leave them dangling.
struct DungeonCommonModel : DungeonEffectWindowComponents::IDungeonEffectWindowModelView {
    std::string TitleName;
    std::vector<DungeonRowModel> EffectRowModelViews;
    std::string GetTitleName() const override { return TitleName; }
    std::vector<const DungeonEffectWindowComponents::IEffectRowModelView*> GetEffectRowModelViews() const override;
};

namespace DungeonEffectWindowComponents {

class EffectRow : public Engine::Behaviour {
public:
    EffectRow() = default;
    // Leaves _effectRowModelView out on purpose of the copy: the clone starts with null and
    // M1EffectRow's updates skip its texts until Init.
    EffectRow(const EffectRow& o) : Engine::Behaviour(o) {}
    void Init(const IEffectRowModelView& mv);
    virtual void UpdateIcon() = 0;
    virtual void UpdateDescText() = 0;
    virtual void UpdateNameText() = 0;
    virtual void UpdateLevelText() = 0;

protected:
    // Not owned, and null until Init has run.
    const IEffectRowModelView* _effectRowModelView = nullptr;
};

class M1EffectRow : public EffectRow {
public:
    M1EffectRow() = default;
    // _icon and fromSpa_ are not copied. If two rows referred to the same pooled icon, both would
    // return it.
    M1EffectRow(const M1EffectRow& o)
        : EffectRow(o), IconPanel(o.IconPanel), Title(o.Title), Desc(o.Desc), LevelPanel(o.LevelPanel), Level(o.Level) {}
    ~M1EffectRow() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1EffectRow>(*this); }
    Engine::ObjectRef IconPanel, Title, Desc, LevelPanel, Level;
    void UpdateIcon() override;
    void UpdateDescText() override;
    void UpdateNameText() override;
    void UpdateLevelText() override;
    // The icon the row took from a pool (none without one).
    Engine::SceneObject* IconObject() const;

private:
    void ReturnIcon();
    // Weak, so the row doesn't keep the icon alive; if it is destroyed elsewhere, the row simply
    // has none left to return.
    std::weak_ptr<Engine::SceneObject> _icon;
    // Remembers which pool the current icon came from, and has meaning only while _icon refers to
    // an object.
    bool fromSpa_ = false;
};

}  // namespace DungeonEffectWindowComponents

class DungeonEffectWindow : public ModalUI {
public:
    DungeonEffectWindow() = default;
    // As with the rows, the model pointer stays behind, so a cloned window has no model until
    // Init.
    DungeonEffectWindow(const DungeonEffectWindow& o) : ModalUI(o) {}
    void Init(const DungeonEffectWindowComponents::IDungeonEffectWindowModelView& mv);
    virtual void UpdateTitleText() = 0;
    virtual void UpdateEffectRows() = 0;
    void OnAndroidBackButton() override { CloseModal(); }

protected:
    // Not owned. It stays set after Init so the updates can be repeated, which means the model has
    // to live as long as the window may refresh.
    const DungeonEffectWindowComponents::IDungeonEffectWindowModelView* _model = nullptr;
};

class M1DungeonEffectWindow : public DungeonEffectWindow {
public:
    M1DungeonEffectWindow() = default;
    // A reference added to this class must be added here too, or clones would silently lose it.
    // The copied references are resolved against the clone's own game object when used.
    M1DungeonEffectWindow(const M1DungeonEffectWindow& o) : DungeonEffectWindow(o), TitleText(o.TitleText), EffectRows(o.EffectRows), CloseButton(o.CloseButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<M1DungeonEffectWindow>(*this); }
    Engine::ObjectRef TitleText;
    // The list order is the display order, and its length caps how many effects can be shown.
    std::vector<Engine::ObjectRef> EffectRows;
    Engine::ObjectRef CloseButton;
    void Awake() override;
    void UpdateTitleText() override;
    void UpdateEffectRows() override;
    std::vector<DungeonEffectWindowComponents::EffectRow*> Rows() const;
};

namespace DungeonCommon {

class DungeonRandomRewardPopup : public ModalUI {
public:
    DungeonRandomRewardPopup() = default;
    DungeonRandomRewardPopup(const DungeonRandomRewardPopup& o) : ModalUI(o), Name(o.Name), RewardIconGrid(o.RewardIconGrid), CloseButton(o.CloseButton) {}
    ~DungeonRandomRewardPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DungeonRandomRewardPopup>(*this); }
    Engine::ObjectRef Name, RewardIconGrid, CloseButton;
    void Awake() override;
    // Separate from Awake, which only wires the close button; the popup has no name or rewards
    // from its caller until this runs.
    void Initialized(const std::string& strNameTextID, const std::vector<ZR::Types::Valu::ValuObj>& a_listValuObjs);
    void OnAndroidBackButton() override { CloseModal(); }
};

}  // namespace DungeonCommon

}  // namespace UI
