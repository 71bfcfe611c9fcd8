#pragma once
// The party screens' template components (the party panel, party management with its member
// slots and drop targets, and its three popups) in the component registry, and the binding
// contracts of the templates the screens bind.
namespace UI::Party {

void RegisterPartyTemplateTypes();

}  // namespace UI::Party
