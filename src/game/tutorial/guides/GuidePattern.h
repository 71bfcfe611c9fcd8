#pragma once
// The shape every step guide shares. A guide is an id, its ordered steps, a start condition and
// a finish condition (by default: its last step is done); a step is an id, its own readiness and
// what it shows: a pointer on a control (turned about the axis out of the screen, plus an
// offset), a text box at a height of the screen with a Next or a Finish button, a highlight
// frame, and whether it waits for a touch. Steps hide everything they can show, so a step ends
// the same way whatever it showed. The readiness tests all guides are built from live in
// GuideView; the guides' tables are in HostGuides.cpp and UnlistedGuides.cpp.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tutorial/GuideHost.h"
#include "game/ui/framework/ExpeditionPorts.h"
#include "game/ui/framework/UIBattle.h"

namespace ZR::Guide {

// What a guide or a step reads of the interface and the account. Objects it looks up by path
// are kept once found and looked up again while they are missing.
class GuideView {
public:
    explicit GuideView(const GuidePlayer& guide) : guide_(guide) {}

    const GuideEnv& Env() const { return guide_.Env(); }
    UI::UIBattle* Hub() const { return Env().hub; }
    World::WorldFacade* Account() const { return Env().world; }
    std::string GuideID() const { return guide_.GetTutorialID(); }

    // The object at a path of child names below the interface root (hidden ones included).
    Engine::SceneObject* Find(const std::string& path) const;
    // The same, or a failure naming the path (a step's show then fails inside the host's guard).
    Engine::SceneObject& Require(const std::string& path) const;
    // The first object of a name below `root`: its direct children first, then each child's
    // subtree in child order.
    static Engine::SceneObject* FindDeep(const Engine::SceneObject& root, std::string_view name);

    // ---- readiness tests ----
    // No menu, modal or loading window covers the lobby.
    bool NoCoveringWindow() const { return Hub() && !Hub()->IsAnyBaseCoveringUIOpen(); }
    bool NoModal() const { return Hub() && !Hub()->IsAnyModalUIOpen(); }
    // An open, active menu or modal window carries a T.
    template <class T>
    T* OpenWindow() const {
        return Hub() ? Hub()->IsWindowOfTypeObject<T>() : nullptr;
    }
    template <class T>
    bool WindowOpen() const {
        return OpenWindow<T>() != nullptr;
    }
    // The world-map tab's canvas is on / off; both false while the tab cannot be found.
    bool WorldMapShown() { return CanvasState(worldMap_, kWorldMapPath) == 1; }
    bool WorldMapNotShown() { return CanvasState(worldMap_, kWorldMapPath) == 0; }
    bool VillageShown() { return CanvasState(village_, kVillagePath) == 1; }
    bool VillageScrollShown() { return CanvasState(villageScroll_, kVillageScrollPath) == 1; }
    // A step of a guide is done (every step of a finished guide is).
    bool StepDone(const std::string& guideID, const std::string& stepID) const;
    bool StepDone(const std::string& stepID) const { return StepDone(GuideID(), stepID); }
    bool Unlocked(std::string_view key) const;
    // The object at the path is active itself / active with all its parents.
    bool PathActive(const std::string& path) const;
    bool PathActiveInHierarchy(const std::string& path) const;

    // Moves the world map to the landmark of a dungeon kind (the expedition menu bar's button).
    void SwitchMapSection(UI::EExpectaionType type) const;

    static constexpr const char* kWorldMapPath = "MainBase/SafeAreaPanel1/Contents/Tabs/NewWorldMap";
    static constexpr const char* kVillagePath = "MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab";
    static constexpr const char* kVillageScrollPath = "MainBase/SafeAreaPanel1/Contents/Tabs/VillageTab/VillageScrollVertical";

private:
    // 1 on, 0 off, -1 not found.
    int CanvasState(std::weak_ptr<Engine::SceneObject>& cache, const char* path);

    const GuidePlayer& guide_;
    std::weak_ptr<Engine::SceneObject> worldMap_, village_, villageScroll_;
};

// A guide step as its table row gives it.
struct StepRow {
    enum class Button { None, Next, Finish };
    // A control at a fixed path below the interface root, or one a step finds when it shows.
    struct Target {
        std::string path{};
        std::function<Engine::SceneObject&(GuideView&)> find{};
        explicit operator bool() const { return !path.empty() || find; }
        Engine::SceneObject& operator()(GuideView& v) const { return find ? find(v) : v.Require(path); }
    };

    std::string id{};
    // The step's own condition (the host adds its guide's start, its order and its done flag).
    std::function<bool(GuideView&)> ready{};
    // Run first when the step shows (a tab switch the step relies on).
    std::function<void(GuideView&)> before{};
    Target pointer{};
    float pointerAngle = 0;  // degrees about the axis out of the screen
    Engine::Vector3 pointerOffset{};
    Target highlight{};
    std::string text{};  // none: no text box
    float anchorY = 0.5f;
    Button button = Button::None;
    bool waitTouch = false;
    // Run last when the step shows (the map section switch after the pointer and the text).
    std::function<void(GuideView&)> after{};
    // The paths its readiness reads besides the shared tests' (the templates must hold them).
    std::vector<std::string> watched{};
};

// A target at a fixed path below the interface root.
inline StepRow::Target At(std::string path) { return {std::move(path), {}}; }
// A target a step finds when it shows.
inline StepRow::Target Found(std::function<Engine::SceneObject&(GuideView&)> find) { return {{}, std::move(find)}; }

class PatternStep final : public GuideStep {
public:
    PatternStep(GuidePlayer& guide, StepRow row) : view_(guide), row_(std::move(row)) {}
    std::string GetStepID() const override { return row_.id; }
    bool IsStepReady() override { return !row_.ready || row_.ready(view_); }
    void ShowGuide() override;
    void HideGuide() override;
    const StepRow& Row() const { return row_; }

private:
    GuideView view_;
    StepRow row_;
};

// A guide as its table row gives it.
struct GuideRow {
    std::string id{};
    std::vector<StepRow> steps{};
    std::function<bool(GuideView&)> ready{};
    // None: the guide is finished once its last step is done.
    std::function<bool(GuideView&)> finished{};
};

// The tables of the host's guides, in the host's order, and of the guides outside its list.
std::vector<GuideRow> HostGuideRows();
std::vector<GuideRow> UnlistedGuideRows();

class PatternGuide final : public GuidePlayer {
public:
    explicit PatternGuide(GuideRow row) : row_(std::move(row)), view_(*this) {}
    std::string GetTutorialID() const override { return row_.id; }
    std::vector<std::unique_ptr<GuideStep>> CreateSteps() override;
    bool IsPlayerReady() override { return !row_.ready || row_.ready(view_); }
    bool IsPlayerFinished() override;
    const GuideRow& Row() const { return row_; }

private:
    GuideRow row_;
    GuideView view_;
};

}  // namespace ZR::Guide
