/*
 * Registers the world map's component types with the template system, then the contracts that say
 * which component types its two templates carry at which paths. RegisterWorldMapTemplateTypes is
 * the entry point: its first call runs both steps in that order and later calls do nothing. Each
 * type is described by a Fields builder that ties serialized keys to member pointers and ends with
 * Register. Type names are plain strings repeated in both steps, so renaming a type in its field
 * table means renaming it in the contract that uses it as well.
 */
#include "game/ui/worldmap/WorldMapComponents.h"

#include <string>
#include <vector>

#include "game/ui/framework/MenuUI.h"
#include "game/ui/icons/TemplateFields.h"
#include "game/ui/worldmap/ExpectationMap.h"
#include "game/ui/worldmap/WorldMap.h"
#include "game/ui/worldmap/ZoneInfoPopup.h"

namespace UI::WorldMap {

namespace {

using Templates::Fields;

// Works for a gate type that has members called Region, Button and Animator, so the assault and
// clash gates share one field list. A field added here must exist in both types, or the template
// stops compiling.
template <class G>
void RegisterGate(const char* name) {
    Fields<G>(name).String("Region", &G::Region).Ref("Button", &G::Button).Ref("Animator", &G::Animator).Register();
}

// Each key is the name looked up in the template data, so its spelling and case matter, while the
// member behind it may be named differently. Ref ties a single object reference and Refs a list of
// them; String, Int, Float and Bool tie plain values.
void RegisterMapTemplateTypes() {
    Fields<FieldAreaFriend>("UI.WorldMap.FieldAreaFriend").Ref("IconSlot", &FieldAreaFriend::IconSlot).Ref("InfoButton", &FieldAreaFriend::InfoButton).Register();
    Fields<FieldAreaFlag>("UI.WorldMap.FieldAreaFlag")
        .Ref("NormalText", &FieldAreaFlag::NormalText)
        .Ref("ZoomText", &FieldAreaFlag::ZoomText)
        .Ref("ProceedingIconPanel", &FieldAreaFlag::ProceedingIconPanel)
        .Ref("FieldZoneNumber", &FieldAreaFlag::FieldZoneNumber)
        .Ref("FieldZoneName", &FieldAreaFlag::FieldZoneName)
        .Ref("FieldZoneSubTitle", &FieldAreaFlag::FieldZoneSubTitle)
        .Ref("ZoomFieldZoneNumber", &FieldAreaFlag::ZoomFieldZoneNumber)
        .Ref("Animator", &FieldAreaFlag::Animator)
        .Ref("FlagSlot", &FieldAreaFlag::FlagSlot)
        .Ref("Button", &FieldAreaFlag::Button)
        .Int("AreaIndex", &FieldAreaFlag::AreaIndex)
        .Refs("FriendList", &FieldAreaFlag::FriendList)
        .Register();
    // One finder type serves the six PathFinderCanvas entries of the map contract, so a field
    // changed here affects the finder of each dungeon kind.
    Fields<FieldZoneFinder>("UI.WorldMap.FieldZoneFinder")
        .Ref("arrowTransform", &FieldZoneFinder::arrowTransform)
        .Ref("iconTransform", &FieldZoneFinder::iconTransform)
        .Ref("Badge", &FieldZoneFinder::Badge)
        .Ref("Button", &FieldZoneFinder::Button)
        .Int("AreaIndex", &FieldZoneFinder::AreaIndex)
        .Register();
    Fields<AroundAreaSlot>("UI.WorldMap.AroundAreaSlot")
        .Ref("areaText", &AroundAreaSlot::areaText)
        .Ref("areaIconTransform", &AroundAreaSlot::areaIconTransform)
        .Ref("unlockedPanel", &AroundAreaSlot::unlockedPanel)
        .Ref("unlockablePanel", &AroundAreaSlot::unlockablePanel)
        .Ref("lockedPanel", &AroundAreaSlot::lockedPanel)
        .Ref("Button", &AroundAreaSlot::Button)
        .Register();
    Fields<AroundAreaBar>("UI.WorldMap.AroundAreaBar")
        .Ref("prevSlot", &AroundAreaBar::prevSlot)
        .Ref("curSlot", &AroundAreaBar::curSlot)
        .Ref("nextSlot", &AroundAreaBar::nextSlot)
        .Ref("prevShadow", &AroundAreaBar::prevShadow)
        .Ref("nextShadow", &AroundAreaBar::nextShadow)
        .Register();
    // Registered without the "UI.WorldMap." prefix, like the two gate types and DungeonGateManager
    // below. The map contract uses the same short names, so adding the prefix in one place only
    // would break the match.
    Fields<DungeonBtnHighlight>("DungeonBtnHighlight").Ref("DungeonSelected", &DungeonBtnHighlight::DungeonSelected).Register();
    RegisterGate<AssaultDungeonGate>("AssaultDungeonGate");
    RegisterGate<ClashDungeonGate>("ClashDungeonGate");
    // These keys are spelled as in ExpectationMapManager, whereas NewWorldMap uses the shorter
    // "AssaultGateManager" and "ClashGateManager". The spellings are not interchangeable.
    Fields<OnStartGateManager>("UI.WorldMap.OnStartGateManager")
        .Ref("AssaultDungeonGateManager", &OnStartGateManager::AssaultDungeonGateManager)
        .Ref("ClashDungeonGateManager", &OnStartGateManager::ClashDungeonGateManager)
        .Register();
    // One manager type covers both gate kinds: the contract expects it on AssaultDungeons and on
    // ClashDungeons, and the Clash flag is read from the data.
    Fields<DungeonGateManager>("DungeonGateManager").Refs("Gates", &DungeonGateManager::Gates).Bool("Clash", &DungeonGateManager::Clash).Register();

    // The builder is a named variable here, unlike the single chains above, because the fields are
    // added in three steps: the table of references, the shortcut rows, and the last few fields
    // before Register.
    Fields<NewWorldMap> map("UI.WorldMap.NewWorldMap");
    // The members listed here share the type ObjectRef, so one array of member pointers and one
    // loop can tie them. A list or a number cannot go in this table. The key "AroundAreaBar"
    // belongs to the member AroundAreaBarRef, the one row whose two names differ.
    const std::pair<const char*, Engine::ObjectRef NewWorldMap::*> refs[] = {
        {"PathFinderCanvas", &NewWorldMap::PathFinderCanvas},
        {"IncedentDungeonPathFinder", &NewWorldMap::IncedentDungeonPathFinder},
        {"IncedentDungeon", &NewWorldMap::IncedentDungeon},
        {"AssaultDungeonPathFinder", &NewWorldMap::AssaultDungeonPathFinder},
        {"AssaultDungeons", &NewWorldMap::AssaultDungeons},
        {"ClashDungeonPathFinder", &NewWorldMap::ClashDungeonPathFinder},
        {"ClashDungeons", &NewWorldMap::ClashDungeons},
        {"NightmareDungeonPathFinder", &NewWorldMap::NightmareDungeonPathFinder},
        {"NightmareDungeon", &NewWorldMap::NightmareDungeon},
        {"EclipseDungeonPathFinder", &NewWorldMap::EclipseDungeonPathFinder},
        {"EclipseDungeon", &NewWorldMap::EclipseDungeon},
        {"AbyssDungeonPathFinder", &NewWorldMap::AbyssDungeonPathFinder},
        {"AbyssDungeon", &NewWorldMap::AbyssDungeon},
        {"scrollRect", &NewWorldMap::scrollRect},
        {"contentTransform", &NewWorldMap::contentTransform},
        {"PointingPanel", &NewWorldMap::PointingPanel},
        {"fieldZoneFinder", &NewWorldMap::fieldZoneFinder},
        {"unlockableZoneFinder", &NewWorldMap::unlockableZoneFinder},
        {"Slider", &NewWorldMap::Slider},
        {"Title", &NewWorldMap::Title},
        {"Top", &NewWorldMap::Top},
        {"MenuBar", &NewWorldMap::MenuBar},
        {"DungeonTooltip", &NewWorldMap::DungeonTooltip},
        {"AroundAreaBar", &NewWorldMap::AroundAreaBarRef},
        {"PrevAreaButton", &NewWorldMap::PrevAreaButton},
        {"CurAreaButton", &NewWorldMap::CurAreaButton},
        {"NextAreaButton", &NewWorldMap::NextAreaButton},
        {"CloseButton", &NewWorldMap::CloseButton},
        {"AssaultGateManager", &NewWorldMap::AssaultGateManager},
        {"ClashGateManager", &NewWorldMap::ClashGateManager},
    };
    // Ref gets the key as written in the table, so a new plain reference needs just a new row
    // above.
    for (const auto& [key, member] : refs) map.Ref(key, member);
    // A shortcut row is four keys: "<Name>" (the row), "<Name>Button", "<Name>AreaIndexes" and
    // "<Name>LastFocusedIndex".
    auto shortcutRow = [](const char* name, NewWorldMap::ShortcutRow NewWorldMap::*m) {
        // The name becomes a std::string that both lambdas capture by value, since they are handed
        // to the builder and run after this call has returned. It also allows the suffixes to be
        // appended with +.
        const std::string key = name;
        return std::make_pair(
            [key, m](Meta::ComponentFields& f, NewWorldMap& map) {
                // The parameter `map` is the component being filled and hides the builder of the
                // same name outside the lambda. The member pointer picks which of its shortcut
                // rows to fill.
                NewWorldMap::ShortcutRow& row = map.*m;
                row.Row = f.Ref(key.c_str());
                row.Button = f.Ref((key + "Button").c_str());
                // The list is emptied before values are appended, so reading into a component that
                // already holds indexes replaces them instead of doubling them.
                row.AreaIndexes.clear();
                // The numbers arrive as floats and the cast drops any fraction: 3.0 becomes 3, and
                // 2.9 would become 2.
                for (float v : f.Floats((key + "AreaIndexes").c_str())) row.AreaIndexes.push_back(static_cast<std::int32_t>(v));
                row.LastFocusedIndex = f.Int((key + "LastFocusedIndex").c_str(), 0);
            },
            [key, m](const NewWorldMap& map, nlohmann::json& out) {
                // Writing mirrors reading key for key, so a suffix changed in one lambda must
                // change in the other or the row no longer survives a round trip.
                const NewWorldMap::ShortcutRow& row = map.*m;
                // A reference that is not set leaves its key out of the output altogether, while
                // the index list and the last focused index below are written in any case, even
                // when the list is empty or the index is 0.
                if (row.Row.set) out[key] = row.Row.path;
                if (row.Button.set) out[key + "Button"] = row.Button.path;
                out[key + "AreaIndexes"] = row.AreaIndexes;
                out[key + "LastFocusedIndex"] = row.LastFocusedIndex;
            });
    };
    // Both calls return the same pair type, because the two lambdas come from the same place in
    // the code, and that lets the pairs stand in one braced list. For "ClashShortcutRow" the keys
    // are "ClashShortcutRow", "ClashShortcutRowButton", "ClashShortcutRowAreaIndexes" and
    // "ClashShortcutRowLastFocusedIndex".
    for (auto [read, write] : {shortcutRow("ClashShortcutRow", &NewWorldMap::ClashShortcutRow),
                               shortcutRow("EclipseShortcutRow", &NewWorldMap::EclipseShortcutRow)})
        map.Custom(read, write);
    // Register closes the description, so further NewWorldMap fields belong before it.
    map.Refs("LandsMarks", &NewWorldMap::LandsMarks).Float("pinchZoomRate", &NewWorldMap::pinchZoomRate).Register();

    Fields<ExpectationMapInputManager>("ExpectationMapInputManager")
        .Ref("m_kSlider", &ExpectationMapInputManager::m_kSlider)
        .Ref("m_kScrollRect", &ExpectationMapInputManager::m_kScrollRect)
        .Ref("m_kContentTransform", &ExpectationMapInputManager::m_kContentTransform)
        .Register();
    // The map contract expects this component and ExpectationMapInputManager at the same path as
    // NewWorldMap, each with its own field table.
    Fields<ExpectationMapManager>("ExpectationMapManager")
        .Refs("m_listLandsMarkTransforms", &ExpectationMapManager::m_listLandsMarkTransforms)
        .Ref("m_kInputManager", &ExpectationMapManager::m_kInputManager)
        .Ref("m_kMenuBar", &ExpectationMapManager::m_kMenuBar)
        .Ref("AssaultDungeonGateManager", &ExpectationMapManager::AssaultDungeonGateManager)
        .Ref("ClashDungeonGateManager", &ExpectationMapManager::ClashDungeonGateManager)
        .Register();

    // The fields of the ModalUI base are read by a shared helper through Custom. Its writing half
    // is empty, so this entry adds none of the base fields to the output. The key "ValuCardGrid"
    // fills the member ValuCardGridRef.
    Fields<ZoneInfoPopup>("UI.WorldMap.ZoneInfoPopup")
        .Custom([](Meta::ComponentFields& f, ZoneInfoPopup& p) { ReadModalUIFields(f, p); }, [](const ZoneInfoPopup&, nlohmann::json&) {})
        .Ref("ZoneNumberText", &ZoneInfoPopup::ZoneNumberText)
        .Ref("PowerText", &ZoneInfoPopup::PowerText)
        .Ref("RecommendPowerText", &ZoneInfoPopup::RecommendPowerText)
        .Ref("EnterButtonPanel", &ZoneInfoPopup::EnterButtonPanel)
        .Ref("EnterButton", &ZoneInfoPopup::EnterButton)
        .Ref("ValuCardGrid", &ZoneInfoPopup::ValuCardGridRef)
        .Ref("LookUnitRTRawImage", &ZoneInfoPopup::LookUnitRTRawImage)
        .Ref("MOVE_AREA_FORTH_PHASE_HelpText", &ZoneInfoPopup::MOVE_AREA_FORTH_PHASE_HelpText)
        .Ref("CloseButton", &ZoneInfoPopup::CloseButton)
        .Register();
}

// A contract is a list of pairs, an object path and the type name of a component expected there. A
// path may appear several times, once for each component, as the first four entries of the map do.
void RegisterMapContracts() {
    // Ends with a slash because the paths below are made by plain concatenation.
    const std::string scroll = "Scroll View/Viewport/Content/Map/";
    std::vector<Meta::Binding> map = {
        {"", "UI.WorldMap.NewWorldMap"},
        {"", "Canvas"},
        {"", "ExpectationMapManager"},
        {"", "ExpectationMapInputManager"},
        {"Scroll View", "ScrollRect"},
        {"ZoomSlider", "Slider"},
        {scroll + "Dungeons/BaseButton_Dungeon_Incedent", "DungeonBtnHighlight"},
        {scroll + "Dungeons/BaseButton_Dungeon_Nightmare", "DungeonBtnHighlight"},
        {scroll + "Dungeons/BaseButton_Dungeon_Abyss", "DungeonBtnHighlight"},
        {scroll + "Dungeons/BaseButton_Dungeon_Eclipse", "DungeonBtnHighlight"},
        {scroll + "Dungeons/AssaultDungeons", "DungeonGateManager"},
        {scroll + "Dungeons/ClashDungeons", "DungeonGateManager"},
        {scroll + "Zones", "RectTransform"},
        {"PathFinderCanvas/IncedentDungeonPathFinder", "UI.WorldMap.FieldZoneFinder"},
        {"PathFinderCanvas/AbyssDungeonPathFinder", "UI.WorldMap.FieldZoneFinder"},
        {"PathFinderCanvas/AssaultDungeonPathFinder", "UI.WorldMap.FieldZoneFinder"},
        {"PathFinderCanvas/ClashDungeonPathFinder", "UI.WorldMap.FieldZoneFinder"},
        {"PathFinderCanvas/NightmareDungeonPathFinder", "UI.WorldMap.FieldZoneFinder"},
        {"PathFinderCanvas/EclipseDungeonPathFinder", "UI.WorldMap.FieldZoneFinder"},
        {"AroundAreaBar", "UI.WorldMap.AroundAreaBar"},
        {"Title", "Text"},
        {"Top", "RectTransform"},
    };
    // Adds four bindings for each of areas 1 to 3. For area 2 the flag's path is "Scroll
    // View/Viewport/Content/Map/Zones/FieldArea_2", and its texts and first friend slot lie
    // beneath it. Only "Friend_0" is named, so further friend slots are not part of the contract.
    for (int area = 1; area <= 3; ++area) {
        const std::string flag = scroll + "Zones/FieldArea_" + std::to_string(area);
        map.push_back({flag, "UI.WorldMap.FieldAreaFlag"});
        map.push_back({flag + "/NormalText/FieldZoneName", "Text"});
        map.push_back({flag + "/ZoomText/ZoomFieldZoneNumber", "Text"});
        map.push_back({flag + "/Friends/Friend_0", "UI.WorldMap.FieldAreaFriend"});
    }
    // The finished list is moved into the contract, so `map` must not be read after this line.
    Meta::RegisterBindingContract({"UI.WorldMap.NewWorldMap", "worldmap", "Assets/Editor/Resources/TypeC/WorldMap/NewWorldMap.prefab", std::move(map)});
    // The popup's paths are fixed, so its list is written in place. Its text types differ: the
    // zone number is a UI.LocalizedText, the two power figures are plain Text, and
    // ZoneInfoPopup::Init looks them up as such.
    Templates::RegisterUIContract("UI.WorldMap.ZoneInfoPopup", "WorldMap/ZoneInfoPopup",
                                  {{"", "UI.WorldMap.ZoneInfoPopup"},
                                   {"Panel/ZoneNumberText", "UI.LocalizedText"},
                                   {"Panel/PowerPanel/PowerText", "Text"},
                                   {"Panel/PowerPanel/RecommendPowerText", "Text"},
                                   {"Panel/RewardGrid", "UI.ValuCardGrid"},
                                   {"Panel/LookUnitRT", "RawImage"},
                                   {"Panel/EnterButtonPanel/EnterButton", "UI.ButtonComponents.BaseButton"},
                                   {"Panel/CloseButton", "UI.ButtonComponents.BaseButton"}});
}

}  // namespace

void RegisterWorldMapTemplateTypes() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // callers may call this as often as they like without registering twice.
    static const bool registered = [] {
        RegisterMapTemplateTypes();
        RegisterMapContracts();
        return true;
    }();
    (void)registered;
}

}  // namespace UI::WorldMap
