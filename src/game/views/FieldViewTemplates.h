#pragma once
// The template types of the battle field's entity views and of the unit view's remaining parts:
// the background with its parallax layers ("FollowRate" [x, y], "ScaleRate") and the bazaar's
// crowds ("crowdLeft", "crowdRight": paths from the background's object), the portal, the wards,
// the return mark, their event handlers, the unit's crowd-control, buff and body-effect marks and
// its shield, a story scene's own field camera, and the depth and renderer helpers. Registered
// with the unit bodies' types.

namespace Views {

void RegisterFieldViewTemplateTypes();

}  // namespace Views
