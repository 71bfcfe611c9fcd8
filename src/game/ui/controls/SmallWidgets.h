#pragma once
// Small widgets that templates of many screens use: a button whose content sinks while pressed,
// a toggle that swaps two images, a grid layout with three sizing modes, a polygon drawn from a
// vertex list, the relay of a shop card's purchase animation, the gacha panel switch, and the
// argument records of the world map's events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Controls.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI {

class ButtonEx : public Engine::Behaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ButtonEx>(*this); }
    Engine::ObjectRef Content;
    float Depth = 0;

    void Awake() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;

private:
    bool Interactable() const;
    void Sink(bool down);
    Engine::Button* _button = nullptr;
    Engine::Vector3 ContentPosition;
    bool _isPressed = false;
};

class ToggleEx : public Engine::Behaviour {
public:
    ToggleEx() = default;
    ToggleEx(const ToggleEx& o)
        : Engine::Behaviour(o), Toggle(o.Toggle), OnImage(o.OnImage), OffImage(o.OffImage), Content(o.Content), ToggleDepth(o.ToggleDepth) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ToggleEx>(*this); }
    Engine::ObjectRef Toggle, OnImage, OffImage, Content;
    float ToggleDepth = 0;
    // Any value the owner sets; passed back with every change.
    std::shared_ptr<void> UserToken;
    Engine::UIEvent<const std::shared_ptr<void>&, bool> OnValueChanged;

    void Awake() override;
    void Apply(bool value);

private:
    Engine::Vector3 ContentPosition;
};

class GridLayout : public Engine::Behaviour {
public:
    enum class MODE : std::int32_t { Flexible = 0, FixedColumnIndex = 1, FixedRowIndex = 2 };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GridLayout>(*this); }

    MODE Mode = MODE::Flexible;
    Engine::Vector2 Pivot{0.5f, 0.5f}, CellSize{100, 100}, Spacing, GridSize;
    // The elements a template lists, as references relative to the grid.
    std::vector<Engine::ObjectRef> LayoutElements;

    GridLayout() = default;
    GridLayout(const GridLayout& o)
        : Engine::Behaviour(o), Mode(o.Mode), Pivot(o.Pivot), CellSize(o.CellSize), Spacing(o.Spacing), GridSize(o.GridSize),
          LayoutElements(o.LayoutElements) {}
    void Awake() override;

    // Parents the element under the grid (keeping its scale) and appends it.
    void AddLayoutElement(Engine::SceneObject& element);
    // Takes it out of the list; it stays where it is.
    bool RemoveLayoutElement(Engine::SceneObject& element);
    // Lays the grid out when its rect's size differs from the size the last layout left (the
    // layout's own resize does not count, so a grid never chases its own size).
    void Update() override;
    void Layout();
    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }

private:
    std::vector<Engine::SceneObject*> Elements() const;
    struct Element {
        Engine::SceneObject* object;
        std::weak_ptr<Engine::SceneObject> alive;
    };
    std::vector<Element> _layoutElements;
    Engine::Vector2 lastSize_{-1, -1};
    std::int32_t columns_ = 0, rows_ = 0;
};

// A filled polygon from a vertex list; triangles and texture coordinates come from the template.
class PolygonDrawer : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PolygonDrawer>(*this); }
    std::string Material, Texture;
    Engine::Color Color;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _uvs;
    std::vector<std::int32_t> _triangles;

    // What the canvas renderer was given last.
    struct Drawn {
        std::vector<Engine::Vector3> vertices;
        std::vector<std::int32_t> triangles;
        std::vector<Engine::Vector2> uvs;
        std::string material, texture;
        Engine::Color color;
    };
    const Drawn& drawn() const { return drawn_; }
    int drawCount() const { return drawCount_; }

    void Start() override { Draw(); }
    void SetVertices(std::vector<Engine::Vector3> vertices);
    // An index outside the list is ignored.
    void SetVertex(std::int32_t index, Engine::Vector3 vertex);

private:
    void Draw();
    Drawn drawn_;
    int drawCount_ = 0;
};

// What a shop product card's container does when the card's purchase animation ends.
class IPurchaseAnimContainer {
public:
    virtual ~IPurchaseAnimContainer() = default;
    virtual void Finish() = 0;
};

// On the animated object of a product card's container: the animator's "Finish" event ends the
// container's purchase animation.
class PurchaseAnim : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PurchaseAnim>(*this); }
    // Finds the container among the parents and listens to the animator on this object.
    void Awake() override;
    // Relays to the container (none when no parent holds one).
    void Finish();

private:
    IPurchaseAnimContainer* _container = nullptr;
    std::weak_ptr<Engine::SceneObject> containerAlive_;
};

class Gacha : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Gacha>(*this); }
    Engine::ObjectRef GachaCrew, GachaMonster, GachaLimited;
    void Start() override;
};

struct EnterZoneEventArgs {
    std::int32_t ZoneIndex = 0;
};
struct OpenAreaInfoPopupEventArgs {
    std::int32_t AreaIndex = 0;
};
struct OpenClashBattleLobbyEventArgs {
    std::int32_t AreaIndex = 0;
    std::string InstID;
};
struct OpenEclipseBattleLobbyEventArgs {
    std::int32_t AreaIndex = 0;
    std::string InstID;
};
struct UnlockAreaEventArgs {
    std::int32_t AreaIndex = 0;
};

}  // namespace UI
