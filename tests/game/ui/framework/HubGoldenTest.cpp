// The hub over an empty field with a message popup open, drawn by the offscreen renderer.
#if ZR_WINDOW
#include <gtest/gtest.h>

#include "game/ui/TemplateTypes.h"
#include "game/ui/UITestSupport.h"
#include "game/ui/controls/FrameComponents.h"
#include "game/ui/framework/MsgPopup.h"
#include "platform/window/WindowTestSupport.h"

namespace {

// The frame's widget types are registered as the client registers them, whichever screen tests
// ran before in this process.
class HubGolden : public UITest::HubFixture {
protected:
    void SetUp() override {
        UI::RegisterTemplateTypes();
        HubFixture::SetUp();
    }
};

TEST_F(HubGolden, MessagePopupOverTheHub) {
    texts.Add("POPUP_TITLE", "Leave the battle?");
    texts.Add("POPUP_MSG", "The rewards of this wave are kept.");
    hub->OpenMsgPopup("POPUP_TITLE", "POPUP_MSG", UI::MsgPopup::ButtonFlag::OK | UI::MsgPopup::ButtonFlag::Cancel, [] {},
                      "UI_MESSAGE_POPUP");
    AdvanceUnscaled(0.5f);  // the opening animation has ended
    ZRWindow::Backend backend(WindowTest::ProbeBackendOptions());
    Engine::DrawSettings settings;
    settings.screenSize = {1280, 720};
    Engine::DrawFrame frame;
    Engine::BuildDrawFrame({uiMainRoot}, backend.measurer(), settings, frame);
    backend.Render(frame);
    WindowTest::ExpectGolden(backend.ReadPixels(), "hub_msg_popup");
}

}  // namespace
#endif
