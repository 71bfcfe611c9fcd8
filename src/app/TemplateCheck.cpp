#include "TemplateCheck.h"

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
    const auto faults = Meta::CheckTemplateFolder(folder);
    for (const std::string& f : faults) print(f);
    print(faults.empty() ? "templates: every template reads and every contract holds"
                         : "templates: " + std::to_string(faults.size()) + " fault(s)");
    return faults.empty() ? 0 : 1;
}

}  // namespace App
