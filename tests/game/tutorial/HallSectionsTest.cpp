// The hall chapters' own sections over the hub, with the hub's own tutorial and the player's
// clicks through the event system, on the fixture account's four heroes of the lessons' kind:
// the ascension's base is the oldest, its material the first that is not the base, locked or in
// the Default party, each lifted under the hand and taken by the hall at its press; the
// decomposition's target is the newest outside the Default party, with its branch by party and
// lock, and the decompose press's branch by the highest level outside the party; the start's
// branch by the open hall.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "contexts/WorldContext.h"
#include "contexts/WorldEntity.h"
#include "contexts/WorldEntityIndices.h"
#include "game/tutorial/Pointers.h"
#include "game/tutorial/TutorialChapters.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/HallSections.h"
#include "game/tutorial/support/HubTutorialRig.h"
#include "game/ui/grids/IconGrids.h"
#include "game/ui/hall/AscensionTab.h"
#include "game/ui/hall/DecompositionTab.h"
#include "game/ui/hall/Hall.h"
#include "game/ui/icons/Icon.h"
#include "game/world/AreaFixture.h"
#include "game/world/WorldFacade.h"

namespace {

using namespace ZR::Tutorial;
using namespace TutorialHubTest;

// The fixture's game data with both lessons on the fixture account's knights (the fixture's own
// lesson heroes have one copy of the archer, and the default kind's knights lack the party and
// lock cases the branches need).
std::unique_ptr<GameData::JsonObject::GameDataSO> KnightLessons() {
    return WorldAreaTest::FixtureHolderEdited([](GameData::FileObj& file) {
        if (file.name != "Constant") return;
        nlohmann::json doc = nlohmann::json::parse(file.jsonstr);
        for (nlohmann::json& row : doc["rows"])
            if (row["key"] == Tut010::kUnitConstant || row["key"] == Tut011::kUnitConstant) row["value"] = "KNIGHT_R1";
        file.jsonstr = doc.dump();
    });
}

class HallSections : public HubTutorialRig {
protected:
    HallSections() : HubTutorialRig(KnightLessons()) {}

