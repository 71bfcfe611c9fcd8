// The template schema of the card components: each is registered under its class's full name
// ("UI.GearCard", "UI.UnitCard.UnitCard", "UI.Boutique.UnitCardSlotGrid", ...) with its
// editor-set fields under their own names; object references are relative paths, vectors
// [x, y], paddings [left, right, top, bottom].
#include <nlohmann/json.hpp>

#include "game/base/EnumNames.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/cards/BattleCovers.h"
#include "game/ui/cards/MonsterCardDetail.h"
#include "game/ui/cards/UnitCard.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/cards/UnitCardSlotGrid.h"
#include "game/ui/cards/ValuCard.h"
#include "game/ui/cards/ValuCardGrid.h"

namespace UI {

using nlohmann::json;
using Meta::ComponentFields;
using Meta::PutRef;
using Meta::PutRefs;

namespace {

// An absent key keeps the fallback, but a present one of the wrong length fails: [10, 20] is
// taken, [10] is refused and not padded.
Engine::Vector2 Vec2(const ComponentFields& f, const char* key, Engine::Vector2 fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    if (v.size() != 2) f.Fail(std::string("field ") + key + " needs two numbers");
    return {v[0], v[1]};
}
// All four channels are required. A colour given as three numbers is refused, so alpha has to be
// written out even when it is 1.
Engine::Color ColorOf(const ComponentFields& f, const char* key, Engine::Color fallback) {
    if (!f.Has(key)) return fallback;
    const auto v = f.Floats(key);
    if (v.size() != 4) f.Fail(std::string("field ") + key + " needs four numbers (r, g, b, a)");
    return {v[0], v[1], v[2], v[3]};
}
// Enums are stored by name, so reordering the values in code does not change what a template
// means. The fallback covers an absent key; a name that is present but unknown fails.
template <class E>
E EnumField(const ComponentFields& f, const char* key, E fallback) {
    if (!f.Has(key)) return fallback;
    const std::string name = f.String(key);
    if (auto v = ZR::TryParseEnum<E>(name)) return *v;
    // No return follows, so this function relies on Fail not coming back to its caller.
    f.Fail(std::string("field ") + key + " has no value " + name);
}

// A component whose fields are all object references (one list of names).
template <class T>
struct RefFields {
    // Each pair joins a template key to a pointer to member. The reader and the writer both walk
    // this table, so a reference added here is covered in both directions. The keys are plain
    // pointers and must outlive the registration, which string literals do.
    std::vector<std::pair<const char*, Engine::ObjectRef T::*>> refs;
    // The same idea for members that hold a list of references under one key.
    std::vector<std::pair<const char*, std::vector<Engine::ObjectRef> T::*>> lists;
};

// Callers name T and let the other two types be deduced from the lambdas they pass. The default
// types are plain function pointers, which the empty default lambdas convert to, so a component
// with nothing but references can leave both out.
template <class T, class Extra = void (*)(ComponentFields&, T&), class ExtraOut = void (*)(const T&, json&)>
void Register(const char* name, RefFields<T> fields, Extra extra = [](ComponentFields&, T&) {},
              ExtraOut extraOut = [](const T&, json&) {}) {
    Meta::RegisterComponent<T>(
        name,
        [fields, extra](ComponentFields& f, T& c) {
            // References are filled in before extra runs, so extra may use them or replace them.
            for (const auto& [key, member] : fields.refs) c.*member = f.Ref(key);
            for (const auto& [key, member] : fields.lists) c.*member = f.Refs(key);
            extra(f, c);
        },
        [fields, extraOut](const T& c, json& out) {
            for (const auto& [key, member] : fields.refs) PutRef(out, key, c.*member);
            for (const auto& [key, member] : fields.lists) PutRefs(out, key, c.*member);
            // A field read by extra needs a matching line in extraOut, or it is lost when the
            // component is written out and read again.
            extraOut(c, out);
        });
}

// A component without editor-set fields.
template <class T>
void RegisterPlain(const char* name) {
    // Both callbacks do nothing, so the registration carries just the name and the type. A
    // component that gains a template field has to move to Register.
    Meta::RegisterComponent<T>(name, [](ComponentFields&, T&) {}, [](const T&, json&) {});
}

// In each call the string is the name used by templates and the member pointer is the C++ side.
// The compiler checks that the member exists and has the right type, but not the spelling of the
// key, so renaming a member does not rename its key and a mistyped key still compiles.
void RegisterAll() {
    // The outer braces build a RefFields: the first inner group holds the single references, the
    // second the reference lists. The closing empty braces mean this card has no lists.
    Register<GearCard>("UI.GearCard", {{{"cardAnimator", &GearCard::cardAnimator},
                                        {"ThumbnailPanel", &GearCard::ThumbnailPanel},
                                        {"GradeIconPanel", &GearCard::GradeIconPanel},
                                        {"FramePanel", &GearCard::FramePanel},
                                        {"SpecialtyIconPanel", &GearCard::SpecialtyIconPanel},
                                        {"NameText", &GearCard::NameText},
                                        {"LevelText", &GearCard::LevelText},
                                        {"UpgradeText", &GearCard::UpgradeText},
                                        {"CountText", &GearCard::CountText},
                                        {"VoidUpgradeIcon", &GearCard::VoidUpgradeIcon},
                                        {"EnchantIcon", &GearCard::EnchantIcon},
                                        {"VoidEnchantIcon", &GearCard::VoidEnchantIcon},
                                        {"LockPanel", &GearCard::LockPanel},
                                        {"Button", &GearCard::Button}},
                                       {}});
    // Registered on its own because the gear card's binding contract further down names this type
    // for the object called Name.
    Register<GearNameText>("UI.Blacksmith.GearNameText", {{{"NameText", &GearNameText::NameText}}, {}});
    // Uses the second group as well: AllRelicRestoreLevelStar is one key that holds several
    // references, one for each star object.
    Register<RelicCard>("UI.RelicCard", {{{"cardAnimator", &RelicCard::cardAnimator},
                                          {"RelicIconPanel", &RelicCard::RelicIconPanel},
                                          {"RelicSetIconPanel", &RelicCard::RelicSetIconPanel},
                                          {"RelicNameText", &RelicCard::RelicNameText},
                                          {"EnchantIcon", &RelicCard::EnchantIcon},
                                          {"VoidEnchantIcon", &RelicCard::VoidEnchantIcon},
                                          {"LockPanel", &RelicCard::LockPanel},
                                          {"Button", &RelicCard::Button}},
                                         {{"AllRelicRestoreLevelStar", &RelicCard::AllRelicRestoreLevelStar}}});
    Register<RelicPotCard>("UI.RelicPotCard", {{{"cardAnimator", &RelicPotCard::cardAnimator},
                                                {"RelicSetIconPanel", &RelicPotCard::RelicSetIconPanel},
                                                {"RelicPotNameText", &RelicPotCard::RelicPotNameText},
                                                {"RelicPotCountText", &RelicPotCard::RelicPotCountText},
                                                {"Button", &RelicPotCard::Button}},
                                               {}});
    Register<MonsterCard>("UI.MonsterCard", {{{"cardAnimator", &MonsterCard::cardAnimator},
                                              {"ThumbnailPanel", &MonsterCard::ThumbnailPanel},
                                              {"TypeIconPanel", &MonsterCard::TypeIconPanel},
                                              {"CountText", &MonsterCard::CountText},
                                              {"NameText", &MonsterCard::NameText},
                                              {"Button", &MonsterCard::Button}},
                                             {}});
    Register<FamilyPieceCard>("UI.FamilyPieceCard", {{{"cardAnimator", &FamilyPieceCard::cardAnimator},
                                                      {"ThumbnailPanel", &FamilyPieceCard::ThumbnailPanel},
                                                      {"NameText", &FamilyPieceCard::NameText},
                                                      {"CountText", &FamilyPieceCard::CountText}},
                                                     {}});
    Register<RegionPieceCard>("UI.RegionPieceCard", {{{"cardAnimator", &RegionPieceCard::cardAnimator},
                                                      {"ThumbnailPanel", &RegionPieceCard::ThumbnailPanel},
                                                      {"NameText", &RegionPieceCard::NameText},
                                                      {"CountText", &RegionPieceCard::CountText}},
                                                     {}});
    // The keys from here on mix upper and lower case first letters (thumbnailPanel here,
    // ThumbnailPanel above). JSON keys are case-sensitive, so copy the spelling exactly when
    // adding or moving one.
    Register<CurrencyCard>("UI.CurrencyCard", {{{"cardAnimator", &CurrencyCard::cardAnimator},
                                                {"thumbnailPanel", &CurrencyCard::thumbnailPanel},
                                                {"nameText", &CurrencyCard::nameText},
                                                {"amountText", &CurrencyCard::amountText}},
                                               {}});
    Register<HeroXPCard>("UI.HeroXPCard", {{{"cardAnimator", &HeroXPCard::cardAnimator}, {"amountText", &HeroXPCard::amountText}}, {}});
    Register<InventoryCard>("UI.InventoryCard", {{{"cardAnimator", &InventoryCard::cardAnimator},
                                                  {"thumbnailPanel", &InventoryCard::thumbnailPanel},
                                                  {"nameText", &InventoryCard::nameText},
                                                  {"subCatText", &InventoryCard::subCatText},
                                                  {"amountText", &InventoryCard::amountText}},
                                                 {}});
    Register<ValuCardSlot>("UI.ValuCardSlot", {{{"Slot", &ValuCardSlot::Slot}}, {}});
    Register<ValuCardFrameColorGrade>("UI.ValuCardFrameColorGrade",
                                      {{{"cardFrameColorGradePanel", &ValuCardFrameColorGrade::cardFrameColorGradePanel}}, {}});
    // Has no references at all, so the table is empty and both fields go through the extra
    // callbacks.
    Register<ValuCardGrid>(
        "UI.ValuCardGrid", {},
        [](ComponentFields& f, ValuCardGrid& g) {
            // The fallbacks in these two lines are literals and not the member's present value, so
            // an absent key sets the scale to 1 and the path to the shared slot prefab.
            g._valuCardSlotScale = f.Float("_valuCardSlotScale", 1.0f);
            g._pfValuCardSlot = f.String("_pfValuCardSlot", "Common/Valu/ValuCardSlot");
        },
        [](const ValuCardGrid& g, json& out) {
            // Written even when equal to the fallback, so the output states the value in full and
            // does not depend on the reader's default.
            out["_valuCardSlotScale"] = g._valuCardSlotScale;
            out["_pfValuCardSlot"] = g._pfValuCardSlot;
        });
    // The opposite case to the cards above: the first group is empty and the single key is a list.
    Register<RegionFilterPanel>("UI.RegionFilterPanel", {{}, {{"RegionToggles", &RegionFilterPanel::RegionToggles}}});
    using MD = MonsterCardDetailInfo;
    // The modal part of the component has its own shared reader and writer, called through the two
    // lambdas. They must stay paired, or modal settings would pass in one direction only.
    Register<MD>(
        "UI.MonsterCardDetailInfo",
        {{{"ThumbnailPanel", &MD::ThumbnailPanel},
          {"TypeIconPanel", &MD::TypeIconPanel},
          {"CountText", &MD::CountText},
          {"NameText", &MD::NameText},
          {"UsableTargetText", &MD::UsableTargetText},
          {"CloseButton", &MD::CloseButton}},
         {{"AbilityRowPanels", &MD::AbilityRowPanels}, {"AbilityRowTexts", &MD::AbilityRowTexts}}},
        [](ComponentFields& f, MD& s) { ReadModalUIFields(f, s); }, [](const MD& s, json& out) { WriteModalUIFields(s, out); });
}

}  // namespace

void RegisterValuCardTemplateTypes() {
    // A function-local static is initialised once, so later calls skip the registration; the
    // language also makes this hold for concurrent first calls. The comma expression is there to
    // turn a void call into a bool. If RegisterAll throws, the static stays unset and the next
    // call tries again.
    static const bool once = (RegisterAll(), true);
    (void)once;
}

}  // namespace UI

