#pragma once
// State controls and layered scrolling, configured in templates.
//
// A UIStateControl holds named state types, each with a selected value; the UIStateItems below
// it carry (type, state) tags and are shown only while, for every type they are tagged with, one
// of their tags matches the value applied last. Screens set a value; the control applies it in
// its next update. A UIMultiLayerItem inside a scroll view moves by a fraction of the content's
// offset from the viewport's centre (parallax).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI::BaseUI {

struct StateTag {
    std::string type;
    std::string state;
    StateTag() = default;
    StateTag(std::string t, std::string s) : type(std::move(t)), state(std::move(s)) {}
};

class UIStateItem : public Engine::ComponentOf<UIStateItem> {
public:
    std::vector<StateTag> ListTags;

    bool HasType(const std::string& type) const;
    bool HasState(const std::string& stateType, const std::string& state) const;
    void SetStateDisabled(const std::string& type, bool disabled);
    bool IsDisabledBy(const std::string& type) const;
    // The object is active exactly when no type hides it.
    void UpdateActive();

private:
    std::map<std::string, bool> _disables;
};

// One state type of a UIStateControl. SelectedValue none stands for a value never set (null).
struct StateControl {
    std::string StateType;
    std::optional<std::string> SelectedValue;
    std::string _selectedValue;
    std::vector<std::string> Candidates;
    Engine::UIEvent<const std::string&> OnSelectedValueChange;

    StateControl() = default;
    StateControl(const StateControl& o)
        : StateType(o.StateType), SelectedValue(o.SelectedValue), _selectedValue(o._selectedValue), Candidates(o.Candidates) {}
    StateControl& operator=(const StateControl&) = delete;

    // Set and different (ordinal) from the value applied last.
    bool IsDirty() const { return SelectedValue.has_value() && *SelectedValue != _selectedValue; }
    void ClearDirty() {
        if (IsDirty()) _selectedValue = *SelectedValue;
    }
    void TriggerSelectedValueChanged() {
        if (OnSelectedValueChange.ListenerCount() > 0) OnSelectedValueChange.Invoke(SelectedValue.value_or(std::string()));
    }
};

class UIStateControl : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIStateControl>(*this); }
    std::vector<StateControl> Controls;

    void Awake() override;
    // Applies every dirty control, in list order.
    void Update() override;

    void SetStateValue(const std::string& stateType, const std::string& stateValue);
    StateControl* Control(const std::string& stateType);
    // The distinct states of the type in the tags below this component (inactive items too), in
    // the order they are found.
    std::vector<std::string> FindCandidates(const std::string& stateType) const;
    void SelectedValueChanged(const std::string& stateType, const std::optional<std::string>& newVal);

private:
    std::map<std::string, std::size_t> _dictCtrls;
};

class UIMultiLayerScroll : public Engine::ComponentOf<UIMultiLayerScroll> {
public:
    Engine::ObjectRef _scrollViewport, _scrollContent;
    // The offset of the content's centre from the viewport's centre, in the viewport's space;
    // (0, 0) while either is missing.
    Engine::Vector2 ScrollOffsetFromCenter() const;
};

class UIMultiLayerItem : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UIMultiLayerItem>(*this); }
    Engine::Vector2 FollowRate;

    void Awake() override;
    void Update() override;

private:
    UIMultiLayerScroll* _multiLayerScroll = nullptr;
    Engine::Vector2 _orgLocalPosition;
};

}  // namespace UI::BaseUI