    void SetUp() override {
        HubTutorialRig::SetUp();
        if (HasFatalFailure()) return;
        AdvanceUnscaled(0.5f);
        while (rig.server.Open() > 0) rig.server.Reply();
        rig.Frame();
        for (const char* guid : {"u-0001", "u-a01", "u-a02", "u-a03"}) {
            knights[guid] = ContextsExtensions::GetEntityWithWorldUnitGuid(rig.w(), guid);
            ASSERT_NE(knights[guid], nullptr) << guid;
        }
    }
    UI::Hall::Hall* OpenHall() {
        Engine::SceneObject* root = hub->PushMenu(std::string(UI::Hall::Hall::kTemplate));
        AdvanceUnscaled(0.8f);
        return root ? root->GetComponent<UI::Hall::Hall>() : nullptr;
    }
    void ShowDecomposition(UI::Hall::Hall& hall) {
        hall.ShowTab(UI::Hall::Hall::Tab::Decomposition);
        AdvanceUnscaled(0.3f);
    }
    template <class Tab>
    Tab* TabOf(UI::Hall::Hall& hall, const Engine::ObjectRef& ref) {
        return ref.ResolveComponent<Tab>(*hall.gameObject());
    }
    // A chapter on the tutorial's board: sections of the given types on objects of the given names.
    Engine::SceneObject& MakeChapter() {
        Engine::SceneObject& root = Child(ChapterBoard(), "Chapter");
        chapter = &root.AddComponent<M2TutorialChapter>();
        Child(root, "TargetBoard");
        Child(root, "Hand").SetActive(false);
        return root;
    }
    template <class S>
    S& AddSection(const std::string& name, const std::vector<std::string>& next = {}) {
        Engine::SceneObject& step = Child(*ChapterBoard().Find("Chapter"), name);
        step.SetActive(false);
        S& s = step.AddComponent<S>();
        for (const std::string& n : next) s.NextTutorialSections.push_back(Ref("../" + n));
        chapter->TutorialSections.push_back(Ref(name));
        return s;
    }
    template <class S>
    S& AddIconSection(const std::string& name, const std::vector<std::string>& next = {}) {
        S& s = AddSection<S>(name, next);
        Engine::SceneObject& holder = Child(*static_cast<TutorialSection&>(s).gameObject(), "IconPointer");
        auto& pointer = holder.AddComponent<M1IconPointer>();
        pointer.TargetBoard = Ref("../../TargetBoard");
        pointer.Pointer = Ref("../../Hand");
        s.IconPointer = Ref("IconPointer");
        return s;
    }
    void AddEnds(const std::vector<std::string>& names) {
        for (const std::string& n : names) AddSection<M4TutorialSection>(n);
    }
    void StartChapter() {
        chapter->Init("TUT_010", Toolkit());
        chapter->ChapterFinishedEvent.AddListener([this](const void*, bool aborted) { finished.push_back(aborted); });
        for (TutorialSection* s : ChapterBoard().GetComponentsInChildren<TutorialSection>(true))
            s->AbortedEvent.AddListener(
                [this](const void*, const AbortedEventArgs& a) { reasons.push_back(a.Reason); });
        chapter->Proceed();
    }
    void EndChapter() {
        if (Engine::SceneObject* c = ChapterBoard().Find("Chapter")) ChapterBoard().DestroyChild(*c);
        finished.clear();
        reasons.clear();
    }
    bool Running(const std::string& name) {
        Engine::SceneObject* s = ChapterBoard().Find("Chapter/" + name);
        return s && s->activeSelf();
    }
    Engine::SceneObject& Board() { return *ChapterBoard().Find("Chapter/TargetBoard"); }
    // The unit whose icon is lifted under the hand (its guid), or "".
    std::string Pointed(UI::IconGrids::UnitIconGrid& grid) {
        if (Board().children().size() != 1u) return "";
        auto* icon = Board().children().front()->GetComponent<UI::Icons::Icon>();
        const std::int32_t index = grid.IndexOfIcon(icon);
        if (index < 0) return "";
        for (const auto& [guid, e] : knights)
            if (e->id().Value == grid.GetUnitEids()[static_cast<std::size_t>(index)]) return guid;
        return "?";
    }
    void InParty(const std::vector<const char*>& guids) {
        WorldEntity* party = rig.facade->GetUserParty(std::string("Default"));
        ASSERT_NE(party, nullptr);
        std::vector<std::int32_t> eids;
        for (const char* g : guids) eids.push_back(knights[g]->id().Value);
        party->ReplaceWorldPartyUnitEids(eids);
    }

