#pragma once
// The template types of the mail box, its rows, the mail detail popup, the delete confirmation
// and the currency board's mail button, and the binding contracts of their templates. Once per
// process.
namespace UI::Social {
void RegisterSocialTemplateTypes();
}