namespace UI::UnitCard {

namespace {

using UI::RefFields;

// Within this namespace the bare names mean the UI::UnitCard classes. UnitCardSlot here is a
// different class from the one registered as UI.Boutique.UnitCardSlot below, so keep each
// registration in its own namespace block.
void RegisterAll() {
    // Some members end in Ref while their keys do not: the key UnitThumbnail fills
    // UnitThumbnailRef. Templates know the key alone, so the suffix must not be carried over into
    // it.
    UI::Register<UnitCard>(
        "UI.UnitCard.UnitCard",
        {{{"UnitThumbnail", &UnitCard::UnitThumbnailRef},
          {"UnitCardFrameColorSetter", &UnitCard::UnitCardFrameColorSetterRef},
          {"UnitLevel", &UnitCard::UnitLevelRef},
          {"UnitSkinNameText", &UnitCard::UnitSkinNameTextRef},
          {"UnitShortNameText", &UnitCard::UnitShortNameTextRef},
          {"UnitSpecialtyIcon", &UnitCard::UnitSpecialtyIconRef},
          {"RarityBackgroundPanel", &UnitCard::RarityBackgroundPanel},
          {"RegionIconPanel", &UnitCard::RegionIconPanel},
          {"SkillIconPanel", &UnitCard::SkillIconPanel},
          {"FactionIconSlot", &UnitCard::FactionIconSlot},
          {"PowerPanel", &UnitCard::PowerPanel},
          {"LockPanel", &UnitCard::LockPanel},
          {"NewPanel", &UnitCard::NewPanel},
          {"BadgeDot", &UnitCard::BadgeDot},
          {"targetGraphic", &UnitCard::targetGraphic}},
         {{"TranscendStars", &UnitCard::TranscendStars}}},
        [](ComponentFields& f, UnitCard& c) {
            // interactable falls back to a literal true, whereas Threshold and HoldTime fall back
            // to what the new component already holds, which leaves their defaults to be changed
            // in the class.
            c.interactable = f.Bool("interactable", true);
            c.Threshold = UI::Vec2(f, "Threshold", c.Threshold);
            c.HoldTime = f.Float("HoldTime", c.HoldTime);
        },
        [](const UnitCard& c, json& out) {
            out["interactable"] = c.interactable;
            // nlohmann turns a brace list of two numbers into the array [x, y], which is the form
            // Vec2 reads back.
            out["Threshold"] = {c.Threshold.x, c.Threshold.y};
            out["HoldTime"] = c.HoldTime;
        });
    UI::Register<UnitCardSlot>(
        "UI.UnitCard.UnitCardSlot",
        {{{"Slot", &UnitCardSlot::Slot},
          {"DropHandler", &UnitCardSlot::DropHandler},
          {"Animator", &UnitCardSlot::Animator},
          {"PlusButton", &UnitCardSlot::PlusButton},
          {"LockButton", &UnitCardSlot::LockButton},
          {"LevelUpAvailableMark", &UnitCardSlot::LevelUpAvailableMark}},
         {}},
        [](ComponentFields& f, UnitCardSlot& s) {
            // An absent key gives a slot outside the field at index 0. The index is taken as it
            // comes, with no range check at this point.
            s.IsInFieldSlot = f.Bool("IsInFieldSlot", false);
            s.Index = f.Int("Index", 0);
        },
        [](const UnitCardSlot& s, json& out) {
            out["IsInFieldSlot"] = s.IsInFieldSlot;
            out["Index"] = s.Index;
        });
    UI::RegisterPlain<UnitCardSlotObserver>("UI.UnitCard.UnitCardSlotObserver");
    UI::RegisterPlain<UnitThumbnail>("UI.UnitCard.UnitThumbnail");
    // This setter and the relic one below share a key and differ in the class behind it; the
    // currency setter has no reference and is registered plain.
    UI::Register<UnitCardFrameColorSetter>("UI.UnitCard.UnitCardFrameColorSetter",
                                           {{{"valuCardFrameColorGrade", &UnitCardFrameColorSetter::valuCardFrameColorGrade}}, {}});
    UI::Register<RelicCardFrameColorSetter>("UI.UnitCard.RelicCardFrameColorSetter",
                                            {{{"valuCardFrameColorGrade", &RelicCardFrameColorSetter::valuCardFrameColorGrade}}, {}});
    UI::RegisterPlain<CurrencyCardFrameColorSetter>("UI.UnitCard.CurrencyCardFrameColorSetter");
    UI::Register<UnitLevel>(
        "UI.UnitCard.UnitLevel", {{{"Text", &UnitLevel::Text}}, {}},
        [](ComponentFields& f, UnitLevel& l) {
            // Both colours fall back to the values set in the class, so a template may override
            // one and leave the other alone.
            l.LevelTextColor = UI::ColorOf(f, "LevelTextColor", l.LevelTextColor);
            l.LevelSyncTextColor = UI::ColorOf(f, "LevelSyncTextColor", l.LevelSyncTextColor);
        },
        [](const UnitLevel& l, json& out) {
            // The channel order r, g, b, a has to match ColorOf, which assigns by position; a swap
            // here would still read back without an error, but in the wrong colours.
            out["LevelTextColor"] = {l.LevelTextColor.r, l.LevelTextColor.g, l.LevelTextColor.b, l.LevelTextColor.a};
            out["LevelSyncTextColor"] = {l.LevelSyncTextColor.r, l.LevelSyncTextColor.g, l.LevelSyncTextColor.b, l.LevelSyncTextColor.a};
        });
    UI::RegisterPlain<UnitSkinNameText>("UI.UnitCard.UnitSkinNameText");
    UI::RegisterPlain<UnitShortNameText>("UI.UnitCard.UnitShortNameText");
    UI::RegisterPlain<UnitNameText>("UI.UnitCard.UnitNameText");
    UI::Register<UnitSpecialtyIcon>(
        "UI.UnitCard.UnitSpecialtyIcon", {},
        [](ComponentFields& f, UnitSpecialtyIcon& s) {
            // Without the key the component keeps the list it was built with. The check also
            // protects the next line, as at() throws on a missing key.
            if (!f.Has("PrefabPaths")) return;
            // The rows are objects, which the Float, String and Ref style getters used elsewhere
            // do not cover, so the raw JSON is taken and checked by hand.
            const json& rows = f.json().at("PrefabPaths");
            if (!rows.is_array()) f.Fail("field PrefabPaths needs a list of {Specialty, Path}");
            for (const json& row : rows) {
                // The order of the tests matters. contains() has to pass before the square
                // brackets are used, because on a const json they need the key to exist, and
                // is_object() comes first so that a number or string in the list is refused with
                // the same message.
                if (!row.is_object() || !row.contains("Specialty") || !row.contains("Path") || !row["Specialty"].is_string() ||
                    !row["Path"].is_string())
                    f.Fail("field PrefabPaths needs a list of {Specialty, Path}");
                const auto specialty = ZR::TryParseEnum<GameEnums::Specialty>(row["Specialty"].get<std::string>());
                // Tested before the value is dereferenced below. The message repeats the text
                // found, so the bad row can be located in the template.
                if (!specialty) f.Fail("field PrefabPaths names no specialty " + row["Specialty"].get<std::string>());
                // Rows are appended in template order and duplicates are kept, so a specialty
                // listed twice ends up as two entries.
                s.PrefabPaths.push_back({*specialty, row["Path"].get<std::string>()});
            }
        },
        [](const UnitSpecialtyIcon& s, json& out) {
            // Starts as an explicit array, since a default json is null: an empty list must be
            // written as [] to pass the is_array test when it is read back.
            json rows = json::array();
            // A brace list whose elements are all pairs starting with a string becomes a JSON
            // object, so each push adds {"Specialty": ..., "Path": ...} and not a nested array.
            for (const auto& r : s.PrefabPaths) rows.push_back({{"Specialty", ZR::EnumToString(r.Specialty)}, {"Path", r.Path}});
            out["PrefabPaths"] = rows;
        });
    UI::RegisterPlain<UnitActiveSkillIcon>("UI.UnitCard.UnitActiveSkillIcon");
    UI::Register<UnitRarity>("UI.UnitCard.UnitRarity", {{{"PrefabStar", &UnitRarity::PrefabStar}}, {}});
    UI::Register<HPGauge>(
        "UI.UnitCard.HPGauge", {{{"gaugeBar", &HPGauge::gaugeBar}, {"animatingGaugeBar", &HPGauge::animatingGaugeBar}}, {}},
        [](ComponentFields& f, HPGauge& g) {
            // The tint is off unless the template asks for it, and the two colours matter just
            // when it is on. The rate at which the colour switches is the class constant
            // LOW_HP_RATE and cannot be set from a template.
            g.useLowColor = f.Bool("useLowColor", false);
            g.normalHPColor = UI::ColorOf(f, "normalHPColor", g.normalHPColor);
            g.lowHPColor = UI::ColorOf(f, "lowHPColor", g.lowHPColor);
        },
        [](const HPGauge& g, json& out) {
            out["useLowColor"] = g.useLowColor;
            out["normalHPColor"] = {g.normalHPColor.r, g.normalHPColor.g, g.normalHPColor.b, g.normalHPColor.a};
            out["lowHPColor"] = {g.lowHPColor.r, g.lowHPColor.g, g.lowHPColor.b, g.lowHPColor.a};
        });
    // Needs no fields because Awake finds its panel by the object name Panel; renaming that object
    // in a template leaves the cover without anything to show.
    UI::RegisterPlain<DeadCover>("UI.UnitCard.DeadCover");
    // Mask and glow are separate references, and the cover checks each one when it uses it, so a
    // template may leave the glow out and keep the mask.
    UI::Register<JoinCooltimeCover>("UI.UnitCard.JoinCooltimeCover", {{{"MaskPanel", &JoinCooltimeCover::MaskPanel},
                                                                       {"MaskImage", &JoinCooltimeCover::MaskImage},
                                                                       {"GlowEffect", &JoinCooltimeCover::GlowEffect},
                                                                       {"GlowAnimator", &JoinCooltimeCover::GlowAnimator}},
                                                                      {}});
    UI::Register<SkillGauge>("UI.UnitCard.SkillGauge", {{{"gaugeBar", &SkillGauge::gaugeBar}}, {}});
    // The highlight is not listed, since Awake looks it up by the object name Highlight. Cooldown
    // values are run-time state and have no keys either.
    UI::Register<SkillIconFrame>("UI.UnitCard.SkillIconFrame",
                                 {{{"Effect", &SkillIconFrame::Effect}, {"deckJoinTypeIcon", &SkillIconFrame::deckJoinTypeIcon}}, {}});
    UI::RegisterPlain<UnitPower>("UI.UnitCard.UnitPower");
    UI::RegisterPlain<PartyPower>("UI.UnitCard.PartyPower");
    // These keys keep the m_k prefix of the members, unlike the keys of UI.UnitCard.UnitCard, so a
    // template for one card type cannot be reused for the other by changing the type name alone.
    UI::Register<ValuUnitCard>("UI.UnitCard.Valu.ValuUnitCard", {{{"m_kUnitThumbnail", &ValuUnitCard::m_kUnitThumbnail},
                                                                  {"m_kUnitCardFrameColorSetter", &ValuUnitCard::m_kUnitCardFrameColorSetter},
                                                                  {"m_kRarityBackgroundPanel", &ValuUnitCard::m_kRarityBackgroundPanel},
                                                                  {"m_kRegionIconPanel", &ValuUnitCard::m_kRegionIconPanel},
                                                                  {"m_kActiveSkillIconPanel", &ValuUnitCard::m_kActiveSkillIconPanel},
                                                                  {"m_kUnitSpecialtyIcon", &ValuUnitCard::m_kUnitSpecialtyIcon},
                                                                  {"m_kUnitLevel", &ValuUnitCard::m_kUnitLevel},
                                                                  {"m_kUnitSkinNameText", &ValuUnitCard::m_kUnitSkinNameText},
                                                                  {"m_kUnitShortNameText", &ValuUnitCard::m_kUnitShortNameText}},
                                                                 {}});
}

}  // namespace

void RegisterUnitCardTemplateTypes() {
    // Separate from the static in RegisterValuCardTemplateTypes, so each group registers once
    // whichever function is called first.
    static const bool once = (RegisterAll(), true);
    (void)once;
}

}  // namespace UI::UnitCard

