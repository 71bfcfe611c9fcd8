// Every chapter template of the fixture package "tutorial": it loads, its chapter names sections
// whose successor lists resolve and end, and every interface path its sections and pointers name
// resolves in the fixture interface (the hub template, and below a window stack or tab container
// the screen template of the step's name, as the hub opens it there).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/meta/AssetPackage.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/ProposeSections.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/tutorial/TutorialHost.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/tutorial/TutorialSection.h"
#include "game/tutorial/WaitSections.h"
#include "game/tutorial/chapters/FeatureSections.h"
#include "game/tutorial/chapters/GachaSections.h"
#include "game/tutorial/chapters/GearSections.h"
#include "game/tutorial/chapters/SpeedMemberSections.h"
#include "game/tutorial/chapters/Tut001Sections.h"
#include "game/tutorial/chapters/Tut012Sections.h"
#include "game/tutorial/chapters/Tut013Sections.h"
#include "game/tutorial/GenericSections.h"
#include "game/tutorial/RewardSections.h"
#include "game/tutorial/Selectors.h"
#include "game/ui/TemplateTypes.h"

namespace {

using namespace ZR::Tutorial;

// Reads the named package whole, in binary mode so that no byte is translated, and keys the
// payloads by entry name. Nothing is cached, so a second call reads and unpacks the file again;
// callers keep the result while they need it. The map hands the entries out in name order, which
// keeps the order of the tests' messages stable.
std::map<std::string, std::string> Package(const std::string& name) {
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/assetpacks/BuiltInAB/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::map<std::string, std::string> out;
    // Assignment, not insertion: should two entries carry one name, the later one replaces the
    // earlier.
    for (const auto& e : Meta::ReadAssetPackage(bytes.str())) out[e.name] = e.payload;
    return out;
}

// Resolves interface paths over the fixture interface package.
struct FixtureInterface {
    // Indexes the package by screen name and parses nothing yet; Load builds a screen's tree when
    // a path first asks for it.
    FixtureInterface() {
        for (auto& [name, payload] : Package("ui")) {
            // The screen name lies between the last slash and the last ".prefab". For
            // "x/Foo.prefab" the slash is at 1 and the dot at 5, so the substring below starts at
            // 2 and runs 5 - 1 - 1 = 3 characters, "Foo". Entries with no folder or of another
            // kind have no such name and are passed over.
            const auto slash = name.rfind('/');
            const auto dot = name.rfind(".prefab");
            if (slash == std::string::npos || dot == std::string::npos) continue;
            // The test tools' windows are no chapter's targets (and share screen names).
            if (name.find("/ContTest/") != std::string::npos) continue;
            // Two templates in different folders can share a screen name. The multimap keeps both
            // payloads, but Load parses just the one that find returns, so a name paths depend on
            // should be unique after the filter above.
            byScreenName.emplace(name.substr(slash + 1, dot - slash - 1), payload);
        }
    }
    // Gives the root of a screen's template, or null for a name the package lacks, which Resolves
    // takes as a failed step. The tree stays owned by `loaded`, so the pointer holds as long as
    // this object does. Later calls get that same tree, so callers must look at it without
    // changing it.
    Engine::SceneObject* Load(const std::string& screen) {
        auto it = loaded.find(screen);
        if (it != loaded.end()) return it->second.get();
        auto p = byScreenName.find(screen);
        if (p == byScreenName.end()) return nullptr;
        // The assignment yields the stored pointer itself, so the tree is in the cache before its
        // address goes out. Malformed JSON throws from parse and fails the test that asked.
        return (loaded[screen] = Meta::SceneObjectFromJson(nlohmann::json::parse(p->second))).get();
    }
    // Walks the path one name at a time from the screen named by its first step. A single lookup
    // of the whole path would not do: the hub's containers are filled while the game runs, so the
    // walk must be able to cross from the hub's template into another screen's template between
    // two steps.
    bool Resolves(const std::string& path) {
        std::stringstream steps(path);
        std::string step;
        std::getline(steps, step, '/');
        Engine::SceneObject* at = Load(step);  // "BattleSceneUI"
        // The object is tested before the next step is read. A miss therefore ends the walk with
        // null, while a path used up leaves `at` on its last object, and the result below tells
        // the two apart.
        while (at && std::getline(steps, step, '/')) {
            // The hub's own child wins; the fallbacks below are tried only when it has none. For
            // "BattleSceneUI/MenuWinBase/FieldBattle/NoSuchPanel", FieldBattle may come from the
            // stack itself or from its own template, and the walk then fails on NoSuchPanel
            // because FieldBattle is not one of the containers.
            Engine::SceneObject* next = at->Find(step);
            // The window stacks and the tab container hold screens by name; the bottom safe area
            // holds the tab bar.
            if (!next && (at->name() == "MenuWinBase" || at->name() == "ModalWinBase" || at->name() == "Tabs" ||
                          at->name() == "SafeAreaPanel2"))
                next = Load(step);
            // A kept menu (the unit detail) waits in the hub's kept windows and shows under the
            // menu base while it is open.
            if (!next && at->name() == "MenuWinBase")
                if (Engine::SceneObject* kept = Load("BattleSceneUI") ? Load("BattleSceneUI")->Find("KeptWindows") : nullptr)
                    next = kept->Find(step);
            // After a fallback `at` stands in another template's tree, and the remaining steps are
            // looked up there.
            at = next;
        }
        return at != nullptr;
    }
    // Screen name to unparsed JSON, filled once by the constructor.
    std::multimap<std::string, std::string> byScreenName;
    // Screen name to built tree. It owns the trees, and inserting another screen does not move
    // those already handed out.
    std::map<std::string, std::unique_ptr<Engine::SceneObject>> loaded;
};

// Each block below looks for one component type and checks what that type needs, so a chapter
// without the type passes the block with no checks made. EXPECT records a broken reference and
// goes on, to list them all in one run; ASSERT guards what later lines dereference or index and
// leaves the whole test, with the remaining chapters unchecked.
TEST(ChapterTemplates, EveryChapterLoadsItsSectionsChainAndItsTargetsResolve) {
    // Both registrations come before the first template is built, so that the component types its
    // JSON names are known by then.
    UI::RegisterTemplateTypes();
    RegisterTutorialTemplateTypes();
    FixtureInterface ui;
    // A control: this path must fail. If Resolves accepted everything, the checks of interface
    // paths below would pass without proving anything.
    ASSERT_FALSE(ui.Resolves("BattleSceneUI/MenuWinBase/FieldBattle/NoSuchPanel"));
    // Counts the templates that pass the name filter; the check after the loop uses it to notice a
    // filter that matches nothing.
    int chapters = 0;
    for (const auto& [name, payload] : Package("tutorial")) {
        if (name.find("/TutorialChapters/Tut") == std::string::npos) continue;
        SCOPED_TRACE(name);
        ++chapters;
        // The tree lives for this round of the loop only. The section, pointer and selector
        // addresses taken below point into it and must not be kept for the next chapter.
        auto root = Meta::SceneObjectFromJson(nlohmann::json::parse(payload));
        auto* chapter = root->GetComponent<M2TutorialChapter>();
        ASSERT_NE(chapter, nullptr);
        ASSERT_FALSE(chapter->TutorialSections.empty());
        std::set<TutorialSection*> listed;
        // The chapter's own list is resolved from the template's root. References held by a
        // section or pointer are resolved from the object that holds them, so the starting object
        // passed to Resolve matters throughout.
        for (const Engine::ObjectRef& ref : chapter->TutorialSections) {
            auto* s = ref.ResolveComponent<TutorialSection>(*root);
            ASSERT_NE(s, nullptr) << ref.path;
            listed.insert(s);
        }
        // From the first section the chain ends, through listed sections only.
        TutorialSection* s = chapter->TutorialSections.front().ResolveComponent<TutorialSection>(*root);
        // The bound makes a looping chain stop. With three listed sections the loop allows four
        // rounds: a straight chain of three reaches null in its third, while a chain that comes
        // back on itself still holds a section after the fourth and fails the check below the
        // loop.
        for (int steps = 0; s && steps <= static_cast<int>(listed.size()); ++steps) {
            // A successor that resolves but is missing from the chapter's list fails here.
            EXPECT_TRUE(listed.contains(s)) << s->gameObject()->name();
            // Checks all successors of a section on the walk, including the branches the walk does
            // not follow; for those this is the only check of the link.
            for (const Engine::ObjectRef& next : s->NextTutorialSections)
                EXPECT_NE(next.ResolveComponent<TutorialSection>(*s->gameObject()), nullptr) << next.path;
            // Follows the first successor alone. If that reference is broken, the walk ends with
            // null just as a finished chain does, but the line above has already recorded the
            // failure.
            s = s->NextTutorialSections.empty() ? nullptr : s->NextTutorialSections.front().ResolveComponent<TutorialSection>(*s->gameObject());
        }
        EXPECT_EQ(s, nullptr) << "the chain does not end";

        // Two kinds of target meet in a pointer. TargetPath is text that names an object of the
        // interface and is looked up over the fixture screens; TargetBoard is a reference inside
        // the chapter's own template.
        for (auto* p : root->GetComponentsInChildren<BaseButtonPointer>(true)) {
            EXPECT_TRUE(ui.Resolves(p->TargetPath)) << p->TargetPath;
            EXPECT_NE(p->TargetBoard.Resolve(*p->gameObject()), nullptr);
        }
        for (auto* a : root->GetComponentsInChildren<Tut001A::AboutActiveSkillSection>(true)) {
            // This path is a constant in the section's code, not a value in the template. Renaming
            // the panel in the interface would break the section without any change to the
            // chapter, and this line catches that.
            EXPECT_TRUE(ui.Resolves(Tut001A::kPartyPanelPath));
            for (const Engine::ObjectRef* r : {&a->TargetBoard, &a->SubsectionA, &a->SubsectionB})
                EXPECT_NE(r->Resolve(*a->gameObject()), nullptr) << r->path;
            // ResolveComponent asks for more than Resolve: the object must exist and also carry a
            // Button, since a plain object could not take the press that ends the section.
            EXPECT_NE(a->FinishButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        }
        for (auto* a : root->GetComponentsInChildren<Tut001A::SpotlightSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut001A::kPartyPanelPath));
            for (const Engine::ObjectRef* r : {&a->Hole, &a->HolePanelRectTransform, &a->FirstSubsection, &a->SecondSubsection, &a->Highlight})
                EXPECT_NE(r->Resolve(*a->gameObject()), nullptr) << r->path;
            EXPECT_NE(a->UnitCardSelector.ResolveComponent<M1ManualTargetSelector>(*a->gameObject()), nullptr);
            // The selected mark belongs to one kind of selector. A selector of another kind has
            // passed the check above and needs no mark.
            if (auto* slot = a->UnitCardSelector.ResolveComponent<ZR::Tutorial::UnitCardSlotSelector>(*a->gameObject())) {
                EXPECT_NE(slot->CardSlotSelectedMark.Resolve(*slot->gameObject()), nullptr);
            }
            EXPECT_NE(a->FinishButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        }
        for (auto* m : root->GetComponentsInChildren<Tut001B::ManagePartyButtonPointerSection>(true)) {
            // The three lists must hold two entries apiece. The chain walk above goes through the
            // first successor only, so a lost second one would go unnoticed without the count.
            ASSERT_EQ(m->targetPaths.size(), 2u);
            ASSERT_EQ(m->Subsections.size(), 2u);
            ASSERT_EQ(m->NextTutorialSections.size(), 2u);
            for (const std::string& path : m->targetPaths) EXPECT_TRUE(ui.Resolves(path)) << path;
            for (const Engine::ObjectRef& r : m->Subsections) EXPECT_NE(r.Resolve(*m->gameObject()), nullptr) << r.path;
            EXPECT_NE(m->ClickableTargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*m->gameObject()), nullptr);
        }
        for (auto* a : root->GetComponentsInChildren<Tut001B::AddPartyMemberSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut001B::kManagePartyPath));
            for (const Engine::ObjectRef* r : {&a->TargetBoard, &a->Pointer}) EXPECT_NE(r->Resolve(*a->gameObject()), nullptr) << r->path;
        }
        for (auto* a : root->GetComponentsInChildren<Tut001B::AboutPutSequenceSection>(true)) {
            auto* cards = a->UnitCardSelector.ResolveComponent<ZR::Tutorial::UnitCardSelector>(*a->gameObject());
            // An assertion, since the next line reads the selector's fields.
            ASSERT_NE(cards, nullptr);
            EXPECT_NE(cards->CardSelectedMark.Resolve(*cards->gameObject()), nullptr);
            // An empty list would give the section no panel to show its Next control with, and a
            // list left empty in the template raises no error on loading.
            EXPECT_FALSE(a->NextButtonPanels.empty());
            EXPECT_NE(a->NextButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        }
        for (auto* b : root->GetComponentsInChildren<Tut001B::StartBattleSection>(true)) {
            EXPECT_NE(b->TargetBoard.Resolve(*b->gameObject()), nullptr);
            EXPECT_TRUE(b->NextTutorialSections.empty()) << "the party goes back only when the chapter ends";
        }
        for (auto* l : root->GetComponentsInChildren<Tut001D::UnitLevelUpSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut001D::kUnitDetailPath));
            EXPECT_GT(l->RequireLevel, 1);
            EXPECT_NE(l->TargetSelector.ResolveComponent<M2ManualTargetSelector>(*l->gameObject()), nullptr);
        }
        // The waited-for window is named by its stack's path and its own name. When the stack is
        // one of the hub's window bases and does not hold the window itself, Resolves finds it as
        // a screen template of that name, so a misspelt window name fails here instead of leaving
        // the chapter waiting.
        for (auto* w : root->GetComponentsInChildren<WaitMenuUIOpenSection>(true))
            EXPECT_TRUE(ui.Resolves(w->UIStackPath + "/" + w->TargetUIName)) << w->TargetUIName;
        for (auto* w : root->GetComponentsInChildren<WaitModalUIOpenSection>(true))
            EXPECT_TRUE(ui.Resolves(w->UIStackPath + "/" + w->TargetUIName)) << w->TargetUIName;
        // Waiting for a window to close depends on the same name as waiting for it to open, so it
        // gets the same check.
        for (auto* w : root->GetComponentsInChildren<WaitModalUICloseSection>(true))
            EXPECT_TRUE(ui.Resolves(w->UIStackPath + "/" + w->TargetUIName)) << w->TargetUIName;
        for (auto* a : root->GetComponentsInChildren<Tut004::AboutStationSection>(true)) {
            ASSERT_EQ(a->Subsections.size(), 2u);
            for (const Engine::ObjectRef& r : a->Subsections) EXPECT_NE(r.Resolve(*a->gameObject()), nullptr) << r.path;
            // The count comes first because a loop over an empty list makes no checks and would
            // pass.
            EXPECT_FALSE(a->NextButtons.empty());
            for (const Engine::ObjectRef& r : a->NextButtons)
                EXPECT_NE(r.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr) << r.path;
        }
        for (auto* u : root->GetComponentsInChildren<Tut004::UnveilUnitSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut004::UnveilUnitSection::kScreenPath));
            // The slot and button constants are joined with no slash added between them, so a
            // separator has to be part of the constants. Checking the joined path, down to the
            // touch panel, covers the seam as well as the parts.
            EXPECT_TRUE(ui.Resolves(std::string(Tut004::UnveilUnitSection::kSlotPath) +
                                    Tut004::UnveilUnitSection::kButtonPath + "/TouchPanel"));
            for (const Engine::ObjectRef* r : {&u->TargetBoard, &u->Pointer})
                EXPECT_NE(r->Resolve(*u->gameObject()), nullptr) << r->path;
        }
        for (auto* a : root->GetComponentsInChildren<Tut004::AboutGachaResultSection>(true))
            EXPECT_NE(a->NextButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        // The relic, gear upgrade and enchant chapters: the screens their sections look up, and
        // their own pointers and panels.
        for (auto* r : root->GetComponentsInChildren<Tut024::SelectRelicSlotSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut024::kConcertPath));
            EXPECT_NE(r->TargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*r->gameObject()), nullptr);
            for (const Engine::ObjectRef* p : {&r->SectionA, &r->SectionB})
                EXPECT_NE(p->Resolve(*r->gameObject()), nullptr) << p->path;
        }
        for (auto* r : root->GetComponentsInChildren<Tut024::SelectRelicSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut024::kPopupPath));
            EXPECT_NE(r->IconPointer.ResolveComponent<IconPointer>(*r->gameObject()), nullptr);
        }
        // The slot paths belong to the shared base class, so the full set is tried wherever a gear
        // section appears, whichever slot that chapter uses.
        for (auto* g : root->GetComponentsInChildren<AboutGearSectionBase>(true)) {
            EXPECT_TRUE(ui.Resolves(AboutGearSectionBase::kUnitDetailPath));
            for (const char* slot : AboutGearSectionBase::kGearSlotPaths) EXPECT_TRUE(ui.Resolves(slot)) << slot;
            for (const Engine::ObjectRef* r : {&g->TargetBoard, &g->Pointer})
                EXPECT_NE(r->Resolve(*g->gameObject()), nullptr) << r->path;
        }
        // The chain walk takes the first road; the second has only been checked to resolve.
        for (auto* o : root->GetComponentsInChildren<Tut028::OpenReinforceSection>(true))
            EXPECT_EQ(o->NextTutorialSections.size(), 2u) << "the gift's road and the road past it";
        // The section's presence is what calls for the screen. Nothing of the object itself is
        // read, hence the cast to void.
        for (auto* d : root->GetComponentsInChildren<Tut028::DoReinforceSection>(true)) {
            (void)d;
            EXPECT_TRUE(ui.Resolves(Tut028::kReinforcePath));
        }
        for (auto* g : root->GetComponentsInChildren<Tut028::GiveMaterialGearSection>(true)) {
            ASSERT_EQ(g->Subsections.size(), 2u);
            for (const Engine::ObjectRef& r : g->Subsections) EXPECT_NE(r.Resolve(*g->gameObject()), nullptr) << r.path;
            EXPECT_NE(g->NextButton.ResolveComponent<Engine::Button>(*g->gameObject()), nullptr);
        }
        for (auto* e : root->GetComponentsInChildren<Tut029::SelectEnchantMaterialSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut029::kEnchantPath));
            EXPECT_NE(e->TargetPointer.ResolveComponent<IconPointer>(*e->gameObject()), nullptr);
        }
        for (auto* e : root->GetComponentsInChildren<Tut029::DoGearEnchantSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut029::kEnchantButtonPath));
            EXPECT_NE(e->TargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*e->gameObject()), nullptr);
        }
        // The station's gacha chapters: the station, its pickup icon, the pickup popup and its
        // close button, the pull's screen, and the sections' own panels and buttons.
        for (auto* a : root->GetComponentsInChildren<Tut021::AboutFriendGachaSection>(true)) {
            EXPECT_TRUE(ui.Resolves(kStationPath));
            EXPECT_NE(a->NextButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        }
        for (auto* a : root->GetComponentsInChildren<Tut022::AboutPickupGachaSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut022::kPickupIconPath));
            EXPECT_NE(a->TargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*a->gameObject()), nullptr);
            for (const Engine::ObjectRef* r : {&a->SubsectionA, &a->SubsectionB})
                EXPECT_NE(r->Resolve(*a->gameObject()), nullptr) << r->path;
        }
        for (auto* g : root->GetComponentsInChildren<Tut022::GivePickupGachaTicketSection>(true)) {
            for (const Engine::ObjectRef* r : {&g->SubsectionA, &g->SubsectionB})
                EXPECT_NE(r->Resolve(*g->gameObject()), nullptr) << r->path;
            EXPECT_NE(g->NextButton.ResolveComponent<Engine::Button>(*g->gameObject()), nullptr);
        }
        // Again the section only signals that the close button's path is needed; its own fields
        // are not read.
        for (auto* c : root->GetComponentsInChildren<Tut022::SelectPickupTargetUnitSection>(true)) {
            (void)c;
            EXPECT_TRUE(ui.Resolves(Tut022::kSelectCloseButtonPath));
        }
        for (auto* a : root->GetComponentsInChildren<Tut022::AboutGachaResultSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut022::kGachaScreenPath));
            EXPECT_NE(a->Section.Resolve(*a->gameObject()), nullptr);
            EXPECT_NE(a->NextButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        }
        for (auto* g : root->GetComponentsInChildren<M1GiveOneTimeRewardSection>(true)) {
            for (const Engine::ObjectRef* r : {&g->SubsectionA, &g->SubsectionB})
                EXPECT_NE(r->Resolve(*g->gameObject()), nullptr) << r->path;
            EXPECT_NE(g->NextButton.ResolveComponent<Engine::Button>(*g->gameObject()), nullptr);
        }
        for (auto* m : root->GetComponentsInChildren<SelectMemberSectionBase>(true)) {
            // Here the path is a field of the section and can differ between chapters, so it is
            // printed with the failure, unlike the constants above.
            EXPECT_TRUE(ui.Resolves(m->ManagePartyPath)) << m->ManagePartyPath;
            for (const Engine::ObjectRef* r : {&m->TargetBoard, &m->Pointer}) EXPECT_NE(r->Resolve(*m->gameObject()), nullptr) << r->path;
        }
        for (auto* d : root->GetComponentsInChildren<Tut012::DragUnitCardSection>(true)) {
            EXPECT_TRUE(ui.Resolves(d->ManagePartyPath));
            EXPECT_EQ(d->TargetSelectors.size(), 2u);
            // The selectors must be of the manual kind; an object that exists but carries another
            // kind of selector fails.
            for (const Engine::ObjectRef& r : d->TargetSelectors)
                EXPECT_NE(r.ResolveComponent<M2ManualTargetSelector>(*d->gameObject()), nullptr) << r.path;
            for (const Engine::ObjectRef* r : {&d->Pointer, &d->PointerFx, &d->CardDragArea})
                EXPECT_NE(r->Resolve(*d->gameObject()), nullptr) << r->path;
        }
        for (auto* m : root->GetComponentsInChildren<Tut012::M1AboutStandbyDeckSection>(true))
            for (const Engine::ObjectRef* r : {&m->Hole, &m->HolePanelRectTransform, &m->NextButton})
                EXPECT_NE(r->Resolve(*m->gameObject()), nullptr) << r->path;
        for (auto* m : root->GetComponentsInChildren<Tut012::SelectNewMemberSection>(true)) EXPECT_TRUE(ui.Resolves(m->ManagePartyPath));
        // This selector names its target by path and draws on a board, so both ends are checked.
        // The manual ones further down have just their board checked here, as they are given no
        // path to verify.
        for (auto* t : root->GetComponentsInChildren<M2TargetSelector>(true)) {
            EXPECT_TRUE(ui.Resolves(t->TargetPath)) << t->TargetPath;
            EXPECT_NE(t->TargetBoard.Resolve(*t->gameObject()), nullptr);
        }
        for (auto* t : root->GetComponentsInChildren<M1TargetSelector>(true)) EXPECT_TRUE(ui.Resolves(t->TargetPath)) << t->TargetPath;
        for (auto* m : root->GetComponentsInChildren<M2ManualTargetSelector>(true))
            EXPECT_NE(m->TargetBoard.Resolve(*m->gameObject()), nullptr) << m->gameObject()->name();
        for (auto* a : root->GetComponentsInChildren<Tut013::AboutOutFieldDeckSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut013::kPartyPanelPath));
            // Without this an empty selector list would pass the loop below with nothing checked.
            EXPECT_FALSE(a->TargetSelectors.empty());
            for (const Engine::ObjectRef& r : a->TargetSelectors)
                EXPECT_NE(r.ResolveComponent<M2ManualTargetSelector>(*a->gameObject()), nullptr) << r.path;
            for (const Engine::ObjectRef* r : {&a->SubsectionA, &a->SubsectionB}) EXPECT_NE(r->Resolve(*a->gameObject()), nullptr) << r->path;
            EXPECT_NE(a->NextButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        }
        for (auto* a : root->GetComponentsInChildren<Tut013::AboutSwapSection>(true))
            EXPECT_NE(a->NextButton.ResolveComponent<Engine::Button>(*a->gameObject()), nullptr);
        for (auto* w : root->GetComponentsInChildren<Tut013::SwapSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut013::kPartyPanelPath));
            for (const Engine::ObjectRef* r : {&w->Pointer, &w->PointerFx}) EXPECT_NE(r->Resolve(*w->gameObject()), nullptr) << r->path;
            // The reference is asked for as the general selector type, not as one particular kind.
            EXPECT_NE(w->TargetSelector.ResolveComponent<TargetSelector>(*w->gameObject()), nullptr);
        }
        for (auto* m : root->GetComponentsInChildren<Tut013::M2SwapSection>(true)) {
            for (const Engine::ObjectRef* r : {&m->SubsectionA, &m->SubsectionB, &m->SubsectionC})
                EXPECT_NE(r->Resolve(*m->gameObject()), nullptr) << r->path;
            for (const Engine::ObjectRef* r : {&m->NextSubsectionButton, &m->FinishButton})
                EXPECT_NE(r->ResolveComponent<Engine::Button>(*m->gameObject()), nullptr) << r->path;
        }
        for (auto* p : root->GetComponentsInChildren<BuildingPointer>(true)) {
            // The site and its "Building" child are checked apart, so that a failure tells a wrong
            // site path from a site that lacks the child.
            EXPECT_TRUE(ui.Resolves(p->TargetPath)) << p->TargetPath;
            EXPECT_TRUE(ui.Resolves(p->TargetPath + "/Building")) << p->TargetPath;
        }
        // The marker is what the selector shows over its target. The last test of this file relies
        // on these references when it compares markers with the next section's hands.
        for (auto* t : root->GetComponentsInChildren<M4TargetSelector>(true))
            EXPECT_NE(t->TargetSelectorMarker.Resolve(*t->gameObject()), nullptr) << t->TargetPath;
        for (auto* m : root->GetComponentsInChildren<Tut002::ShowMailBoxSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut002::ShowMailBoxSection::kMailPanelPath));
            EXPECT_NE(m->ClickableTargetPointer.ResolveComponent<BaseButtonPointer>(*m->gameObject()), nullptr);
        }
        for (auto* m : root->GetComponentsInChildren<Tut002::SelectFirstMailSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut002::SelectFirstMailSection::kMailboxPath));
            // The toggle is checked besides the mailbox, since a mailbox screen that still
            // resolves says nothing about the path down to its first mail.
            EXPECT_TRUE(ui.Resolves(Tut002::SelectFirstMailSection::kMailTogglePath));
            EXPECT_NE(m->ClickableTargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*m->gameObject()),
                      nullptr);
        }
        for (auto* r : root->GetComponentsInChildren<Tut007::RequestFriendSection>(true)) {
            EXPECT_TRUE(ui.Resolves(Tut007::RequestFriendSection::kTabPath));
            EXPECT_NE(r->TargetPointer.ResolveComponent<ManualBaseButtonTargetPointer>(*r->gameObject()), nullptr);
        }
        for (auto* m : root->GetComponentsInChildren<SuggestMemberSectionBase>(true))
            EXPECT_NE(m->TargetPointer.ResolveComponent<ClickableTargetPointer>(*m->gameObject()), nullptr);
        for (auto* p : root->GetComponentsInChildren<BaseTogglePointer>(true)) {
            EXPECT_TRUE(ui.Resolves(p->TargetPath)) << p->TargetPath;
            EXPECT_NE(p->TargetBoard.Resolve(*p->gameObject()), nullptr);
        }
        // A page waits for its Next control: the template wires one to every page.
        for (auto* m : root->GetComponentsInChildren<M4TutorialSection>(true))
            EXPECT_NE(m->NextButton.ResolveComponent<Engine::Button>(*m->gameObject()), nullptr) << m->gameObject()->name();
        for (auto* c : root->GetComponentsInChildren<CloseMenuUISection>(true)) {
            // The window to close is looked up by the same joined path as in the waiting sections.
            EXPECT_TRUE(ui.Resolves(c->UIStackPath + "/" + c->TargetUIName)) << c->TargetUIName;
            // The selectors lead the player to what closes the window; with none, the section
            // would have no target to show.
            EXPECT_FALSE(c->TargetSelectors.empty());
        }
        for (auto* m : root->GetComponentsInChildren<M3TutorialSection>(true))
            EXPECT_NE(m->ClickableTargetPointer.ResolveComponent<ClickableTargetPointer>(*m->gameObject()), nullptr)
                << m->gameObject()->name();
        // The branching steps name both successors.
        for (auto* v : root->GetComponentsInChildren<EnterVillageSection>(true)) EXPECT_EQ(v->NextTutorialSections.size(), 2u);
        // The count matters because the walk above tries the first successor only: a template with
        // one road left out would still form a chain that ends.
        for (auto* f : root->GetComponentsInChildren<FocusBuildingSection>(true)) EXPECT_EQ(f->NextTutorialSections.size(), 2u);
        // The party advice ends its chapter: its panel and the panel's Next.
        const auto advice = [](TutorialSection& s, const Engine::ObjectRef& panel, const Engine::ObjectRef& next) {
            // Takes the base section and the two references as arguments, because both kinds of
            // advice section are held to the same rules.
            EXPECT_NE(panel.Resolve(*s.gameObject()), nullptr) << panel.path;
            EXPECT_NE(next.ResolveComponent<Engine::Button>(*s.gameObject()), nullptr) << next.path;
            // With no successor, the advice's end is the chapter's end. A stray successor would
            // run on after the player's Next.
            EXPECT_TRUE(s.NextTutorialSections.empty()) << s.gameObject()->name();
        };
        for (auto* p : root->GetComponentsInChildren<ProposeSection>(true)) advice(*p, p->Subsection, p->NextButton);
        for (auto* p : root->GetComponentsInChildren<ReactiveProposeSection>(true))
            advice(*p, p->Subsection, p->NextButton);
        for (auto* t : root->GetComponentsInChildren<M3TargetSelector>(true))
            EXPECT_NE(t->Highlight.Resolve(*t->gameObject()), nullptr) << t->TargetPath;
        for (auto* u : root->GetComponentsInChildren<SelectUnitCardSection>(true)) {
            EXPECT_FALSE(u->TargetUnitID.empty());
            for (const Engine::ObjectRef* r : {&u->TargetBoard, &u->Pointer}) EXPECT_NE(r->Resolve(*u->gameObject()), nullptr) << r->path;
        }
    }
    // Without a floor, a package that read as empty or a changed folder name would skip the loop's
    // body and pass. It is a lower bound, so adding chapters does not break it.
    EXPECT_GE(chapters, 22);
    // The hero-card step looks its inventory up at a fixed path.
    EXPECT_TRUE(ui.Resolves(SelectUnitCardSection::kInventoryPath));
}

