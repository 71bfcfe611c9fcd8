#pragma once
// The parts of a step guide's pooled control: the hand (an animator with the trigger "Touch" in
// its children), the text box with its Next and Finish buttons, the highlight and a
// touch-catching panel, all hidden when the control is made.
#include <memory>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Guide {

class GuideControl final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Tutorial/GuideControl";
    GuideControl() = default;
    GuideControl(const GuideControl& o)
        : Engine::Behaviour(o), Pointer(o.Pointer), GuideTextBox(o.GuideTextBox), Highlight(o.Highlight), TouchPanel(o.TouchPanel) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GuideControl>(*this); }
    Engine::ObjectRef Pointer, GuideTextBox, Highlight, TouchPanel;
    void Awake() override;
    Engine::SceneObject* Part(const Engine::ObjectRef& ref) const { return gameObject() ? ref.Resolve(*gameObject()) : nullptr; }
};

class GuideTextBox final : public Engine::Behaviour {
public:
    GuideTextBox() = default;
    GuideTextBox(const GuideTextBox& o) : Engine::Behaviour(o), Text(o.Text), NextButton(o.NextButton), FinishButton(o.FinishButton) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GuideTextBox>(*this); }
    Engine::ObjectRef Text, NextButton, FinishButton;
    void SetActive(bool value) {
        if (gameObject()) gameObject()->SetActive(value);
    }
};

void RegisterGuideTemplateTypes();

}  // namespace UI::Guide
