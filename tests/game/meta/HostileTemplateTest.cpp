// Templates from a hostile package: numbers out of range, too many objects or components, long
// texts and oversized documents are refused with the field or limit named, by the loader and by
// the template check alike; a contract whose path names two objects is a fault of the check.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/ComponentRegistry.h"

namespace {

using nlohmann::json;
using Limits = Meta::TemplateLimits;

// A template of one object under the root, holding `component`.
std::string WithComponent(const std::string& component) {
    // The component text is pasted in as it is, so a caller may pass several components joined by
    // commas, as the case at the limits does.
    return R"({"name":"Root","children":[{"name":"Body","components":[)" + component + "]}]}";
}

// The root counts as an object too: n children make n + 1 objects. ManyChildren(kMaxObjects) is
// therefore one too many, and ManyChildren(kMaxObjects - 1) sits exactly on the limit. At about 13
// bytes a child, the text stays far below the byte limit, so the object count is what refuses it.
std::string ManyChildren(std::size_t n) {
    std::string t = R"({"name":"Root","children":[)";
    for (std::size_t i = 0; i < n; ++i) t += std::string(i ? "," : "") + R"({"name":"c"})";
    return t + "]}";
}

TEST(HostileTemplate, ValuesOutOfRangeAndOversizedTemplatesAreRefusedByName) {
    // One byte past the text limit, the shortest text that has to be refused.
    const std::string longText(Limits::kMaxTextBytes + 1, 'x');
    std::string manyComponents = R"({"name":"Root","components":[)";
    // The loop runs to kMaxComponents inclusive, which gives 65 components on one object where 64
    // are allowed.
    for (std::size_t i = 0; i <= Limits::kMaxComponents; ++i) manyComponents += std::string(i ? "," : "") + R"({"type":"Renderer"})";
    manyComponents += "]}";
    // Each case holds a label for the trace, the template text and a fragment of the message that
    // has to appear. The fragments name the field or the limit, so a refusal for some other reason
    // fails the test.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"font size 1e308", WithComponent(R"({"type":"Text","fontSize":1e308})"), "field fontSize is not a whole number"},
        {"font size 2^31-1", WithComponent(R"({"type":"Text","fontSize":2147483647})"), "field fontSize is out of range"},
        {"sorting order past 16 bits", WithComponent(R"({"type":"Canvas","sortingOrder":40000})"), "field sortingOrder is out of range"},
        {"renderer sorting order 2^63", WithComponent(R"({"type":"Renderer","sortingOrder":9223372036854775808})"),
         "field sortingOrder is out of range"},
        {"fill origin", WithComponent(R"({"type":"Image","fillOrigin":-1})"), "field fillOrigin is out of range"},
        {"size 1e308", WithComponent(R"({"type":"RectTransform","sizeDelta":[1e308,1]})"), "field sizeDelta is out of range"},
        {"alpha 1e39", WithComponent(R"({"type":"CanvasGroup","alpha":1e39})"), "field alpha is out of range"},
        {"position 1e308", R"({"name":"Root","position":[0,1e308,0]})", "field position is out of range"},
        {"line spacing as text", WithComponent(R"({"type":"Text","lineSpacing":"wide"})"), "field lineSpacing is not a number"},
        {"layout spacing 1e308", WithComponent(R"({"type":"HorizontalLayoutGroup","spacing":1e308})"), "field spacing is out of range"},
        {"grid cell 1e308", WithComponent(R"({"type":"GridLayoutGroup","cellSize":[1e308,1]})"), "field cellSize is out of range"},
        {"grid constraint 2^31-1", WithComponent(R"({"type":"GridLayoutGroup","constraintCount":2147483647})"),
         "field constraintCount is out of range"},
        {"scrollbar steps", WithComponent(R"({"type":"Scrollbar","numberOfSteps":2147483647})"), "field numberOfSteps is out of range"},
        {"animator clip 1e308", WithComponent(R"({"type":"Animator","controller":{"name":"c","states":[{"name":"s","clipLength":1e308}]}})"),
         "field clipLength is out of range"},
        {"long text", WithComponent(R"({"type":"Text","text":")" + longText + "\"}"), "field text is longer than 65536 bytes"},
        {"long object name", R"({"name":")" + longText + "\"}", "field name is longer than"},
        {"components per object", manyComponents, "has more than 64 components"},
        {"objects per template", ManyChildren(Limits::kMaxObjects), "has more than 20000 objects"},
        {"JSON objects while parsing", "[" + [] {
             // Builds 200001 empty objects, one past the limit. They take about 600 KB, well under
             // the limit of 2097152 bytes, so it is the object count that trips. The array is no
             // valid template either, yet the expected message is the count's, because counting
             // happens while parsing.
             std::string s;
             for (std::size_t i = 0; i <= Limits::kMaxJsonObjects; ++i) s += i ? ",{}" : "{}";
             return s;
         }() + "]", "more than 200000 JSON objects"},
        {"template bytes", R"({"name":"Root","pad":")" + std::string(Limits::kMaxJsonBytes, ' ') + "\"}", "larger than 2097152 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ADD_FAILURE is reached only if the template reads. An exception of another type is not
        // caught here and fails the test as well.
        try {
            Meta::SceneObjectFromTemplateText(c.text);
            ADD_FAILURE() << "read";
        } catch (const ZRException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The check reports the same fault, naming the template.
        const auto faults = Meta::CheckTemplates({{"ui", Meta::WriteAssetPackage({{"T.prefab", Meta::PackageEntryKind::ObjectTemplate, "", c.text}})}});
        // One broken template gives exactly one fault. The assertion is fatal because the next
        // lines index the first entry.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("ui: T.prefab: "), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.message), std::string::npos) << faults[0];
    }
    // At the limits the template reads.
    EXPECT_NE(Meta::SceneObjectFromTemplateText(ManyChildren(Limits::kMaxObjects - 1)), nullptr);
    // Two components in one call, with values that must still be accepted: sizes of plus and minus
    // one million, a font size of 1000 and a text of exactly 65536 bytes. Tightening a range by
    // mistake shows up here and not in the refusals above.
    EXPECT_NE(Meta::SceneObjectFromTemplateText(
                  WithComponent(R"({"type":"RectTransform","sizeDelta":[1e6,-1e6]},{"type":"Text","fontSize":1000,"text":")" +
                                std::string(Limits::kMaxTextBytes, 'x') + "\"}")),
              nullptr);
}

