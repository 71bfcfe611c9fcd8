#include "TemplateCheck.h"

#include <set>

#include "TestToolComponents.h"
#include "game/meta/ComponentRegistry.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/ui/TemplateTypes.h"
#if ZR_TEST_TOOLS
#include "game/debug/DebugTemplateTypes.h"
#endif

namespace App {

void RegisterTemplateTypes() {
    UI::RegisterTemplateTypes();
    ZR::Tutorial::RegisterTutorialTemplateTypes();
#if ZR_TEST_TOOLS
    Debug::RegisterDebugTemplateTypes();
#endif
}

int RunTemplateCheck(const std::string& folder, const std::function<void(const std::string&)>& print) {
    RegisterTemplateTypes();
    // The test tools' components are known to a build with them: a build without them names
    // each that the templates hold and leaves it out of the check, not counted as a fault.
    std::set<std::string, std::less<>> testTools;
    Meta::ScopedTypesKnownElsewhere knownElsewhere([&testTools](std::string_view type) {
        if (!IsTestToolComponent(type)) return false;
        testTools.emplace(type);
        return true;
    });
    const auto faults = Meta::CheckTemplateFolder(folder);
    for (const std::string& t : testTools)
        print("templates: " + t + " is a component of the test tools, which this build leaves out: not checked");
    for (const std::string& f : faults) print(f);
    print(faults.empty() ? "templates: every template reads and every contract holds"
                         : "templates: " + std::to_string(faults.size()) + " fault(s)");
    return faults.empty() ? 0 : 1;
}

void PrintComponentTypes(const std::function<void(const std::string&)>& print) {
    RegisterTemplateTypes();
    for (const std::string& name : Meta::RegisteredComponentTypes())
        if (const Meta::ComponentType* type = Meta::FindComponentType(name)) print(name + "\t" + type->cppType.name());
}

}  // namespace App
