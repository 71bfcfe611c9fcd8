#pragma once
// The template types of the loot-drop objects: the ordinary and the custom drop view
// ("Views.Drops.DropItemView", "Views.Drops.DropCustomView") with the companions their binding
// finds (the entity linker, the visible component on the view's object, and the curved
// projectile below it that carries the body's arc), and the contracts of the three ordinary
// drop templates of the "battle" package.
namespace Views::Drops {

void RegisterDropTemplateTypes();

}  // namespace Views::Drops
