#include "game/tutorial/TutorialComponents.h"

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/chapters/Tut001Sections.h"

namespace ZR::Tutorial {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

void ReadSection(ComponentFields& f, TutorialSection& s) { s.NextTutorialSections = f.Refs("NextTutorialSections"); }
void WriteSection(const TutorialSection& s, json& out) { Meta::PutRefs(out, "NextTutorialSections", s.NextTutorialSections); }

template <class S>
void RegisterPlainSection(const char* name) {
    Meta::RegisterComponent<S>(name, [](ComponentFields& f, S& s) { ReadSection(f, s); },
                               [](const S& s, json& out) { WriteSection(s, out); });
}

template <class S>
void RegisterWindowSection(const char* name) {
    Meta::RegisterComponent<S>(
        name,
        [](ComponentFields& f, S& s) {
            ReadSection(f, s);
            s.UIStackPath = f.String("UIStackPath");
            s.TargetUIName = f.String("TargetUIName");
        },
        [](const S& s, json& out) {
            WriteSection(s, out);
            out["UIStackPath"] = s.UIStackPath;
            out["TargetUIName"] = s.TargetUIName;
        });
}

void ReadPointer(ComponentFields& f, ClickableTargetPointer& p) {
    p.Pointer = f.Ref("Pointer");
    p.PointerAnimator = f.Ref("PointerAnimator");
    p.TargetBoard = f.Ref("TargetBoard");
}
void WritePointer(const ClickableTargetPointer& p, json& out) {
    Meta::PutRef(out, "Pointer", p.Pointer);
    Meta::PutRef(out, "PointerAnimator", p.PointerAnimator);
    Meta::PutRef(out, "TargetBoard", p.TargetBoard);
}

template <class P>
void RegisterPathPointer(const char* name) {
    Meta::RegisterComponent<P>(
        name,
        [](ComponentFields& f, P& p) {
            ReadPointer(f, p);
            p.TargetPath = f.String("TargetPath");
        },
        [](const P& p, json& out) {
            WritePointer(p, out);
            out["TargetPath"] = p.TargetPath;
        });
}

}  // namespace