// A chapter that can start has its template: a ruled chapter, and a ready-at-once chapter whose
// prior chapters (the fixture's PriorTutorial rows) can all start. A missing template would end
// the chapter at once as failed and record it as done.
TEST(ChapterTemplates, EveryChapterThatCanStartHasItsTemplate) {
    // Chapter to its prior chapters. A chapter may have several rows, one prior in each, so they
    // are collected in a list.
    std::map<std::string, std::vector<std::string>> priors;
    std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/gamedata/tables/PriorTutorial.json");
    // An absent or damaged table throws here and fails the test, instead of leaving every chapter
    // without priors.
    const nlohmann::json table = nlohmann::json::parse(in);
    for (const auto& row : table.at("rows"))
        priors[row.at("tutorialID").get<std::string>()].push_back(row.at("priorTutorialID").get<std::string>());
    // Filled in the order the players are created, and a prior counts only once it is in the set.
    // If B needs A, then A before B makes both startable; B before A would leave B out, and its
    // template would not be checked. A chapter must therefore be created after its priors.
    std::set<std::string> startable;
    for (const auto& p : CreateTutorialPlayers()) {
        const std::string id = p->GetTutorialID();
        bool can = dynamic_cast<ChapterTutorialPlayer*>(p.get()) != nullptr;
        // For this kind of player the priors decide, so the answer is set afresh whatever the line
        // above gave. A player of neither kind stays out of the set.
        if (dynamic_cast<M2TutorialPlayer*>(p.get())) {
            can = true;
            // A chapter without rows gets an empty list, the loop does nothing and it can start.
            // Otherwise one prior outside the set makes the answer false, and it stays false for
            // the remaining priors.
            for (const std::string& prior : priors[id]) can = can && startable.contains(prior);
        }
        if (can) startable.insert(id);
    }
    // These two names guard the derivation itself: were the order or the rule to break, the set
    // would shrink and the loop below would simply check fewer templates.
    ASSERT_TRUE(startable.contains("TUT_027")) << "the market's sequel follows the market";
    EXPECT_TRUE(startable.contains("TUT_011")) << "the decomposition follows the ascension";
    const auto package = Package("tutorial");
    for (const std::string& id : startable) {
        // Rebuilds the entry's full name in the package from the id. The lookup is exact, so a
        // difference in folder or letter case counts as a missing template.
        const std::string path = "Assets/Editor/Resources/Tutorial/Tutorial/" + ChapterTemplatePath(id) + ".prefab";
        EXPECT_TRUE(package.contains(path)) << id << ": " << path;
    }
}

