#pragma once
// The template types of the lobby's side menu and the missions menu (its quest rows, point
// boards, remaining-time panel and achievement rows), and the binding contracts of their
// templates. Once per process.
namespace UI::SideMenu {
void RegisterSideMenuTemplateTypes();
}
