#pragma once
// The shop's template types (the controller, its tabs, pages, containers, cards, the detail
// popup, the timer) and the binding contracts of its templates in the "ui" package.

namespace UI::Shop {

void RegisterShopTemplateTypes();

}  // namespace UI::Shop
