/*
 * Hides the parts of a guide control when it wakes, and registers the control and its text box so
 * that their object references can be read from and written to JSON. RegisterGuideTemplateTypes
 * also records which child paths and component types the control's prefab is expected to have.
 */
#include "game/ui/guide/GuideControls.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"

namespace UI::Guide {

void GuideControl::Awake() {
    // A reference that resolves to nothing is skipped, so a template may lack a part.
    for (const Engine::ObjectRef* r : {&Pointer, &GuideTextBox, &Highlight, &TouchPanel})
        if (Engine::SceneObject* part = Part(*r)) part->SetActive(false);
}

void RegisterGuideTemplateTypes() {
    // The static initialiser runs its body once, however often the function is called, so the
    // types are not registered twice.
    static const bool registered = [] {
        using Meta::ComponentFields;
        using Meta::PutRef;
        using nlohmann::json;
        // The first function fills the component and the second writes it out. Both use the same
        // keys, so a renamed or added field has to change in both or it is lost on a round trip.
        Meta::RegisterComponent<GuideControl>(
            "ZR.Guide.GuideControl",
            [](ComponentFields& f, GuideControl& c) {
                c.Pointer = f.Ref("Pointer");
                c.GuideTextBox = f.Ref("GuideTextBox");
                c.Highlight = f.Ref("Highlight");
                c.TouchPanel = f.Ref("TouchPanel");
            },
            [](const GuideControl& c, json& out) {
                PutRef(out, "Pointer", c.Pointer);
                PutRef(out, "GuideTextBox", c.GuideTextBox);
                PutRef(out, "Highlight", c.Highlight);
                PutRef(out, "TouchPanel", c.TouchPanel);
            });
        Meta::RegisterComponent<GuideTextBox>(
            "ZR.Tutorial.GuideTextBox",
            [](ComponentFields& f, GuideTextBox& b) {
                b.Text = f.Ref("Text");
                b.NextButton = f.Ref("NextButton");
                b.FinishButton = f.Ref("FinishButton");
            },
            [](const GuideTextBox& b, json& out) {
                PutRef(out, "Text", b.Text);
                PutRef(out, "NextButton", b.NextButton);
                PutRef(out, "FinishButton", b.FinishButton);
            });
        // The prefab path is built from kTemplatePath and ends in UI/Tutorial/GuideControl.prefab.
        // In the pairs, the empty path is the control's own object, and type names such as
        // ZR.Tutorial.GuideTextBox must match the registered ones exactly.
        Meta::RegisterBindingContract({"ZR.Guide.GuideControl",
                                       "ui",
                                       std::string("Assets/Editor/Resources/TypeB/UI/") + GuideControl::kTemplatePath + ".prefab",
                                       {{"", "ZR.Guide.GuideControl"},
                                        {"Pointer", ""},
                                        {"Pointer/Hand", "Animator"},
                                        {"Highlight", "Image"},
                                        {"GuideTextBox", "ZR.Tutorial.GuideTextBox"},
                                        {"GuideTextBox/Text", "Text"},
                                        {"GuideTextBox/NextButton", "Button"},
                                        {"GuideTextBox/FinishButton", "Button"},
                                        {"TouchPanel", "UI.TouchPanel"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace UI::Guide
