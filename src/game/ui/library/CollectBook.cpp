#include "game/ui/library/CollectBook.h"

#include <array>
#include <cctype>
#include <fmt/format.h>

#include "game/base/Log.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "game/ui/library/ItemCollectBooks.h"
#include "game/ui/library/LibraryEnv.h"
#include "game/ui/library/UnitCollectBook.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/UIControls.h"

namespace UI::CollectBook {

namespace {

constexpr std::array<ECollectBookType, 7> kViewTypes{
    ECollectBookType::COLLECT_BOOK_MAIN_ENTRY, ECollectBookType::UNIT_COLLECT_BOOK,  ECollectBookType::UNIT_COLLECT_BOOK_TREE,
    ECollectBookType::GEAR_COLLECT_ENTRY,      ECollectBookType::GEAR_COLLECT_BOOK,  ECollectBookType::RELIC_COLLECT_BOOK,
    ECollectBookType::MONSTER_COLLECT_BOOK};

Engine::SceneObject* FindBelow(Engine::SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (Engine::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

const char* ObjectName(ECollectBookType type) {
    switch (type) {
        case ECollectBookType::NONE: return "";
        case ECollectBookType::COLLECT_BOOK_MAIN_ENTRY: return "CollectBookList";
        case ECollectBookType::UNIT_COLLECT_BOOK: return "UnitCollectBook";
        case ECollectBookType::UNIT_COLLECT_BOOK_TREE: return "UnitCollectBookTree";
        case ECollectBookType::GEAR_COLLECT_ENTRY: return "EquipmentCollectBookList";
        case ECollectBookType::GEAR_COLLECT_BOOK: return "EquipmentCollectBook";
        case ECollectBookType::RELIC_COLLECT_BOOK: return "RelicCollectBook";
        case ECollectBookType::MONSTER_COLLECT_BOOK: return "MonsterCollectBook";
    }
    return "";
}

// ---- the bridge ----

void UICollectBookInfoBridge::ExecuteOpenCollectBook(ECollectBookType type) {
    // A copy: a subscriber may subscribe another while the list runs.
    const auto subscribers = subscribers_;
    for (const auto& s : subscribers) s(type);
}

void UICollectBookInfoBridge::ExecuteOpenGearCollectBook(ECollectBookGearEntryType entry) {
    gearEntry_ = entry;
    ExecuteOpenCollectBook(ECollectBookType::GEAR_COLLECT_BOOK);
}

void UICollectBookInfoBridge::ExecuteOpenUnitTreeCollectBook(const GameData::JsonObject::UnitTree* unitTree) {
    unitTree_ = unitTree;
    ExecuteOpenCollectBook(ECollectBookType::UNIT_COLLECT_BOOK_TREE);
}

void UICollectBookInfoBridge::ClearAllInfo() {
    gearEntry_ = ECollectBookGearEntryType::NONE;
    unitTree_ = nullptr;
}

void UICollectBookInfoBridge::Destroy() {
    ClearAllInfo();
    subscribers_.clear();
}

// ---- views ----

void UICollectBook::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    object_ = &ownObject;
    bridge_ = &bridge;
}

void UICollectBook::OpenContent() {
    if (object_ != nullptr) object_->SetActive(true);
}

void UICollectBook::CloseContent() {
    if (object_ != nullptr) object_->SetActive(false);
}

void UICollectBook::Destroy() {
    type_ = ECollectBookType::NONE;
    object_ = nullptr;
    bridge_ = nullptr;
}

std::unique_ptr<UICollectBook> UICollectBookFactory::CreateCollectBook(ECollectBookType type) const {
    switch (type) {
        case ECollectBookType::COLLECT_BOOK_MAIN_ENTRY: return std::make_unique<UICollectBookMainEntry>();
        case ECollectBookType::UNIT_COLLECT_BOOK: return std::make_unique<UICollectBookUnit>();
        case ECollectBookType::UNIT_COLLECT_BOOK_TREE: return std::make_unique<UICollectBookUnitTree>();
        case ECollectBookType::GEAR_COLLECT_ENTRY: return std::make_unique<UICollectBookGearEntry>();
        case ECollectBookType::GEAR_COLLECT_BOOK: return std::make_unique<UICollectBookGear>();
        case ECollectBookType::RELIC_COLLECT_BOOK: return std::make_unique<UICollectBookRelic>();
        case ECollectBookType::MONSTER_COLLECT_BOOK: return std::make_unique<UICollectBookMonster>();
        case ECollectBookType::NONE: break;
    }
    return nullptr;
}

UICollectBook* UICollectBookContainer::GetCollectBook(ECollectBookType type) {
    const auto object = objects_.find(type);
    if (object == objects_.end()) {
        ZR::Log::Error(fmt::format("the collection book has no view object \"{}\"", ObjectName(type)));
        return nullptr;
    }
    if (auto it = views_.find(type); it != views_.end()) return it->second.get();
    std::unique_ptr<UICollectBook> view = factory_.CreateCollectBook(type);
    if (view == nullptr) return nullptr;
    view->Initialize(*object->second, bridge_);
    return (views_[type] = std::move(view)).get();
}

void UICollectBookContainer::Destroy() {
    for (auto& [type, view] : views_) view->Destroy();
    views_.clear();
    objects_.clear();
}

// ---- the view stack ----

void UICollectBookViewStack::Push(UICollectBook& view) {
    if (!stack_.empty()) stack_.back()->CloseContent();
    stack_.push_back(&view);
    view.OpenContent();
}

void UICollectBookViewStack::Pop() {
    if (stack_.empty()) return;
    UICollectBook* top = stack_.back();
    stack_.pop_back();
    top->CloseContent();
    if (!stack_.empty()) stack_.back()->OpenContent();
}

void UICollectBookViewStack::AllPop() {
    while (!stack_.empty()) Pop();
    stack_.clear();
}

// ---- the manager ----

void UICollectBookManager::Initialize(Engine::SceneObject& root) {
    for (ECollectBookType type : kViewTypes) {
        Engine::SceneObject* object = root.Find(ObjectName(type));
        if (object == nullptr) break;
        container_.AddCollectBookGameObject(type, *object);
    }
    bridge_.SubscribeEntryClicked([this](ECollectBookType type) { OpenCollectBookContent(type); });
}

void UICollectBookManager::OpenCollectBookContent(ECollectBookType type) {
    UICollectBook* view = container_.GetCollectBook(type);
    if (view == nullptr) return;
    stack_.Push(*view);
    current_ = type;
}

void UICollectBookManager::ViewStackClear() {
    if (stack_.empty()) return;
    stack_.AllPop();
    bridge_.ClearAllInfo();
    current_ = ECollectBookType::NONE;
}

void UICollectBookManager::OnClickBackButton(const std::function<void()>& libraryBack) {
    stack_.Pop();
    if (stack_.empty()) {
        if (libraryBack) libraryBack();
        current_ = ECollectBookType::NONE;
    } else {
        current_ = stack_.Top()->GetCollectBookType();
    }
}

void UICollectBookManager::Destory() {
    stack_.Destroy();
    container_.Destroy();
    bridge_.Destroy();
    current_ = ECollectBookType::NONE;
}

// ---- the main list ----

void UICollectBookMainEntry::Initialize(Engine::SceneObject& ownObject, UICollectBookInfoBridge& bridge) {
    UICollectBook::Initialize(ownObject, bridge);
    const std::pair<ECollectBookType, const char*> rows[] = {{ECollectBookType::UNIT_COLLECT_BOOK, "Unit"},
                                                             {ECollectBookType::GEAR_COLLECT_ENTRY, "Equipment"},
                                                             {ECollectBookType::RELIC_COLLECT_BOOK, "Relic"},
                                                             {ECollectBookType::MONSTER_COLLECT_BOOK, "Monster"}};
    for (const auto& [type, name] : rows) {
        Engine::SceneObject* child = ownObject.Find(name);
        if (child == nullptr) break;
        auto* button = child->GetComponent<Engine::Button>();
        if (button == nullptr) button = &child->AddComponent<Engine::Button>();
        button->onClick.AddListener([this, type = type] { OnClickContentRow(type); });
        buttons_[type] = button;
    }
}

void UICollectBookMainEntry::OnClickContentRow(ECollectBookType type) {
    if (const auto& play = VillageLibrary::LibraryEnv::Of(Object()).playSound) play("UI_POPUP");
    if (bridge_ != nullptr) bridge_->ExecuteOpenCollectBook(type);
}

void UICollectBookMainEntry::Destroy() {
    UICollectBook::Destroy();
    for (auto& [type, button] : buttons_) button->onClick.RemoveAllListeners();
    buttons_.clear();
}

// ---- the stepper ----

void UIOverViewControl::Initialize(Engine::SceneObject& owner, std::int32_t minValue, std::int32_t maxValue,
                                   const std::string& infoTextID, std::function<void()> onUpdate) {
    owner_ = &owner;
    min_ = minValue;
    max_ = maxValue;
    textID_ = infoTextID;
    current_ = minValue;
    onUpdate_ = [this, caller = std::move(onUpdate)] {
        if (caller) caller();
        SetOverviewTextInfo();
    };
    const std::pair<Engine::ObjectRef*, void (UIOverViewControl::*)()> buttons[] = {
        {&m_kIncrease, &UIOverViewControl::OnClickIncrease},
        {&m_kDecrease, &UIOverViewControl::OnClickDecrease},
        {&m_kMaxIncrease, &UIOverViewControl::OnClickMaxIncrease},
        {&m_kMaxDecrease, &UIOverViewControl::OnClickMaxDecrease}};
    for (const auto& [ref, handler] : buttons)
        if (auto* b = ref->ResolveComponent<Engine::Button>(owner)) listeners_.push_back({b, b->onClick.AddListener([this, h = handler] { (this->*h)(); })});
    SetOverviewTextInfo();
}

void UIOverViewControl::Changed() {
    if (onUpdate_) onUpdate_();
}

void UIOverViewControl::OnClickIncrease() {
    if (current_ >= max_) return;
    ++current_;
    Changed();
}

void UIOverViewControl::OnClickMaxIncrease() {
    if (current_ >= max_) return;
    current_ = max_;
    Changed();
}

void UIOverViewControl::OnClickDecrease() {
    if (current_ <= min_) return;
    --current_;
    Changed();
}

void UIOverViewControl::OnClickMaxDecrease() {
    if (current_ <= min_) return;
    current_ = min_;
    Changed();
}

void UIOverViewControl::SetOverviewTextInfo() {
    if (owner_ == nullptr) return;
    if (auto* lt = m_kInfoText.ResolveComponent<UI::LocalizedText>(*owner_)) lt->SetText(textID_);
    if (auto* t = m_kInfoValueText.ResolveComponent<Engine::Text>(*owner_)) t->text = fmt::format("+{}", current_);
}

void UIOverViewControl::Destroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
    current_ = min_ = max_ = 0;
    onUpdate_ = nullptr;
    owner_ = nullptr;
}

// ---- the synopsis ----

void UICollectBookSynopsis::Initialize(Engine::SceneObject& unitTreeRoot) {
    summary_ = FindBelow(unitTreeRoot, "Summary");
    if (Engine::SceneObject* synopsis = FindBelow(unitTreeRoot, "Synopsis")) {
        button_ = synopsis->GetComponent<Engine::Button>();
        if (button_ == nullptr) button_ = synopsis->GetComponentInChildren<Engine::Button>(true);
        if (button_ != nullptr) listener_ = button_->onClick.AddListener([this] { OnClickSynopsis(); });
    }
}

void UICollectBookSynopsis::ShowSummary(const std::string& family) {
    family_ = family;
    UpdateSummaryText("SYNOPSIS_SUMMARY_" + family);
}

void UICollectBookSynopsis::UpdateSummaryText(const std::string& textID) {
    if (summary_ == nullptr) return;
    if (auto* lt = summary_->GetComponent<UI::LocalizedText>()) lt->SetText(textID);
}

void UICollectBookSynopsis::OnClickSynopsis() {
    UIBattle* hub = UIBattle::Of(summary_);
    Engine::SceneObject* modal = hub != nullptr ? hub->PushModal(kPopup) : nullptr;
    if (auto* popup = modal != nullptr ? modal->GetComponent<UICollectBookSynopsisPopup>() : nullptr) popup->Initialize("SYNOPSIS_" + family_);
}

void UICollectBookSynopsis::Destroy() {
    if (button_ != nullptr) button_->onClick.RemoveListener(listener_);
    button_ = nullptr;
    summary_ = nullptr;
}

void UICollectBookSynopsisPopup::Initialize(const std::string& textID) {
    if (!bound_ && gameObject() != nullptr) {
        bound_ = true;
        if (auto* b = m_kCloseButton.ResolveComponent<Engine::Button>(*gameObject())) b->onClick.AddListener([this] { OnClickCloseButton(); });
    }
    SetSysnopsisText(textID);
}

void UICollectBookSynopsisPopup::SetSysnopsisText(const std::string& textID) {
    if (gameObject() == nullptr) return;
    if (auto* lt = m_kSysnosisText.ResolveComponent<UI::LocalizedText>(*gameObject())) lt->SetText(textID);
}

// ---- the list rows ----

namespace {

// A text id on a localised text, or the id itself on a plain one.
void ShowTextID(Engine::SceneObject* o, const std::string& textID) {
    if (o == nullptr) return;
    if (auto* lt = o->GetComponent<UI::LocalizedText>()) lt->SetText(textID);
    else if (auto* t = o->GetComponent<Engine::Text>()) t->text = textID;
}

}  // namespace

void UICollectBookHashTagRow::SetHashTagRowTexts(const std::string& titleTextID, const std::string& descTextID) {
    ShowTextID(m_kTitleText.Resolve(*gameObject()), titleTextID);
    ShowTextID(m_kDescText.Resolve(*gameObject()), descTextID);
}

void UICollectBookHashTagRow::SetBackgroundAlphaColor(float alpha) {
    if (auto* image = m_kBackgrounImage.ResolveComponent<Engine::Image>(*gameObject())) image->color.a = alpha;
}

float UICollectBookItemAbilityRow::RowHeight() const {
    return m_kRectTransform != nullptr ? m_kRectTransform->size().y : 0.0f;
}

void UICollectBookItemAbilityRow::Initialize(float posY) {
    m_kRectTransform = gameObject()->GetComponent<Engine::RectTransform>();
    m_kBoardImage = gameObject()->GetComponent<Engine::Image>();
    SetLocalPosition({0, posY, 0});
}

void UICollectBookItemAbilityRow::SetLocalPosition(Engine::Vector3 position) {
    gameObject()->SetLocalPosition(position);
}

void UICollectBookItemAbilityRow::SetAlphaColor(float alpha) {
    if (m_kBoardImage != nullptr) m_kBoardImage->color.a = alpha;
}

void UICollectBookItemAbilityRow::SetAbilityText(const std::string& textID) {
    ShowTextID(m_kText.Resolve(*gameObject()), textID);
}

}  // namespace UI::CollectBook
