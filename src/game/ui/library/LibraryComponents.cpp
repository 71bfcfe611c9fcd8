/*
 * Tells the template system how the village library screens are stored and what their templates
 * must contain. The work falls into two halves: first, field tables pair string keys with members
 * of the UI component classes; then contracts list, for a template, which child paths must carry
 * which component. The halves meet only through type-name strings such as
 * "UI.VillageLibrary.StoryBookCell", so a name has to be spelled the same in both. Small helpers
 * cover member types that need an array of numbers, each supplying a reader and a matching writer.
 * No state is kept here; the results go to the field and contract registries.
 */
#include "game/ui/library/LibraryComponents.h"

#include <string>
#include <vector>

#include "game/ui/icons/TemplateFields.h"
#include "game/ui/library/ItemCollectBooks.h"
#include "game/ui/library/StoryBooks.h"
#include "game/ui/library/UnitCollectBook.h"
#include "game/ui/library/VillageLibrary.h"

namespace UI::VillageLibrary {

namespace {

using Templates::Fields;

// Two numbers ("CellSize": [w, h]) into a vector; none keeps the default.
template <class T>
Fields<T>& Vec2(Fields<T>& f, const char* key, Engine::Vector2 T::*m) {
    // Hands Custom a pair of functions, the first reading the key into the component and the
    // second writing it back in the same order, so the two must be changed together. Both capture
    // key as a bare pointer, not a copy of the text, so the string has to outlive the
    // registration; the callers pass literals, which do.
    return f.Custom(
        [key, m](Meta::ComponentFields& c, T& t) {
            // Leaving before the assignment is what keeps the default: the member still holds
            // whatever the component's own initialiser gave it.
            if (!c.Has(key)) return;
            const auto v = c.Floats(key);
            // An exact count is demanded, so [10] and [10, 20, 30] are both refused. The next
            // statement indexes v[0] and v[1] without a check of its own and therefore relies on
            // Fail not returning.
            if (v.size() != 2) c.Fail(std::string("field ") + key + " needs two numbers");
            // For a "RowSize" of [600, 120], x becomes 600 and y becomes 120. The writer below
            // emits x first and then y, so a value read and written again keeps its order.
            t.*m = {v[0], v[1]};
        },
        [key, m](const T& t, nlohmann::json& out) { out[key] = {(t.*m).x, (t.*m).y}; });
}

// Four numbers ("Padding": [left, right, top, bottom]).
template <class T>
Fields<T>& Pad(Fields<T>& f, const char* key, Rules::Padding T::*m) {
    // Same read and write pair as Vec2, for the four sides. A missing key again leaves the
    // component's initial padding alone.
    return f.Custom(
        [key, m](Meta::ComponentFields& c, T& t) {
            if (!c.Has(key)) return;
            const auto v = c.Floats(key);
            // The order is spelled out in the message because it is easy to get wrong: both
            // horizontal sides come first, then both vertical ones, not a walk around the box.
            if (v.size() != 4) c.Fail(std::string("field ") + key + " needs four numbers (left, right, top, bottom)");
            // For example [8, 12, 20, 4] gives left 8, right 12, top 20 and bottom 4. This depends
            // on Rules::Padding declaring its members in that order, since the braces fill them by
            // position.
            t.*m = {v[0], v[1], v[2], v[3]};
        },
        [key, m](const T& t, nlohmann::json& out) { out[key] = {(t.*m).left, (t.*m).right, (t.*m).top, (t.*m).bottom}; });
}

// The three parts of a cell layout, under the grid's own field names.
template <class T>
Fields<T>& Layout(Fields<T>& f, Rules::CellLayout T::*m) {
    // One Custom entry serves three keys because a C++ pointer to member can name the layout
    // inside T but not a member nested inside that layout. Vec2 and Pad need a direct member of T,
    // so they cannot be reused here and their checks are repeated on the nested parts.
    f.Custom(
        [m](Meta::ComponentFields& c, T& t) {
            // Must be a reference: the assignments below have to land in the component, not in a
            // local copy of its layout.
            Rules::CellLayout& l = t.*m;
            // The three keys are tested separately, so a template may give any subset. With only
            // "Spacing" present, cellSize and padding stay as the component initialised them.
            if (c.Has("CellSize")) {
                const auto v = c.Floats("CellSize");
                if (v.size() != 2) c.Fail("field CellSize needs two numbers");
                l.cellSize = {v[0], v[1]};
            }
            // The key names are fixed here and not passed in, so a component type can use this
            // helper for one layout only; a second would read and write the same three keys.
            if (c.Has("Spacing")) {
                const auto v = c.Floats("Spacing");
                if (v.size() != 2) c.Fail("field Spacing needs two numbers");
                l.spacing = {v[0], v[1]};
            }
            // Same side order as Pad: left, right, top, bottom. A change to the order in one place
            // has to be made in the other and in both writers.
            if (c.Has("Padding")) {
                const auto v = c.Floats("Padding");
                if (v.size() != 4) c.Fail("field Padding needs four numbers (left, right, top, bottom)");
                l.padding = {v[0], v[1], v[2], v[3]};
            }
        },
        [m](const T& t, nlohmann::json& out) {
            // Writing is not the mirror of the optional reads: the three keys are put out
            // unconditionally, so a template that gave only "Spacing" gains "CellSize" and
            // "Padding" with their current values when written.
            const Rules::CellLayout& l = t.*m;
            // A braced list of plain numbers becomes a JSON array in nlohmann::json, so this
            // yields [w, h], the shape the reader expects.
            out["CellSize"] = {l.cellSize.x, l.cellSize.y};
            out["Spacing"] = {l.spacing.x, l.spacing.y};
            out["Padding"] = {l.padding.left, l.padding.right, l.padding.top, l.padding.bottom};
        });
    // Gives back the caller's own object, which lets a call end with .Register() on the same
    // table.
    return f;
}

}  // namespace

// Field tables come first, then the contracts that refer to those types by name. In a contract the
// first string is a node path relative to the template root, with "" for the root itself, and the
// second is the component type expected there. A path may be repeated when one node must carry
// several components.
void RegisterLibraryTemplateTypes() {
    using namespace UI::CollectBook;
    // Each call pairs a key with a member pointer, and Register ends the chain. The compiler
    // checks the member but not the string: renaming a member breaks the build, while a changed
    // key compiles and simply stops matching what existing templates have stored.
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
    // The tab refers only to its grid; the viewport and cell measurements belong to the grid's own
    // table, registered next.
    Fields<StoryBookTab>("UI.VillageLibrary.StoryBookTab").Ref("StoryBookCellGrid", &StoryBookTab::StoryBookCellGrid).Register();
    {
        // The table needs a name here because Layout is a free function and cannot be chained with
        // a dot. The surrounding braces end its life at once, so later blocks can use f again for
        // a different type.
        Fields<StoryBookCellGrid> f("UI.VillageLibrary.StoryBookCellGrid");
        f.Ref("Viewport", &StoryBookCellGrid::Viewport).Ref("CellGrid", &StoryBookCellGrid::CellGrid);
        // The two Layouts are different things: the first is the helper above, the second the
        // grid's CellLayout member. The call adds the keys "CellSize", "Spacing" and "Padding"
        // directly to the grid, not under a nested "Layout" object.
        Layout(f, &StoryBookCellGrid::Layout).Register();
    }
    // UnlockAnimationSeconds is a plain number and goes through Float, whereas the other members
    // are references to parts of the cell.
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
        // Mixes chained calls with the two helpers, so the table is built in steps on one object.
        Fields<OpenedStoryBook> f("UI.VillageLibrary.OpenedStoryBook");
        f.Ref("ContentViewport", &OpenedStoryBook::ContentViewport)
            .Ref("ContentRectTransform", &OpenedStoryBook::ContentRectTransform)
            .Ref("TitleText", &OpenedStoryBook::TitleText)
            .Float("Gap", &OpenedStoryBook::Gap);
        // The returned reference can be dropped because the helper has already added the entry to
        // f itself.
        Vec2(f, "RowSize", &OpenedStoryBook::RowSize);
        // Here "Padding" is a member of the component itself, so Pad is enough. Register is called
        // once, on the last step, after the whole set of fields has been added.
        Pad(f, "Padding", &OpenedStoryBook::Padding).Register();
    }
    Fields<StoryBookChapterRow>("UI.VillageLibrary.StoryBookChapterRow")
        .Ref("MissionText", &StoryBookChapterRow::MissionText)
        .Ref("Slot", &StoryBookChapterRow::Slot)
        .Ref("ReceiveRewardButton", &StoryBookChapterRow::ReceiveRewardButton)
        .Ref("ReplayButton", &StoryBookChapterRow::ReplayButton)
        .Register();
    // These keys carry the m_k prefix because they repeat the member names exactly, unlike the
    // unprefixed keys of the library types above.
    Fields<UICollectBookUnitCard>("UI.CollectBook.UICollectBookUnitCard")
        .Ref("m_kThumbnailPanel", &UICollectBookUnitCard::m_kThumbnailPanel)
        .Ref("m_kButton", &UICollectBookUnitCard::m_kButton)
        .Register();
    Fields<UICollectBookUnitCardSlot>("UI.CollectBook.UICollectBookUnitCardSlot")
        .Ref("m_kCardSlotTransform", &UICollectBookUnitCardSlot::m_kCardSlotTransform)
        .Ref("m_kBadge", &UICollectBookUnitCardSlot::m_kBadge)
        .Register();
    {
        // Has the same four parts as the item grids further down, but is written out separately
        // and not passed through their shared lambda, so a field added to one is not added to the
        // other.
        Fields<UICollectBookUnitCardSlotGrid> f("UI.CollectBook.UICollectBookUnitCardSlotGrid");
        f.Ref("Viewport", &UICollectBookUnitCardSlotGrid::Viewport)
            .Ref("ScrollRect", &UICollectBookUnitCardSlotGrid::ScrollRect)
            .Float("ItemCardSlotScale", &UICollectBookUnitCardSlotGrid::ItemCardSlotScale);
        Layout(f, &UICollectBookUnitCardSlotGrid::Layout).Register();
    }
    // Refs, the plural form, is used for the member that holds a list of slots; the single
    // references use Ref. The nodes for those slots are required by the numbered loop in the
    // library contract.
    Fields<UICollectBookUnitTreeSlotObjects>("UI.CollectBook.UICollectBookUnitTreeSlotObjects")
        .Ref("m_kUnitNameText", &UICollectBookUnitTreeSlotObjects::m_kUnitNameText)
        .Ref("m_kScrollRect", &UICollectBookUnitTreeSlotObjects::m_kScrollRect)
        .Ref("m_kScrollContentTransform", &UICollectBookUnitTreeSlotObjects::m_kScrollContentTransform)
        .Refs("m_listUnitTreeSlots", &UICollectBookUnitTreeSlotObjects::m_listUnitTreeSlots)
        .Register();
    using Popup = UICollectBookUnitCardDetailInfoPopup;
    // The passive skill icons and stat rows are lists whose length is not stated in this table.
    // The fixed row counts, three and six, appear only in the popup's contract below.
    Fields<Popup>("UI.CollectBook.UICollectBookUnitCardDetailInfoPopup")
        .Ref("m_kAcquiredButton", &Popup::m_kAcquiredButton)
        .Ref("m_kUnacquiredButton", &Popup::m_kUnacquiredButton)
        .Ref("m_kAlreadyAcquiredButton", &Popup::m_kAlreadyAcquiredButton)
        .Ref("m_kCardSlotPanel", &Popup::m_kCardSlotPanel)
        .Ref("m_kUnitSpecialtyIcon", &Popup::m_kUnitSpecialtyIcon)
        .Ref("m_kSpecailtyText", &Popup::m_kSpecailtyText)
        .Ref("m_kRegionIconPanel", &Popup::m_kRegionIconPanel)
        .Ref("m_kRegionText", &Popup::m_kRegionText)
        .Ref("m_kActiveSkillIconPanel", &Popup::m_kActiveSkillIconPanel)
        .Ref("m_kActiveSkillText", &Popup::m_kActiveSkillText)
        .Ref("m_kRewardAmount", &Popup::m_kRewardAmount)
        .Ref("m_kCloseButton", &Popup::m_kCloseButton)
        .Ref("m_kNameText", &Popup::m_kNameText)
        .Ref("m_kToolTipBackground", &Popup::m_kToolTipBackground)
        .Ref("m_kToolTip", &Popup::m_kToolTip)
        .Ref("m_kStatDetailButton", &Popup::m_kStatDetailButton)
        .Refs("m_listPassiveSkillIcons", &Popup::m_listPassiveSkillIcons)
        .Refs("m_listStatRows", &Popup::m_listStatRows)
        .Register();
    Fields<UICollectBookItemCardSlot>("UI.CollectBook.UICollectBookItemCardSlot")
        .Ref("m_kCardPanel", &UICollectBookItemCardSlot::m_kCardPanel)
        .Ref("m_kButton", &UICollectBookItemCardSlot::m_kButton)
        .Register();
    // Lives in the Museum namespace, outside the using directive above, so it is written with its
    // qualified name. The relic slot contract below expects this component on the same root node
    // as UICollectBookItemCardSlot.
    Fields<UI::Museum::RelicCardSlot>("UI.Museum.RelicCardSlot")
        .Ref("RectTransform", &UI::Museum::RelicCardSlot::RectTransform)
        .Ref("SelectedMarkPanel", &UI::Museum::RelicCardSlot::SelectedMarkPanel)
        .Ref("LockPanel", &UI::Museum::RelicCardSlot::LockPanel)
        .Ref("NewTag", &UI::Museum::RelicCardSlot::NewTag)
        .Register();
    // Registers one item grid type. The tag argument is there only to carry a type: its value is
    // never read, and decltype turns it back into G. A type passed in must have Viewport,
    // ScrollRect, ItemCardSlotScale and Layout members, or the call does not compile.
    const auto itemGrid = [](auto tag, const char* name) {
        using G = decltype(tag);
        Fields<G> f(name);
        f.Ref("Viewport", &G::Viewport)
            .Ref("ScrollRect", &G::ScrollRect)
            .Float("ItemCardSlotScale", &G::ItemCardSlotScale);
        // T is given explicitly so that it is not deduced from the member pointer. If Layout is
        // inherited from a base class, &G::Layout has the base's pointer type, which would clash
        // with the Fields<G> argument; with T fixed, the pointer converts to one for G.
        Layout<G>(f, &G::Layout).Register();
    };
    // The {} builds a throwaway grid object to select the type, so these grids have to be default
    // constructible. The string is independent of that type, so keep the two in step when adding a
    // line.
    itemGrid(UICollectBookGearCardSlotGrid{}, "UI.CollectBook.UICollectBookGearCardSlotGrid");
    itemGrid(UICollectBookRelicCardSlotGrid{}, "UI.CollectBook.UICollectBookRelicCardSlotGrid");
    itemGrid(UICollectBookMonsterCardSlotGrid{}, "UI.CollectBook.UICollectBookMonsterCardSlotGrid");
    {
        using GP = UICollectBookGearDetailInfoPopup;
        // Both stepper controls are held as single references here; their individual buttons and
        // texts are spelled out in the contract's nested loop.
        Fields<GP>("UI.CollectBook.UICollectBookGearDetailInfoPopup")
            .Ref("m_kGearCardObject", &GP::m_kGearCardObject)
            .Ref("m_kGradeIconPanel", &GP::m_kGradeIconPanel)
            .Ref("m_kSpecialtyIconPanel", &GP::m_kSpecialtyIconPanel)
            .Ref("m_kGearPartIconPanel", &GP::m_kGearPartIconPanel)
            .Ref("m_kBasicStatTitleText", &GP::m_kBasicStatTitleText)
            .Ref("m_kBasicStatValueText", &GP::m_kBasicStatValueText)
            .Ref("m_kEmptyBasicStatPanel", &GP::m_kEmptyBasicStatPanel)
            .Ref("m_kLevelOverViewControl", &GP::m_kLevelOverViewControl)
            .Ref("m_kUpgradeOverViewControl", &GP::m_kUpgradeOverViewControl)
            .Ref("m_kCloseButton", &GP::m_kCloseButton)
            .Refs("m_listStatRows", &GP::m_listStatRows)
            .Register();
        using RP = UICollectBookRelicDetailInfoPopup;
        Fields<RP>("UI.CollectBook.UICollectBookRelicDetailInfoPopup")
            .Ref("m_kRelicCard", &RP::m_kRelicCard)
            .Ref("m_kSetIconPanel", &RP::m_kSetIconPanel)
            .Ref("m_kRelicSetText", &RP::m_kRelicSetText)
            .Ref("m_kSetText", &RP::m_kSetText)
            .Ref("m_kSetEffectListLocalizedText", &RP::m_kSetEffectListLocalizedText)
            .Ref("m_kAbilityRowRootTransform", &RP::m_kAbilityRowRootTransform)
            .Ref("m_kCloseButton", &RP::m_kCloseButton)
            .Register();
        using MP = UICollectBookMonsterCardDetailPopup;
        // Ability rows are kept as two lists, one of panels and one of texts, so a row is not a
        // single object in this table.
        Fields<MP>("UI.CollectBook.UICollectBookMonsterCardDetailPopup")
            .Ref("ThumbnailPanel", &MP::ThumbnailPanel)
            .Ref("TypeIconPanel", &MP::TypeIconPanel)
            .Ref("CountText", &MP::CountText)
            .Ref("NameText", &MP::NameText)
            .Ref("UsableTargetText", &MP::UsableTargetText)
            .Ref("CloseButton", &MP::CloseButton)
            .Refs("AbilityRowPanels", &MP::AbilityRowPanels)
            .Refs("AbilityRowTexts", &MP::AbilityRowTexts)
            .Ref("m_kBossMonsterIcon", &MP::m_kBossMonsterIcon)
            .Ref("m_kCommonMonsterIcon", &MP::m_kCommonMonsterIcon)
            .Ref("m_kIconText", &MP::m_kIconText)
            .Register();
    }
    // Gets a field table only; no contract in this function mentions the type.
    Fields<UICollectBookHashTagRow>("UI.CollectBook.UICollectBookHashTagRow")
        .Ref("m_kBackgrounImage", &UICollectBookHashTagRow::m_kBackgrounImage)
        .Ref("m_kTitleText", &UICollectBookHashTagRow::m_kTitleText)
        .Ref("m_kDescText", &UICollectBookHashTagRow::m_kDescText)
        .Register();
    Fields<UICollectBookItemAbilityRow>("UI.CollectBook.UICollectBookItemAbilityRow")
        .Ref("m_kText", &UICollectBookItemAbilityRow::m_kText)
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
                                          {"CollectBook/EquipmentCollectBookList/DefenseType", "Button"},
                                          {"CollectBook/EquipmentCollectBookList/OffenseType", "Button"},
                                          {"CollectBook/EquipmentCollectBookList/SupportType", "Button"},
                                          {"CollectBook/EquipmentCollectBook/Tabs/Weapon", "Toggle"},
                                          {"CollectBook/EquipmentCollectBook/Tabs/Armor", "Toggle"},
                                          {"CollectBook/EquipmentCollectBook/Tabs/Accessory", "Toggle"},
                                          {"CollectBook/EquipmentCollectBook/Scroll", "ScrollRect"},
                                          {"CollectBook/EquipmentCollectBook/Scroll/Viewport/Grid", "UI.CollectBook.UICollectBookGearCardSlotGrid"},
                                          {"CollectBook/RelicCollectBook/Scroll", "ScrollRect"},
                                          {"CollectBook/RelicCollectBook/Scroll/Viewport/Grid", "UI.CollectBook.UICollectBookRelicCardSlotGrid"},
                                          {"CollectBook/MonsterCollectBook/Tabs/CommonMonster", "Toggle"},
                                          {"CollectBook/MonsterCollectBook/Tabs/BossMonster", "Toggle"},
                                          {"CollectBook/MonsterCollectBook/Scroll", "ScrollRect"},
                                          {"CollectBook/MonsterCollectBook/Scroll/Viewport/Grid", "UI.CollectBook.UICollectBookMonsterCardSlotGrid"}};
    // The bound is inclusive because the slot for RARITY_7_C itself is needed. If that enumerator
    // has the value N, the loop covers Slot0 to SlotN, which is N + 1 slots and 4 * (N + 1)
    // bindings. An enumerator added after it would get no slot until this bound is moved.
    for (int i = 0; i <= static_cast<int>(EUnitTreeSlotRarityType::RARITY_7_C); ++i) {
        // The number in the path is the enumerator's value, not its name, so renumbering the enum
        // changes which node belongs to which rarity.
        const std::string slot = "CollectBook/UnitCollectBookTree/TreeScroll/Viewport/Content/Slot" + std::to_string(i);
        // The slot node itself must carry an Image, and the three children below need a touch
        // button, a place for the card and a badge.
        library.push_back({slot, "Image"});
        library.push_back({slot + "/Touch", "Button"});
        library.push_back({slot + "/CardPanel", "RectTransform"});
        library.push_back({slot + "/BadgeDot", "Image"});
    }
    // The list is handed over by move, so it has to be complete by now: the loop above must run
    // first, and library must not be read afterwards. As in the other contracts here, the
    // contract's name is also one of the types required on the root node.
    Templates::RegisterUIContract("UI.VillageLibrary.VillageLibrary", VillageLibrary::kTemplate, std::move(library));
    // The three nodes under Looks are separate states of the cover, and "Unlockable" and "Unlock"
    // are distinct nodes despite the similar names. ProgressText is a plain Text, not a
    // UI.LocalizedText.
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
    // Five Looks nodes are required, but buttons are demanded under only two of them:
    // ReceiveRewardButton under Done and ReplayButton under Replay. Moving a button to another
    // look breaks its path here.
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
    // Asks only for an empty place, CardSlot, and a badge. The card has its own template and
    // contract, which follows, so the two can be changed separately.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookUnitCardSlot", UICollectBookUnitCardSlot::kTemplate,
                                  {{"", "UI.CollectBook.UICollectBookUnitCardSlot"}, {"CardSlot", "RectTransform"}, {"BadgeDot", "Image"}});
    // The Button sits on the root, so the card as a whole is the click target and not a child of
    // it.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookUnitCard", UICollectBookUnitCard::kTemplate,
                                  {{"", "UI.CollectBook.UICollectBookUnitCard"}, {"", "Button"}, {"ThumbnailPanel", "RectTransform"}});
    // Of the three reward nodes only AcquiredButton must be a Button; UnacquiredButton and
    // AlreadyAcquiredButton need just a RectTransform in spite of their names. The tooltip and its
    // background are siblings of Box, so they are not moved or hidden along with it.
    std::vector<Meta::Binding> detail = {{"", "UI.CollectBook.UICollectBookUnitCardDetailInfoPopup"},
                                         {"Box/NameText", "UI.LocalizedText"},
                                         {"Box/CardSlotPanel", "RectTransform"},
                                         {"Box/Info/BaseInfoButton", "Button"},
                                         {"Box/Info/RegionIconPanel", "RectTransform"},
                                         {"Box/Info/RegionText", "UI.LocalizedText"},
                                         {"Box/Info/SpecialtyIcon", "UI.UnitCard.UnitSpecialtyIcon"},
                                         {"Box/Info/SpecialtyText", "UI.LocalizedText"},
                                         {"Box/Info/ActiveSkillIconPanel", "RectTransform"},
                                         {"Box/Info/ActiveSkillText", "UI.LocalizedText"},
                                         {"Box/Reward/AcquiredButton", "Button"},
                                         {"Box/Reward/UnacquiredButton", "RectTransform"},
                                         {"Box/Reward/AlreadyAcquiredButton", "RectTransform"},
                                         {"Box/Reward/RewardAmount", "Text"},
                                         {"Box/StatDetailButton", "Button"},
                                         {"Box/CloseButton", "Button"},
                                         {"ToolTipBackground", "Button"},
                                         {"ToolTip", "UI.CollectBook.UICollectBookPassiveSkillTooltip"},
                                         {"ToolTip/Box/NameText", "Text"},
                                         {"ToolTip/Box/LevelText", "Text"},
                                         {"ToolTip/Box/DescText", "Text"}};
    // Rows are numbered from 0, so this requires Row0 to Row2, for instance
    // "Box/PassiveSkills/Row2/Button". It adds six bindings to the 21 listed above.
    for (int i = 0; i < 3; ++i) {
        detail.push_back({"Box/PassiveSkills/Row" + std::to_string(i) + "/NameText", "UI.LocalizedText"});
        detail.push_back({"Box/PassiveSkills/Row" + std::to_string(i) + "/Button", "Button"});
    }
    // Six stat rows with two bindings each bring the list to 39. The name is a UI.LocalizedText
    // and the value a plain Text.
    for (int i = 0; i < 6; ++i) {
        detail.push_back({"Box/Stats/Row" + std::to_string(i) + "/NameText", "UI.LocalizedText"});
        detail.push_back({"Box/Stats/Row" + std::to_string(i) + "/ValueText", "Text"});
    }
    // The template path comes from UICollectBookUnitTree and not from the popup class, so a change
    // of path is made there.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookUnitCardDetailInfoPopup", UICollectBookUnitTree::kDetailPopup, std::move(detail));
    // The basic slot: a clickable root and a panel for the card. The relic, gear and monster slots
    // below require this same component and CardPanel and then add parts of their own.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookItemCardSlot", UICollectBookItemCardSlot::kTemplate,
                                  {{"", "UI.CollectBook.UICollectBookItemCardSlot"}, {"", "Button"}, {"CardPanel", "RectTransform"}});
    // The root must carry three components at once: the shared collect book slot, the museum's
    // slot and a Button. The template path is taken from the grid class that names it as its slot.
    Templates::RegisterUIContract("UI.Museum.RelicCardSlot", UICollectBookRelicCardSlotGrid::kSlotTemplate,
                                  {{"", "UI.CollectBook.UICollectBookItemCardSlot"},
                                   {"", "UI.Museum.RelicCardSlot"},
                                   {"", "Button"},
                                   {"CardPanel", "RectTransform"},
                                   {"SelectedMarkPanel", "RectTransform"},
                                   {"LockPanel", "RectTransform"},
                                   {"NewTag", "RectTransform"}});
    // Mirrors the relic slot, with the blacksmith's component in place of the museum's.
    Templates::RegisterUIContract("UI.Blacksmith.GearCardSlot", UICollectBookGearCardSlotGrid::kSlotTemplate,
                                  {{"", "UI.CollectBook.UICollectBookItemCardSlot"},
                                   {"", "UI.Blacksmith.GearCardSlot"},
                                   {"", "Button"},
                                   {"CardPanel", "RectTransform"},
                                   {"SelectedMarkPanel", "RectTransform"},
                                   {"LockPanel", "RectTransform"},
                                   {"NewTag", "RectTransform"}});
    // Shorter than the relic and gear slots: neither LockPanel nor NewTag is required of a monster
    // slot.
    Templates::RegisterUIContract("UI.MonsterCardSlot", UICollectBookMonsterCardSlotGrid::kSlotTemplate,
                                  {{"", "UI.CollectBook.UICollectBookItemCardSlot"},
                                   {"", "UI.MonsterCardSlot"},
                                   {"", "Button"},
                                   {"CardPanel", "RectTransform"},
                                   {"SelectedMarkPanel", "RectTransform"}});
    std::vector<Meta::Binding> gearDetail = {{"", "UI.CollectBook.UICollectBookGearDetailInfoPopup"},
                                             {"Box/CardPanel", "RectTransform"},
                                             {"Box/GradeIconPanel", "RectTransform"},
                                             {"Box/SpecialtyIconPanel", "RectTransform"},
                                             {"Box/PartIconPanel", "RectTransform"},
                                             {"Box/BasicStat/TitleText", "UI.LocalizedText"},
                                             {"Box/BasicStat/ValueText", "Text"},
                                             {"Box/EmptyBasicStat", "Text"},
                                             {"Box/CloseButton", "Button"}};
    // The two steppers share one structure, so they are generated together. Each adds four buttons
    // and two texts, which takes the list from 9 bindings to 21.
    for (const char* stepper : {"Box/LevelControl", "Box/UpgradeControl"}) {
        // One operand has to be a std::string, since two C strings cannot be joined with +. The
        // first path produced is "Box/LevelControl/Increase".
        for (const char* b : {"Increase", "Decrease", "MaxIncrease", "MaxDecrease"}) gearDetail.push_back({std::string(stepper) + "/" + b, "Button"});
        gearDetail.push_back({std::string(stepper) + "/InfoText", "UI.LocalizedText"});
        gearDetail.push_back({std::string(stepper) + "/InfoValueText", "Text"});
    }
    // Adds Row0 to Row2 with two texts each, for a final 27 bindings.
    for (int i = 0; i < 3; ++i) {
        gearDetail.push_back({"Box/StatRows/Row" + std::to_string(i) + "/StatTypeText", "UI.LocalizedText"});
        gearDetail.push_back({"Box/StatRows/Row" + std::to_string(i) + "/StatValueText", "Text"});
    }
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookGearDetailInfoPopup", UICollectBookGear::PATH_GEAR_CARD_DETAIL_INFO_POPUP,
                                  std::move(gearDetail));
    // Only the AbilityRows container is demanded, with no numbered rows under it as in the gear
    // popup. A row is a template of its own, with its contract further down.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookRelicDetailInfoPopup", UICollectBookRelic::PATH_RELIC_CARD_DETAIL_INFO_POPUP,
                                  {{"", "UI.CollectBook.UICollectBookRelicDetailInfoPopup"},
                                   {"Box/CardPanel", "RectTransform"},
                                   {"Box/SetIconPanel", "RectTransform"},
                                   {"Box/SetNameText", "UI.LocalizedText"},
                                   {"Box/SetEffectText", "UI.LocalizedText"},
                                   {"Box/MemberText", "Text"},
                                   {"Box/AbilityRows", "RectTransform"},
                                   {"Box/CloseButton", "Button"}});
    // Common and Boss are two separate icon nodes sharing one TypeIcons/Text label; TypeIconPanel
    // is a further node outside that group.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookMonsterCardDetailPopup", UICollectBookMonster::PATH_MONSTER_CARD_DETAIL_INFO_POPUP,
                                  {{"", "UI.CollectBook.UICollectBookMonsterCardDetailPopup"},
                                   {"Box/ThumbnailPanel", "RectTransform"},
                                   {"Box/TypeIconPanel", "RectTransform"},
                                   {"Box/NameText", "Text"},
                                   {"Box/CountText", "Text"},
                                   {"Box/TypeIcons/Common", "RectTransform"},
                                   {"Box/TypeIcons/Boss", "RectTransform"},
                                   {"Box/TypeIcons/Text", "UI.LocalizedText"},
                                   {"Box/CloseButton", "Button"}});
    // The root carries the row's component and an Image together, with the text as its child.
    Templates::RegisterUIContract(
        "UI.CollectBook.UICollectBookItemAbilityRow", UICollectBookItemAbilityRow::kTemplate,
        {{"", "UI.CollectBook.UICollectBookItemAbilityRow"}, {"", "Image"}, {"Text", "UI.LocalizedText"}});
    // Field keys and node paths are separate names: the component's m_kSysnosisText key is
    // unrelated in spelling to the "Box/Text" node required here, and nothing in this function
    // ties one to the other.
    Templates::RegisterUIContract("UI.CollectBook.UICollectBookSynopsisPopup", UICollectBookSynopsis::kPopup,
                                  {{"", "UI.CollectBook.UICollectBookSynopsisPopup"}, {"Box/Text", "UI.LocalizedText"}, {"Box/CloseButton", "Button"}});
}

}  // namespace UI::VillageLibrary