namespace UI::CardSlots {

namespace {

// The C++ namespace is CardSlots but the registered names begin with UI.Boutique. Templates use
// the registered name, so the namespace can change without touching them.
void RegisterAll() {
    UI::Register<UnitCardSlot>("UI.Boutique.UnitCardSlot", {{{"Slot", &UnitCardSlot::Slot},
                                                             {"PartyJoinedIcon", &UnitCardSlot::PartyJoinedIcon},
                                                             {"Cover", &UnitCardSlot::Cover},
                                                             {"CheckMark", &UnitCardSlot::CheckMark},
                                                             {"BannedMark", &UnitCardSlot::BannedMark},
                                                             {"AscendableMark", &UnitCardSlot::AscendableMark},
                                                             {"LockIcon", &UnitCardSlot::LockIcon},
                                                             {"HashtagPointBonusTag", &UnitCardSlot::HashtagPointBonusTag},
                                                             {"JoinMark", &UnitCardSlot::JoinMark},
                                                             {"DefenseUnitMark", &UnitCardSlot::DefenseUnitMark},
                                                             {"UnselectableMark", &UnitCardSlot::UnselectableMark},
                                                             {"BadgeDot", &UnitCardSlot::BadgeDot}},
                                                            {}});
    UI::Register<UnitCardSlotGrid>(
        "UI.Boutique.UnitCardSlotGrid",
        {{{"RectTransform", &UnitCardSlotGrid::RectTransform}, {"Viewport", &UnitCardSlotGrid::Viewport}, {"SlotGrid", &UnitCardSlotGrid::SlotGrid}},
         {}},
        [](ComponentFields& f, UnitCardSlotGrid& g) {
            // The present value is passed as the fallback, which also tells the template which
            // enum type to parse.
            g._partyType = UI::EnumField(f, "_partyType", g._partyType);
            g.HoldTime = f.Float("HoldTime", g.HoldTime);
            if (f.Has("Padding")) {
                const auto p = f.Floats("Padding");
                if (p.size() != 4) f.Fail("field Padding needs four numbers (left, right, top, bottom)");
                // The numbers arrive as floats and the casts cut towards zero: 7.9 becomes 7 and
                // -7.9 becomes -7. The order left, right, top, bottom must match the writer below,
                // as nothing but the position tells the sides apart.
                g.padding = {static_cast<std::int32_t>(p[0]), static_cast<std::int32_t>(p[1]), static_cast<std::int32_t>(p[2]),
                             static_cast<std::int32_t>(p[3])};
            }
            g.CellSize = UI::Vec2(f, "CellSize", g.CellSize);
            g.Spacing = UI::Vec2(f, "Spacing", g.Spacing);
            g._unitCardSlotScale = f.Float("_unitCardSlotScale", g._unitCardSlotScale);
            // The last two flags fall back to literals, so a grid can be sorted unless its
            // template says otherwise.
            g.sortAvailable = f.Bool("sortAvailable", true);
            g.IsInBoutiqueInven = f.Bool("IsInBoutiqueInven", false);
        },
        [](const UnitCardSlotGrid& g, json& out) {
            // Written as a name, the form that EnumField parses.
            out["_partyType"] = ZR::EnumToString(g._partyType);
            out["HoldTime"] = g.HoldTime;
            out["Padding"] = {g.padding.left, g.padding.right, g.padding.top, g.padding.bottom};
            out["CellSize"] = {g.CellSize.x, g.CellSize.y};
            out["Spacing"] = {g.Spacing.x, g.Spacing.y};
            out["_unitCardSlotScale"] = g._unitCardSlotScale;
            out["sortAvailable"] = g.sortAvailable;
            out["IsInBoutiqueInven"] = g.IsInBoutiqueInven;
        });
    UI::Register<SortMenu>(
        "UI.Boutique.SortMenu",
        {{{"SortTypeDropdown", &SortMenu::SortTypeDropdown},
          {"SortOrderAscendImage", &SortMenu::SortOrderAscendImage},
          {"SortOrderDescendImage", &SortMenu::SortOrderDescendImage},
          {"SortOrderButton", &SortMenu::SortOrderButton}},
         {}},
        [](ComponentFields& f, SortMenu& m) {
            // Read ahead of the early return below, so the index is set even when the template has
            // no AllSortType list. It is not compared with the length of that list.
            m.SortTypeIndex = f.Int("SortTypeIndex", 0);
            if (!f.Has("AllSortType")) return;
            for (const json& row : f.json().at("AllSortType")) {
                // As with PrefabPaths, each key is tested for presence before its type, because
                // reading a missing key from a const json is not allowed.
                if (!row.is_object() || !row.contains("Item1") || !row.contains("Item2") || !row["Item1"].is_string() || !row["Item2"].is_string())
                    f.Fail("field AllSortType needs a list of {Item1, Item2}");
                const auto type = ZR::TryParseEnum<SortType>(row["Item1"].get<std::string>());
                if (!type) f.Fail("field AllSortType names no sort type " + row["Item1"].get<std::string>());
                // The order of the rows is kept, which matters because SortTypeIndex is a position
                // and not a name.
                m.AllSortType.push_back({*type, row["Item2"].get<std::string>()});
            }
        },
        [](const SortMenu& m, json& out) {
            out["SortTypeIndex"] = m.SortTypeIndex;
            // An explicit array again, so that a menu without sort types is written as [] and not
            // as null.
            json rows = json::array();
            for (const auto& t : m.AllSortType) rows.push_back({{"Item1", ZR::EnumToString(t.Item1)}, {"Item2", t.Item2}});
            out["AllSortType"] = rows;
        });
}

}  // namespace

void RegisterUnitCardSlotGridTemplateTypes() {
    static const bool once = (RegisterAll(), true);
    (void)once;
}

}  // namespace UI::CardSlots

