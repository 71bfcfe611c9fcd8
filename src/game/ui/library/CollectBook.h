#pragma once
// The collection book's frame: the views (plain objects over the child objects of the
// collection-book root, one per view type), the factory that makes a view for a type, the
// container that keeps each view from its first opening, the view stack, the bridge through
// which a view opens another, the manager the library drives, the main list, and the small
// widgets of the catalogue screens (the value stepper, the synopsis panel and its popup, the
// ability row).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "platform/engine/Controls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace GameData::JsonObject {
class UnitTree;
}
namespace Engine {
struct Image;
struct RectTransform;
}  // namespace Engine

namespace UI::CollectBook {

enum class ECollectBookType : std::int32_t {
    NONE = 0,
    COLLECT_BOOK_MAIN_ENTRY = 1,
    UNIT_COLLECT_BOOK = 2,
    UNIT_COLLECT_BOOK_TREE = 3,
    GEAR_COLLECT_ENTRY = 4,
    GEAR_COLLECT_BOOK = 5,
    RELIC_COLLECT_BOOK = 6,
    MONSTER_COLLECT_BOOK = 7,
};
// The view object's name under the collection-book root; "" for NONE.
const char* ObjectName(ECollectBookType type);

enum class ECollectBookGearEntryType : std::int32_t { NONE = 0, DEFENSE = 1, OFFENSE = 2, SUPPORT = 3 };

class UICollectBookInfoBridge {
public:
    using EntryClicked = std::function<void(ECollectBookType)>;
    UICollectBookInfoBridge() { subscribers_.push_back([](ECollectBookType) {}); }
    void SubscribeEntryClicked(EntryClicked f) { subscribers_.push_back(std::move(f)); }
    void ExecuteOpenCollectBook(ECollectBookType type);
    void ExecuteOpenGearCollectBook(ECollectBookGearEntryType entry);
    void ExecuteOpenUnitTreeCollectBook(const GameData::JsonObject::UnitTree* unitTree);
    void ClearAllInfo();
    void Destroy();
    ECollectBookGearEntryType GearEntryType() const { return gearEntry_; }
    const GameData::JsonObject::UnitTree* UnitTreeInfo() const { return unitTree_; }

private:
    ECollectBookGearEntryType gearEntry_ = ECollectBookGearEntryType::NONE;
    const GameData::JsonObject::UnitTree* unitTree_ = nullptr;
    std::vector<EntryClicked> subscribers_;
};

// The base of every view: showing and hiding it is activating or deactivating its object.
class UICollectBook {
public:
    explicit UICollectBook(ECollectBookType type) : type_(type) {}
    virtual ~UICollectBook() = default;
    ECollectBookType GetCollectBookType() const { return type_; }
    virtual void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge);
    virtual void OpenContent();
    virtual void CloseContent();
    virtual void OnAndroidBackButton() { CloseContent(); }
    virtual void Destroy();
    Engine::SceneObject* Object() const { return object_; }

protected:
    ECollectBookType type_;
    Engine::SceneObject* object_ = nullptr;
    UICollectBookInfoBridge* bridge_ = nullptr;
};

class UICollectBookFactory {
public:
    std::unique_ptr<UICollectBook> CreateCollectBook(ECollectBookType type) const;
};

class UICollectBookContainer {
public:
    explicit UICollectBookContainer(UICollectBookInfoBridge& bridge) : bridge_(bridge) {}
    void AddCollectBookGameObject(ECollectBookType type, Engine::SceneObject& object) { objects_[type] = &object; }
    // The view of the type, made and initialised on its first request; none when its object was
    // not recorded.
    UICollectBook* GetCollectBook(ECollectBookType type);
    bool HasObject(ECollectBookType type) const { return objects_.contains(type); }
    void Destroy();

private:
    UICollectBookInfoBridge& bridge_;
    UICollectBookFactory factory_;
    std::map<ECollectBookType, std::unique_ptr<UICollectBook>> views_;
    std::map<ECollectBookType, Engine::SceneObject*> objects_;
};

class UICollectBookViewStack {
public:
    void Push(UICollectBook& view);
    void Pop();
    void AllPop();
    void Destroy() { stack_.clear(); }
    bool empty() const { return stack_.empty(); }
    std::size_t size() const { return stack_.size(); }
    UICollectBook* Top() const { return stack_.empty() ? nullptr : stack_.back(); }

private:
    std::vector<UICollectBook*> stack_;
};

