/*
 * Makes the tutorial's chapters, sections, pointers and selectors loadable from template data and
 * writable back to it. Each type enters the component registry under a dotted name with a reader,
 * which fills an object from its fields, and a writer, which puts the same keys into a JSON
 * object; sections pass through a shared reader and writer first. Types of equal shape can share a
 * registration helper. After the types come the binding contracts, which tie a chapter prefab to
 * the component names at given paths inside it. Everything hangs on RegisterTutorialTemplateTypes,
 * whose body runs once per process.
 */
#include "game/tutorial/TutorialComponents.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/LobbyGuides.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/RewardSections.h"
#include "game/tutorial/Selectors.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/chapters/EmbassySections.h"
#include "game/tutorial/chapters/FeatureSections.h"
#include "game/tutorial/chapters/GachaSections.h"
#include "game/tutorial/chapters/GearSections.h"
#include "game/tutorial/chapters/HallSections.h"
#include "game/tutorial/chapters/SpeedMemberSections.h"
#include "game/tutorial/chapters/Tut001Sections.h"
#include "game/tutorial/chapters/Tut012Sections.h"
#include "game/tutorial/chapters/Tut013Sections.h"

namespace ZR::Tutorial {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

// Fills the part that the section types have in common, the references to the sections that may
// follow. The section readers call it before they read their own fields; a new section type that
// leaves it out would load with NextTutorialSections as constructed, whatever the template says.
void ReadSection(ComponentFields& f, TutorialSection& s) { s.NextTutorialSections = f.Refs("NextTutorialSections"); }
// Counterpart of ReadSection under the same key. The callers go on to put their own fields into
// the same JSON object, so no section type may use NextTutorialSections as a key of its own: a
// second write to one key replaces the first.
void WriteSection(const TutorialSection& s, json& out) { Meta::PutRefs(out, "NextTutorialSections", s.NextTutorialSections); }

// For sections that store nothing beyond the shared successor list. S must convert to
// TutorialSection, because both lambdas hand it to helpers that take that base by reference. Once
// such a section gains a stored field it needs another registration, otherwise the field is
// neither read nor written.
template <class S>
void RegisterPlainSection(const char* name) {
    Meta::RegisterComponent<S>(name, [](ComponentFields& f, S& s) { ReadSection(f, s); },
                               [](const S& s, json& out) { WriteSection(s, out); });
}

// Adds the pair of strings that names a window. Both are plain text and not object references, so
// nothing at this point tells whether they lead to a window that exists; a misspelt name in a
// template loads just like a correct one.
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

// Reads the three references shared by the pointer types into their common base part. P or any
// other type passed in must therefore derive from ClickableTargetPointer; a section that merely
// has members of the same names cannot be passed and reads them itself.
void ReadPointer(ComponentFields& f, ClickableTargetPointer& p) {
    p.Pointer = f.Ref("Pointer");
    p.PointerAnimator = f.Ref("PointerAnimator");
    p.TargetBoard = f.Ref("TargetBoard");
}
// Must stay in step with ReadPointer. BaseButtonPointer, BaseTogglePointer, BuildingPointer,
// ManualBaseButtonTargetPointer and M1IconPointer all go through it, so a key added or renamed
// here changes the saved form of all five at once.
void WritePointer(const ClickableTargetPointer& p, json& out) {
    Meta::PutRef(out, "Pointer", p.Pointer);
    Meta::PutRef(out, "PointerAnimator", p.PointerAnimator);
    Meta::PutRef(out, "TargetBoard", p.TargetBoard);
}

// The list holds references to selector components that sit on other objects of the template. The
// selectors' own fields are not nested in the section's data; they come from the selectors' own
// registrations further down, such as the one for M2TargetSelector.
template <class S>
void RegisterSelectorSection(const char* name) {
    Meta::RegisterComponent<S>(
        name,
        [](ComponentFields& f, S& s) {
            ReadSection(f, s);
            s.TargetSelectors = f.Refs("TargetSelectors");
        },
        [](const S& s, json& out) {
            WriteSection(s, out);
            Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
        });
}

// Serves the four propose sections, each with one panel and one button. S only needs members named
// Subsection and NextButton. A renamed member shows up as a build error where the helper is
// instantiated, but a changed key string does not: it compiles and simply no longer fits the
// stored templates.
template <class S>
void RegisterPanelSection(const char* name) {
    Meta::RegisterComponent<S>(
        name,
        [](ComponentFields& f, S& s) {
            ReadSection(f, s);
            s.Subsection = f.Ref("Subsection");
            s.NextButton = f.Ref("NextButton");
        },
        [](const S& s, json& out) {
            WriteSection(s, out);
            Meta::PutRef(out, "Subsection", s.Subsection);
            Meta::PutRef(out, "NextButton", s.NextButton);
        });
}

// A member-selection section: the common fields, then the variant's own.
template <class S, class Read, class Write>
void RegisterSelectMember(const char* name, Read read, Write write) {
    // `read` and `write` are captured by copy, because as parameters they end when this function
    // returns, while the lambdas are handed on to the registry. A lambda's call operator is const
    // unless it is marked mutable, so the callables passed in must be callable as const; the
    // captureless lambdas used below are.
    Meta::RegisterComponent<S>(
        name,
        [read](ComponentFields& f, S& s) {
            ReadSection(f, s);
            s.TargetBoard = f.Ref("TargetBoard");
            s.Pointer = f.Ref("Pointer");
            s.PointerAnimator = f.Ref("PointerAnimator");
            // The member's present value goes in as the fallback, so a template without this field
            // is meant to keep the path that the class starts with. The one-argument form would
            // give that default away.
            s.ManagePartyPath = f.String("ManagePartyPath", s.ManagePartyPath);
            // The variant's reader runs last, on an object whose common fields are already filled.
            // Tut050 adds a unit ID and a tutorial ID here, Tut051 a unit ID and Tut052 a grade.
            read(f, s);
        },
        [write](const S& s, json& out) {
            WriteSection(s, out);
            Meta::PutRef(out, "TargetBoard", s.TargetBoard);
            Meta::PutRef(out, "Pointer", s.Pointer);
            Meta::PutRef(out, "PointerAnimator", s.PointerAnimator);
            out["ManagePartyPath"] = s.ManagePartyPath;
            // The variant writes into the object that already holds NextTutorialSections,
            // TargetBoard, Pointer, PointerAnimator and ManagePartyPath. Its keys must differ from
            // these five, or its value would replace the common one in the saved data.
            write(s, out);
        });
}

// For pointers that store a TargetPath beside the three shared references. The path is text and is
// not resolved while loading, so it can name a control outside the chapter's own template. A
// pointer without a path member does not compile with this helper.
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

// The unit spotlight's fields (the first and the second part of the first chapter).
void ReadSpotlight(ComponentFields& f, Tut001A::SpotlightSection& s) {
    // Takes the base class by reference, so the sections of both chapters can be passed although
    // they live in different namespaces. A field that only one of them adds to SpotlightSection
    // does not belong here; it would need its own lines in that type's two lambdas.
    ReadSection(f, s);
    s.Hole = f.Ref("Hole");
    s.HolePanelRectTransform = f.Ref("HolePanelRectTransform");
    s.FirstSubsection = f.Ref("FirstSubsection");
    s.SecondSubsection = f.Ref("SecondSubsection");
    s.UnitCardSelector = f.Ref("UnitCardSelector");
    s.Highlight = f.Ref("Highlight");
    s.FinishButton = f.Ref("FinishButton");
}
// Writes the seven references that ReadSpotlight reads, after the successor list. UnitCardSelector
// is stored as a plain reference with no component type, which leaves the chapters free to differ:
// the contracts below put an M2ManualTargetSelector on that object in Tut001A and a
// UnitCardSlotSelector in Tut001B.
void WriteSpotlight(const Tut001A::SpotlightSection& s, json& out) {
    WriteSection(s, out);
    Meta::PutRef(out, "Hole", s.Hole);
    Meta::PutRef(out, "HolePanelRectTransform", s.HolePanelRectTransform);
    Meta::PutRef(out, "FirstSubsection", s.FirstSubsection);
    Meta::PutRef(out, "SecondSubsection", s.SecondSubsection);
    Meta::PutRef(out, "UnitCardSelector", s.UnitCardSelector);
    Meta::PutRef(out, "Highlight", s.Highlight);
    Meta::PutRef(out, "FinishButton", s.FinishButton);
}

}  // namespace