// A package keeps no bytes of a document past the limit: loading it answers none, with a
// warning naming the asset and the limit; the package's other assets load.
TEST(HostileTemplate, APackageRefusesAnOversizedDocumentWithoutKeepingIt) {
    // The padding alone fills the byte limit, so the surrounding JSON pushes the document past it.
    const std::string big = R"({"name":"Root","pad":")" + std::string(Limits::kMaxJsonBytes, ' ') + "\"}";
    // The same oversized text is stored once as a template and once as a data asset, since both
    // kinds must be refused. The small template shows that the package stays usable beside them.
    Meta::AssetPackage package("ui", Meta::WriteAssetPackage({{"Big.prefab", Meta::PackageEntryKind::ObjectTemplate, "", big},
                                                              {"Big.asset", Meta::PackageEntryKind::DataAsset, "ResInfo.StoryInfo", big},
                                                              {"Small.prefab", Meta::PackageEntryKind::ObjectTemplate, "", R"({"name":"S"})"}}));
    std::vector<std::string> warnings;
    // The sink refers to the local list, so it has to be unbound before the test returns; a later
    // warning would otherwise write to a destroyed vector.
    ZR::Log::BindWarning([&](std::string_view line) { warnings.emplace_back(line); });
    EXPECT_EQ(package.LoadAsset("Big.prefab"), nullptr);
    EXPECT_EQ(package.LoadAsset("Big.asset"), nullptr);
    EXPECT_NE(package.LoadAsset("Small.prefab"), nullptr);
    ZR::Log::BindWarning(nullptr);
    // One warning for each refused load and none for the small template. They come in load order,
    // so the first belongs to Big.prefab.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Asset Big.prefab of package ui does not load: Asset document is larger than 2097152 bytes");
}

TEST(HostileTemplate, AContractPathThatNamesTwoObjectsIsAFaultOfTheCheck) {
    // Registered contracts outlive a test, so they are cleared before and after. A contract left
    // registered would be checked against this package too and could add faults to the exact list
    // expected below.
    Meta::ClearBindingContracts();
    // Close appears twice under the same parent, which makes Panel/Close ambiguous, while Title is
    // unique and must give no fault.
    const std::string t = R"({"name":"Root","children":[{"name":"Panel","children":[{"name":"Close"},{"name":"Close"}]},{"name":"Title"}]})";
    Meta::RegisterBindingContract({"PanelView", "ui", "P.prefab", {{"Panel/Close", ""}, {"Title", ""}}});
    // Comparing the whole list proves both that the ambiguous path is reported and that nothing
    // else is. The message gives the view, the package and asset, then the path.
    EXPECT_EQ(Meta::CheckTemplates({{"ui", Meta::WriteAssetPackage({{"P.prefab", Meta::PackageEntryKind::ObjectTemplate, "", t}})}}),
              std::vector<std::string>{"PanelView (ui: P.prefab): Panel/Close names more than one object (Panel/Close)"});
    Meta::ClearBindingContracts();
}

}  // namespace
