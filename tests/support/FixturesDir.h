#pragma once
// Where the test fixtures are: the checkout's tests/fixtures folder, as ZR_FIXTURES_DIR (a
// std::string; `ZR_FIXTURES_DIR + "/gamedata"`). The folder's path is compiled into one source the
// build tree generates, so test sources never carry the checkout's own path and the compiler
// cache serves them to every checkout. Tests, benchmarks and fuzz targets get this header ahead
// of every source (zr_use_fixtures in cmake/ZrLayers.cmake).
#include <string>

namespace ZrTest {
const std::string& FixturesDir();
}  // namespace ZrTest

#define ZR_FIXTURES_DIR (::ZrTest::FixturesDir())
