/*
 * Composes hall texts from text ids, grades and recipe filters. MaterialDescription picks one of
 * three templates and fills it with names and grade texts, which themselves go through TextOf to
 * the text service. Nothing is cached, so each call reads the services of the hub anew.
 */
#include "game/ui/hall/HallText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/MetaContextAssets.h"
#include "game/meta/TextService.h"
#include "contexts/MetaContext.h"
#include "game/root/Contexts.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/hall/HallEnv.h"

namespace UI::Hall {

namespace {

std::string Hex(const Engine::Color& c) {
    // Clamping comes before scaling, so a component outside 0 to 1 still fits two hex digits; 0.5
    // gives 127.5, which rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[9];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

}  // namespace

std::string TextOf(Engine::ServiceSet* at, const std::string& textID) {
    Meta::TextService* texts = UI::TextEnv::Of(at).text;
    return texts != nullptr ? texts->Get(textID) : textID;
}

std::string FormatText(Engine::ServiceSet* at, const std::string& textID,
                       std::initializer_list<ZR::Text::FormatArg> values) {
    Meta::TextService* texts = UI::TextEnv::Of(at).text;
    return texts != nullptr ? texts->Get(textID, values) : textID;
}

std::string GradeText(Engine::ServiceSet* at, GameEnums::GradeName grade) {
    return TextOf(at, GameEnums::GradeConvert::ToTextID(grade));
}

std::string ColouredGradeText(Engine::ServiceSet* at, GameEnums::GradeName grade) {
    // White remains when the contexts, the asset service or the colour list is absent, so the tag
    // is well formed either way.
    Engine::Color colour{1, 1, 1, 1};
    Contexts* contexts = HallEnv::Of(at).contexts;
    if (contexts != nullptr && contexts->meta().hasMetaAssetService() && contexts->meta().AssetService() != nullptr)
        if (auto list = Meta::GetGradeColorList(contexts->meta())) {
            const auto c = list->value.GetColorForGrade(grade);
            colour = {c.r, c.g, c.b, c.a};
        }
    return "<color=#" + Hex(colour) + ">" + GradeText(at, grade) + "</color>";
}

// The order of the tests matters: a named unit wins over region and grade, and a filter without a
// region is described by its grade alone, uncoloured.
std::string MaterialDescription(Engine::ServiceSet* at, const GameData::JsonObject::UnitFilter& filter) {
    if (const auto* unit = filter.CondUnit())
        return FormatText(at, "Ascension_MaterialCard_Desc02",
                          {ColouredGradeText(at, unit->GradeName()), TextOf(at, unit->SkinNameTextID),
                           TextOf(at, unit->FamilyNameTextID())});
    if (filter.CondRegion() == GameEnums::Region::NULL_VAL)
        return FormatText(at, "Ascension_MaterialCard_Desc03", {GradeText(at, filter.CondGradeName())});
    // The region's enum name forms part of the text id, so the two must keep the same spelling.
    return FormatText(at, "Ascension_MaterialCard_Desc01",
                      {TextOf(at, "UNIT_REGION_" + ZR::EnumToString(filter.CondRegion())),
                       ColouredGradeText(at, filter.CondGradeName())});
}

}  // namespace UI::Hall