void RegisterTutorialTemplateTypes() {
    static const bool registered = [] {
        Meta::RegisterComponent<M2TutorialChapter>(
            "ZR.Tutorial.TutorialChapters.M2TutorialChapter",
            [](ComponentFields& f, M2TutorialChapter& c) { c.TutorialSections = f.Refs("TutorialSections"); },
            [](const M2TutorialChapter& c, json& out) { Meta::PutRefs(out, "TutorialSections", c.TutorialSections); });
        Meta::RegisterComponent<OpeningTutorialChapter>("ZR.Tutorial.TutorialChapters.OpeningTutorialChapter",
                                                        [](ComponentFields&, OpeningTutorialChapter&) {},
                                                        [](const OpeningTutorialChapter&, json&) {});

        Meta::RegisterComponent<M3TutorialSection>(
            "ZR.Tutorial.TutorialSections.M3TutorialSection",
            [](ComponentFields& f, M3TutorialSection& s) {
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
            },
            [](const M3TutorialSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
            });
        Meta::RegisterComponent<EnterVillageSection>(
            "ZR.Tutorial.TutorialSections.EnterVillageSection",
            [](ComponentFields& f, EnterVillageSection& s) {
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
                s.BuildingID = f.String("BuildingID");
            },
            [](const EnterVillageSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
                out["BuildingID"] = s.BuildingID;
            });
        Meta::RegisterComponent<M6TutorialSection>(
            "ZR.Tutorial.TutorialSections.M6TutorialSection",
            [](ComponentFields& f, M6TutorialSection& s) {
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
                s.OneTimeRewardID = f.String("OneTimeRewardID", s.OneTimeRewardID);
            },
            [](const M6TutorialSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
                out["OneTimeRewardID"] = s.OneTimeRewardID;
            });
        RegisterPlainSection<M4TutorialSection>("ZR.Tutorial.TutorialSections.M4TutorialSection");
        Meta::RegisterComponent<Tut001A::AboutActiveSkillSection>(
            "ZR.Tutorial.TutorialSections.Tut001A.AboutActiveSkillSection",
            [](ComponentFields& f, Tut001A::AboutActiveSkillSection& s) {
                ReadSection(f, s);
                s.TargetBoard = f.Ref("TargetBoard");
                s.Highlight = f.Ref("Highlight");
                s.SubsectionA = f.Ref("SubsectionA");
                s.SubsectionB = f.Ref("SubsectionB");
                s.FinishButton = f.Ref("FinishButton");
            },
            [](const Tut001A::AboutActiveSkillSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "Highlight", s.Highlight);
                Meta::PutRef(out, "SubsectionA", s.SubsectionA);
                Meta::PutRef(out, "SubsectionB", s.SubsectionB);
                Meta::PutRef(out, "FinishButton", s.FinishButton);
            });
        RegisterPlainSection<WaitMainTabSelectedSection>("ZR.Tutorial.TutorialSections.WaitMainTabSelectedSection");
        RegisterPlainSection<WaitStoryStartSection>("ZR.Tutorial.TutorialSections.WaitStoryStartSection");
        RegisterPlainSection<WaitStoryFinishSection>("ZR.Tutorial.TutorialSections.WaitStoryFinishSection");
        Meta::RegisterComponent<WaitSection>(
            "ZR.Tutorial.TutorialSections.WaitSection",
            [](ComponentFields& f, WaitSection& s) {
                ReadSection(f, s);
                s.WaitingTime = f.Float("WaitingTime");
            },
            [](const WaitSection& s, json& out) {
                WriteSection(s, out);
                out["WaitingTime"] = s.WaitingTime;
            });
        Meta::RegisterComponent<PauseUntilBattleStartSection>(
            "ZR.Tutorial.TutorialSections.PauseUntilBattleStartSection",
            [](ComponentFields& f, PauseUntilBattleStartSection& s) {
                ReadSection(f, s);
                s.FirstSection = f.Ref("FirstSection");
                s.SecondSection = f.Ref("SecondSection");
            },
            [](const PauseUntilBattleStartSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "FirstSection", s.FirstSection);
                Meta::PutRef(out, "SecondSection", s.SecondSection);
            });
        RegisterWindowSection<WaitMenuUIOpenSection>("ZR.Tutorial.TutorialSections.WaitMenuUIOpenSection");
        RegisterWindowSection<WaitModalUIOpenSection>("ZR.Tutorial.TutorialSections.WaitModalUIOpenSection");
        RegisterWindowSection<WaitModalUICloseSection>("ZR.Tutorial.TutorialSections.WaitModalUICloseSection");

        RegisterPathPointer<BaseButtonPointer>("ZR.Tutorial.TutorialSectionComponent.BaseButtonPointer");
        RegisterPathPointer<BaseTogglePointer>("ZR.Tutorial.TutorialSectionComponent.BaseTogglePointer");
        RegisterPathPointer<BuildingPointer>("ZR.Tutorial.TutorialSectionComponent.BuildingPointer");
        Meta::RegisterComponent<ManualBaseButtonTargetPointer>(
            "ZR.Tutorial.TutorialSectionComponent.ManualBaseButtonTargetPointer",
            [](ComponentFields& f, ManualBaseButtonTargetPointer& p) { ReadPointer(f, p); },
            [](const ManualBaseButtonTargetPointer& p, json& out) { WritePointer(p, out); });

        Meta::RegisterComponent<M1TargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M1TargetSelector",
            [](ComponentFields& f, M1TargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.TargetPath = f.String("TargetPath");
            },
            [](const M1TargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                out["TargetPath"] = s.TargetPath;
            });
        Meta::RegisterComponent<M2TargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M2TargetSelector",
            [](ComponentFields& f, M2TargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.TargetPath = f.String("TargetPath");
            },
            [](const M2TargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                out["TargetPath"] = s.TargetPath;
            });
        Meta::RegisterComponent<M3TargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M3TargetSelector",
            [](ComponentFields& f, M3TargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.TargetPath = f.String("TargetPath");
                s.Highlight = f.Ref("Highlight");
            },
            [](const M3TargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                out["TargetPath"] = s.TargetPath;
                Meta::PutRef(out, "Highlight", s.Highlight);
            });
        Meta::RegisterComponent<M4TargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M4TargetSelector",
            [](ComponentFields& f, M4TargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.TargetPath = f.String("TargetPath");
                s.TargetSelectorMarker = f.Ref("TargetSelector");
                s.SelectorAnimator = f.Ref("SelectorAnimator");
            },
            [](const M4TargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                out["TargetPath"] = s.TargetPath;
                Meta::PutRef(out, "TargetSelector", s.TargetSelectorMarker);
                Meta::PutRef(out, "SelectorAnimator", s.SelectorAnimator);
            });
        Meta::RegisterComponent<M2ManualTargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M2ManualTargetSelector",
            [](ComponentFields& f, M2ManualTargetSelector& s) { s.TargetBoard = f.Ref("TargetBoard"); },
            [](const M2ManualTargetSelector& s, json& out) { Meta::PutRef(out, "TargetBoard", s.TargetBoard); });
        Meta::RegisterComponent<M3ManualTargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M3ManualTargetSelector",
            [](ComponentFields& f, M3ManualTargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.TargetPointer = f.Ref("TargetPointer");
                s.TargetPointerAnimator = f.Ref("TargetPointerAnimator");
            },
            [](const M3ManualTargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                Meta::PutRef(out, "TargetPointerAnimator", s.TargetPointerAnimator);
            });
        Meta::RegisterComponent<M4ManualTargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M4ManualTargetSelector",
            [](ComponentFields& f, M4ManualTargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.TargetPointer = f.Ref("TargetPointer");
                s.TargetPointerAnimator = f.Ref("TargetPointerAnimator");
            },
            [](const M4ManualTargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                Meta::PutRef(out, "TargetPointerAnimator", s.TargetPointerAnimator);
            });

        // The fixture chapter that the client plays: its chapter component on the root.
        Meta::RegisterBindingContract({"ZR.Tutorial.M2TutorialPlayer", "tutorial",
                                       "Assets/Editor/Resources/Tutorial/Tutorial/TutorialChapters/Tut001FTutorialChapter.prefab",
                                       {{"", "ZR.Tutorial.TutorialChapters.M2TutorialChapter"}}});
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut001A.AboutActiveSkillSection", "tutorial",
                                       "Assets/Editor/Resources/Tutorial/Tutorial/TutorialChapters/Tut001ATutorialChapter.prefab",
                                       {{"", "ZR.Tutorial.TutorialChapters.M2TutorialChapter"},
                                        {"AboutActiveSkill", "ZR.Tutorial.TutorialSections.Tut001A.AboutActiveSkillSection"},
                                        {"AboutActiveSkill/SubsectionB/FinishButton", "Button"}}});
        return true;
    }();
    (void)registered;
}

}  // namespace ZR::Tutorial
