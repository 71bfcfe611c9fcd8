// The template types of the story parts, the chat configuration asset, and the contracts of
// the chat widgets ("ui") and of the story templates ("story").
#include <nlohmann/json.hpp>

#include "game/meta/AssetPackage.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/story/StoryViews.h"
#include "game/views/UnitSpineControl.h"

namespace UI::Story {

namespace {

using Meta::ComponentFields;
using json = nlohmann::json;

// A key that is absent takes the default given here, so a line of {} reads as empty strings,
// CharOnLeft false and AutoNextTime 0. A key that is present with the wrong type, null included,
// is not defaulted: nlohmann's value() throws on it, as it does when j is not an object.
StoryDialogue ReadDialogue(const json& j) {
    StoryDialogue d;
    d.ThumbnailPrefab = j.value("ThumbnailPrefab", std::string());
    d.NameTextID = j.value("NameTextID", std::string());
    d.CharOnLeft = j.value("CharOnLeft", false);
    d.DialogTextID = j.value("DialogTextID", std::string());
    d.ChatIconTag = j.value("ChatIconTag", std::string());
    d.AutoNextTime = j.value("AutoNextTime", 0.0f);
    return d;
}

// Writes the six keys that ReadDialogue reads, even when a value is empty or zero, so a line comes
// back the same after a round trip. A new field has to be added to both functions under the same
// key.
json WriteDialogue(const StoryDialogue& d) {
    return {{"ThumbnailPrefab", d.ThumbnailPrefab}, {"NameTextID", d.NameTextID}, {"CharOnLeft", d.CharOnLeft},
            {"DialogTextID", d.DialogTextID},       {"ChatIconTag", d.ChatIconTag}, {"AutoNextTime", d.AutoNextTime}};
}

// Turns a reference field into its path, with an empty string standing for "not set". PutPath is
// the other half and leaves an empty path out of the output, so an unset reference stays unset
// when the component is written and read again.
std::string RefPath(ComponentFields& f, const char* key) {
    const Engine::ObjectRef ref = f.Ref(key);
    return ref.set ? ref.path : std::string();
}

void PutPath(json& out, const char* key, const std::string& path) {
    if (!path.empty()) out[key] = path;
}

// The freshly made c supplies the fallbacks, so a key missing from the asset keeps the default
// that StoryChatConfig itself declares. Changing a default there changes how assets without that
// key load.
Meta::AssetPtr DecodeChatConfig(const std::string& name, const json& j) {
    StoryChatConfig c;
    c.TurnOnFadeOut = j.value("TurnOnFadeOut", c.TurnOnFadeOut);
    c.MinFadeAlpha = j.value("MinFadeAlpha", c.MinFadeAlpha);
    c.FadeAlphaStep = j.value("FadeAlphaStep", c.FadeAlphaStep);
    c.DefaultPath = j.value("DefaultPath", c.DefaultPath);
    return std::make_shared<Meta::DataAsset<StoryChatConfig>>(name, c);
}

// subPath comes without the extension: "Story/ChatNameTagL" gives
// "Assets/Editor/Resources/TypeB/UI/Story/ChatNameTagL.prefab".
std::string UIAsset(const std::string& subPath) { return "Assets/Editor/Resources/TypeB/UI/" + subPath + ".prefab"; }

}  // namespace

// Each component type is registered with a reader and a writer that have to agree on their keys,
// and under a type name that the contracts further down repeat as plain text. Renaming a type
// therefore means changing its registration and its contract entries together.
void RegisterStoryTemplateTypes() {
    Meta::RegisterDataAssetDecoder("Views.StoryChatConfig", &DecodeChatConfig);

    Meta::RegisterComponent<Views::UnitSpineControl>(
        "Views.UnitSpineControl",
        [](ComponentFields& f, Views::UnitSpineControl& c) { c.ControlTags = f.Strings("ControlTags"); },
        [](const Views::UnitSpineControl& c, json& out) { out["ControlTags"] = c.ControlTags; });
    Meta::RegisterComponent<StoryController>(
        "Views.StoryController",
        [](ComponentFields& f, StoryController& c) {
            c.ShowFieldBattle = f.Bool("ShowFieldBattle");
            // Takes the path without testing whether the reference is set, so the list keeps one
            // entry for each reference, in the same order.
            for (const Engine::ObjectRef& r : f.Refs("UnitSpineControls")) c.unitSpineControlPaths.push_back(r.path);
        },
        [](const StoryController& c, json& out) {
            out["ShowFieldBattle"] = c.ShowFieldBattle;
            out["UnitSpineControls"] = c.unitSpineControlPaths;
        });
    // The component has no fields to read or write; it is registered so that its type name is
    // known. StoryPlayer looks for it on the story's root object to show the ending loading.
    Meta::RegisterComponent<DialogueControl>("Views.DialogueControl", [](ComponentFields&, DialogueControl&) {},
                                             [](const DialogueControl&, json&) {});
    Meta::RegisterComponent<StoryStateMachine>(
        "Views.StoryStateMachine",
        [](ComponentFields& f, StoryStateMachine& c) {
            // Tested before the loop, so bad data is reported with the field's name rather than as
            // a bare JSON error from at().
            if (!f.Has("states") || !f.json().at("states").is_array()) f.Fail("field states needs a list of states");
            for (const json& s : f.json().at("states")) {
                // Only the presence of the name is tested: an empty string passes, while a value
                // that is not a string throws in get below. The other keys of a state are
                // optional.
                if (!s.is_object() || !s.contains("name")) f.Fail("a state needs a name");
                StoryStateMachine::State state;
                state.name = s.at("name").get<std::string>();
                state.clipLength = s.value("clipLength", 0.0f);
                state.finishStory = s.value("finishStory", false);
                // hasDialogue records that the key was there, not that it held lines. A state with
                // "dialogues": [] gets hasDialogue true and no lines, and the writer gives the
                // empty list back; a state without the key stays without it.
                if (s.contains("dialogues")) {
                    state.hasDialogue = true;
                    for (const json& d : s.at("dialogues")) state.dialogues.push_back(ReadDialogue(d));
                }
                // No flag is kept for events, unlike dialogues: a state read without the key is
                // written back with an empty list.
                if (s.contains("events")) {
                    for (const json& e : s.at("events"))
                        state.events.push_back({e.value("time", 0.0f), e.value("function", std::string()),
                                                e.value("string", std::string())});
                }
                c.states.push_back(std::move(state));
            }
        },
        [](const StoryStateMachine& c, json& out) {
            // Starts as an explicit array, because a default json value is null. A machine with no
            // states then writes [], which passes the reader's is_array test, where null would
            // fail it.
            json states = json::array();
            for (const auto& s : c.states) {
                json j = {{"name", s.name}, {"clipLength", s.clipLength}, {"finishStory", s.finishStory}};
                if (s.hasDialogue) {
                    json d = json::array();
                    for (const auto& line : s.dialogues) d.push_back(WriteDialogue(line));
                    j["dialogues"] = d;
                }
                json events = json::array();
                // The member called argument is stored under the key "string", matching the
                // reader. The three key and value pairs in braces become one JSON object for each
                // event.
                for (const auto& e : s.events) events.push_back({{"time", e.time}, {"function", e.function}, {"string", e.argument}});
                j["events"] = events;
                states.push_back(j);
            }
            out["states"] = states;
        });
    Meta::RegisterComponent<StoryChatUI>(
        "Views.StoryChatUI",
        [](ComponentFields& f, StoryChatUI& c) {
            // The references are kept as paths, not as objects. One that is not set becomes an
            // empty path, while the four prefab names further down are plain strings.
            c.paths.dialogNextButton = RefPath(f, "DialogNextButton");
            c.paths.dialogSkipButton = RefPath(f, "DialogSkipButton");
            c.paths.titleButton = RefPath(f, "TitleButton");
            c.paths.msgPopupBG = RefPath(f, "MsgPopupBG");
            c.paths.msgPopupBGButton = RefPath(f, "MsgPopupBGButton");
            c.paths.msgPopup = RefPath(f, "MsgPopup");
            c.paths.loading = RefPath(f, "Loading");
            c.paths.chattingPanel = RefPath(f, "ChattingPanel");
            c.paths.captionText = RefPath(f, "CaptionText");
            c.NameTagLPrefab = f.String("NameTagLPrefab");
            c.NameTagRPrefab = f.String("NameTagRPrefab");
            c.DialogTextLPrefab = f.String("DialogTextLPrefab");
            c.DialogTextRPrefab = f.String("DialogTextRPrefab");
        },
        [](const StoryChatUI& c, json& out) {
            // Each key has to match the one in the reader above. Unset references are left out of
            // the output, whereas the prefab names are written even when empty.
            PutPath(out, "DialogNextButton", c.paths.dialogNextButton);
            PutPath(out, "DialogSkipButton", c.paths.dialogSkipButton);
            PutPath(out, "TitleButton", c.paths.titleButton);
            PutPath(out, "MsgPopupBG", c.paths.msgPopupBG);
            PutPath(out, "MsgPopupBGButton", c.paths.msgPopupBGButton);
            PutPath(out, "MsgPopup", c.paths.msgPopup);
            PutPath(out, "Loading", c.paths.loading);
            PutPath(out, "ChattingPanel", c.paths.chattingPanel);
            PutPath(out, "CaptionText", c.paths.captionText);
            out["NameTagLPrefab"] = c.NameTagLPrefab;
            out["NameTagRPrefab"] = c.NameTagRPrefab;
            out["DialogTextLPrefab"] = c.DialogTextLPrefab;
            out["DialogTextRPrefab"] = c.DialogTextRPrefab;
        });
    Meta::RegisterComponent<Story::ChatNameTag>("Views.Story.ChatNameTag", [](ComponentFields&, Story::ChatNameTag&) {},
                                                [](const Story::ChatNameTag&, json&) {});
    Meta::RegisterComponent<Story::ChatText>("Views.Story.ChatText", [](ComponentFields&, Story::ChatText&) {},
                                             [](const Story::ChatText&, json&) {});
    Meta::RegisterComponent<Story::ChattingBubble>("Views.Story.ChattingBubble", [](ComponentFields&, Story::ChattingBubble&) {},
                                                   [](const Story::ChattingBubble&, json&) {});
    Meta::RegisterComponent<UnitInStory>(
        "Views.UnitInStory", [](ComponentFields& f, UnitInStory& c) { c.chatIconPath = RefPath(f, "ChatIcon"); },
        [](const UnitInStory& c, json& out) { PutPath(out, "ChatIcon", c.chatIconPath); });

    // This type name has no "Views." prefix, unlike the other components registered here, and data
    // has to use it exactly as written.
    Meta::RegisterComponent<StoryBookCover>(
        "StoryBookCover", [](ComponentFields& f, StoryBookCover& c) { c.titleTextPath = RefPath(f, "TitleText"); },
        [](const StoryBookCover& c, json& out) { PutPath(out, "TitleText", c.titleTextPath); });

    // The chat widgets the dialogue creates.
    for (const char* side : {"L", "R"}) {
        // One contract for each side, so "L" covers Story/ChatNameTagL.prefab and "R" covers
        // Story/ChatNameTagR.prefab. Each pair gives an object's path inside the prefab and the
        // type expected there; the empty path is the prefab's root.
        Meta::RegisterBindingContract({"Views.Story.ChatNameTag", "ui", UIAsset(std::string("Story/ChatNameTag") + side),
                                       {{"", "Views.Story.ChatNameTag"},
                                        {"NameText", "UI.LocalizedText"},
                                        {"ThumbnailPanel", "RectTransform"}}});
        // Two entries share the empty path, so the root has to carry both the chat text and a
        // CanvasGroup.
        Meta::RegisterBindingContract({"Views.Story.ChatText", "ui", UIAsset(std::string("Story/ChatText") + side),
                                       {{"", "Views.Story.ChatText"}, {"", "CanvasGroup"}, {"DialogText", "UI.LocalizedText"}}});
    }
    // The stories the main field plays: the player's and the dialogue's parts by path.
    for (const char* id : {"StoryCh01_03", "StoryCh01_07"}) {
        // "StoryCh01_03" gives ".../StoryPrefab/StoryCh01_03.prefab". StoryPlayer depends on part
        // of this list: it takes the controller and the dialogue control from the root, and finds
        // the screen space under the same path as its constant ScreenSpacePath. Moving that object
        // in a template means changing both places.
        Meta::RegisterBindingContract({"Views.StoryPlayer", "story",
                                       std::string("Assets/Editor/Resources/Story/Story/StoryPrefab/") + id + ".prefab",
                                       {{"", "Views.StoryController"},
                                        {"", "Views.DialogueControl"},
                                        {"MainCanvas", "Canvas"},
                                        {"MainCanvas/Chat/ScreenSpace", "UIScreenSpace"},
                                        {"MainCanvas/Chat/ChatView", "Views.StoryChatUI"},
                                        {"MainCanvas/Chat/ChatView/ChattingPanel", "RectTransform"},
                                        {"MainCanvas/Chat/CaptionText", "UI.LocalizedText"},
                                        {"MainCanvas/Chat/DialogNextButton", "Button"},
                                        {"MainCanvas/Chat/DialogSkipButton", "Button"},
                                        {"MainCanvas/Chat/MsgPopupBG", "Button"},
                                        {"MainCanvas/Chat/MsgPopupBG/SkipPopup", "UI.MsgPopup"},
                                        {"MainCanvas/Chat/Loading", ""}}});
    }
}

}  // namespace UI::Story
