#pragma once
// The gear screens' template types and the contracts of their templates in the "ui" package.
namespace UI::Gear {
void RegisterGearTemplateTypes();
}
