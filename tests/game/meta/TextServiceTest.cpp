/*
 * Exercises the text table from filling to lookup. Add and SetupText write into the same set of
 * keys, Get trims the key, follows texts that are themselves keys and fills in placeholders, and
 * Has and GetText show the entries without that processing. Subscribers are told when SetupText
 * has run.
 */
#include <gtest/gtest.h>

#include "game/meta/TextService.h"

namespace {

GameData::TextData Texts(std::initializer_list<std::pair<const char*, const char*>> rows) {
    GameData::TextData data;
    for (const auto& [key, value] : rows) {
        GameData::JsonObject::Text text;
        text.key = key;
        text.value = value;
        data.Text.push_back(text);
    }
    return data;
}

}  // namespace

TEST(TextServiceTest, LaterSourcesReplaceEarlierOnesAndKeepTheRest) {
    Meta::TextService texts;
    // Built-in English, then the built-in texts of the language, then the download.
    texts.Add("Popup_Base_Title", "Notice");
    texts.Add("OK", "OK");
    texts.Add("Popup_Base_Title", "알림");
    EXPECT_EQ(texts.Get("Popup_Base_Title"), "알림");

    // SetupText merges into the table: it replaces the title and adds NEW, but OK, which it does
    // not mention, survives.
    texts.SetupText(Texts({{"Popup_Base_Title", "공지"}, {"NEW", "new"}}));
    EXPECT_EQ(texts.Get("Popup_Base_Title"), "공지");
    EXPECT_EQ(texts.Get("OK"), "OK");
    EXPECT_EQ(texts.Get("NEW"), "new");

    texts.Unload();
    EXPECT_FALSE(texts.Has("OK"));
}

TEST(TextServiceTest, GetTrimsAndFollowsChainsWhileHasIsExact) {
    Meta::TextService texts;
    texts.SetupText(Texts({{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "E"}, {"LOOP1", "LOOP2"}, {"LOOP2", "LOOP1"},
                           {"TITLE", "Hero"}}));

    EXPECT_EQ(texts.Get("  TITLE \t"), "Hero");
    EXPECT_FALSE(texts.Has("  TITLE \t"));
    EXPECT_TRUE(texts.Has("TITLE"));
    EXPECT_FALSE(texts.Has("title"));

    // A leads to B, C and then D, which uses up the three replacements, so E is not reached.
    EXPECT_EQ(texts.Get("A"), "D") << "three replacements at most";
    EXPECT_EQ(texts.Get("LOOP1"), "LOOP1") << "a chain back to its start stops there";
    // A key without an entry comes back as its own text, already trimmed.
    EXPECT_EQ(texts.Get(" MISSING "), "MISSING");
    EXPECT_EQ(texts.Get(""), "");
    EXPECT_EQ(texts.GetText("A"), "B") << "the raw entry";
}

TEST(TextServiceTest, FormatsWithValuesAndReturnsTheTextWhenThePatternDoesNotFit) {
    Meta::TextService texts;
    texts.Add("TWO", "{0} beats {1}");
    texts.Add("THREE", "{0}, {1} and {2}");
    texts.Add("BROKEN", "{0");
    texts.Add("ALIAS", "TWO");

    EXPECT_EQ(texts.Get("TWO", {"Ana", 3}), "Ana beats 3");
    // The key is trimmed and ALIAS followed to the pattern of TWO before the values go in.
    EXPECT_EQ(texts.Get(" ALIAS ", {"Ana", "Bo"}), "Ana beats Bo");
    // Two values cannot fill three placeholders, so the pattern is returned whole, not partly
    // filled.
    EXPECT_EQ(texts.Get("THREE", {"a", "b"}), "{0}, {1} and {2}");
    EXPECT_EQ(texts.Get("BROKEN", {"a"}), "{0");
    EXPECT_EQ(texts.Get("", {"a"}), "");
}

TEST(TextServiceTest, LoadFinishedRunsOnEverySetupForCurrentSubscribers) {
    Meta::TextService texts;
    int first = 0, second = 0;
    auto id = texts.AddOnLoadFinished([&] { ++first; });
    texts.AddOnLoadFinished([&] { ++second; });
    texts.Add("X", "x");  // Add alone raises nothing
    texts.SetupText({});
    // Removal by id affects only the first subscriber: it saw one setup, the second saw both.
    texts.RemoveOnLoadFinished(id);
    texts.SetupText({});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}