    std::map<std::string, WorldEntity*> knights;
    M2TutorialChapter* chapter = nullptr;
    std::vector<bool> finished;
    std::vector<std::string> reasons;
};

// The base is the oldest knight, the material the first in grid order that is neither the base,
// locked nor in the Default party; each press goes through the hall, which takes the unit.
TEST_F(HallSections, TheAscensionPointsAtTheOldestAsBaseAndAFreeCopyAsMaterial) {
    knights["u-a03"]->ReplaceWorldCreateDate(1765000000.0);  // the oldest
    knights["u-a02"]->ReplaceWorldConfLocked(true);
    InParty({"u-0001"});
    UI::Hall::Hall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    auto* tab = TabOf<UI::HallComponent::AscensionTabPanel>(*hall, hall->AscensionTabPanel);
    ASSERT_NE(tab, nullptr);
    UI::IconGrids::UnitIconGrid* grid = tab->Grid();
    ASSERT_NE(grid, nullptr);
    MakeChapter();
    AddIconSection<Tut010::SelectTargetUnitSection>("Target", {"Material"});
    AddIconSection<Tut010::SelectMaterialUnitSection>("Material", {"End"});
    AddEnds({"End"});
    StartChapter();
    ASSERT_TRUE(reasons.empty()) << reasons.front();
    EXPECT_EQ(Pointed(*grid), "u-a03");
    ASSERT_TRUE(Click(*Board().children().front()));
    EXPECT_EQ(tab->GetBaseUnitEid(), knights["u-a03"]->id().Value) << "the hall takes the pointed base";
    ASSERT_TRUE(Running("Material"));
    EXPECT_EQ(Pointed(*grid), "u-a01") << "not the base, the locked copy or the party's";
    ASSERT_TRUE(Click(*Board().children().front()));
    EXPECT_TRUE(Running("End"));
    const auto& materials = tab->GetMaterialUnitEids();
    EXPECT_NE(std::find(materials.begin(), materials.end(), knights["u-a01"]->id().Value), materials.end());
    EXPECT_TRUE(reasons.empty());
}

// The decomposition's target and its successor: the newest outside the Default party (first),
// one in the party when all are (second, even when locked), a locked one outside it (third).
TEST_F(HallSections, TheDecompositionsTargetAndItsBranchByPartyAndLock) {
    struct Case {
        const char* name;
        std::vector<const char*> party, locked;
        const char* newest;
        const char *pointed, *next;
    };
    const std::vector<Case> cases = {
        {"free", {"u-0001"}, {}, "u-a02", "u-a02", "Decompose"},
        {"all in the party", {"u-0001", "u-a01", "u-a02", "u-a03"}, {"u-a03"}, "u-a03", "u-a03", "InParty"},
        {"locked outside the party", {"u-0001"}, {"u-a01"}, "u-a01", "u-a01", "Locked"},
    };
    UI::Hall::Hall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    ShowDecomposition(*hall);
    auto* tab = TabOf<UI::HallComponent::DecompositionTabPanel>(*hall, hall->DecompositionTabPanel);
    ASSERT_NE(tab, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& [guid, e] : knights) {
            e->ReplaceWorldCreateDate(1766000000.0);
            e->ReplaceWorldConfLocked(false);
        }
        knights[c.newest]->ReplaceWorldCreateDate(1767000000.0);
        for (const char* g : c.locked) knights[g]->ReplaceWorldConfLocked(true);
        InParty(c.party);
        Frame();
        UI::IconGrids::UnitIconGrid* grid = tab->Grid();
        ASSERT_NE(grid, nullptr);
        MakeChapter();
        AddIconSection<Tut011::SelectTargetUnitSection>("Target", {"Decompose", "InParty", "Locked"});
        AddEnds({"Decompose", "InParty", "Locked"});
        // The knights come last in the tab's order: the player scrolls the list to its end.
        Engine::SceneObject* list = tab->gameObject()->Find("UnitList");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < 3; ++i) {
            const Engine::Vector2 from = CentreOf(*list);
            Drag(from, {from.x, from.y + 400}, 8);
            AdvanceUnscaled(0.5f);
        }
        StartChapter();
        ASSERT_TRUE(reasons.empty()) << reasons.front();
        EXPECT_EQ(Pointed(*grid), c.pointed);
        ASSERT_EQ(Board().children().size(), 1u);
        ASSERT_TRUE(Click(*Board().children().front()));
        EXPECT_TRUE(Running(c.next));
        EndChapter();
        ShowDecomposition(*hall);  // the tab drops its choice when shown again
    }
}

// The decompose press goes to the second successor when the kind's highest unit outside the
// party has body level 2 or more (exactly 2 included), else to the first; the start goes to the
// second successor with the hall open.
TEST_F(HallSections, TheDecomposePressBranchesByLevelAndTheStartByTheOpenHall) {
    MakeChapter();
    AddSection<Tut011::StartSection>("Start", {"Closed", "Open"});
    AddEnds({"Closed", "Open"});
    StartChapter();
    EXPECT_TRUE(Running("Closed")) << "no hall open";
    EndChapter();

    UI::Hall::Hall* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    MakeChapter();
    AddSection<Tut011::StartSection>("Start", {"Closed", "Open"});
    AddEnds({"Closed", "Open"});
    StartChapter();
    EXPECT_TRUE(Running("Open"));
    EndChapter();

    ShowDecomposition(*hall);
    struct Case {
        int highestOutside;
        const char* next;
    };
    for (const Case& c : {Case{1, "Low"}, Case{2, "High"}, Case{5, "High"}}) {
        SCOPED_TRACE(c.highestOutside);
        InParty({"u-0001"});
        for (auto& [guid, e] : knights) e->ReplaceWorldUnitBodyLevel(1);
        knights["u-0001"]->ReplaceWorldUnitBodyLevel(9);  // in the party: not asked
        knights["u-a02"]->ReplaceWorldUnitBodyLevel(c.highestOutside);
        MakeChapter();
        auto& press = AddSection<Tut011::ClickDecomposeButtonSection>("Press", {"Low", "High"});
        auto& pointer = Child(*press.gameObject(), "ButtonPointer").AddComponent<BaseButtonPointer>();
        pointer.TargetPath =
            "BattleSceneUI/MenuWinBase/Hall/MainPanel/TabList/DecompositionTabPanel/DecomposePanel/DecomposeButton";
        pointer.TargetBoard = Ref("../../TargetBoard");
        pointer.Pointer = Ref("../../Hand");
        press.ClickableTargetPointer = Ref("ButtonPointer");
        AddEnds({"Low", "High"});
        StartChapter();
        ASSERT_TRUE(reasons.empty()) << reasons.front();
        ASSERT_EQ(Board().children().size(), 1u);
        ASSERT_TRUE(Click(*Board().children().front()));
        EXPECT_TRUE(Running(c.next));
        EndChapter();
        hub->ForceCloseAllMenusAndModals();
        Frame();
        hall = OpenHall();
        ASSERT_NE(hall, nullptr);
        ShowDecomposition(*hall);
    }
}

