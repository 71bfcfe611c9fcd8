#pragma once
// Registers the component types and template contracts of the console's unit, gear, stack,
// slot-limit and timed-dungeon windows.
namespace Debug::ContTest {

void RegisterContTestTeamTemplateTypes();

}  // namespace Debug::ContTest