// A close section hides its selectors' markers on proceeding, after the hand-over has started its
// successor: a marker it shared with the successor's pointers would vanish under the successor's
// hand just shown.
TEST(ChapterTemplates, ACloseSectionsMarkersAreNotTheHandsOfTheSectionAfterIt) {
    // Registered here too, since this test can be run alone, without the first one.
    UI::RegisterTemplateTypes();
    RegisterTutorialTemplateTypes();
    // Counts the close sections met, so that finding none cannot pass as success.
    int closes = 0;
    for (const auto& [name, payload] : Package("tutorial")) {
        if (name.find("/TutorialChapters/Tut") == std::string::npos) continue;
        SCOPED_TRACE(name);
        auto root = Meta::SceneObjectFromJson(nlohmann::json::parse(payload));
        for (auto* close : root->GetComponentsInChildren<CloseMenuUISection>(true)) {
            ++closes;
            // Markers are compared by address. That is sound because markers and hands are
            // resolved within the one tree built above, where two references to the same object
            // give the same pointer.
            std::set<Engine::SceneObject*> markers;
            // Selectors without a marker of this kind have nothing to hide and are skipped. Null
            // is kept out of the set as well, which the comparison below depends on.
            for (const Engine::ObjectRef& ref : close->TargetSelectors)
                if (auto* sel = ref.ResolveComponent<M4TargetSelector>(*close->gameObject()))
                    if (Engine::SceneObject* m = sel->TargetSelectorMarker.Resolve(*sel->gameObject())) markers.insert(m);
            // All successors are examined, not just the first, because any of them may be the one
            // that starts.
            for (const Engine::ObjectRef& next : close->NextTutorialSections) {
                auto* successor = next.ResolveComponent<TutorialSection>(*close->gameObject());
                if (!successor) continue;
                // Covers pointers anywhere below the successor. One whose hand does not resolve
                // gives null, which the set does not hold, so it raises no false alarm here.
                for (auto* p : successor->gameObject()->GetComponentsInChildren<ClickableTargetPointer>(true))
                    EXPECT_FALSE(markers.contains(p->Pointer.Resolve(*p->gameObject())))
                        << successor->gameObject()->name() << " shows the hand " << p->Pointer.path;
            }
        }
    }
    // At least one close section must have been examined for the result to mean anything.
    EXPECT_GE(closes, 1);
}

}  // namespace