// The single entry point. Call it before anything looks up a tutorial component by its registered
// name or asks for one of the contracts; later calls return without doing anything.
void RegisterTutorialTemplateTypes() {
    // A function-local static is initialised once, even if several threads arrive together, so the
    // long lambda runs on the first call and no name is registered twice from here. If the lambda
    // throws, the static still counts as uninitialised, and the next call starts the list again
    // from the top.
    static const bool registered = [] {
        // The order of the stored references matters: Sections resolves them in list order,
        // Proceed starts the first that resolves, and the log index is the position in that
        // result. A reader or writer that reordered the list would change both the opening section
        // and the logged numbers.
        Meta::RegisterComponent<M2TutorialChapter>(
            "ZR.Tutorial.TutorialChapters.M2TutorialChapter",
            [](ComponentFields& f, M2TutorialChapter& c) { c.TutorialSections = f.Refs("TutorialSections"); },
            [](const M2TutorialChapter& c, json& out) { Meta::PutRefs(out, "TutorialSections", c.TutorialSections); });
        // The story IDs are constants of the class, so there is nothing to load or save. The empty
        // lambdas only complete the registration, which ties the name to the type; a field added
        // to the class later stays out of the data until both are filled in.
        Meta::RegisterComponent<OpeningTutorialChapter>("ZR.Tutorial.TutorialChapters.OpeningTutorialChapter",
                                                        [](ComponentFields&, OpeningTutorialChapter&) {},
                                                        [](const OpeningTutorialChapter&, json&) {});
        // The class lives in ZR::Guide, yet its registered name begins with Controllers.Tuto. The
        // name is a free string that has to match the template data and is not derived from the
        // C++ type, so the class can be moved or renamed, while a change to the string cuts it off
        // from stored templates.
        Meta::RegisterComponent<ZR::Guide::StoryBattleGuide>(
            "Controllers.Tuto.StoryBattleGuide",
            [](ComponentFields& f, ZR::Guide::StoryBattleGuide& g) {
                // These keys begin in lower case, unlike NextButton and Highlight in the sections.
                // JSON keys are compared letter by letter, so "nextButton" and "NextButton" are
                // two different fields, and the writer has to repeat the spelling used here.
                g.dialogs = f.Refs("dialogs");
                g.highlight = f.Ref("highlight");
                g.nextButton = f.Ref("nextButton");
            },
            [](const ZR::Guide::StoryBattleGuide& g, json& out) {
                Meta::PutRefs(out, "dialogs", g.dialogs);
                Meta::PutRef(out, "highlight", g.highlight);
                Meta::PutRef(out, "nextButton", g.nextButton);
            });

        // The member ClickableTargetPointer shares its name with a class of this namespace but
        // holds a reference, not the pointer component. The component sits on an object of its own
        // and loads through its own registration, as StartBattle/ButtonPointer does in the Tut026
        // contract.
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
        // Adds a building to the plain pointer section. BuildingID is read without a fallback, so
        // the class offers no default building at this point and a template that uses this section
        // has to name one.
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
        // OneTimeRewardID falls back to the value the class starts with, whereas
        // M2GiveOneTimeRewardSection reads the same key without a fallback. Making the two alike
        // would change what a template without that field loads as.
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
        // Only a reference to the button is stored. The button is an object of its own below the
        // section, as AboutFamily/NextButton is in the Tut026 contract, so moving it inside the
        // prefab means updating both the reference and the contract path.
        Meta::RegisterComponent<M4TutorialSection>(
            "ZR.Tutorial.TutorialSections.M4TutorialSection",
            [](ComponentFields& f, M4TutorialSection& s) {
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
            },
            [](const M4TutorialSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Has the button of M4TutorialSection and a selector list as well. The two registrations
        // do not call each other, so a field added to one of these types does not reach the other
        // by itself.
        Meta::RegisterComponent<M5TutorialSection>(
            "ZR.Tutorial.TutorialSections.M5TutorialSection",
            [](ComponentFields& f, M5TutorialSection& s) {
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
                s.TargetSelectors = f.Refs("TargetSelectors");
            },
            [](const M5TutorialSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
                Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
            });
        // In stored form this is M5TutorialSection without the button. Data written for the one
        // type can therefore be read by the other, except that NextButton would be ignored here;
        // the type name alone decides how the section behaves.
        RegisterSelectorSection<M7TutorialSection>("ZR.Tutorial.TutorialSections.M7TutorialSection");
        // Board, pointer and animator carry the same keys as in ReadPointer, but that helper takes
        // a ClickableTargetPointer, while here the three are members of the section. They are read
        // one by one for that reason, and a change to the pointer keys does not carry over.
        Meta::RegisterComponent<SelectUnitCardSection>(
            "ZR.Tutorial.TutorialSections.SelectUnitCardSection",
            [](ComponentFields& f, SelectUnitCardSection& s) {
                ReadSection(f, s);
                s.TargetBoard = f.Ref("TargetBoard");
                s.Pointer = f.Ref("Pointer");
                s.PointerAnimator = f.Ref("PointerAnimator");
                // The unit is named by its ID as text. Nothing compares it with a list of units
                // while loading, so an unknown ID is not noticed before the section runs.
                s.TargetUnitID = f.String("TargetUnitID");
            },
            [](const SelectUnitCardSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerAnimator", s.PointerAnimator);
                out["TargetUnitID"] = s.TargetUnitID;
            });
        // The two halves have separate keys and the finishing button a third. The Tut001A contract
        // expects that button below SubsectionB; a prefab that moves it to the other half needs
        // its reference and its contract entry changed together.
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
        // Passes the derived object on to the shared helper, so this type stores exactly what
        // SpotlightSection holds. The base itself is not registered here, which leaves only the
        // two concrete sections with a name that template data can use.
        Meta::RegisterComponent<Tut001A::AboutUnitSection>(
            "ZR.Tutorial.TutorialSections.Tut001A.AboutUnitSection",
            [](ComponentFields& f, Tut001A::AboutUnitSection& s) { ReadSpotlight(f, s); },
            [](const Tut001A::AboutUnitSection& s, json& out) { WriteSpotlight(s, out); });
        // Uses the helper built on the Tut001A base although the section belongs to Tut001B. Any
        // change to ReadSpotlight or WriteSpotlight therefore touches the templates of both
        // chapters, not just the first.
        Meta::RegisterComponent<Tut001B::AboutYoungSection>(
            "ZR.Tutorial.TutorialSections.Tut001B.AboutYoungSection",
            [](ComponentFields& f, Tut001B::AboutYoungSection& s) { ReadSpotlight(f, s); },
            [](const Tut001B::AboutYoungSection& s, json& out) { WriteSpotlight(s, out); });
        Meta::RegisterComponent<Tut001B::ManagePartyButtonPointerSection>(
            "ZR.Tutorial.TutorialSections.Tut001B.ManagePartyButtonPointerSection",
            [](ComponentFields& f, Tut001B::ManagePartyButtonPointerSection& s) {
                ReadSection(f, s);
                // A list of texts, hence Strings and not Refs: the entries are paths and not
                // object references. The section holds these paths itself, which fits the Tut001B
                // contract, where its pointer is a ManualBaseButtonTargetPointer, a type that
                // stores no path of its own.
                s.targetPaths = f.Strings("targetPaths");
                s.Subsections = f.Refs("Subsections");
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
            },
            [](const Tut001B::ManagePartyButtonPointerSection& s, json& out) {
                WriteSection(s, out);
                // Assigning a list of strings to a JSON value builds an array with the order and
                // any duplicates kept. An empty list is saved as an empty array and not as null,
                // so the key is present either way.
                out["targetPaths"] = s.targetPaths;
                Meta::PutRefs(out, "Subsections", s.Subsections);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
            });
        // Stores the same three references as SelectUnitCardSection but no unit ID. The data does
        // not say which member is to be added, so that choice has to be made by the section's code
        // and cannot be set in a template.
        Meta::RegisterComponent<Tut001B::AddPartyMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut001B.AddPartyMemberSection",
            [](ComponentFields& f, Tut001B::AddPartyMemberSection& s) {
                ReadSection(f, s);
                s.TargetBoard = f.Ref("TargetBoard");
                s.Pointer = f.Ref("Pointer");
                s.PointerAnimator = f.Ref("PointerAnimator");
            },
            [](const Tut001B::AddPartyMemberSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerAnimator", s.PointerAnimator);
            });
        // NextButtonPanels is a list while NextButton is a single reference: a template may have
        // any number of panels but only one button is wired. UnitCardSelector is also the name of
        // a component type; the member is only a reference to the object that carries it.
        Meta::RegisterComponent<Tut001B::AboutPutSequenceSection>(
            "ZR.Tutorial.TutorialSections.Tut001B.AboutPutSequenceSection",
            [](ComponentFields& f, Tut001B::AboutPutSequenceSection& s) {
                ReadSection(f, s);
                s.UnitCardSelector = f.Ref("UnitCardSelector");
                s.NextButtonPanels = f.Refs("NextButtonPanels");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut001B::AboutPutSequenceSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "UnitCardSelector", s.UnitCardSelector);
                Meta::PutRefs(out, "NextButtonPanels", s.NextButtonPanels);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // TargetBoard belongs to the section and is separate from the TargetBoard that the
        // BaseButtonPointer on the child object stores under the same key. The two components are
        // read from their own fields, so changing one board leaves the other as it is.
        Meta::RegisterComponent<Tut001B::StartBattleSection>(
            "ZR.Tutorial.TutorialSections.Tut001B.StartBattleSection",
            [](ComponentFields& f, Tut001B::StartBattleSection& s) {
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
                s.TargetBoard = f.Ref("TargetBoard");
            },
            [](const Tut001B::StartBattleSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
            });
        // Joins a selector reference with a number. In the Tut001D contract the selector object
        // carries an M4ManualTargetSelector, whose fields hold no path, so the template does not
        // tell which control gets marked.
        Meta::RegisterComponent<Tut001D::UnitLevelUpSection>(
            "ZR.Tutorial.TutorialSections.Tut001D.UnitLevelUpSection",
            [](ComponentFields& f, Tut001D::UnitLevelUpSection& s) {
                ReadSection(f, s);
                s.TargetSelector = f.Ref("TargetSelector");
                // The level is taken over as read, with no range check in this lambda. The
                // template has to hold a level that the unit can reach, since nothing corrects it
                // on the way in.
                s.RequireLevel = f.Int("RequireLevel");
            },
            [](const Tut001D::UnitLevelUpSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetSelector", s.TargetSelector);
                out["RequireLevel"] = s.RequireLevel;
            });
        // These sections keep no settings: what each waits for is fixed by its class. To wait for
        // something else, a template has to name another type, because there is no field that
        // could be changed.
        RegisterPlainSection<WaitMainTabSelectedSection>("ZR.Tutorial.TutorialSections.WaitMainTabSelectedSection");
        RegisterPlainSection<WaitStoryStartSection>("ZR.Tutorial.TutorialSections.WaitStoryStartSection");
        RegisterPlainSection<WaitStoryFinishSection>("ZR.Tutorial.TutorialSections.WaitStoryFinishSection");
        Meta::RegisterComponent<WaitSection>(
            "ZR.Tutorial.TutorialSections.WaitSection",
            [](ComponentFields& f, WaitSection& s) {
                ReadSection(f, s);
                // A number without a fallback. The unit of time is not part of the key or the
                // data, so whoever edits a template has to take it from the section that uses the
                // value.
                s.WaitingTime = f.Float("WaitingTime");
            },
            [](const WaitSection& s, json& out) {
                WriteSection(s, out);
                // JSON numbers with a fraction are held as double, so a float is widened when it
                // is saved. A float of 0.1 appears in the text as 0.10000000149011612; read back
                // and narrowed, it is the same float again, so repeated loading and saving does
                // not make it drift.
                out["WaitingTime"] = s.WaitingTime;
            });
        // FirstSection and SecondSection are single references of this component. They are not
        // steps in the chain of sections, which ReadSection fills under NextTutorialSections, and
        // the chapter does not count them unless its own TutorialSections list names them too.
        Meta::RegisterComponent<PauseUntilBattleStartSection>(
            "ZR.Tutorial.TutorialSections.PauseUntilBattleStartSection",
            [](ComponentFields& f, PauseUntilBattleStartSection& s) {
                ReadSection(f, s);
                s.FirstSection = f.Ref("FirstSection");
                s.SecondSection = f.Ref("SecondSection");
                s.NextButton = f.Ref("NextButton");
            },
            [](const PauseUntilBattleStartSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "FirstSection", s.FirstSection);
                Meta::PutRef(out, "SecondSection", s.SecondSection);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // The three have the same two stored strings, so the data itself cannot tell a menu from a
        // modal window or opening from closing. Exchanging one type name for another in a template
        // loads cleanly and only changes the event that is waited for.
        RegisterWindowSection<WaitMenuUIOpenSection>("ZR.Tutorial.TutorialSections.WaitMenuUIOpenSection");
        RegisterWindowSection<WaitModalUIOpenSection>("ZR.Tutorial.TutorialSections.WaitModalUIOpenSection");
        RegisterWindowSection<WaitModalUICloseSection>("ZR.Tutorial.TutorialSections.WaitModalUICloseSection");
        // Has the window strings as well as a selector list, for which RegisterWindowSection has
        // no place. The keys UIStackPath and TargetUIName are spelled as in that helper; a
        // renaming there has to be repeated here by hand if the sections are to stay alike.
        Meta::RegisterComponent<CloseMenuUISection>(
            "ZR.Tutorial.TutorialSections.CloseMenuUISection",
            [](ComponentFields& f, CloseMenuUISection& s) {
                ReadSection(f, s);
                s.UIStackPath = f.String("UIStackPath");
                s.TargetUIName = f.String("TargetUIName");
                s.TargetSelectors = f.Refs("TargetSelectors");
            },
            [](const CloseMenuUISection& s, json& out) {
                WriteSection(s, out);
                out["UIStackPath"] = s.UIStackPath;
                out["TargetUIName"] = s.TargetUIName;
                Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
            });

        // Advice on the main party, the one-time gifts and the village focus.
        RegisterPanelSection<M1ProposeSection>("ZR.Tutorial.TutorialSections.M1ProposeSection");
        // All four propose sections have the same stored form. If one of them gains a field, it
        // must leave RegisterPanelSection and get its own registration: adding the member to the
        // helper would demand it of the other three, and they would no longer compile.
        RegisterPanelSection<M2ProposeSection>("ZR.Tutorial.TutorialSections.M2ProposeSection");
        RegisterPanelSection<M1ReactiveProposeSection>("ZR.Tutorial.TutorialSections.M1ReactiveProposeSection");
        RegisterPanelSection<M2ReactiveProposeSection>("ZR.Tutorial.TutorialSections.M2ReactiveProposeSection");
        // Two panels and a button go with the reward ID. The panels are optional only as far as
        // the section's code copes with an unresolved reference; the reader passes on whatever the
        // fields give.
        Meta::RegisterComponent<M1GiveOneTimeRewardSection>(
            "ZR.Tutorial.TutorialSections.M1GiveOneTimeRewardSection",
            [](ComponentFields& f, M1GiveOneTimeRewardSection& s) {
                ReadSection(f, s);
                s.OneTimeRewardID = f.String("OneTimeRewardID", s.OneTimeRewardID);
                s.SubsectionA = f.Ref("SubsectionA");
                s.SubsectionB = f.Ref("SubsectionB");
                s.NextButton = f.Ref("NextButton");
            },
            [](const M1GiveOneTimeRewardSection& s, json& out) {
                WriteSection(s, out);
                // Writes the ID even when it equals the class's default. A saved template thus
                // pins the value, and a later change of that default does not reach it, while a
                // template that lacks the field would follow the change.
                out["OneTimeRewardID"] = s.OneTimeRewardID;
                Meta::PutRef(out, "SubsectionA", s.SubsectionA);
                Meta::PutRef(out, "SubsectionB", s.SubsectionB);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Keeps no panel and no button, so its data wires nothing for the player to see or press.
        // A template that wants panels around the gift uses M1GiveOneTimeRewardSection instead.
        Meta::RegisterComponent<M2GiveOneTimeRewardSection>(
            "ZR.Tutorial.TutorialSections.M2GiveOneTimeRewardSection",
            [](ComponentFields& f, M2GiveOneTimeRewardSection& s) {
                ReadSection(f, s);
                s.OneTimeRewardID = f.String("OneTimeRewardID");
            },
            [](const M2GiveOneTimeRewardSection& s, json& out) {
                WriteSection(s, out);
                out["OneTimeRewardID"] = s.OneTimeRewardID;
            });
        // The building is part of the type and not a setting, in contrast to EnterVillageSection,
        // which takes a BuildingID from the data. A focus on some other building needs a new class
        // and a line here, not just a new template.
        RegisterPlainSection<FocusConcertBuildingSection>("ZR.Tutorial.TutorialSections.FocusConcertBuildingSection");
        RegisterPlainSection<FocusEmbassyBuildingSection>("ZR.Tutorial.TutorialSections.FocusEmbassyBuildingSection");

        // The standby-deck chapter.
        RegisterPlainSection<Tut012::GiveUnitsSection>("ZR.Tutorial.TutorialSections.Tut012.GiveUnitsSection");
        // Hole and HolePanelRectTransform have the same keys as in ReadSpotlight. That helper is
        // not usable here, since it takes a SpotlightSection and fills five more references that
        // this section does not register.
        Meta::RegisterComponent<Tut012::M1AboutStandbyDeckSection>(
            "ZR.Tutorial.TutorialSections.Tut012.M1AboutStandbyDeckSection",
            [](ComponentFields& f, Tut012::M1AboutStandbyDeckSection& s) {
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
                s.Hole = f.Ref("Hole");
                s.HolePanelRectTransform = f.Ref("HolePanelRectTransform");
            },
            [](const Tut012::M1AboutStandbyDeckSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
                Meta::PutRef(out, "Hole", s.Hole);
                Meta::PutRef(out, "HolePanelRectTransform", s.HolePanelRectTransform);
            });
        // In the Tut012 contract this type sits on LiftStandbyDeck, while AboutStandbyDeck carries
        // the M1 type. Its keys equal those of M5TutorialSection, yet the two are separate
        // registrations, and the name in the template picks the behaviour.
        Meta::RegisterComponent<Tut012::M2AboutStandbyDeckSection>(
            "ZR.Tutorial.TutorialSections.Tut012.M2AboutStandbyDeckSection",
            [](ComponentFields& f, Tut012::M2AboutStandbyDeckSection& s) {
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
                s.TargetSelectors = f.Refs("TargetSelectors");
            },
            [](const Tut012::M2AboutStandbyDeckSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
                Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
            });
        Meta::RegisterComponent<Tut012::DragUnitCardSection>(
            "ZR.Tutorial.TutorialSections.Tut012.DragUnitCardSection",
            [](ComponentFields& f, Tut012::DragUnitCardSection& s) {
                ReadSection(f, s);
                s.Pointer = f.Ref("Pointer");
                // The dragging and swapping sections store PointerFx where the clicking ones store
                // PointerAnimator. The two keys are not interchangeable: a template turned from
                // one kind into the other has to rename the field, or the reference is not found.
                s.PointerFx = f.Ref("PointerFx");
                s.TargetSelectors = f.Refs("TargetSelectors");
                s.CardDragArea = f.Ref("CardDragArea");
                // Falls back to the class's own path, as the member-selection helper does for the
                // same key. The default belongs to each class separately, so a moved party screen
                // has to be followed in each of them.
                s.ManagePartyPath = f.String("ManagePartyPath", s.ManagePartyPath);
            },
            [](const Tut012::DragUnitCardSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerFx", s.PointerFx);
                Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
                Meta::PutRef(out, "CardDragArea", s.CardDragArea);
                out["ManagePartyPath"] = s.ManagePartyPath;
            });
        // Stores exactly the common part of RegisterSelectMember. That helper calls a variant
        // reader and writer without testing for their presence, so using it would mean passing two
        // empty lambdas; the type is registered directly instead. A key changed in the helper has
        // to be changed here as well.
        Meta::RegisterComponent<Tut012::SelectNewMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut012.SelectNewMemberSection",
            [](ComponentFields& f, Tut012::SelectNewMemberSection& s) {
                ReadSection(f, s);
                s.TargetBoard = f.Ref("TargetBoard");
                s.Pointer = f.Ref("Pointer");
                s.PointerAnimator = f.Ref("PointerAnimator");
                s.ManagePartyPath = f.String("ManagePartyPath", s.ManagePartyPath);
            },
            [](const Tut012::SelectNewMemberSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerAnimator", s.PointerAnimator);
                out["ManagePartyPath"] = s.ManagePartyPath;
            });

        // The bench chapter.
        Meta::RegisterComponent<Tut013::AboutOutFieldDeckSection>(
            "ZR.Tutorial.TutorialSections.Tut013.AboutOutFieldDeckSection",
            [](ComponentFields& f, Tut013::AboutOutFieldDeckSection& s) {
                // In the Tut013 contract the button belongs to SubsectionB, so its path there is
                // AboutOutFieldDeck/SubsectionB/NextButton. The section itself stores the two
                // halves and the button as unrelated references and does not require the button to
                // sit in either.
                ReadSection(f, s);
                s.SubsectionA = f.Ref("SubsectionA");
                s.SubsectionB = f.Ref("SubsectionB");
                s.NextButton = f.Ref("NextButton");
                s.TargetSelectors = f.Refs("TargetSelectors");
            },
            [](const Tut013::AboutOutFieldDeckSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "SubsectionA", s.SubsectionA);
                Meta::PutRef(out, "SubsectionB", s.SubsectionB);
                Meta::PutRef(out, "NextButton", s.NextButton);
                Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
            });
        // One button is the whole of its own data. The contract expects it directly below the
        // section's object, without a subsection level in between, unlike the button of
        // AboutOutFieldDeckSection.
        Meta::RegisterComponent<Tut013::AboutSwapSection>(
            "ZR.Tutorial.TutorialSections.Tut013.AboutSwapSection",
            [](ComponentFields& f, Tut013::AboutSwapSection& s) {
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut013::AboutSwapSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Takes nothing from the template, so the amount of cooldown it deals with cannot be tuned
        // there. What a template does decide is its place in the chapter, through the successor
        // lists and TutorialSections.
        RegisterPlainSection<Tut013::BurnCooltimeSection>("ZR.Tutorial.TutorialSections.Tut013.BurnCooltimeSection");
        // Has one waiting time and no panels, where M2SwapSection has two times and three panels.
        // No contract below names this type; the one for Tut013 puts M2SwapSection on the Swap
        // object.
        Meta::RegisterComponent<Tut013::M1SwapSection>(
            "ZR.Tutorial.TutorialSections.Tut013.M1SwapSection",
            [](ComponentFields& f, Tut013::M1SwapSection& s) {
                ReadSection(f, s);
                s.WaitTime = f.Float("WaitTime");
                s.Pointer = f.Ref("Pointer");
                s.PointerFx = f.Ref("PointerFx");
                s.TargetSelector = f.Ref("TargetSelector");
            },
            [](const Tut013::M1SwapSection& s, json& out) {
                WriteSection(s, out);
                out["WaitTime"] = s.WaitTime;
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerFx", s.PointerFx);
                Meta::PutRef(out, "TargetSelector", s.TargetSelector);
            });
        // With ten fields of its own this is the longest pair in the function. Reader and writer
        // have to list the same ten: a field missing from the writer would still load but would be
        // gone after the template is saved once.
        Meta::RegisterComponent<Tut013::M2SwapSection>(
            "ZR.Tutorial.TutorialSections.Tut013.M2SwapSection",
            [](ComponentFields& f, Tut013::M2SwapSection& s) {
                ReadSection(f, s);
                s.WaitTimeA = f.Float("WaitTimeA");
                s.WaitTimeB = f.Float("WaitTimeB");
                s.SubsectionA = f.Ref("SubsectionA");
                s.SubsectionB = f.Ref("SubsectionB");
                s.SubsectionC = f.Ref("SubsectionC");
                // The key does not repeat the object's name. In the contract the buttons of this
                // section are the objects SubsectionA/NextButton and SubsectionC/FinishButton, so
                // searching the prefab for an object called NextSubsectionButton leads nowhere.
                s.NextSubsectionButton = f.Ref("NextSubsectionButton");
                s.FinishButton = f.Ref("FinishButton");
                s.Pointer = f.Ref("Pointer");
                s.PointerFx = f.Ref("PointerFx");
                s.TargetSelector = f.Ref("TargetSelector");
            },
            [](const Tut013::M2SwapSection& s, json& out) {
                WriteSection(s, out);
                // The two times are saved under separate keys rather than as a list, so a template
                // can change one without touching the other. Their names must not be shortened to
                // the WaitTime of M1SwapSection, which is a different key.
                out["WaitTimeA"] = s.WaitTimeA;
                out["WaitTimeB"] = s.WaitTimeB;
                Meta::PutRef(out, "SubsectionA", s.SubsectionA);
                Meta::PutRef(out, "SubsectionB", s.SubsectionB);
                Meta::PutRef(out, "SubsectionC", s.SubsectionC);
                Meta::PutRef(out, "NextSubsectionButton", s.NextSubsectionButton);
                Meta::PutRef(out, "FinishButton", s.FinishButton);
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerFx", s.PointerFx);
                Meta::PutRef(out, "TargetSelector", s.TargetSelector);
            });

        // The mail chapter: its two pointer sections read the pointer as the base does.
        auto pointerSection = [](auto* tag, const char* name) {
            using S = std::remove_pointer_t<decltype(tag)>;
            // The tag is there for its type only. remove_pointer_t turns a type such as
            // ShowMailBoxSection* into S; the pointer itself is null in each call and is never
            // followed. S has to be a TutorialSection with a member named ClickableTargetPointer.
            Meta::RegisterComponent<S>(
                name,
                [](ComponentFields& f, S& s) {
                    ReadSection(f, s);
                    s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
                },
                [](const S& s, json& out) {
                    WriteSection(s, out);
                    Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
                });
        };
        // pointerSection is a local variable that the hall, gacha, relic and gear chapters use
        // again further down. Its definition has to stay above them, so moving the mail block to
        // the end of the function would not compile.
        pointerSection(static_cast<Tut002::ShowMailBoxSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut002.ShowMailBoxSection");
        // In the Tut002 contract the pointer of this section is a ManualBaseButtonTargetPointer,
        // while ShowMailBox and ReceiveAttachment have a BaseButtonPointer. The manual type stores
        // no path, so the mail to point at is not in the template and has to be found by code.
        pointerSection(static_cast<Tut002::SelectFirstMailSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut002.SelectFirstMailSection");
        pointerSection(static_cast<Tut002::ReceiveAttachmentSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut002.ReceiveAttachmentSection");

        // The station hire chapter.
        Meta::RegisterComponent<Tut004::AboutStationSection>(
            "ZR.Tutorial.TutorialSections.Tut004.AboutStationSection",
            [](ComponentFields& f, Tut004::AboutStationSection& s) {
                ReadSection(f, s);
                // Subsections and NextButtons are two independent lists, and nothing here compares
                // their lengths. Whoever adds a panel to a template has to look at the button list
                // too, as a mismatch loads without a message.
                s.Subsections = f.Refs("Subsections");
                s.NextButtons = f.Refs("NextButtons");
            },
            [](const Tut004::AboutStationSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRefs(out, "Subsections", s.Subsections);
                Meta::PutRefs(out, "NextButtons", s.NextButtons);
            });
        Meta::RegisterComponent<Tut004::HireUnitSection>(
            "ZR.Tutorial.TutorialSections.Tut004.HireUnitSection",
            [](ComponentFields& f, Tut004::HireUnitSection& s) {
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
                // The fallback is the tutorial ID that the class starts with. Tut050's member
                // selection reads the same key without a fallback, so there the ID has to be in
                // the template.
                s.TutorialID = f.String("TutorialID", s.TutorialID);
            },
            [](const Tut004::HireUnitSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
                out["TutorialID"] = s.TutorialID;
            });
        // Its three references are the shape that the aboutGearSection lambda handles for the gear
        // chapters. That lambda is defined further down and cannot be used at this point, so the
        // keys are written out.
        Meta::RegisterComponent<Tut004::UnveilUnitSection>(
            "ZR.Tutorial.TutorialSections.Tut004.UnveilUnitSection",
            [](ComponentFields& f, Tut004::UnveilUnitSection& s) {
                ReadSection(f, s);
                s.TargetBoard = f.Ref("TargetBoard");
                s.Pointer = f.Ref("Pointer");
                s.PointerAnimator = f.Ref("PointerAnimator");
            },
            [](const Tut004::UnveilUnitSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "Pointer", s.Pointer);
                Meta::PutRef(out, "PointerAnimator", s.PointerAnimator);
            });
        // Tut022 has a class with the same short name and one more field. The namespace keeps the
        // C++ types apart, and the Tut004 or Tut022 part of the registered name keeps the data
        // apart; leaving that part out would make the two names equal.
        Meta::RegisterComponent<Tut004::AboutGachaResultSection>(
            "ZR.Tutorial.TutorialSections.Tut004.AboutGachaResultSection",
            [](ComponentFields& f, Tut004::AboutGachaResultSection& s) {
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut004::AboutGachaResultSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });

        // The hall's chapters: the ascension and the decomposition.
        Meta::RegisterComponent<Tut010::AboutHallSection>(
            "ZR.Tutorial.TutorialSections.Tut010.AboutHallSection",
            [](ComponentFields& f, Tut010::AboutHallSection& s) {
                // The successor list is the shared part even in a section that otherwise has just
                // one button. Without this call the button would still load, but
                // NextTutorialSections would not be filled from the template.
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut010::AboutHallSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Several panels share one button here, whereas AboutStationSection has a list of buttons.
        // A template copied from the one to the other has to turn NextButtons into NextButton,
        // since the keys and their kinds differ.
        Meta::RegisterComponent<Tut010::GiveMaterialUnitSection>(
            "ZR.Tutorial.TutorialSections.Tut010.GiveMaterialUnitSection",
            [](ComponentFields& f, Tut010::GiveMaterialUnitSection& s) {
                ReadSection(f, s);
                s.Subsections = f.Refs("Subsections");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut010::GiveMaterialUnitSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRefs(out, "Subsections", s.Subsections);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        auto iconSection = [](auto* tag, const char* name) {
            using S = std::remove_pointer_t<decltype(tag)>;
            // Differs from pointerSection in the key alone, IconPointer against
            // ClickableTargetPointer. Choosing the wrong lambda for a type is a build error,
            // because S would lack the member that the lambda reads. The contracts place an
            // M1IconPointer on the object that these sections use.
            Meta::RegisterComponent<S>(
                name,
                [](ComponentFields& f, S& s) {
                    ReadSection(f, s);
                    s.IconPointer = f.Ref("IconPointer");
                },
                [](const S& s, json& out) {
                    WriteSection(s, out);
                    Meta::PutRef(out, "IconPointer", s.IconPointer);
                });
        };
        iconSection(static_cast<Tut010::SelectTargetUnitSection*>(nullptr),
                    "ZR.Tutorial.TutorialSections.Tut010.SelectTargetUnitSection");
        iconSection(static_cast<Tut010::SelectMaterialUnitSection*>(nullptr),
                    "ZR.Tutorial.TutorialSections.Tut010.SelectMaterialUnitSection");
        // The same short class name as for Tut010 above, but another type with its own entry. The
        // qualified name in the tag and the one in the string have to change together; the
        // compiler checks the tag only, so a string that names the wrong chapter would go
        // unnoticed in the build.
        iconSection(static_cast<Tut011::SelectTargetUnitSection*>(nullptr),
                    "ZR.Tutorial.TutorialSections.Tut011.SelectTargetUnitSection");
        pointerSection(static_cast<Tut010::AscensionSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut010.AscensionSection");
        // Stores no more than its successors. In the Tut011 contract it stands on the object
        // Start, which puts a component without any visible controls of its own into the chapter's
        // data.
        RegisterPlainSection<Tut011::StartSection>("ZR.Tutorial.TutorialSections.Tut011.StartSection");
        // The stored keys are those of RegisterPanelSection: one panel and one button. Which unit
        // is given does not appear in the data, so a template can change the wording around the
        // gift but not the gift.
        Meta::RegisterComponent<Tut011::GiveScapegoatSection>(
            "ZR.Tutorial.TutorialSections.Tut011.GiveScapegoatSection",
            [](ComponentFields& f, Tut011::GiveScapegoatSection& s) {
                ReadSection(f, s);
                s.Subsection = f.Ref("Subsection");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut011::GiveScapegoatSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "Subsection", s.Subsection);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Pressing the button and the decomposition that comes after are two section types, each
        // with a pointer of its own in the Tut011 contract. Giving one pointer to both would leave
        // the second contract path without its component.
        pointerSection(static_cast<Tut011::ClickDecomposeButtonSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut011.ClickDecomposeButtonSection");
        pointerSection(static_cast<Tut011::DecomposeSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut011.DecomposeSection");

        // The embassy's chapter.
        Meta::RegisterComponent<Tut015::AboutEmbassySection>(
            "ZR.Tutorial.TutorialSections.Tut015.AboutEmbassySection",
            [](ComponentFields& f, Tut015::AboutEmbassySection& s) {
                // Fills the successors first and the panel and button after. These calls do not
                // depend on one another, as each reads its own key; the common order only makes it
                // easy to see that no section has forgotten the shared part.
                ReadSection(f, s);
                s.Subsection = f.Ref("Subsection");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut015::AboutEmbassySection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "Subsection", s.Subsection);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        Meta::RegisterComponent<Tut015::AboutEmbassyDevelopmentLevelSection>(
            "ZR.Tutorial.TutorialSections.Tut015.AboutEmbassyDevelopmentLevelSection",
            [](ComponentFields& f, Tut015::AboutEmbassyDevelopmentLevelSection& s) {
                ReadSection(f, s);
                // A list, although the Tut015 contract names a single selector object,
                // AboutDevelopment/DevelopmentSelector with an M4TargetSelector. The stored form
                // allows more than one selector without any change here.
                s.TargetSelectors = f.Refs("TargetSelectors");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut015::AboutEmbassyDevelopmentLevelSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRefs(out, "TargetSelectors", s.TargetSelectors);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });

        // The train station's gacha chapters.
        Meta::RegisterComponent<Tut021::AboutFriendGachaSection>(
            "ZR.Tutorial.TutorialSections.Tut021.AboutFriendGachaSection",
            [](ComponentFields& f, Tut021::AboutFriendGachaSection& s) {
                // Like the other sections that only explain something, it needs a button to go on.
                // The reference is passed through unresolved, so a wrong target is not noticed
                // while the template is being read.
                ReadSection(f, s);
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut021::AboutFriendGachaSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Reuses the pointer lambda of the mail chapter. The stored data consists of successors
        // and one pointer; the kind and number of draws are not among the fields, so a template
        // cannot set them.
        pointerSection(static_cast<Tut021::DoGachaSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut021.DoGachaSection");
        Meta::RegisterComponent<Tut022::AboutPickupGachaSection>(
            "ZR.Tutorial.TutorialSections.Tut022.AboutPickupGachaSection",
            [](ComponentFields& f, Tut022::AboutPickupGachaSection& s) {
                ReadSection(f, s);
                // The key is TargetPointer and not ClickableTargetPointer, so the data of this
                // section does not fit one of the sections registered through pointerSection, even
                // though each refers to a pointer.
                s.TargetPointer = f.Ref("TargetPointer");
                s.SubsectionA = f.Ref("SubsectionA");
                s.SubsectionB = f.Ref("SubsectionB");
            },
            [](const Tut022::AboutPickupGachaSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                Meta::PutRef(out, "SubsectionA", s.SubsectionA);
                Meta::PutRef(out, "SubsectionB", s.SubsectionB);
            });
        // Has the panels and the button of M1GiveOneTimeRewardSection but no reward ID. The ticket
        // to give is therefore fixed outside the template, and changing it means changing code or
        // the data that the code asks for.
        Meta::RegisterComponent<Tut022::GivePickupGachaTicketSection>(
            "ZR.Tutorial.TutorialSections.Tut022.GivePickupGachaTicketSection",
            [](ComponentFields& f, Tut022::GivePickupGachaTicketSection& s) {
                ReadSection(f, s);
                s.SubsectionA = f.Ref("SubsectionA");
                s.SubsectionB = f.Ref("SubsectionB");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut022::GivePickupGachaTicketSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "SubsectionA", s.SubsectionA);
                Meta::PutRef(out, "SubsectionB", s.SubsectionB);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        // Neither a pointer nor a unit is stored, although the player has to choose something in
        // this step. Whatever it points at has to be worked out while it runs, and a template can
        // only say what comes after it.
        RegisterPlainSection<Tut022::SelectPickupTargetUnitSection>(
            "ZR.Tutorial.TutorialSections.Tut022.SelectPickupTargetUnitSection");
        Meta::RegisterComponent<Tut022::AboutGachaResultSection>(
            "ZR.Tutorial.TutorialSections.Tut022.AboutGachaResultSection",
            [](ComponentFields& f, Tut022::AboutGachaResultSection& s) {
                ReadSection(f, s);
                // Section is one object reference and no link in the chain. The sections that
                // follow are still those in NextTutorialSections, so the two keys must not be
                // confused when a template is edited.
                s.Section = f.Ref("Section");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut022::AboutGachaResultSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "Section", s.Section);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });

        // The friend request chapter.
        RegisterPlainSection<Tut007::CheckTutorialStartableSection>(
            "ZR.Tutorial.TutorialSections.Tut007.CheckTutorialStartableSection");
        // The Tut007 contract gives this section's pointer object a ManualBaseButtonTargetPointer,
        // which stores no path. The button of the friend to ask thus cannot be read from the
        // template and has to be supplied at run time.
        Meta::RegisterComponent<Tut007::RequestFriendSection>(
            "ZR.Tutorial.TutorialSections.Tut007.RequestFriendSection",
            [](ComponentFields& f, Tut007::RequestFriendSection& s) {
                ReadSection(f, s);
                s.TargetPointer = f.Ref("TargetPointer");
            },
            [](const Tut007::RequestFriendSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
            });

        // The relic chapter.
        Meta::RegisterComponent<Tut024::SelectRelicSlotSection>(
            "ZR.Tutorial.TutorialSections.Tut024.SelectRelicSlotSection",
            [](ComponentFields& f, Tut024::SelectRelicSlotSection& s) {
                ReadSection(f, s);
                s.TargetPointer = f.Ref("TargetPointer");
                // The two panels are called SectionA and SectionB here, while other sections use
                // SubsectionA and SubsectionB. The keys have to be copied exactly, since a
                // reference stored under the other spelling would not be found.
                s.SectionA = f.Ref("SectionA");
                s.SectionB = f.Ref("SectionB");
            },
            [](const Tut024::SelectRelicSlotSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                Meta::PutRef(out, "SectionA", s.SectionA);
                Meta::PutRef(out, "SectionB", s.SectionB);
            });
        // Borrows the icon lambda from the hall chapters, so it depends on that definition staying
        // above this point. A change to the IconPointer key would reach the relic chapter as well
        // as Tut010 and Tut011.
        iconSection(static_cast<Tut024::SelectRelicSection*>(nullptr),
                    "ZR.Tutorial.TutorialSections.Tut024.SelectRelicSection");
        pointerSection(static_cast<Tut024::SetRelicSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut024.SetRelicSection");

        // The gear upgrade and enchant chapters.
        auto aboutGearSection = [](auto* tag, const char* name) {
            using S = std::remove_pointer_t<decltype(tag)>;
            // Both gear introductions share this shape: the shared successors and three references
            // kept by the section itself. The lambda takes the type through a null tag, as
            // pointerSection does, because the type cannot be deduced from the name string.
            Meta::RegisterComponent<S>(
                name,
                [](ComponentFields& f, S& s) {
                    ReadSection(f, s);
                    s.TargetBoard = f.Ref("TargetBoard");
                    s.Pointer = f.Ref("Pointer");
                    s.PointerAnimator = f.Ref("PointerAnimator");
                },
                [](const S& s, json& out) {
                    WriteSection(s, out);
                    Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                    Meta::PutRef(out, "Pointer", s.Pointer);
                    Meta::PutRef(out, "PointerAnimator", s.PointerAnimator);
                });
        };
        aboutGearSection(static_cast<Tut028::AboutGearUpgradeSection*>(nullptr),
                         "ZR.Tutorial.TutorialSections.Tut028.AboutGearUpgradeSection");
        aboutGearSection(static_cast<Tut029::AboutGearEnchantSection*>(nullptr),
                         "ZR.Tutorial.TutorialSections.Tut029.AboutGearEnchantSection");
        // Opening the reinforcement and carrying it out are separate types with equal data. The
        // text passed along is what a template uses to choose between them, so swapping the two
        // strings would compile and yet exchange the steps.
        pointerSection(static_cast<Tut028::OpenReinforceSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut028.OpenReinforceSection");
        pointerSection(static_cast<Tut028::DoReinforceSection*>(nullptr),
                       "ZR.Tutorial.TutorialSections.Tut028.DoReinforceSection");
        // Uses the same keys as Tut010::GiveMaterialUnitSection, a list of panels and one button.
        // The two are unrelated types, and a field added to one has to be added to the other by
        // hand if both are to have it.
        Meta::RegisterComponent<Tut028::GiveMaterialGearSection>(
            "ZR.Tutorial.TutorialSections.Tut028.GiveMaterialGearSection",
            [](ComponentFields& f, Tut028::GiveMaterialGearSection& s) {
                ReadSection(f, s);
                s.Subsections = f.Refs("Subsections");
                s.NextButton = f.Ref("NextButton");
            },
            [](const Tut028::GiveMaterialGearSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRefs(out, "Subsections", s.Subsections);
                Meta::PutRef(out, "NextButton", s.NextButton);
            });
        auto targetPointerSection = [](auto* tag, const char* name) {
            using S = std::remove_pointer_t<decltype(tag)>;
            // The third lambda for sections with one reference; the three differ only in their
            // key, which is ClickableTargetPointer, IconPointer or TargetPointer. The member name
            // in S decides which of them fits. Merging them would mean renaming keys in stored
            // templates.
            Meta::RegisterComponent<S>(
                name,
                [](ComponentFields& f, S& s) {
                    ReadSection(f, s);
                    s.TargetPointer = f.Ref("TargetPointer");
                },
                [](const S& s, json& out) {
                    WriteSection(s, out);
                    Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                });
        };
        targetPointerSection(static_cast<Tut029::SelectEnchantMaterialSection*>(nullptr),
                             "ZR.Tutorial.TutorialSections.Tut029.SelectEnchantMaterialSection");
        targetPointerSection(static_cast<Tut029::DoGearEnchantSection*>(nullptr),
                             "ZR.Tutorial.TutorialSections.Tut029.DoGearEnchantSection");

        // The battle-speed and member-selection chapters.
        Meta::RegisterComponent<Tut039::AboutSpeedButtonSection>(
            "ZR.Tutorial.TutorialSections.Tut039.AboutSpeedButtonSection",
            [](ComponentFields& f, Tut039::AboutSpeedButtonSection& s) {
                // Successors first, then the pointer. The speed itself is not stored, so this
                // section and the triple-speed one can be told apart in a template only by their
                // component names.
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
            },
            [](const Tut039::AboutSpeedButtonSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
            });
        // A type of its own instead of a setting on the Tut039 section. Its data is what
        // pointerSection would read, so an added field has to be considered in both speed chapters
        // separately.
        Meta::RegisterComponent<Tut040::AboutTripleSpeedButtonSection>(
            "ZR.Tutorial.TutorialSections.Tut040.AboutTripleSpeedButtonSection",
            [](ComponentFields& f, Tut040::AboutTripleSpeedButtonSection& s) {
                ReadSection(f, s);
                s.ClickableTargetPointer = f.Ref("ClickableTargetPointer");
            },
            [](const Tut040::AboutTripleSpeedButtonSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "ClickableTargetPointer", s.ClickableTargetPointer);
            });
        RegisterSelectMember<Tut050::SelectMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut050.SelectMemberSection",
            [](ComponentFields& f, Tut050::SelectMemberSection& s) {
                // Both IDs are read without a fallback, in contrast to ManagePartyPath in the
                // helper. A template for this section has to bring the unit and the tutorial; only
                // the path to the party screen may be left to the class.
                s.TargetUnitID = f.String("TargetUnitID");
                s.TutorialID = f.String("TutorialID");
            },
            [](const Tut050::SelectMemberSection& s, json& out) {
                out["TargetUnitID"] = s.TargetUnitID;
                out["TutorialID"] = s.TutorialID;
            });
        // Tut050, Tut051 and Tut052 each have a class called SelectMemberSection. The helper fills
        // their common fields alike, and the lambdas hold the difference: this one adds a unit ID
        // and no tutorial ID.
        RegisterSelectMember<Tut051::SelectMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut051.SelectMemberSection",
            [](ComponentFields& f, Tut051::SelectMemberSection& s) { s.TargetUnitID = f.String("TargetUnitID"); },
            [](const Tut051::SelectMemberSection& s, json& out) { out["TargetUnitID"] = s.TargetUnitID; });
        RegisterSelectMember<Tut052::SelectMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut052.SelectMemberSection",
            [](ComponentFields& f, Tut052::SelectMemberSection& s) {
                // The enum passes through int both ways, because the field reader deals in
                // numbers, and the fallback has to be cast as well. The stored number must be a
                // value of GradeName, as the cast does not check it. Reordering the enum changes
                // the meaning of saved templates: if a grade moves from 3 to 4, a stored 3 selects
                // whatever takes its place.
                s.TargetUnitGrade = static_cast<GameEnums::GradeName>(f.Int("TargetUnitGrade", static_cast<int>(s.TargetUnitGrade)));
            },
            [](const Tut052::SelectMemberSection& s, json& out) { out["TargetUnitGrade"] = static_cast<int>(s.TargetUnitGrade); });
        Meta::RegisterComponent<Tut051::SuggestMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut051.SuggestMemberSection",
            [](ComponentFields& f, Tut051::SuggestMemberSection& s) {
                ReadSection(f, s);
                s.TargetPointer = f.Ref("TargetPointer");
                // Tut051 stores the unit ID twice, in this section and in its SelectMemberSection.
                // Nothing compares the two while loading, so a template has to be given the same
                // ID in both places if the suggested member is to be the one that is selected.
                s.TargetUnitID = f.String("TargetUnitID");
            },
            [](const Tut051::SuggestMemberSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                out["TargetUnitID"] = s.TargetUnitID;
            });
        // Has no unit ID and no grade, unlike its Tut051 namesake. The grade for this chapter is
        // stored by its SelectMemberSection alone, so there is only one value to change in a
        // template.
        Meta::RegisterComponent<Tut052::SuggestMemberSection>(
            "ZR.Tutorial.TutorialSections.Tut052.SuggestMemberSection",
            [](ComponentFields& f, Tut052::SuggestMemberSection& s) {
                ReadSection(f, s);
                s.TargetPointer = f.Ref("TargetPointer");
            },
            [](const Tut052::SuggestMemberSection& s, json& out) {
                WriteSection(s, out);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
            });

        // Pointers and selectors are named under TutorialSectionComponent, sections under
        // TutorialSections. The prefix is part of the lookup string, so a pointer entered under
        // the sections' prefix would not match the contracts below.
        RegisterPathPointer<BaseButtonPointer>("ZR.Tutorial.TutorialSectionComponent.BaseButtonPointer");
        RegisterPathPointer<BaseTogglePointer>("ZR.Tutorial.TutorialSectionComponent.BaseTogglePointer");
        // Takes a building's TargetPath through the same key that the button and toggle pointers
        // use for theirs. What the text means is up to the class, so a path cannot be carried over
        // from one pointer type to another just because the key is equal.
        RegisterPathPointer<BuildingPointer>("ZR.Tutorial.TutorialSectionComponent.BuildingPointer");
        // Registers the shared references and nothing else. Without a TargetPath the data cannot
        // say which button is meant; the code that uses the pointer has to supply it. That is why
        // RegisterPathPointer, which asks for the member, is not used.
        Meta::RegisterComponent<ManualBaseButtonTargetPointer>(
            "ZR.Tutorial.TutorialSectionComponent.ManualBaseButtonTargetPointer",
            [](ComponentFields& f, ManualBaseButtonTargetPointer& p) { ReadPointer(f, p); },
            [](const ManualBaseButtonTargetPointer& p, json& out) { WritePointer(p, out); });

        // Its stored form is the one RegisterPathPointer produces, three references and a path,
        // only written out here. A new field in that helper does not reach this type, which
        // matters for the hall chapters, whose contracts use it.
        Meta::RegisterComponent<M1IconPointer>(
            "ZR.Tutorial.TutorialSectionComponent.M1IconPointer",
            [](ComponentFields& f, M1IconPointer& p) {
                ReadPointer(f, p);
                p.TargetPath = f.String("TargetPath");
            },
            [](const M1IconPointer& p, json& out) {
                WritePointer(p, out);
                out["TargetPath"] = p.TargetPath;
            });

        // Selectors have no successor list and so do not pass through ReadSection. They are not
        // steps of a chapter but helpers that sections refer to, for example through a
        // TargetSelectors list.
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
        // Stores the same board and path as M1TargetSelector. Changing the type name in a template
        // therefore needs no other edit, and the difference between the two lies wholly in their
        // classes.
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
        // Adds a highlight object to board and path. Data written for the M1 or M2 selector can be
        // read as this type too, but then it brings no Highlight field, and the reference is
        // whatever the field reader gives for a key that is absent.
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
                // The one place here where key and member differ: the data says TargetSelector,
                // the member is TargetSelectorMarker. The writer uses the data's name as well.
                // Matching the key to the member on one side only would lose the reference on the
                // next load after a save.
                s.TargetSelectorMarker = f.Ref("TargetSelector");
                s.SelectorAnimator = f.Ref("SelectorAnimator");
            },
            [](const M4TargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                out["TargetPath"] = s.TargetPath;
                Meta::PutRef(out, "TargetSelector", s.TargetSelectorMarker);
                Meta::PutRef(out, "SelectorAnimator", s.SelectorAnimator);
            });
        // Only the board is stored. There is no path in the data, so the control to mark is chosen
        // by the code that uses the selector, as for the other types with Manual in their names.
        Meta::RegisterComponent<M2ManualTargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M2ManualTargetSelector",
            [](ComponentFields& f, M2ManualTargetSelector& s) { s.TargetBoard = f.Ref("TargetBoard"); },
            [](const M2ManualTargetSelector& s, json& out) { Meta::PutRef(out, "TargetBoard", s.TargetBoard); });
        // Stores no card and no path, just the board and the mark that goes with a chosen card.
        // Which card is meant is decided at run time, since party cards are not part of the
        // chapter's template.
        Meta::RegisterComponent<UnitCardSelector>(
            "ZR.Tutorial.TutorialSectionComponent.UnitCardSelector",
            [](ComponentFields& f, UnitCardSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                s.CardSelectedMark = f.Ref("CardSelectedMark");
            },
            [](const UnitCardSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "CardSelectedMark", s.CardSelectedMark);
            });
        Meta::RegisterComponent<UnitCardSlotSelector>(
            "ZR.Tutorial.TutorialSectionComponent.UnitCardSlotSelector",
            [](ComponentFields& f, UnitCardSlotSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                // The mark has its own key, CardSlotSelectedMark, and not the CardSelectedMark of
                // UnitCardSelector. A template that changes from the card selector to the slot
                // selector has to rename this field along with the type.
                s.CardSlotSelectedMark = f.Ref("CardSlotSelectedMark");
            },
            [](const UnitCardSlotSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "CardSlotSelectedMark", s.CardSlotSelectedMark);
            });
        Meta::RegisterComponent<M3ManualTargetSelector>(
            "ZR.Tutorial.TutorialSectionComponent.M3ManualTargetSelector",
            [](ComponentFields& f, M3ManualTargetSelector& s) {
                s.TargetBoard = f.Ref("TargetBoard");
                // The keys carry the Target prefix, TargetPointer and TargetPointerAnimator,
                // whereas the clicking sections use Pointer and PointerAnimator. Data cannot be
                // copied between them without renaming both.
                s.TargetPointer = f.Ref("TargetPointer");
                s.TargetPointerAnimator = f.Ref("TargetPointerAnimator");
            },
            [](const M3ManualTargetSelector& s, json& out) {
                Meta::PutRef(out, "TargetBoard", s.TargetBoard);
                Meta::PutRef(out, "TargetPointer", s.TargetPointer);
                Meta::PutRef(out, "TargetPointerAnimator", s.TargetPointerAnimator);
            });
        // Has the same three keys as M3ManualTargetSelector under a name of its own. The Tut001D
        // contract asks for this type on UnitLevelUp/TargetSelector, so putting the M3 type there
        // would load but would not agree with the contract.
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
        // A contract consists of a name, a group, the prefab's path and pairs of object path and
        // component name. The empty path is the root; slashes lead down, so
        // AboutUnit/SecondSubsection/FinishButton lies three levels below it. The component names
        // have to equal the registered ones letter for letter. Button is not registered in this
        // function.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut001A.AboutActiveSkillSection", "tutorial",
                                       "Assets/Editor/Resources/Tutorial/Tutorial/TutorialChapters/Tut001ATutorialChapter.prefab",
                                       {{"", "ZR.Tutorial.TutorialChapters.M2TutorialChapter"},
                                        {"AboutUnit", "ZR.Tutorial.TutorialSections.Tut001A.AboutUnitSection"},
                                        {"AboutUnit/SecondSubsection/FinishButton", "Button"},
                                        {"AboutUnit/UnitCardSelector", "ZR.Tutorial.TutorialSectionComponent.M2ManualTargetSelector"},
                                        {"AboutActiveSkill", "ZR.Tutorial.TutorialSections.Tut001A.AboutActiveSkillSection"},
                                        {"AboutActiveSkill/SubsectionB/FinishButton", "Button"}}});
        // The five sections of the chapter are listed with the buttons, selectors and pointers
        // they depend on. The two ButtonPointer objects differ on purpose in their type: the
        // manual one belongs to the section that holds several targetPaths itself, the other
        // stores a single path.
        Meta::RegisterBindingContract(
            {"ZR.Tutorial.Tut001B.AddPartyMemberSection", "tutorial",
             "Assets/Editor/Resources/Tutorial/Tutorial/TutorialChapters/Tut001BTutorialChapter.prefab",
             {{"", "ZR.Tutorial.TutorialChapters.M2TutorialChapter"},
              {"AboutYoung", "ZR.Tutorial.TutorialSections.Tut001B.AboutYoungSection"},
              {"AboutYoung/SecondSubsection/FinishButton", "Button"},
              {"AboutYoung/UnitCardSelector", "ZR.Tutorial.TutorialSectionComponent.UnitCardSlotSelector"},
              {"ManagePartyButton", "ZR.Tutorial.TutorialSections.Tut001B.ManagePartyButtonPointerSection"},
              {"ManagePartyButton/ButtonPointer", "ZR.Tutorial.TutorialSectionComponent.ManualBaseButtonTargetPointer"},
              {"AddPartyMember", "ZR.Tutorial.TutorialSections.Tut001B.AddPartyMemberSection"},
              {"AboutPutSequence", "ZR.Tutorial.TutorialSections.Tut001B.AboutPutSequenceSection"},
              {"AboutPutSequence/NextButtonPanel/NextButton", "Button"},
              {"AboutPutSequence/UnitCardSelector", "ZR.Tutorial.TutorialSectionComponent.UnitCardSelector"},
              {"StartBattle", "ZR.Tutorial.TutorialSections.Tut001B.StartBattleSection"},
              {"StartBattle/ButtonPointer", "ZR.Tutorial.TutorialSectionComponent.BaseButtonPointer"}}});
        // Here the contract covers the root, the only named section and its selector. Renaming the
        // UnitLevelUp object in the prefab changes two entries at once, since the selector's path
        // begins with it.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut001D.UnitLevelUpSection", "tutorial",
                                       "Assets/Editor/Resources/Tutorial/Tutorial/TutorialChapters/Tut001DTutorialChapter.prefab",
                                       {{"", "ZR.Tutorial.TutorialChapters.M2TutorialChapter"},
                                        {"UnitLevelUp", "ZR.Tutorial.TutorialSections.Tut001D.UnitLevelUpSection"},
                                        {"UnitLevelUp/TargetSelector", "ZR.Tutorial.TutorialSectionComponent.M4ManualTargetSelector"}}});
        // The battle-speed and member-selection chapters.
        const std::string chapters = "Assets/Editor/Resources/Tutorial/Tutorial/TutorialChapters/";
        // Short names for two component names that the contracts below repeat. They save typing
        // only: other pointer types are spelled out where they occur, so a contract without
        // pointerType may still contain a pointer.
        const char* chapterType = "ZR.Tutorial.TutorialChapters.M2TutorialChapter";
        const char* pointerType = "ZR.Tutorial.TutorialSectionComponent.BaseButtonPointer";
        // The prefab path is built by adding to `chapters`, which has to be a std::string, because
        // two string literals cannot be added. The sum here ends in
        // TutorialChapters/Tut039TutorialChapter.prefab; the slash at the end of `chapters` is
        // needed for that.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut039.AboutSpeedButtonSection", "tutorial", chapters + "Tut039TutorialChapter.prefab",
                                       {{"", chapterType},
                                        {"AboutSpeedButton", "ZR.Tutorial.TutorialSections.Tut039.AboutSpeedButtonSection"},
                                        {"AboutSpeedButton/ButtonPointer", pointerType}}});
        // Mirrors the Tut039 contract with the triple-speed type. File name, object name and
        // component name all change together, so a copy made for another chapter has to be
        // adjusted in each of the three.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut040.AboutTripleSpeedButtonSection", "tutorial", chapters + "Tut040TutorialChapter.prefab",
                                       {{"", chapterType},
                                        {"AboutTripleSpeedButton", "ZR.Tutorial.TutorialSections.Tut040.AboutTripleSpeedButtonSection"},
                                        {"AboutTripleSpeedButton/ButtonPointer", pointerType}}});
        // AboutStandbyDeck and LiftStandbyDeck carry the M1 and M2 form of the same explanation,
        // each with its own button. DragUnitCard and SelectNewMember are listed without children;
        // the references those sections store are not covered by this entry.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut012.DragUnitCardSection", "tutorial", chapters + "Tut012TutorialChapter.prefab",
                                       {{"", chapterType},
                                        {"GiveUnits", "ZR.Tutorial.TutorialSections.Tut012.GiveUnitsSection"},
                                        {"AboutStandbyDeck", "ZR.Tutorial.TutorialSections.Tut012.M1AboutStandbyDeckSection"},
                                        {"AboutStandbyDeck/NextButton", "Button"},
                                        {"LiftStandbyDeck", "ZR.Tutorial.TutorialSections.Tut012.M2AboutStandbyDeckSection"},
                                        {"LiftStandbyDeck/NextButton", "Button"},
                                        {"DragUnitCard", "ZR.Tutorial.TutorialSections.Tut012.DragUnitCardSection"},
                                        {"SelectNewMember", "ZR.Tutorial.TutorialSections.Tut012.SelectNewMemberSection"}}});
        // PartySelector is an M2TargetSelector, which stores its path, so the party to mark comes
        // from the template. The buttons lie under SubsectionA and SubsectionC; SubsectionB has no
        // entry, so nothing is promised about a button in it.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut013.M2SwapSection", "tutorial", chapters + "Tut013TutorialChapter.prefab",
                                       {{"", chapterType},
                                        {"AboutOutFieldDeck", "ZR.Tutorial.TutorialSections.Tut013.AboutOutFieldDeckSection"},
                                        {"AboutOutFieldDeck/SubsectionB/NextButton", "Button"},
                                        {"AboutSwap", "ZR.Tutorial.TutorialSections.Tut013.AboutSwapSection"},
                                        {"AboutSwap/NextButton", "Button"},
                                        {"BurnCooltime", "ZR.Tutorial.TutorialSections.Tut013.BurnCooltimeSection"},
                                        {"Swap", "ZR.Tutorial.TutorialSections.Tut013.M2SwapSection"},
                                        {"Swap/PartySelector", "ZR.Tutorial.TutorialSectionComponent.M2TargetSelector"},
                                        {"Swap/SubsectionA/NextButton", "Button"},
                                        {"Swap/SubsectionC/FinishButton", "Button"}}});
        // For EditParty only the pointer below it is named, not the component on the object
        // itself. The section type used there can therefore change without touching the contract,
        // as long as the pointer stays at this path.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut050.SelectMemberSection", "tutorial", chapters + "Tut050TutorialChapter.prefab",
                                       {{"", chapterType},
                                        {"EditParty/ButtonPointer", pointerType},
                                        {"SelectMember", "ZR.Tutorial.TutorialSections.Tut050.SelectMemberSection"}}});
        // The chapter is made of generic section types and has no class of its own, so the
        // contract's name ends in Sections and matches no component. It is a label for the entry
        // and cannot be used to look up a type.
        Meta::RegisterBindingContract({"ZR.Tutorial.Tut026.Sections",
                                       "tutorial",
                                       chapters + "Tut026TutorialChapter.prefab",
                                       {{"", chapterType},
                                        {"AboutFamily", "ZR.Tutorial.TutorialSections.M4TutorialSection"},
                                        {"AboutFamily/NextButton", "Button"},
                                        {"StartBattle", "ZR.Tutorial.TutorialSections.M3TutorialSection"},
                                        {"StartBattle/ButtonPointer", pointerType}}});
        // Steps that click and steps that wait for a window take turns here. The waiting steps use
        // the generic types, and a contract holds only paths and component names. Which windows
        // they wait for stands in the prefab's UIStackPath and TargetUIName and is not covered by
        // these pairs.
        Meta::RegisterBindingContract(
            {"ZR.Tutorial.Tut002.Sections",
             "tutorial",
             chapters + "Tut002TutorialChapter.prefab",
             {{"", chapterType},
              {"ShowMailBox", "ZR.Tutorial.TutorialSections.Tut002.ShowMailBoxSection"},
              {"ShowMailBox/ButtonPointer", pointerType},
              {"WaitMailbox", "ZR.Tutorial.TutorialSections.WaitMenuUIOpenSection"},
              {"SelectFirstMail", "ZR.Tutorial.TutorialSections.Tut002.SelectFirstMailSection"},
              {"SelectFirstMail/ButtonPointer", "ZR.Tutorial.TutorialSectionComponent.ManualBaseButtonTargetPointer"},
              {"WaitMailDetail", "ZR.Tutorial.TutorialSections.WaitModalUIOpenSection"},
              {"ReceiveAttachment", "ZR.Tutorial.TutorialSections.Tut002.ReceiveAttachmentSection"},
              {"ReceiveAttachment/ButtonPointer", pointerType},
              {"WaitRewards", "ZR.Tutorial.TutorialSections.WaitModalUICloseSection"},
              {"CloseMailbox", "ZR.Tutorial.TutorialSections.M3TutorialSection"},
              {"CloseMailbox/ButtonPointer", pointerType}}});
        // The manage tab is opened through a BaseTogglePointer on an object called TogglePointer,
        // so pointerType does not fit there. Replacing it with a button pointer would mean
        // changing both the object's name and its type in this list.
        Meta::RegisterBindingContract(
            {"ZR.Tutorial.Tut007.RequestFriendSection",
             "tutorial",
             chapters + "Tut007TutorialChapter.prefab",
             {{"", chapterType},
              {"CheckTutorialStartable", "ZR.Tutorial.TutorialSections.Tut007.CheckTutorialStartableSection"},
              {"OpenFriendMenu", "ZR.Tutorial.TutorialSections.M3TutorialSection"},
              {"OpenFriendMenu/ButtonPointer", pointerType},
              {"WaitFriendMenu", "ZR.Tutorial.TutorialSections.WaitMenuUIOpenSection"},
              {"OpenManageTab", "ZR.Tutorial.TutorialSections.M3TutorialSection"},
              {"OpenManageTab/TogglePointer", "ZR.Tutorial.TutorialSectionComponent.BaseTogglePointer"},
              {"RequestFriend", "ZR.Tutorial.TutorialSections.Tut007.RequestFriendSection"},
              {"RequestFriend/ButtonPointer", "ZR.Tutorial.TutorialSectionComponent.ManualBaseButtonTargetPointer"}}});
        // Village entry is a generic section, while the hall steps are types of Tut010. SelectBase
        // and SelectMaterial each have an IconPointer child with an M1IconPointer, matching the
        // key that iconSection reads; Ascend uses a button pointer and so goes with
        // pointerSection.
        Meta::RegisterBindingContract(
            {"ZR.Tutorial.Tut010.Sections",
             "tutorial",
             chapters + "Tut010TutorialChapter.prefab",
             {{"", chapterType},
              {"EnterVillage", "ZR.Tutorial.TutorialSections.EnterVillageSection"},
              {"AboutHall", "ZR.Tutorial.TutorialSections.Tut010.AboutHallSection"},
              {"GiveMaterial", "ZR.Tutorial.TutorialSections.Tut010.GiveMaterialUnitSection"},
              {"SelectBase", "ZR.Tutorial.TutorialSections.Tut010.SelectTargetUnitSection"},
              {"SelectBase/IconPointer", "ZR.Tutorial.TutorialSectionComponent.M1IconPointer"},
              {"SelectMaterial", "ZR.Tutorial.TutorialSections.Tut010.SelectMaterialUnitSection"},
              {"SelectMaterial/IconPointer", "ZR.Tutorial.TutorialSectionComponent.M1IconPointer"},
              {"Ascend", "ZR.Tutorial.TutorialSections.Tut010.AscensionSection"},
              {"Ascend/ButtonPointer", pointerType}}});
        // The development step is tied to an M4TargetSelector, the selector whose marker has a
        // differing key and member. Closing the embassy needs no class of its own: the generic
        // M3TutorialSection with a button pointer is enough.
        Meta::RegisterBindingContract(
            {"ZR.Tutorial.Tut015.Sections",
             "tutorial",
             chapters + "Tut015TutorialChapter.prefab",
             {{"", chapterType},
              {"AboutEmbassy", "ZR.Tutorial.TutorialSections.Tut015.AboutEmbassySection"},
              {"AboutDevelopment", "ZR.Tutorial.TutorialSections.Tut015.AboutEmbassyDevelopmentLevelSection"},
              {"AboutDevelopment/DevelopmentSelector", "ZR.Tutorial.TutorialSectionComponent.M4TargetSelector"},
              {"CloseEmbassy", "ZR.Tutorial.TutorialSections.M3TutorialSection"},
              {"CloseEmbassy/ButtonPointer", pointerType}}});
        // SelectTarget uses the Tut011 type and not its Tut010 namesake, so the chapter number
        // inside the component name matters. The two decomposition steps have a ButtonPointer
        // each, at separate paths.
        Meta::RegisterBindingContract(
            {"ZR.Tutorial.Tut011.Sections",
             "tutorial",
             chapters + "Tut011TutorialChapter.prefab",
             {{"", chapterType},
              {"Start", "ZR.Tutorial.TutorialSections.Tut011.StartSection"},
              {"GiveScapegoat", "ZR.Tutorial.TutorialSections.Tut011.GiveScapegoatSection"},
              {"SelectTarget", "ZR.Tutorial.TutorialSections.Tut011.SelectTargetUnitSection"},
              {"SelectTarget/IconPointer", "ZR.Tutorial.TutorialSectionComponent.M1IconPointer"},
              {"ClickDecompose", "ZR.Tutorial.TutorialSections.Tut011.ClickDecomposeButtonSection"},
              {"ClickDecompose/ButtonPointer", pointerType},
              {"Decompose", "ZR.Tutorial.TutorialSections.Tut011.DecomposeSection"},
              {"Decompose/ButtonPointer", pointerType}}});
        // The two chapters have the same objects and differ only in their number, so one body
        // serves both. The number is kept as text because of its leading zero: as an integer, 51
        // would give Tut51 and miss the prefab.
        for (const char* n : {"051", "052"}) {
            // The first literal is wrapped in std::string, as adding `n` to it directly would try
            // to add two pointers and fail to compile. For "051" the result is
            // ZR.Tutorial.TutorialSections.Tut051, and with .SelectMemberSection added it equals
            // the name registered above.
            const std::string ns = std::string("ZR.Tutorial.TutorialSections.Tut") + n;
            Meta::RegisterBindingContract({std::string("ZR.Tutorial.Tut") + n + ".SelectMemberSection", "tutorial",
                                           chapters + "Tut" + n + "TutorialChapter.prefab",
                                           {{"", chapterType},
                                            {"SuggestMember", ns + ".SuggestMemberSection"},
                                            {"SuggestMember/ButtonPointer", pointerType},
                                            {"SelectMember", ns + ".SelectMemberSection"}}});
        }
        // The value has no meaning of its own. The static needs something to be initialised with,
        // and reaching this line marks the whole list as done for the rest of the process.
        return true;
    }();
    (void)registered;
}

}  // namespace ZR::Tutorial
