// The village windows' component types and the contracts of their templates.
#include "game/debug/contenttest/ContTestRefFields.h"
#include "game/debug/contenttest/ContTestVillage.h"

namespace Debug::ContTest {

namespace {

using RefFields::RegisterButtonTemplate;
using RefFields::RegisterRow;
using RefFields::RegisterWindow;

}  // namespace

void RegisterContTestVillageTypes() {
    using EM = ContTestVillageEmbassy;
    RegisterWindow<EM>("UI.ContTest.ContTestVillageEmbassy", "Village/Embassy",
                       {{"UnitForERPInfo", &EM::UnitForERPInfo, "Window/UnitForERPInfo", "Text"},
                        {"RegionRows", &EM::RegionRows, "Window/RegionRows", "GridLayoutGroup"}});
    Meta::RegisterBindingContract({"UI.ContTest.ContTestVillageEmbassy (update button)",
                                   "ui",
                                   std::string(RefFields::kPrefix) + "Village/Embassy.prefab",
                                   {{"Window/UpdatePointsButton", "UI.AnimationButton"}}});
    using RP = ContTestVillageEmbassyRegionPopup;
    RegisterWindow<RP>("UI.ContTest.ContTestVillageEmbassyRegionPopup", "Village/EmbassyRegionPopup",
                       {{"PointStatus", &RP::PointStatus, "Window/PointStatus", "Text"},
                        {"SkillRows", &RP::SkillRows, "Window/SkillRows", "VerticalLayoutGroup"}});
    Meta::RegisterBindingContract({"UI.ContTest.ContTestVillageEmbassyRegionPopup (buttons)",
                                   "ui",
                                   std::string(RefFields::kPrefix) + "Village/EmbassyRegionPopup.prefab",
                                   {{"Window/RegionLevelUpButton", "UI.AnimationButton"},
                                    {"Window/RegionSkillResetButton", "UI.AnimationButton"}}});
    using RS = ContTestVillageEmbassyRegionSkill;
    RegisterRow<RS>("UI.ContTest.ContTestVillageEmbassyRegionSkill", "Village/EmbassyRegionSkill",
                    {{"SkillName", &RS::SkillName, "SkillName", "Text"},
                     {"SkillLevel", &RS::SkillLevel, "SkillLevel", "Text"},
                     {"LevelUpButton", &RS::LevelUpButton, "LevelUpButton", "UI.AnimationButton"},
                     {"LevelUpButtonText", &RS::LevelUpButtonText, "LevelUpButton/Text", "Text"}});
    RegisterButtonTemplate("Village/EmbassyRegionButton");
    RegisterWindow<ContTestVillageGallery>(
        "UI.ContTest.ContTestVillageGallery", "Village/Gallery",
        {{"RelicRows", &ContTestVillageGallery::RelicRows, "Window/RelicRows", "VerticalLayoutGroup"}});
    using GR = ContTestVillageGalleryRelic;
    RegisterRow<GR>("UI.ContTest.ContTestVillageGalleryRelic", "Village/GalleryRelic",
                    {{"RelicName", &GR::RelicName, "RelicName", "Text"},
                     {"RegionText", &GR::RegionText, "RegionText", "Text"},
                     {"PartText", &GR::PartText, "PartText", "Text"},
                     {"UndisplayButton", &GR::UndisplayButton, "UndisplayButton", "UI.AnimationButton"}});
}

}  // namespace Debug::ContTest
