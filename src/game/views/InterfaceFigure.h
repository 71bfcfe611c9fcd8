#pragma once
// A unit's figure shown in an interface picture (the unit view of the unit detail, an abyss
// floor): a body made from the unit's body template under a slot of a view that a camera draws
// into a render texture. Dressing makes it look as the unit does on the field: its animators on
// unscaled time (the picture plays on while a menu holds the game's time), its skeleton on
// unscaled time too, fully opaque and in the unit's generated skin, posed once. Its slot's shadow then follows the
// figure's bounding box "box", lifted by the altitude of the figure's unit art.
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace Views {
class BoundingBoxFollowerComp;
}

namespace Views::InterfaceFigure {

// The skin suffix of a body shown outside a battle.
constexpr const char* kBodySuffix = "def";

// Dresses a figure just made: every animator, particle system and skeleton in it (inactive ones
// too) on unscaled time; each skeleton opaque and, when it shows a skin, in the skin made of the
// body skin with the suffix "def" and the costume skins; each skeleton posed once.
void Dress(Engine::SceneObject& figure, const std::string& bodySkinID, const std::vector<std::string>& costumeSkins);

// The altitude of the figure's unit art (0 without one).
float Altitude(const Engine::SceneObject& figure);

// Binds a slot's shadow to the figure shown in it: the slot's bounding-box follower (added when
// the slot has none) follows the first skeleton below the child `bodyContName`, and the shadow
// object's shadow component (added when it has none) shows and follows that box at the figure's
// altitude. The follower; none without a slot container or a shadow object.
BoundingBoxFollowerComp* BindShadow(Engine::SceneObject& slot, const std::string& bodyContName, Engine::SceneObject* shadow,
                                    const Engine::SceneObject& figure);

// Once the slot's figure is destroyed: its shadow hides and follows nothing, and the slot's
// follower finds no skeleton any more.
void UnbindShadow(Engine::SceneObject& slot, const std::string& bodyContName, Engine::SceneObject* shadow);

// The width of the figure's box over the width of the shadow's box (1 when either is missing or
// empty): how much larger than the shadow's authored size an effect over the figure is drawn.
float BoxToShadowScale(const BoundingBoxFollowerComp& follower, const Engine::SceneObject* shadow);

}  // namespace Views::InterfaceFigure
