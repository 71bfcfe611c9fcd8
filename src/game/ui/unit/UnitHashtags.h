#pragma once
// A hero's hashtags: the strip of tag labels on the unit detail screen, wrapping onto up to
// three lines inside its viewport, each label opening a text tooltip with the tag's name and
// effect; and the hashtag popup listing the hero's tags as rows. A hero's tags are fixed by the
// game data: the popup's point and replacement hooks do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"

class WorldEntity;
namespace GameData::JsonObject {
class Hashtag;
}

namespace UI::Unit {

// The hero's hashtags, in order (none for an entity without a record), from the World of the hub
// of `services`.
std::vector<const GameData::JsonObject::Hashtag*> HashtagsOf(Engine::ServiceSet* services, std::int32_t unitEid);

class UnitDetailInfoTag : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        auto c = std::make_unique<UnitDetailInfoTag>(*this);
        c->labels_.clear();
        c->texts_.clear();
        c->wired_ = false;
        return c;
    }
    std::vector<Engine::ObjectRef> HashTagTextPanels, HashTagTexts, HashTagParents;
    Engine::ObjectRef viewport;
    // Extra width of a label beyond its text.
    float LabelPadding = 24;

    void Awake() override;
    void SetUnitEid(std::int32_t unitEid);
    void UpdateHashTagTexts();
    void Sort() { HashTagSort(); }
    void HashTagSort();
    void OnClickHashTagText(std::size_t index);
    // The world extent (left, right) of a line container, measured after its layout.
    std::pair<float, float> GetHashTagParentWidth(std::size_t index);
    void ResetContentSizeFitter(std::size_t index, Engine::SceneObject& line);
    // True when the extent touches or passes an edge of the viewport.
    bool CheckViolationArea(float left, float right) const;
    void ChangedParent(Engine::SceneObject& line, Engine::SceneObject& label);
    void ResetHashTagParent();
    // The line a label sits on (-1 when it is on none).
    std::int32_t LineOf(std::size_t label) const;

    // The label objects and texts, found once: the layout moves labels between lines, so
    // their authored paths hold only until the first wrap.
    Engine::SceneObject* Label(std::size_t i) const { return i < labels_.size() ? labels_[i].lock().get() : nullptr; }

private:
    Engine::SceneObject* Ref(const Engine::ObjectRef& r) const { return gameObject() ? r.Resolve(*gameObject()) : nullptr; }
    Engine::SceneObject* TextObject(std::size_t i) const { return i < texts_.size() ? texts_[i].lock().get() : nullptr; }
    std::vector<std::weak_ptr<Engine::SceneObject>> labels_, texts_;
    std::int32_t _unitEid = -1;
    bool wired_ = false;
};

class HashtagRow : public Engine::Behaviour {
public:
    enum class State : std::int32_t {
        AddNormalAnimation = 0,
        Normal = 1,
        AddHiddenAnimation = 2,
        Hidden = 3,
        Add = 4,
        PendingAdd = 5,
        Empty = 6,
        RequirePoint = 7,
        Unknown = 8,
    };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HashtagRow>(*this); }
    Engine::ObjectRef HashtagNameText, HashtagDescText, RequirePointText, RemainRequirePointText, ResetButton, AddButton, Animator;
    Engine::UIEvent<std::int32_t> OpenReplaceHashtagPopupEvent;

    void Awake() override;
    // Shown again (a row in an add animation lands on its end state).
    void OnEnable() override;
    void Init();
    void Init(std::int32_t hashtagIndex, const GameData::JsonObject::Hashtag* hashtag);
    void SetHashtag(const GameData::JsonObject::Hashtag* hashtag);
    const GameData::JsonObject::Hashtag* GetHashtag() const { return _hashtag; }
    void SetState(State state);
    State GetState() const { return _state; }
    void OnAddNormalAnimationFinishedEvent() { SetState(State::Normal); }
    void OnAddHiddenAnimationFinishedEvent() { SetState(State::Hidden); }
    void OnClickReplceButton() { OpenReplaceHashtagPopupEvent.Invoke(_index); }
    // The trigger a state sets on the row's animator (empty outside the table).
    static const char* TriggerOf(State state);

private:
    std::int32_t _index = 0;
    State _state = State::Normal;
    const GameData::JsonObject::Hashtag* _hashtag = nullptr;
    bool wired_ = false;
};

class HashtagInfoPopup : public UI::ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override;
    Engine::ObjectRef CloseButton, AddPointButton;
    std::vector<Engine::ObjectRef> HashtagRows;
    Engine::UIEvent<> SetPointEvent;

    void Awake() override;
    void OnAndroidBackButton() override { CloseModal(); }
    void OnClickCloseButton() { CloseModal(); }
    void Init();
    void Init(WorldEntity& unitE);
    void SetHashtagRowCount(std::size_t count);
    void SetActiveHashtags(std::vector<const GameData::JsonObject::Hashtag*> list);
    void OnSetActiveHashtags();
    void OnHashtagReplacedEvent(std::int32_t index, const GameData::JsonObject::Hashtag* hashtag);
    // A new list of the hero's tags: every row whose tag differs from the tag at its position
    // shows that tag.
    void OnWorldUnitHashtags(const std::vector<const GameData::JsonObject::Hashtag*>& values);
    void SetPoint(float point);
    float GetPoint() const { return _point; }
    // The gauge sound; the popup's animation calls it (event "PlayAddHashTagAnimtaionSfx").
    void PlayAddHashTagAnimtaionSfx();
    // The feature's hooks kept for the template's bindings: a hero's tags are fixed.
    void OnOpenReplaceHashtagPopupEvent(std::int32_t) {}
    void OnClickAddPointButton() {}
    void OnClickAddHashtagButton() {}
    HashtagRow* Row(std::size_t i) const;

private:
    std::int32_t _unitEid = -1;
    float _point = 0;
    std::vector<const GameData::JsonObject::Hashtag*> _activeHashtags;
    bool wired_ = false;
};

}  // namespace UI::Unit
