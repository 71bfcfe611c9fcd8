#include "game/ui/framework/LocalizedText.h"

#include <gtest/gtest.h>

#include "support/NullAssetService.h"
#include "game/meta/FontService.h"
#include "game/meta/TextService.h"
#include "game/ui/UITestSupport.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Josa = UI::LocalizedText::Josa;

TEST(Josa, ParticleTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"책(을)를", "책을"},           {"사과(을)를", "사과를"},     {"서울(으)로", "서울로"},  // ㄹ takes 로
        {"집(으)로", "집으로"},         {"학교(으)로", "학교로"},     {"(이)가 먼저", "이 먼저"},  // at the start: first form
        {"ABC(이)가", "ABC가"},          {"3(이)가", "3가"},           {"사람(와)과", "사람과"},
        {"나무(와)과", "나무와"},        {"물(은)는", "물은"},         {"바다(아)야", "바다야"},
        {"님(이)여", "님이여"},          {"별(이)라", "별이라"},       {"<b>곰</b>(이)가", "<b>곰</b>가"},
        {"곰(이)가 책(을)를", "곰이 책을"}, {"(이)가(이)가", "이가"},  // the source character decides, not a replacement
        {"no placeholder", "no placeholder"}, {"", ""},             {"(이)", "(이)"},
    };
    for (const auto& [src, want] : cases) EXPECT_EQ(Josa::Replace(src), want) << src;
    EXPECT_TRUE(Josa::HasJong(U'책'));
    EXPECT_FALSE(Josa::HasJong(U'사'));
    EXPECT_TRUE(Josa::HasJong(U'울'));
    EXPECT_FALSE(Josa::HasJongExceptRieul(U'울'));
}

TEST(BuiltInText, LineBreakMarkers) {
    EXPECT_EQ(UI::BuiltInText::SplitLines("A\\nB\\nC"), "A\nB\nC");
    EXPECT_EQ(UI::BuiltInText::SplitLines("A\\n"), "A\n");
    EXPECT_EQ(UI::BuiltInText::SplitLines("plain"), "plain");

    Engine::SceneObject o("label");
    auto& label = o.AddComponent<Engine::Text>();
    label.text = "kept";
    auto& bi = o.AddComponent<UI::BuiltInText>();
    bi.SetText("");  // ignored
    EXPECT_EQ(label.text, "kept");
    bi.SetText("x\\ny");
    EXPECT_EQ(label.text, "x\ny");
}

// The texts the interface assembly binds: the hub fixture's text service, in a language the
// test sets.
class HubTexts : public UITest::HubFixture {
protected:
    void Korean(bool on) {
        Override<UI::TextEnv>([on](UI::TextEnv& e) { e.korean = on; });
    }
};

TEST_F(HubTexts, ShowsFormatsFollowsReloadsAndKorean) {
    texts.Add("HELLO", "안녕 {0}(이)가");
    texts.Add("TITLE", "곰(을)를");
    ASSERT_EQ(UI::TextEnv::Of(&ui->Services()).text, &texts) << "the assembly provides the client's texts";
    Korean(true);

    Engine::SceneObject o("label");
    o.SetServices(&ui->Services());
    auto& label = o.AddComponent<Engine::Text>();
    auto& lt = o.AddComponent<UI::LocalizedText>();
    EXPECT_EQ(label.text, "");  // no authored id: shows nothing by itself

    const ZR::Text::FormatArg values[] = {std::string("사과")};
    lt.SetText("HELLO", values);
    EXPECT_EQ(label.text, "안녕 사과가");
    lt.SetText("NOT_AN_ID");
    EXPECT_EQ(label.text, "NOT_AN_ID");
    texts.SetupText({});  // a reload leaves a component without an authored id alone
    EXPECT_EQ(label.text, "NOT_AN_ID");
    lt.TextID = "TITLE";
    lt.SetText("HELLO", values);
    texts.SetupText({});  // the authored id comes back on a reload
    EXPECT_EQ(label.text, "곰을");

    Korean(false);
    lt.ForceUpdateText();
    EXPECT_EQ(label.text, "곰(을)를");  // other languages: unchanged

    Override<UI::TextEnv>([](UI::TextEnv& e) { e.text = nullptr; });
    lt.SetText("TITLE");  // no text service: the id itself
    EXPECT_EQ(label.text, "TITLE");
}

}  // namespace

namespace {

// The built-in text files of the fixture (English first, the language over it), as the start-up
// reads them: a Korean built-in text gets its particles and its line breaks.
TEST_F(HubTexts, BuiltInFixtureFilesInKorean) {
    for (const char* lang : {"en", "ko"}) {
        std::ifstream in(std::string(ZR_FIXTURES_DIR) + "/server/BuiltInTexts/text.bi." + lang);
        const auto doc = nlohmann::json::parse(in);
        for (const auto& row : doc["Text"]) texts.Add(row["key"], row["value"]);
    }
    Korean(true);
    Engine::SceneObject o("label");
    o.SetServices(&ui->Services());
    auto& label = o.AddComponent<Engine::Text>();
    auto& bi = o.AddComponent<UI::BuiltInText>();
    bi.TextID = "AM_MSG_CONNECT_FAILED";
    bi.Start();
    EXPECT_EQ(label.text, "계정을 연결하지 못했습니다.\n다시 시도해 주세요.");
    bi.TextID = "SVRERR_POPUP_TITLE";  // only in English: English fills the key
    bi.Start();
    EXPECT_EQ(label.text, "Server error");
}

}  // namespace

namespace {

// An asset service without assets: the font service then holds no font files, but the kind of
// each text element still follows its FontType.
using NoAssets = TestSupport::NullAssetService;

TEST_F(HubTexts, FontKindFollowsTheFontType) {
    NoAssets noAssets;
    Meta::FontService fonts(noAssets);
    Override<UI::TextEnv>([&fonts](UI::TextEnv& e) { e.fonts = &fonts; });
    const std::pair<const char*, std::int32_t> cases[] = {{"number2", 2}, {"title", 4}, {"Title", 7}, {"", 7}};
    for (const auto& [type, kind] : cases) {
        Engine::SceneObject o("label");
        o.SetServices(&ui->Services());
        auto& label = o.AddComponent<Engine::Text>();
        label.fontKind = 7;  // the authored font
        auto lt = std::make_unique<UI::LocalizedText>();
        lt->FontType = type;
        o.AdoptComponent(std::move(lt));
        EXPECT_EQ(label.fontKind, kind) << type;  // an unknown name keeps the authored font
    }
    Override<UI::TextEnv>([](UI::TextEnv& e) { e.fonts = nullptr; });  // the service goes with the test
}

}  // namespace
