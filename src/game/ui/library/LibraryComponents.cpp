#include "game/ui/library/LibraryComponents.h"

#include <string>
#include <vector>

#include "game/ui/icons/TemplateFields.h"
#include "game/ui/library/StoryBooks.h"
#include "game/ui/library/UnitCollectBook.h"
#include "game/ui/library/VillageLibrary.h"

namespace UI::VillageLibrary {

namespace {

using Templates::Fields;

// Two numbers ("CellSize": [w, h]) into a vector; none keeps the default.
template <class T>
Fields<T>& Vec2(Fields<T>& f, const char* key, Engine::Vector2 T::*m) {
    return f.Custom(
        [key, m](Meta::ComponentFields& c, T& t) {
            if (!c.Has(key)) return;
            const auto v = c.Floats(key);
            if (v.size() != 2) c.Fail(std::string("field ") + key + " needs two numbers");
            t.*m = {v[0], v[1]};
        },
        [key, m](const T& t, nlohmann::json& out) { out[key] = {(t.*m).x, (t.*m).y}; });
}

// Four numbers ("Padding": [left, right, top, bottom]).
template <class T>
Fields<T>& Pad(Fields<T>& f, const char* key, Rules::Padding T::*m) {
    return f.Custom(
        [key, m](Meta::ComponentFields& c, T& t) {
            if (!c.Has(key)) return;
            const auto v = c.Floats(key);
            if (v.size() != 4) c.Fail(std::string("field ") + key + " needs four numbers (left, right, top, bottom)");
            t.*m = {v[0], v[1], v[2], v[3]};
        },
        [key, m](const T& t, nlohmann::json& out) { out[key] = {(t.*m).left, (t.*m).right, (t.*m).top, (t.*m).bottom}; });
}

// The three parts of a cell layout, under the grid's own field names.
template <class T>
Fields<T>& Layout(Fields<T>& f, Rules::CellLayout T::*m) {
    f.Custom(
        [m](Meta::ComponentFields& c, T& t) {
            Rules::CellLayout& l = t.*m;
            if (c.Has("CellSize")) {
                const auto v = c.Floats("CellSize");
                if (v.size() != 2) c.Fail("field CellSize needs two numbers");
                l.cellSize = {v[0], v[1]};
            }
            if (c.Has("Spacing")) {
                const auto v = c.Floats("Spacing");
                if (v.size() != 2) c.Fail("field Spacing needs two numbers");
                l.spacing = {v[0], v[1]};
            }
            if (c.Has("Padding")) {
                const auto v = c.Floats("Padding");
                if (v.size() != 4) c.Fail("field Padding needs four numbers (left, right, top, bottom)");
                l.padding = {v[0], v[1], v[2], v[3]};
            }
        },
        [m](const T& t, nlohmann::json& out) {
            const Rules::CellLayout& l = t.*m;
            out["CellSize"] = {l.cellSize.x, l.cellSize.y};
            out["Spacing"] = {l.spacing.x, l.spacing.y};
            out["Padding"] = {l.padding.left, l.padding.right, l.padding.top, l.padding.bottom};
        });
    return f;
}

}  // namespace

void RegisterLibraryTemplateTypes() {
    using namespace UI::CollectBook;
    Fields<VillageLibrary>("UI.VillageLibrary.VillageLibrary")
        .Ref("TabAnimator", &VillageLibrary::TabAnimator)
        .Ref("StoryBookTab", &VillageLibrary::StoryBookTab)
        .Ref("OpenedStoryBook", &VillageLibrary::OpenedStoryBook)
        .Ref("CollectBookRoot", &VillageLibrary::CollectBookRoot)
        .Ref("LegendaryTabButton", &VillageLibrary::LegendaryTabButton)
        .Ref("CollectBookTabButton", &VillageLibrary::CollectBookTabButton)
        .Ref("TabBButton", &VillageLibrary::TabBButton)
        .Ref("TabDButton", &VillageLibrary::TabDButton)
        .Ref("BackButton", &VillageLibrary::BackButton)
        .Register();
    Fields<StoryBookTab>("UI.VillageLibrary.StoryBookTab").Ref("StoryBookCellGrid", &StoryBookTab::StoryBookCellGrid).Register();
    {
        Fields<StoryBookCellGrid> f("UI.VillageLibrary.StoryBookCellGrid");
        f.Ref("Viewport", &StoryBookCellGrid::Viewport).Ref("CellGrid", &StoryBookCellGrid::CellGrid);
        Layout(f, &StoryBookCellGrid::Layout).Register();
    }
    Fields<StoryBookCell>("UI.VillageLibrary.StoryBookCell")
        .Ref("CoverPanel", &StoryBookCell::CoverPanel)
        .Ref("ProgressText", &StoryBookCell::ProgressText)
        .Ref("UnlockableCover", &StoryBookCell::UnlockableCover)
        .Ref("Button", &StoryBookCell::Button)
        .Ref("BadgeDot", &StoryBookCell::BadgeDot)
        .Ref("BadgeDotUnlockable", &StoryBookCell::BadgeDotUnlockable)
        .Float("UnlockAnimationSeconds", &StoryBookCell::UnlockAnimationSeconds)
        .Register();
    {
        Fields<OpenedStoryBook> f("UI.VillageLibrary.OpenedStoryBook");
        f.Ref("ContentViewport", &OpenedStoryBook::ContentViewport)
            .Ref("ContentRectTransform", &OpenedStoryBook::ContentRectTransform)
            .Ref("TitleText", &OpenedStoryBook::TitleText)
            .Float("Gap", &OpenedStoryBook::Gap);
        Vec2(f, "RowSize", &OpenedStoryBook::RowSize);
        Pad(f, "Padding", &OpenedStoryBook::Padding).Register();
    }
    Fields<StoryBookChapterRow>("UI.VillageLibrary.StoryBookChapterRow")
        .Ref("MissionText", &StoryBookChapterRow::MissionText)
        .Ref("Slot", &StoryBookChapterRow::Slot)
        .Ref("ReceiveRewardButton", &StoryBookChapterRow::ReceiveRewardButton)
        .Ref("ReplayButton", &StoryBookChapterRow::ReplayButton)
        .Register();
    Fields<UICollectBookUnitCard>("UI.CollectBook.UICollectBookUnitCard")
        .Ref("m_kThumbnailPanel", &UICollectBookUnitCard::m_kThumbnailPanel)
        .Ref("m_kButton", &UICollectBookUnitCard::m_kButton)
        .Register();
    Fields<UICollectBookUnitCardSlot>("UI.CollectBook.UICollectBookUnitCardSlot")
        .Ref("m_kCardSlotTransform", &UICollectBookUnitCardSlot::m_kCardSlotTransform)
        .Ref("m_kBadge", &UICollectBookUnitCardSlot::m_kBadge)
        .Register();
    {
        Fields<UICollectBookUnitCardSlotGrid> f("UI.CollectBook.UICollectBookUnitCardSlotGrid");
        f.Ref("Viewport", &UICollectBookUnitCardSlotGrid::Viewport)
            .Ref("ScrollRect", &UICollectBookUnitCardSlotGrid::ScrollRect)
            .Float("ItemCardSlotScale", &UICollectBookUnitCardSlotGrid::ItemCardSlotScale);
        Layout(f, &UICollectBookUnitCardSlotGrid::Layout).Register();
    }
    Fields<UICollectBookUnitTreeSlotObjects>("UI.CollectBook.UICollectBookUnitTreeSlotObjects")
        .Ref("m_kUnitNameText", &UICollectBookUnitTreeSlotObjects::m_kUnitNameText)
        .Ref("m_kScrollRect", &UICollectBookUnitTreeSlotObjects::m_kScrollRect)
        .Ref("m_kScrollContentTransform", &UICollectBookUnitTreeSlotObjects::m_kScrollContentTransform)
        .Refs("m_listUnitTreeSlots", &UICollectBookUnitTreeSlotObjects::m_listUnitTreeSlots)
        .Register();
    using Popup = UICollectBookUnitCardDetailInfoPopup;
    Fields<Popup>("UI.CollectBook.UICollectBookUnitCardDetailInfoPopup")
        .Ref("m_kAcquiredButton", &Popup::m_kAcquiredButton)
        .Ref("m_kUnacquiredButton", &Popup::m_kUnacquiredButton)
        .Ref("m_kAlreadyAcquiredButton", &Popup::m_kAlreadyAcquiredButton)
        .Ref("m_kCardSlotPanel", &Popup::m_kCardSlotPanel)
        .Ref("m_kSpecailtyText", &Popup::m_kSpecailtyText)
        .Ref("m_kRegionIconPanel", &Popup::m_kRegionIconPanel)
        .Ref("m_kRegionText", &Popup::m_kRegionText)
        .Ref("m_kActiveSkillIconPanel", &Popup::m_kActiveSkillIconPanel)
        .Ref("m_kActiveSkillText", &Popup::m_kActiveSkillText)
        .Ref("m_kRewardAmount", &Popup::m_kRewardAmount)
        .Ref("m_kCloseButton", &Popup::m_kCloseButton)
        .Ref("m_kNameText", &Popup::m_kNameText)
        .Refs("m_listPassiveSkillIcons", &Popup::m_listPassiveSkillIcons)
        .Refs("m_listStatRows", &Popup::m_listStatRows)
        .Register();
    Fields<UICollectBookSynopsisPopup>("UI.CollectBook.UICollectBookSynopsisPopup")
        .Ref("m_kSysnosisText", &UICollectBookSynopsisPopup::m_kSysnosisText)
        .Ref("m_kCloseButton", &UICollectBookSynopsisPopup::m_kCloseButton)
        .Register();

    // ----- the templates' contracts -----
    std::vector<Meta::Binding> library = {{"", "UI.VillageLibrary.VillageLibrary"},
                                          {"", "Canvas"},
                                          {"Tabs", "Animator"},
                                          {"Tabs/TabD", "Button"},
                                          {"Tabs/TabB", "Button"},
                                          {"Tabs/TabC", "Button"},
                                          {"Tabs/TabA", "Button"},
                                          {"BackButton", "Button"},
                                          {"StoryBookTab", "UI.VillageLibrary.StoryBookTab"},
                                          {"StoryBookTab/Scroll", "ScrollRect"},
                                          {"StoryBookTab/Scroll/Viewport", "RectTransform"},
                                          {"StoryBookTab/Scroll/Viewport/CellGrid", "UI.VillageLibrary.StoryBookCellGrid"},
                                          {"OpenedStoryBook", "UI.VillageLibrary.OpenedStoryBook"},
                                          {"OpenedStoryBook/TitleText", "UI.LocalizedText"},
                                          {"OpenedStoryBook/Scroll", "ScrollRect"},
                                          {"OpenedStoryBook/Scroll/Viewport", "RectTransform"},
                                          {"OpenedStoryBook/Scroll/Viewport/Content", "RectTransform"},
                                          {"CollectBook/CollectBookList/Unit", "Button"},
                                          {"CollectBook/CollectBookList/Equipment", "Button"},
                                          {"CollectBook/CollectBookList/Relic", "Button"},
                                          {"CollectBook/CollectBookList/Monster", "Button"},
                                          {"CollectBook/UnitCollectBook/Scroll", "ScrollRect"},
                                          {"CollectBook/UnitCollectBook/Scroll/Viewport/Grid", "UI.CollectBook.UICollectBookUnitCardSlotGrid"},
                                          {"CollectBook/UnitCollectBookTree", "UI.CollectBook.UICollectBookUnitTreeSlotObjects"},
                                          {"CollectBook/UnitCollectBookTree/UnitNameText", "UI.LocalizedText"},
                                          {"CollectBook/UnitCollectBookTree/PortraitSlot", "RectTransform"},
                                          {"CollectBook/UnitCollectBookTree/Summary", "UI.LocalizedText"},
                                          {"CollectBook/UnitCollectBookTree/Synopsis", "Button"},
                                          {"CollectBook/UnitCollectBookTree/TreeScroll", "ScrollRect"},
                                          {"CollectBook/EquipmentCollectBookList", "RectTransform"},
                                          {"CollectBook/EquipmentCollectBook", "RectTransform"},
                                          {"CollectBook/RelicCollectBook", "RectTransform"},
                                          {"CollectBook/MonsterCollectBook", "RectTransform"}};
    for (int i = 0; i <= static_cast<int>(EUnitTreeSlotRarityType::RARITY_7_C); ++i) {
        const std::string slot = "CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot" + std::to_string(i);
        library.push_back({slot, "Image"});
        library.push_back({slot + "/Touch", "Button"});
        library.push_back({slot + "/CardPanel", "RectTransform"});
        library.push_back({slot + "/BadgeDot", "Image"});
    }
    Templates::RegisterUIContract("UI.VillageLibrary.VillageLibrary", VillageLibrary::kTemplate, std::move(library));
    Templates::RegisterUIContract("UI.VillageLibrary.StoryBookCell", StoryBookCell::kTemplate,
                                  {{"", "UI.VillageLibrary.StoryBookCell"},
                                   {"", "Animator"},
                                   {"CoverPanel", "RectTransform"},
                                   {"ProgressText", "Text"},
                                   {"UnlockableCover", "Image"},
                                   {"UnlockableCover/Looks/Locked", "Text"},
                                   {"UnlockableCover/Looks/Unlockable", "Text"},
                                   {"UnlockableCover/Looks/Unlock", "Text"},
                                   {"BadgeDot", "Image"},
                                   {"BadgeDotUnlockable", "Image"},
                                   {"Button", "Button"}});
    Templates::RegisterUIContract("UI.VillageLibrary.StoryBookChapterRow", StoryBookChapterRow::kTemplate,
                                  {{"", "UI.VillageLibrary.StoryBookChapterRow"},
                                   {"", "Animator"},
                                   {"MissionText", "Text"},
                                   {"Slot", "RectTransform"},
                                   {"Looks/None", "RectTransform"},
                                   {"Looks/Doing", "RectTransform"},
                                   {"Looks/Done", "RectTransform"},
                                   {"Looks/Replay", "RectTransform"},
                                   {"Looks/Finish", "RectTransform"},
                                   {"Looks/Done/ReceiveRewardButton", "Button"},
                                   {"Looks/Replay/ReplayButton", "Button"}});
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookUnitCardSlot", UICollectBookUnitCardSlot::kTemplate,
                                  {{"", "UI.CollectBook.UICollectBookUnitCardSlot"}, {"CardSlot", "RectTransform"}, {"BadgeDot", "Image"}});
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookUnitCard", UICollectBookUnitCard::kTemplate,
                                  {{"", "UI.CollectBook.UICollectBookUnitCard"}, {"", "Button"}, {"ThumbnailPanel", "RectTransform"}});
    std::vector<Meta::Binding> detail = {{"", "UI.CollectBook.UICollectBookUnitCardDetailInfoPopup"},
                                         {"Box/NameText", "UI.LocalizedText"},
                                         {"Box/CardSlotPanel", "RectTransform"},
                                         {"Box/Info/RegionIconPanel", "RectTransform"},
                                         {"Box/Info/RegionText", "UI.LocalizedText"},
                                         {"Box/Info/SpecialtyText", "UI.LocalizedText"},
                                         {"Box/Info/ActiveSkillIconPanel", "RectTransform"},
                                         {"Box/Info/ActiveSkillText", "UI.LocalizedText"},
                                         {"Box/Reward/AcquiredButton", "Button"},
                                         {"Box/Reward/UnacquiredButton", "RectTransform"},
                                         {"Box/Reward/AlreadyAcquiredButton", "RectTransform"},
                                         {"Box/Reward/RewardAmount", "Text"},
                                         {"Box/CloseButton", "Button"}};
    for (int i = 0; i < 3; ++i) detail.push_back({"Box/PassiveSkills/Row" + std::to_string(i) + "/NameText", "UI.LocalizedText"});
    for (int i = 0; i < 6; ++i) {
        detail.push_back({"Box/Stats/Row" + std::to_string(i) + "/NameText", "UI.LocalizedText"});
        detail.push_back({"Box/Stats/Row" + std::to_string(i) + "/ValueText", "Text"});
    }
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookUnitCardDetailInfoPopup", UICollectBookUnitTree::kDetailPopup, std::move(detail));
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookSynopsisPopup", UICollectBookSynopsis::kPopup,
                                  {{"", "UI.CollectBook.UICollectBookSynopsisPopup"}, {"Box/Text", "UI.LocalizedText"}, {"Box/CloseButton", "Button"}});
}

}  // namespace UI::VillageLibrary