class UICollectBookManager {
public:
    UICollectBookManager() : container_(bridge_) {}
    // Records the view objects under the root in type order, up to the first one missing.
    void Initialize(Engine::SceneObject& root);
    void OpenCollectBookContent(ECollectBookType type);
    void ViewStackClear();
    // One view back; the library's back event when none is left.
    void OnClickBackButton(const std::function<void()>& libraryBack);
    void SetCurrentCollectBookType(ECollectBookType type) { current_ = type; }
    ECollectBookType NowOpenedCollectBookType() const { return current_; }
    void Destory();
    const UICollectBookViewStack& ViewStack() const { return stack_; }
    UICollectBookInfoBridge& Bridge() { return bridge_; }
    UICollectBookContainer& Container() { return container_; }

private:
    UICollectBookInfoBridge bridge_;
    UICollectBookContainer container_;
    UICollectBookViewStack stack_;
    ECollectBookType current_ = ECollectBookType::NONE;
};

// The main list: one button per catalogue.
class UICollectBookMainEntry final : public UICollectBook {
public:
    UICollectBookMainEntry() : UICollectBook(ECollectBookType::COLLECT_BOOK_MAIN_ENTRY) {}
    void Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) override;
    void OnClickContentRow(ECollectBookType type);
    void Destroy() override;

private:
    std::map<ECollectBookType, Engine::Button*> buttons_;
};

// A value stepper with four buttons and the value shown as "+N".
class UIOverViewControl {
public:
    Engine::ObjectRef m_kIncrease, m_kDecrease, m_kMaxIncrease, m_kMaxDecrease, m_kInfoText, m_kInfoValueText;
    void Initialize(Engine::SceneObject& owner, std::int32_t minValue, std::int32_t maxValue, const std::string& infoTextID,
                    std::function<void()> onUpdate);
    std::int32_t CurrentValue() const { return current_; }
    void OnClickIncrease();
    void OnClickDecrease();
    void OnClickMaxIncrease();
    void OnClickMaxDecrease();
    void SetOverviewTextInfo();
    void Destroy();

private:
    void Changed();
    Engine::SceneObject* owner_ = nullptr;
    std::int32_t current_ = 0, min_ = 0, max_ = 0;
    std::string textID_;
    std::function<void()> onUpdate_;
    std::vector<std::pair<Engine::Button*, std::uint64_t>> listeners_;
};

// A hashtag line: a title and a description over a background whose alpha can be set.
class UICollectBookHashTagRow final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<UICollectBookHashTagRow>(*this);
    }
    Engine::ObjectRef m_kBackgrounImage, m_kTitleText, m_kDescText;
    void SetHashTagRowTexts(const std::string& titleTextID, const std::string& descTextID);
    void SetBackgroundAlphaColor(float alpha);
};

// One line of an ability list, stacked from the top of its list by its own height; every second
// line shows its board at another alpha.
class UICollectBookItemAbilityRow final : public Engine::Behaviour {
public:
    static constexpr const char* kTemplate = "VillageLibrary/ItemAbilityRow";
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<UICollectBookItemAbilityRow>(*this);
    }
    Engine::ObjectRef m_kText;
    // The height of the row's rectangle (0 before Initialize).
    float RowHeight() const;
    // Takes the row's rectangle and board image from its own object and puts the row at (0, y).
    void Initialize(float posY);
    void SetLocalPosition(Engine::Vector3 position);
    void SetAlphaColor(float alpha);
    void SetAbilityText(const std::string& textID);

private:
    Engine::RectTransform* m_kRectTransform = nullptr;
    Engine::Image* m_kBoardImage = nullptr;
};

// The story summary of the family view; its button opens the whole synopsis.
class UICollectBookSynopsis {
public:
    static constexpr const char* kPopup = "VillageLibrary/UnitCollectBookSynopsys";
    void Initialize(Engine::SceneObject& unitTreeRoot);
    void ShowSummary(const std::string& family);
    void UpdateSummaryText(const std::string& textID);
    void OnClickSynopsis();
    void Destroy();
    const std::string& Family() const { return family_; }

private:
    Engine::SceneObject* summary_ = nullptr;
    Engine::Button* button_ = nullptr;
    std::uint64_t listener_ = 0;
    std::string family_;
};

class UICollectBookSynopsisPopup final : public UI::ModalUI {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UICollectBookSynopsisPopup>(*this); }
    Engine::ObjectRef m_kSysnosisText, m_kCloseButton;
    void Initialize(const std::string& textID);
    void SetSysnopsisText(const std::string& textID);
    void OnClickCloseButton() { CloseModal(); }
    void OnAndroidBackButton() override { CloseModal(); }

private:
    bool bound_ = false;
};

}  // namespace UI::CollectBook
