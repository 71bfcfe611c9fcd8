#pragma once
// Texts the hall's screens compose, with the text service and the contexts of the hub `at` was made
// under: a text of an id (the id itself without a text service), a grade's name coloured with the
// grade's colour, and the description of an ascension material slot.
#include <initializer_list>
#include <string>

#include "game/base/GameEnums.h"
#include "game/base/text/Format.h"

namespace GameData::JsonObject {
class UnitFilter;
}
namespace Engine {
class ServiceSet;
}

namespace UI::Hall {

std::string TextOf(Engine::ServiceSet* at, const std::string& textID);
std::string FormatText(Engine::ServiceSet* at, const std::string& textID,
                       std::initializer_list<ZR::Text::FormatArg> values);
// "GRADE_" + the upper-case grade name, as text.
std::string GradeText(Engine::ServiceSet* at, GameEnums::GradeName grade);
// "<color=#RRGGBBAA>" + the grade text + "</color>", the colour from the grade colour list.
std::string ColouredGradeText(Engine::ServiceSet* at, GameEnums::GradeName grade);
// One slot of a recipe: a named unit, a grade, or a grade of a region.
std::string MaterialDescription(Engine::ServiceSet* at, const GameData::JsonObject::UnitFilter& filter);

}  // namespace UI::Hall
