#pragma once
// Registers the content-test console's component types and template contracts.
namespace Debug::ContTest {

void RegisterContTestTemplateTypes();
// The account windows' types (connection, snapshots, cheats, account information) and the
// resource-control window's.
void RegisterContTestAccountTemplateTypes();
// The friend lists' types (the friend list, the recommendations, the search, their rows).
void RegisterContTestFriendTemplateTypes();

}  // namespace Debug::ContTest