// The ascension's gift: page 0's Next shows page 1 and asks; a refusal brings page 0 back and
// its Next asks again; the gift shows and its popup's close hides both pages and goes on. Taken
// before, the page about the hall skips to its second successor.
TEST_F(HallSections, TheAscensionsGiftIsAskedAgainAfterARefusalAndSkippedOnceTaken) {
    rig.w().ReplaceWorldHeroOTRTaken({});
    MakeChapter();
    auto& about = AddSection<Tut010::AboutHallSection>("About", {"Give", "End"});
    ButtonChild(*about.gameObject(), "NextButton");
    about.NextButton = Ref("NextButton");
    auto& give = AddSection<Tut010::GiveMaterialUnitSection>("Give", {"End"});
    Engine::SceneObject& a = Child(*give.gameObject(), "PageA");
    Engine::SceneObject& b = Child(*give.gameObject(), "PageB");
    ButtonChild(a, "NextButton");
    give.Subsections = {Ref("PageA"), Ref("PageB")};
    give.NextButton = Ref("PageA/NextButton");
    AddEnds({"End"});
    StartChapter();
    ASSERT_TRUE(Click(*about.gameObject()->Find("NextButton")));
    ASSERT_TRUE(Running("Give")) << "the gift was not taken yet";
    EXPECT_TRUE(a.activeSelf());
    const std::size_t before = rig.server.calls.size();
    ASSERT_TRUE(Click(*a.Find("NextButton")));
    ASSERT_EQ(rig.server.calls.size(), before + 1);
    EXPECT_EQ(rig.server.calls.back().request.value("otrID", ""), Tut010::kOneTimeRewardID);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(a.activeSelf());
    rig.server.Reply("{}", "OTR_NOT_FOUND");
    Frame();
    ASSERT_TRUE(a.activeSelf()) << "page 0 comes back";
    ASSERT_TRUE(Click(*a.Find("NextButton")));
    ASSERT_EQ(rig.server.calls.size(), before + 2);
    const nlohmann::json coins = {{"valuObj", {{"category", "CRN"}, {"CRN", {{"type", "gold"}, {"amount", 100}}}}}};
    rig.server.Reply(nlohmann::json{{"addValuResults", nlohmann::json::array({coins})}}.dump());
    AdvanceUnscaled(1.0f);
    ASSERT_NE(hub->TopModal(), nullptr) << "the gift shows";
    EXPECT_TRUE(Running("Give"));
    for (int i = 0; i < 4 && hub->TopModal(); ++i) {
        PressBack();
        AdvanceUnscaled(0.5f);
    }
    EXPECT_TRUE(Running("End"));
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    EndChapter();

    MakeChapter();
    auto& again = AddSection<Tut010::AboutHallSection>("About", {"Give", "End"});
    ButtonChild(*again.gameObject(), "NextButton");
    again.NextButton = Ref("NextButton");
    AddEnds({"Give", "End"});
    StartChapter();
    ASSERT_TRUE(Click(*again.gameObject()->Find("NextButton")));
    EXPECT_TRUE(Running("End")) << "taken before: the gift is skipped";
}

}  // namespace
