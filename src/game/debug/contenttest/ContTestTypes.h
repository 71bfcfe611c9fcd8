#pragma once
// Registers the content-test console's component types and template contracts.
namespace Debug::ContTest {

void RegisterContTestTemplateTypes();

}  // namespace Debug::ContTest
