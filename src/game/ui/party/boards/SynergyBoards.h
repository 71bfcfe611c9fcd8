#pragma once
// The boards that show which synergies a group of heroes activates.
//   - RegionEffectBoard: one panel per active region synergy effect (highest counts first),
//     each with the region's icon, whose effect grade follows the count, and the count; a click
//     opens the description of the effects the count reaches.
//   - SynergyEffectBoard: one cell per talent synergy (the heroes' second synergy id) with the
//     count against the synergy's first threshold; cells are kept hidden by id for reuse.
//   - SynergyIconList: a row of synergy icons with hidden spares for reuse.
// Owners refill the boards on every change of their member list.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/framework/Animators.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"

namespace World {
class WorldFacade;
class UnitHelperService;
}  // namespace World
namespace Meta {
class IEngineAssetService;
class TextService;
}  // namespace Meta
namespace Engine {
class ParamAnimator;
}
namespace UI {
class IRewardHub;
class IValuCardFactory;
}  // namespace UI

namespace UI::Party {

// What the boards reach; bound once by the hub (missing parts are skipped).
struct BoardsEnv {
    World::WorldFacade* world = nullptr;
    World::UnitHelperService* unitHelper = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    const Meta::TextService* text = nullptr;
    UI::IRewardHub* hub = nullptr;
    UI::IValuCardFactory* cards = nullptr;
    std::function<void(const std::string& sfxID)> playSfx;

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const BoardsEnv& Of(const Where& where) {
        return Engine::ServiceOf<BoardsEnv>(where);
    }
};

// The animator of an object: the parameter animator on it, added when it has none.
using UI::AnimatorOn;

class RegionIcon final : public Engine::Behaviour {
public:
    RegionIcon() = default;
    RegionIcon(const RegionIcon& o) : Engine::Behaviour(o), EffectAnimator(o.EffectAnimator), _effectGrade(o._effectGrade) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionIcon>(*this); }

    // The object whose animator has the triggers "0" to "3" (none: the icon's own object).
    Engine::ObjectRef EffectAnimator;
    std::int32_t _effectGrade = 0;

    void SetEffectGrade(std::int32_t effectGrade);
    // Sets the stored grade again (an animator restarts when its object is shown again).
    void OnEnable() override;
    // The grade of a region effect's count: count - 2 for 3 to 5, else 0.
    static std::int32_t GradeForCount(std::int32_t count);
};

class RegionEffectPanel final : public Engine::Behaviour {
public:
    RegionEffectPanel() = default;
    RegionEffectPanel(const RegionEffectPanel& o)
        : Engine::Behaviour(o), IconSlot(o.IconSlot), Count(o.Count), Button(o.Button), CountFormat(o.CountFormat) {}
    ~RegionEffectPanel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionEffectPanel>(*this); }

    Engine::ObjectRef IconSlot;
    Engine::ObjectRef Count;  // a Text
    // The button whose click raises ClickEvent (none: the panel's own object).
    Engine::ObjectRef Button;
    std::string CountFormat = "{0}";

    std::vector<std::function<void()>> ClickEvent;

    void Init(const std::string& region, std::int32_t count);
    void OnClickEvent();
    void OnClickRegionEffectPanel();
    void Start() override;

    std::int32_t _count = 0;
    RegionIcon* _icon = nullptr;
    std::optional<std::string> _region;

    static constexpr const char* IconPathPrefix = "Common/RegionIcon/";

private:
    Engine::SceneObject* iconObject_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
    bool buttonBound_ = false;
};

class RegionEffectBoard final : public Engine::Behaviour {
public:
    RegionEffectBoard() = default;
    RegionEffectBoard(const RegionEffectBoard& o) : Engine::Behaviour(o), RegionEffectPanels(o.RegionEffectPanels) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RegionEffectBoard>(*this); }

    // The panels in display order (objects with a RegionEffectPanel).
    std::vector<Engine::ObjectRef> RegionEffectPanels;

    void Init(const std::vector<std::int32_t>& memberEids);
    void Start() override;
    RegionEffectPanel* Panel(std::size_t index) const;

private:
    bool clicksBound_ = false;
};

class SynergyEffectCell final : public Engine::Behaviour {
public:
    SynergyEffectCell() = default;
    SynergyEffectCell(const SynergyEffectCell& o) : Engine::Behaviour(o), Animator(o.Animator), Slot(o.Slot), Count(o.Count) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SynergyEffectCell>(*this); }

    Engine::ObjectRef Animator;  // triggers "0" and "1" (none: the cell's own object)
    Engine::ObjectRef Slot;
    Engine::ObjectRef Count;  // a Text: "{0}/{1}"

    void Init(const std::string& synergyID);
    void SetCount(std::int32_t count, std::int32_t maxCount);
    const std::string& GetSynergyID() const { return _synergyID; }
    // "1" when the count meets the threshold exactly, else "0".
    void UpdateAnimator();
    void OnEnable() override { UpdateAnimator(); }

    std::string _synergyID;
    std::int32_t _count = 0, _maxCount = 0;

private:
    Engine::SceneObject* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_;
};

class SynergyEffectBoard final : public Engine::Behaviour {
public:
    SynergyEffectBoard() = default;
    SynergyEffectBoard(const SynergyEffectBoard& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SynergyEffectBoard>(*this); }

    static constexpr const char* CellPath = "Common/Talent/SynergyEffectCell";

    void Init(const std::vector<std::int32_t>& memberEids);
    // A cached cell of the id shown again, or a new one; none when the template is missing.
    SynergyEffectCell* GetSynergyEffectCell(const std::string& synergyID);
    void ReturnSynergyEffectCell(SynergyEffectCell& cell);
    const std::vector<SynergyEffectCell*>& ShownCells() const { return _synergyEffectCells; }

private:
    std::map<std::string, SynergyEffectCell*> _synergyEffectCellCache;
    std::vector<SynergyEffectCell*> _synergyEffectCells;
};

class SynergyIconList final : public Engine::Behaviour {
public:
    SynergyIconList() = default;
    SynergyIconList(const SynergyIconList& o) : Engine::Behaviour(o) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SynergyIconList>(*this); }

    void Init();
    Engine::SceneObject* GetIcon(const std::string& synergyID);
    void Add(const std::string& synergyID);
    // Adds only the second id, and only when the list has more than one entry.
    void Add(const std::vector<std::string>& synergyIDs);
    bool Exists(const std::string& synergyID) const;
    void ReturnIcon(const std::string& synergyID, Engine::SceneObject& icon);
    std::size_t ShownCount() const { return _icons ? _icons->size() : 0; }
    std::size_t SpareCount() const { return _iconCache ? _iconCache->size() : 0; }

private:
    using Entry = std::pair<std::string, Engine::SceneObject*>;
    std::optional<std::vector<Entry>> _iconCache;
    std::optional<std::vector<Entry>> _icons;
};

}  // namespace UI::Party

namespace UI {
// The icon row is an interface-wide widget; it lives beside the boards that use it.
using SynergyIconList = Party::SynergyIconList;
}  // namespace UI
