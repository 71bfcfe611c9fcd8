#pragma once
// The expectation map: the dungeon side of the world tab's map. Its manager opens the screen of
// a dungeon kind after the kind's unlock test (or shows what unlocks it) and moves the view to
// the kind's landmark; its input manager applies the zoom slider to the map content; its
// landmark mover turns a landmark's place into a scroll position and moves the view there, at
// once or over a second. The dungeon menu bar and the map's entry buttons open kinds through the
// manager; the bar and the assault and clash gates move the view through it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/ui/framework/ExpeditionPorts.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tweener.h"
#include "platform/engine/UIControls.h"

namespace Engine {
class ScrollRect;
class Slider;
struct RectTransform;
}  // namespace Engine

namespace UI::WorldMap {

using UI::EExpectaionType;
class DungeonGateManager;

// Applies the zoom slider to the map content, keeping the scroll position.
class ExpectationMapInputManager : public Engine::Behaviour {
public:
    ExpectationMapInputManager() = default;
    ExpectationMapInputManager(const ExpectationMapInputManager& o)
        : Engine::Behaviour(o), m_kSlider(o.m_kSlider), m_kScrollRect(o.m_kScrollRect), m_kContentTransform(o.m_kContentTransform) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ExpectationMapInputManager>(*this); }

    Engine::ObjectRef m_kSlider, m_kScrollRect, m_kContentTransform;

    // The slider's value changes reach OnSliderValueChanged.
    void Awake() override;
    Engine::ScrollRect* GetScrollRect() const;
    Engine::RectTransform* GetContentTransform() const;
    Engine::Slider* GetSlider() const;
    float MapScale() const { return m_fMapScale; }
    // The slider's zoom, then the view centred.
    void Initialize();
    void OnSliderValueChanged();
    void UpdateRect();
    float ContentWidth() const { return m_fContentWidth; }
    float ContentHeight() const { return m_fContentHeight; }

private:
    bool bound_ = false;
    float m_fMapScale = 1, m_fContentWidth = 0, m_fContentHeight = 0, m_fScrollMaxH = 0, m_fScrollMaxV = 0;
};

// Moves the scroll view to a landmark: a landmark's place in the content (from the content's
// centre) gives the normalised scroll position that centres it, clamped to the scrollable range.
class ExpectationLandmarkMover {
public:
    ~ExpectationLandmarkMover() { Destory(); }
    void Initialize(Engine::ScrollRect* scrollRect, Engine::RectTransform* content, float mapScale);
    // The zoom the positions are computed for (the manager passes the current one before each
    // move, so that a zoom after creation still aims right).
    void SetMapScale(float mapScale) { m_fMapScale = mapScale; }
    float MapScale() const { return m_fMapScale; }
    void DirectMoveTargetLandMark(Engine::SceneObject& target);
    void MoveToTargetLandMark(Engine::SceneObject& target);
    // Tweens the normalised scroll position to `target` over a second on unscaled time; a move
    // already running is redirected from where it stands and runs its full second again.
    void PlayMoveToAreaAnimation(Engine::Vector2 target);
    // The scroll position of a point given in content units from the content's centre.
    Engine::Vector2 GetNormalizedPosition(Engine::Vector2 flagPos) const;
    // A landmark's place in content units from the content's centre.
    Engine::Vector2 LocalPositionOf(const Engine::SceneObject& target) const;
    bool IsPlayingMoveToLandmarkTween() const { return m_bIsPlayingMoveToLandmarkTween; }
    // Stops a running move and forgets the scroll view and the content.
    void Destory();

private:
    Engine::ScrollRect* Scroll() const;
    Engine::RectTransform* Content() const;
    std::weak_ptr<Engine::SceneObject> m_kScrollRect, m_kContentTransform;
    std::shared_ptr<Engine::ValueTweener<Engine::Vector3>> m_kMoveToLandmarkTweener;
    bool m_bIsPlayingMoveToLandmarkTween = false;
    float m_fMapScale = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ExpectationMapManager : public Engine::Behaviour, public UI::IExpectationMapManager {
public:
    ExpectationMapManager() = default;
    ExpectationMapManager(const ExpectationMapManager& o)
        : Engine::Behaviour(o), UI::IExpectationMapManager(), m_listLandsMarkTransforms(o.m_listLandsMarkTransforms),
          m_kInputManager(o.m_kInputManager), m_kMenuBar(o.m_kMenuBar), AssaultDungeonGateManager(o.AssaultDungeonGateManager),
          ClashDungeonGateManager(o.ClashDungeonGateManager) {}
    ~ExpectationMapManager() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ExpectationMapManager>(*this); }

    // The landmarks in kind order (kind t at t - 1).
    std::vector<Engine::ObjectRef> m_listLandsMarkTransforms;
    Engine::ObjectRef m_kInputManager, m_kMenuBar, AssaultDungeonGateManager, ClashDungeonGateManager;

    void Awake() override;
    // The landmark table, the zoom and centring, the mover, and the jump to the incident landmark.
    void Start() override;

    void OpenExpectaion(EExpectaionType eExpectaionType) override;
    void MoveToLandMark(EExpectaionType eTargetLandMarkType) override;

    Engine::SceneObject* LandMark(EExpectaionType type) const;
    ExpectationMapInputManager* InputManager() const;
    const ExpectationLandmarkMover* Mover() const { return m_kLandMarkMoveer.get(); }

private:
    void Create();
    // The gates of both kinds move the view through this manager.
    void AdoptGates();
    DungeonGateManager* Gates(bool clash) const;
    void Jump(EExpectaionType type);
    void UpdateMenuBar(EExpectaionType type);
    bool _created = false;
    std::map<EExpectaionType, Engine::SceneObject*> m_dicLandsMarkTransforms;
    std::unique_ptr<ExpectationLandmarkMover> m_kLandMarkMoveer;
};

}  // namespace UI::WorldMap
