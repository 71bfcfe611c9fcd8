// The test tools' component names that every build knows (as hashes) are the types the test
// tools register: a client built without the tools then tells each of them in a template for
// what it is.
#if ZR_TEST_TOOLS
#include "TestToolComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TemplateCheck.h"
#include "game/debug/DebugTemplateTypes.h"
#include "game/meta/ComponentRegistry.h"

namespace {

TEST(TestToolComponents, TheListIsTheTypesTheTestToolsRegister) {
    App::RegisterTemplateTypes();
    const std::vector<std::string>& names = Debug::DebugTemplateTypeNames();
    ASSERT_FALSE(names.empty());
    std::vector<std::pair<std::uint64_t, std::string>> expected;
    for (const std::string& n : names) expected.emplace_back(App::ComponentNameHash(n), n);
    std::sort(expected.begin(), expected.end());
    std::vector<std::uint64_t> hashes;
    std::string table;
    for (const auto& [hash, name] : expected) {
        hashes.push_back(hash);
        char line[160];
        std::snprintf(line, sizeof line, "    std::uint64_t{0x%016llxULL},  // %s\n",
                      static_cast<unsigned long long>(hash), name.c_str());
        table += line;
    }
    const auto listed = App::TestToolComponentHashes();
    EXPECT_EQ(std::vector<std::uint64_t>(listed.begin(), listed.end()), hashes) << "the list should read:\n" << table;
    for (const std::string& n : names) EXPECT_TRUE(App::IsTestToolComponent(n)) << n;
    // The interface's own types are not the tools'.
    for (const char* own : {"Button", "UI.LocalizedText", "UI.BuildVersion"})
        EXPECT_FALSE(App::IsTestToolComponent(own)) << own;
}

}  // namespace
#endif
