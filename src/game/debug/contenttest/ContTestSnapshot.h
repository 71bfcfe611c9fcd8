#pragma once
// The console's account-snapshot window ("ContTest/Account/Snapshot"): the player's snapshots
// at the game server, newest first, one row each ("Common/SnapshotInst" of the "ui" package);
// saving the account under a typed name, deleting and loading the selected one (a load returns
// to the title, where the player logs in to the loaded account). Every refresh rebuilds the rows
// from the server's list; while one runs the three buttons do nothing. The snapshot screen of
// the test main scene (SnapshotUI) is the same list, shown and hidden by its scene screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/debug/contenttest/ContTestFrame.h"
#include "game/ui/framework/SnapshotScreen.h"
#include "platform/engine/Controls.h"

namespace UI {
class AnimationButton;
}

namespace Debug::ContTest {

inline constexpr const char* kSnapshotTitle = "Snapshot";
inline constexpr const char* kSnapshotRowTemplate = "Common/SnapshotInst";
inline constexpr const char* kSnapshotNameEmptyText = "Snapshot name is empty. Please input snapshot name.";
inline constexpr const char* kSelectToDeleteText = "Select snapshot to delete.";
inline constexpr const char* kSelectToLoadText = "Select snapshot to load.";

// "yyMMdd HH:mm:ss" of seconds since 1970 (universal time) in the device's local time.
std::string SnapshotDateText(double createDate);

// A row of the snapshot list: its name and date, a touch area and the selected mark.
class SnapshotInstUI final : public Engine::Behaviour {
public:
    SnapshotInstUI() = default;
    SnapshotInstUI(const SnapshotInstUI& o)
        : Behaviour(o), Selected(o.Selected), NameText(o.NameText), DateText(o.DateText), InstTouch(o.InstTouch) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SnapshotInstUI>(*this); }

    Engine::ObjectRef Selected, NameText, DateText, InstTouch;
    // Raised with the row when its touch area is clicked.
    Engine::UIEvent<SnapshotInstUI&> SnapshotInstSelected;

    void Start() override;
    void Init(const std::string& name, const std::string& date);
    void SetSelected(bool selected);
    bool IsSelected() const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The list, its name field and its three buttons, for a window or a screen of a scene.
class SnapshotList {
public:
    SnapshotList() = default;
    // A copy has its own rows, handlers and token.
    SnapshotList(const SnapshotList& o);
    SnapshotList& operator=(const SnapshotList&) = delete;
    virtual ~SnapshotList() = default;

    Engine::ObjectRef SaveButton, DeleteButton, LoadButton, SnapshotNameInputField, SnapshotNameInputText,
        SnapshotInsts, SnapshotEmpty, SnapshotLoading;

    void BeginRefresh();
    void ListSnapshot();
    void OnInstTouched(SnapshotInstUI& instUI);
    SnapshotInstUI* GetSelectedSnapshot() const;
    void OnSaveButtonPressed();
    void OnDeleteButtonPressed();
    void OnLoadButtonPressed();
    bool refreshing() const { return _refreshing; }
    const std::vector<SnapshotInstUI*>& snapshots() const { return _snapshots; }

protected:
    // The list's element (its references resolve from it); none when it is gone.
    virtual Engine::SceneObject* ListObject() const = 0;
    // A load succeeded.
    virtual void OnSnapshotLoaded() = 0;
    // Adds the three buttons' handlers (once) / removes them.
    void AddButtonHandlers();
    void RemoveButtonHandlers();

private:
    Engine::SceneObject* Ref(const Engine::ObjectRef& ref) const;
    std::string TypedName() const;
    void ShowList(const std::vector<std::pair<std::string, double>>& entries);
    void EndRefresh();

    bool _refreshing = false;
    std::vector<SnapshotInstUI*> _snapshots;
    std::vector<std::pair<UI::AnimationButton*, std::uint64_t>> handlers_;
    // Lives as long as the list; its handlers hold it weakly.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

class ContTestSnapshot final : public ContTestWindowBase, public SnapshotList {
public:
    static constexpr const char* kPath = "Account/Snapshot";
    ContTestSnapshot() = default;
    ContTestSnapshot(const ContTestSnapshot& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ContTestSnapshot>(*this); }

    // Each time it is shown: its buttons' handlers, a refresh and a list request; hidden, the
    // handlers go.
    void OnEnable() override;
    void OnDisable() override { RemoveButtonHandlers(); }

protected:
    Engine::SceneObject* ListObject() const override { return gameObject(); }
    void OnSnapshotLoaded() override;
};

// The snapshot screen of the test main scene: a part of the scene screen, shown and hidden by
// it; a successful load raises SnapshotLoaded (also after the screen was hidden).
class SnapshotUI final : public Engine::Behaviour, public SnapshotList, public UI::ISnapshotScreen {
public:
    SnapshotUI() = default;
    SnapshotUI(const SnapshotUI& o);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SnapshotUI>(*this); }

    Engine::ObjectRef CloseButton;
    Engine::UIEvent<> SnapshotLoaded;

    // Shows the screen: its handlers, a refresh and a list request.
    void Show();
    // Hides it and removes its handlers.
    void Hide();

    void ShowScreen() override { Show(); }
    void HideScreen() override { Hide(); }
    Engine::UIEvent<>* CloseClicked() override;
    Engine::UIEvent<>& SnapshotLoadedEvent() override { return SnapshotLoaded; }

protected:
    Engine::SceneObject* ListObject() const override { return gameObject(); }
    void OnSnapshotLoaded() override { SnapshotLoaded.Invoke(); }
};

// Makes the test main scene's snapshot screen ("SceneUI/TestMainSnapshot" of the "ui" package)
// under its holder, hidden; none without the template.
UI::ISnapshotScreen* MakeSnapshotScreen(Engine::SceneObject& holder);

}  // namespace Debug::ContTest