namespace UI {

// The entry point for all the card types. The three groups are registered first and the contracts
// after them, since the contracts refer to types by their registered names. Every step is guarded
// by a static, so calling this again changes nothing.
void RegisterCardTemplateTypes() {
    RegisterValuCardTemplateTypes();
    UnitCard::RegisterUnitCardTemplateTypes();
    UI::CardSlots::RegisterUnitCardSlotGridTemplateTypes();
    // The lambda is called on the spot to initialise the static, which gives the contracts the
    // same run-once guard without needing another named function.
    static const bool contracts = [] {
        // Builds the full prefab path from the part that varies: UnitCard/UnitCard becomes
        // Assets/Editor/Resources/TypeB/UI/UnitCard/UnitCard.prefab.
        auto ui = [](const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; };
        // Each row pairs an object name with a component type. Frame is listed twice on purpose,
        // as it pairs with both the colour setter and the colour grade; dropping either row loses
        // that pairing. The type names are plain strings, so a renamed registration has to be
        // changed here too.
        Meta::RegisterBindingContract({"UI.UnitCard.UnitCard", "ui", ui("UnitCard/UnitCard"),
                                       {{"", "UI.UnitCard.UnitCard"},
                                        {"Thumbnail", "UI.UnitCard.UnitThumbnail"},
                                        {"Frame", "UI.UnitCard.UnitCardFrameColorSetter"},
                                        {"Frame", "UI.ValuCardFrameColorGrade"},
                                        {"Level", "UI.UnitCard.UnitLevel"},
                                        {"SkinName", "UI.UnitCard.UnitSkinNameText"},
                                        {"ShortName", "UI.UnitCard.UnitShortNameText"},
                                        {"Specialty", "UI.UnitCard.UnitSpecialtyIcon"},
                                        {"RarityBackground", ""},
                                        {"RegionIcon", ""},
                                        {"SkillIcon", ""},
                                        {"FactionIcon", ""},
                                        {"PowerPanel", ""},
                                        {"LockPanel", ""},
                                        {"NewPanel", ""},
                                        {"BadgeDot", ""},
                                        {"TranscendStars", ""}}});
        // This is the slot from the CardSlots block. The similarly named UI.UnitCard.UnitCardSlot
        // is another type and is not meant by this contract.
        Meta::RegisterBindingContract({"UI.Boutique.UnitCardSlot", "ui", ui("Boutique/UnitCardSlot"),
                                       {{"", "UI.Boutique.UnitCardSlot"},
                                        {"Slot", "RectTransform"},
                                        {"Cover", ""},
                                        {"CheckMark", ""},
                                        {"BannedMark", ""},
                                        {"JoinMark", ""},
                                        {"PartyJoinedIcon", ""}}});
        // These prefabs differ in path and type alone, so a table serves them; a new card of this
        // kind needs one more row and a registration under the same type name.
        const std::vector<std::pair<std::string, std::string>> cards = {
            {"Common/Valu/CurrencyCard", "UI.CurrencyCard"},       {"Common/Valu/FamilyPieceCard", "UI.FamilyPieceCard"},
            {"Common/Valu/GearCard", "UI.GearCard"},               {"Common/Valu/HeroXPCard", "UI.HeroXPCard"},
            {"Common/Valu/InventoryCard", "UI.InventoryCard"},     {"Common/Valu/MonsterCard", "UI.MonsterCard"},
            {"Common/Valu/RegionPieceCard", "UI.RegionPieceCard"}, {"Common/Valu/RelicCard", "UI.RelicCard"},
            {"Common/Valu/ValuCardSlot", "UI.ValuCardSlot"}};
        for (const auto& [path, type] : cards) {
            std::vector<Meta::Binding> b{{"", type}};
            // The gear card has a second binding, for the name text registered above as
            // UI.Blacksmith.GearNameText. The test compares the type string, so it must follow any
            // change to the table row.
            if (type == "UI.GearCard") b.push_back({"Name", "UI.Blacksmith.GearNameText"});
            Meta::RegisterBindingContract({type, "ui", ui(path), b});
        }
        // The collection book's monster card makes both type icons, the boss one kept hidden.
        for (const char* icon : {MonsterCard::kBookCommonTypeIcon, MonsterCard::kBookBossTypeIcon})
            Meta::RegisterBindingContract({"UI.MonsterCard", "ui", ui(icon), {}});
        // The value has no meaning of its own; the static needs something to hold.
        return true;
    }();
    (void)contracts;
}

}  // namespace UI
