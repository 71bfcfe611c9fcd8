/*
 * Zooms the dungeon map, moves its view to landmarks and opens dungeon screens. The manager builds
 * its state once, in Create: the landmark table, the zoom and centring, then the mover, which gets
 * the scroll view, the content and the zoom just applied. A later move finds its target object,
 * hands the mover the current zoom, and the mover turns the object's canvas place into a
 * normalised scroll position. Gates hold a pointer back to the manager and move this view when
 * clicked, while opening an assault or clash kind goes the other way and clicks the active gate.
 */
#include "game/ui/worldmap/ExpectationMap.h"

#include "game/services/sound/Music.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/ui/worldmap/WorldMapEnv.h"
#include "game/ui/worldmap/WorldMapRules.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/Controls.h"
#include "platform/engine/UIControls.h"

namespace UI::WorldMap {

namespace {

const WorldMapEnv& ExpectationEnv(Engine::ServiceSet* at) { return WorldMapEnv::Of(at); }

// Without a bound world the answer is locked, so a kind stays closed until the services carry one.
bool ExpectationKindUnlocked(Engine::ServiceSet* at, const char* unlockID) {
    World::WorldFacade* world = ExpectationEnv(at).world;
    return world != nullptr && World::IsUnlocked(*world, unlockID);
}

void ExpectationSound(Engine::ServiceSet* at, const char* id) {
    if (ExpectationEnv(at).playSound) ExpectationEnv(at).playSound(id);
}

// Averages two opposite corners of the canvas rectangle: corners at (100, 40) and (300, 120) give
// (200, 80). An object without a RectTransform reports (0, 0), which a caller cannot tell from a
// real centre there.
Engine::Vector2 LandmarkCentre(const Engine::SceneObject& o) {
    const auto* rect = o.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return {};
    Engine::Vector2 c[4];
    rect->GetCanvasCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

}  // namespace

// ---------------------------------------------------------------- the zoom

void ExpectationMapInputManager::Awake() {
    // A second Awake must not add the listener again, or each slider change would run the handler
    // twice.
    if (bound_) return;
    bound_ = true;
    if (Engine::Slider* slider = GetSlider()) slider->onValueChanged.AddListener([this](float) { OnSliderValueChanged(); });
}

// The three references are resolved at each call and not cached. Null comes back while the
// component sits on no object, so callers test the result.
Engine::ScrollRect* ExpectationMapInputManager::GetScrollRect() const {
    return gameObject() != nullptr ? m_kScrollRect.ResolveComponent<Engine::ScrollRect>(*gameObject()) : nullptr;
}
Engine::RectTransform* ExpectationMapInputManager::GetContentTransform() const {
    return gameObject() != nullptr ? m_kContentTransform.ResolveComponent<Engine::RectTransform>(*gameObject()) : nullptr;
}
Engine::Slider* ExpectationMapInputManager::GetSlider() const {
    return gameObject() != nullptr ? m_kSlider.ResolveComponent<Engine::Slider>(*gameObject()) : nullptr;
}

void ExpectationMapInputManager::Initialize() {
    // The zoom goes first because its handler puts the former scroll position back; centring
    // before it would depend on that position surviving the change of scale.
    OnSliderValueChanged();
    if (Engine::ScrollRect* scroll = GetScrollRect()) scroll->SetNormalizedPosition({0.5f, 0.5f});
}

void ExpectationMapInputManager::OnSliderValueChanged() {
    Engine::ScrollRect* scroll = GetScrollRect();
    Engine::RectTransform* content = GetContentTransform();
    Engine::Slider* slider = GetSlider();
    if (scroll == nullptr || content == nullptr || slider == nullptr) return;
    // Read before the scale changes and written back after it, since resizing the content can
    // shift the normalised position.
    const Engine::Vector2 kept = scroll->normalizedPosition();
    const float s = slider->value();
    content->localScale = {s, s};
    // Must be set before UpdateRect, which multiplies the content's size by it.
    m_fMapScale = s;
    scroll->SetNormalizedPosition(kept);
    UpdateRect();
}

void ExpectationMapInputManager::UpdateRect() {
    Engine::RectTransform* content = GetContentTransform();
    Engine::ScrollRect* scroll = GetScrollRect();
    if (content == nullptr) return;
    const auto* view = scroll != nullptr ? scroll->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    // With no scroll view the view counts as zero-sized, and the scroll range becomes half the
    // scaled content.
    const Engine::Vector2 viewSize = view != nullptr ? view->size() : Engine::Vector2{};
    m_fContentWidth = content->width() * m_fMapScale;
    m_fContentHeight = content->height() * m_fMapScale;
    // How far the view's centre can travel from the content's centre: a width of 2000 at zoom 1.5
    // with a view of 1000 gives (3000 - 1000) / 2 = 1000. Content smaller than the view makes the
    // value negative.
    m_fScrollMaxH = (m_fContentWidth - viewSize.x) / 2;
    m_fScrollMaxV = (m_fContentHeight - viewSize.y) / 2;
}

// ---------------------------------------------------------------- the mover

void ExpectationLandmarkMover::Initialize(Engine::ScrollRect* scrollRect, Engine::RectTransform* content, float mapScale) {
    // The objects are held weakly and their components looked up at each use, so the mover neither
    // keeps the view alive nor holds a stale component pointer.
    m_kScrollRect = scrollRect != nullptr ? scrollRect->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    m_kContentTransform = content != nullptr ? content->gameObject()->Weak() : std::weak_ptr<Engine::SceneObject>();
    m_fMapScale = mapScale;
}

Engine::ScrollRect* ExpectationLandmarkMover::Scroll() const {
    auto o = m_kScrollRect.lock();
    return o ? o->GetComponent<Engine::ScrollRect>() : nullptr;
}

Engine::RectTransform* ExpectationLandmarkMover::Content() const {
    auto o = m_kContentTransform.lock();
    return o ? o->GetComponent<Engine::RectTransform>() : nullptr;
}

// Divides the canvas distance between the two centres by the content's scale, which undoes the
// zoom: a landmark 300 canvas units right of the centre at scale 1.5 lies at x = 200 in the
// content.
Engine::Vector2 ExpectationLandmarkMover::LocalPositionOf(const Engine::SceneObject& target) const {
    Engine::RectTransform* content = Content();
    if (content == nullptr) return {};
    const float scale = content->localScale.x;
    // Guards the division below; the returned zero stands for the content's centre.
    if (scale <= 0) return {};
    const Engine::Vector2 at = LandmarkCentre(target), centre = LandmarkCentre(*content->gameObject());
    return {(at.x - centre.x) / scale, (at.y - centre.y) / scale};
}

// The zoom used here is the stored m_fMapScale, while LocalPositionOf reads the content's live
// scale. The two have to agree, or the view stops beside the landmark. With the view or the
// content gone, the middle of the scroll range is returned.
Engine::Vector2 ExpectationLandmarkMover::GetNormalizedPosition(Engine::Vector2 flagPos) const {
    Engine::ScrollRect* scroll = Scroll();
    Engine::RectTransform* content = Content();
    if (scroll == nullptr || content == nullptr) return {0.5f, 0.5f};
    const auto* view = scroll->gameObject()->GetComponent<Engine::RectTransform>();
    return NormalizedPositionOf(flagPos, content->sizeDelta, view != nullptr ? view->size() : Engine::Vector2{}, m_fMapScale);
}

void ExpectationLandmarkMover::DirectMoveTargetLandMark(Engine::SceneObject& target) {
    if (Engine::ScrollRect* scroll = Scroll()) scroll->SetNormalizedPosition(GetNormalizedPosition(LocalPositionOf(target)));
}

void ExpectationLandmarkMover::MoveToTargetLandMark(Engine::SceneObject& target) { PlayMoveToAreaAnimation(GetNormalizedPosition(LocalPositionOf(target))); }

void ExpectationLandmarkMover::PlayMoveToAreaAnimation(Engine::Vector2 target) {
    if (Scroll() == nullptr) return;
    m_bIsPlayingMoveToLandmarkTween = true;
    const Engine::Vector3 end{target.x, target.y, 0};
    // Reusing the live tweener keeps its easing and its completion callback, and leaves a single
    // tween writing the scroll position.
    if (m_kMoveToLandmarkTweener && m_kMoveToLandmarkTweener->IsActive()) {
        m_kMoveToLandmarkTweener->ChangeEndValue(end, true);
        m_kMoveToLandmarkTweener->Restart(true);
        return;
    }
    // The reader and the writer capture a copy of the weak reference, so a tick after the scroll
    // object is gone reads (0, 0) and writes nothing.
    std::weak_ptr<Engine::SceneObject> scrollObject = m_kScrollRect;
    auto read = [scrollObject] {
        auto o = scrollObject.lock();
        auto* scroll = o ? o->GetComponent<Engine::ScrollRect>() : nullptr;
        const Engine::Vector2 p = scroll != nullptr ? scroll->normalizedPosition() : Engine::Vector2{};
        return Engine::Vector3{p.x, p.y, 0};
    };
    auto write = [scrollObject](const Engine::Vector3& v) {
        auto o = scrollObject.lock();
        if (auto* scroll = o ? o->GetComponent<Engine::ScrollRect>() : nullptr) scroll->SetNormalizedPosition({v.x, v.y});
    };
    m_kMoveToLandmarkTweener = Engine::TweenerRunner::Unscaled().To<Engine::Vector3>(read, write, end, 1.0f);
    m_kMoveToLandmarkTweener->SetEase(Engine::Eases::OutQuad).SetTarget(this);
    // The completion callback uses this, so it first tests a token the mover owns; once the mover
    // is destroyed the token has expired and no member is touched.
    std::weak_ptr<bool> alive = alive_;
    m_kMoveToLandmarkTweener->OnComplete([this, alive] {
        if (alive.expired()) return;
        m_bIsPlayingMoveToLandmarkTween = false;
        m_kMoveToLandmarkTweener.reset();
    });
}

// Kills the tween before letting go of it, as the reset alone drops just this mover's share in it.
// It runs twice when the manager goes, once from the manager's destructor and once from the
// mover's own; the second run finds empty pointers.
void ExpectationLandmarkMover::Destory() {
    if (m_kMoveToLandmarkTweener) m_kMoveToLandmarkTweener->Kill();
    m_kMoveToLandmarkTweener.reset();
    m_bIsPlayingMoveToLandmarkTween = false;
    m_kScrollRect.reset();
    m_kContentTransform.reset();
}

// ---------------------------------------------------------------- the manager

ExpectationMapManager::~ExpectationMapManager() {
    if (m_kLandMarkMoveer) m_kLandMarkMoveer->Destory();
    m_kLandMarkMoveer.reset();
}

DungeonGateManager* ExpectationMapManager::Gates(bool clash) const {
    if (gameObject() == nullptr) return nullptr;
    return (clash ? ClashDungeonGateManager : AssaultDungeonGateManager).ResolveComponent<DungeonGateManager>(*gameObject());
}

ExpectationMapInputManager* ExpectationMapManager::InputManager() const {
    return gameObject() != nullptr ? m_kInputManager.ResolveComponent<ExpectationMapInputManager>(*gameObject()) : nullptr;
}

void ExpectationMapManager::Awake() { AdoptGates(); }

// A gate whose MapManager is set moves this view on a click, in preference to the world map's.
// Awake and Create both come through here, and setting the same pointer again changes nothing.
void ExpectationMapManager::AdoptGates() {
    for (bool clash : {false, true})
        if (DungeonGateManager* m = Gates(clash))
            for (DungeonGate* g : m->GateList()) g->MapManager = this;
}

void ExpectationMapManager::Start() { Create(); }

// Runs once, from Start or from the first request to open or move, whichever comes first, so a
// button pressed before Start still finds the landmarks and the mover.
void ExpectationMapManager::Create() {
    if (_created || gameObject() == nullptr) return;
    _created = true;
    AdoptGates();
    // Kinds count from 1 and the list from 0, so kind 3 takes entry 2. A list that is too short
    // leaves the remaining kinds at null, which callers treat like a missing landmark.
    for (int t = 1; t <= 6; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        m_dicLandsMarkTransforms[static_cast<EExpectaionType>(t)] =
            i < m_listLandsMarkTransforms.size() ? m_listLandsMarkTransforms[i].Resolve(*gameObject()) : nullptr;
    }
    ExpectationMapInputManager* input = InputManager();
    // Has to come before the mover is initialised, because it sets the scale that MapScale then
    // returns.
    if (input != nullptr) input->Initialize();
    // Made even without an input manager; the mover then has no scroll view and its moves do
    // nothing.
    m_kLandMarkMoveer = std::make_unique<ExpectationLandmarkMover>();
    if (input != nullptr) m_kLandMarkMoveer->Initialize(input->GetScrollRect(), input->GetContentTransform(), input->MapScale());
    Jump(EExpectaionType::DUNGEON);
}

Engine::SceneObject* ExpectationMapManager::LandMark(EExpectaionType type) const {
    const auto found = m_dicLandsMarkTransforms.find(type);
    return found != m_dicLandsMarkTransforms.end() ? found->second : nullptr;
}

// Places the view at once, without a tween. A kind with no landmark leaves the view where it is.
void ExpectationMapManager::Jump(EExpectaionType type) {
    Engine::SceneObject* target = LandMark(type);
    if (target == nullptr || !m_kLandMarkMoveer) return;
    if (ExpectationMapInputManager* input = InputManager()) m_kLandMarkMoveer->SetMapScale(input->MapScale());
    m_kLandMarkMoveer->DirectMoveTargetLandMark(*target);
}

void ExpectationMapManager::UpdateMenuBar(EExpectaionType type) {
    if (gameObject() == nullptr) return;
    if (auto* bar = m_kMenuBar.ResolveComponent<UI::IExpectationMenuBar>(*gameObject())) bar->UpdateMenuBar(type);
}

void ExpectationMapManager::MoveToLandMark(EExpectaionType eTargetLandMarkType) {
    Create();
    Engine::SceneObject* target = nullptr;
    // The target of these two kinds is the gate now switched on, not the entry of the landmark
    // table. With no active gate the view stays put.
    if (eTargetLandMarkType == EExpectaionType::ASSAULT || eTargetLandMarkType == EExpectaionType::CLASH) {
        DungeonGateManager* m = Gates(eTargetLandMarkType == EExpectaionType::CLASH);
        DungeonGate* gate = m != nullptr ? m->GetActiveDungeonGate() : nullptr;
        target = gate != nullptr ? gate->gameObject() : nullptr;
    } else {
        target = LandMark(eTargetLandMarkType);
    }
    if (target == nullptr || !m_kLandMarkMoveer) return;
    if (ExpectationMapInputManager* input = InputManager()) m_kLandMarkMoveer->SetMapScale(input->MapScale());
    m_kLandMarkMoveer->MoveToTargetLandMark(*target);
}

// Turns the kind into an unlock id, tests it, and opens the screen if the test passes. For kinds
// without gates the view and the menu bar follow in either case, so a locked dungeon can still be
// looked at.
void ExpectationMapManager::OpenExpectaion(EExpectaionType eExpectaionType) {
    Create();
    const char* unlockID = nullptr;
    switch (eExpectaionType) {
        case EExpectaionType::DUNGEON: unlockID = "dungeon_incident"; break;
        case EExpectaionType::ABYSS: unlockID = "dungeon_abyss"; break;
        case EExpectaionType::ASSAULT: unlockID = "dungeon_assault"; break;
        case EExpectaionType::CLASH: unlockID = "dungeon_clash"; break;
        case EExpectaionType::NIGHTMARE: unlockID = "dungeon_nightmare"; break;
        case EExpectaionType::ECLIPSE: unlockID = "dungeon_eclipse"; break;
        // NONE and unknown values leave before the unlock test, so unlockID is not null below.
        case EExpectaionType::NONE: return;
        default: return;
    }
    const bool unlocked = ExpectationKindUnlocked(Engine::ServicesOf(*this), unlockID);
    if (!unlocked) {
        if (ExpectationEnv(Engine::ServicesOf(*this)).unlockToast)
            ExpectationEnv(Engine::ServicesOf(*this)).unlockToast(unlockID);
    }
    // The gates' kinds open through their active gate (which moves the view itself), or not at all.
    if (eExpectaionType == EExpectaionType::ASSAULT || eExpectaionType == EExpectaionType::CLASH) {
        // The toast has been shown above. The gate makes the same unlock test when clicked, so
        // going on would show it a second time.
        if (!unlocked) return;
        DungeonGateManager* m = Gates(eExpectaionType == EExpectaionType::CLASH);
        if (DungeonGate* gate = m != nullptr ? m->GetActiveDungeonGate() : nullptr) gate->OnClick();
        return;
    }
    if (unlocked) {
        switch (eExpectaionType) {
            case EExpectaionType::DUNGEON:
                ExpectationSound(Engine::ServicesOf(*this), "UI/UI_INCIDENT_POPUP");
                if (ExpectationEnv(Engine::ServicesOf(*this)).pushMenu)
                    ExpectationEnv(Engine::ServicesOf(*this)).pushMenu("Dungeon/Dungeon");
                break;
            case EExpectaionType::ABYSS:
                if (ExpectationEnv(Engine::ServicesOf(*this)).playInsertSound)
                    ExpectationEnv(Engine::ServicesOf(*this)).playInsertSound("INSERT_ABYSS");
                if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this))
                    player->PlayBGM(Sound::EDefaultBGMType::ABYSS);
                if (ExpectationEnv(Engine::ServicesOf(*this)).pushMenu)
                    ExpectationEnv(Engine::ServicesOf(*this)).pushMenu("Dungeon/DungeonAbyssMain");
                break;
            case EExpectaionType::NIGHTMARE:
                if (Sound::BGMPlayer* player = Sound::BGMPlayer::Of(*this)) player->Pause();
                if (ExpectationEnv(Engine::ServicesOf(*this)).pushMenu)
                    ExpectationEnv(Engine::ServicesOf(*this)).pushMenu("Dungeon/DungeonNightmareMain");
                break;
            default: break;  // the eclipse opens no screen
        }
    }
    // Reached by locked kinds as well as unlocked ones.
    Jump(eExpectaionType);
    UpdateMenuBar(eExpectaionType);
}

}  // namespace UI::WorldMap
