#pragma once
// The interface's text components. LocalizedText shows a text id of the text service on the
// text element of its object (with format values), follows reloads of the text table, takes its
// font from the font service by font kind, and in Korean puts the particle form that fits the
// preceding syllable in place of the particle placeholders ("(이)가", "(을)를", ...). BuiltInText
// shows one id of the built-in texts, with the marker backslash-n turned into line breaks.
//
// The components reach the text, font and configuration services through TextEnv, which the
// interface assembly provides to the hub's service set; a missing service is handled as the
// Meta context without it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/base/text/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"
#include "platform/engine/Services.h"

namespace GameData::JsonObject {
class IGameData;
}
namespace Meta {
class TextService;
class FontService;
class Font;
}  // namespace Meta

namespace UI {

struct TextEnv {
    Meta::TextService* text = nullptr;
    const Meta::FontService* fonts = nullptr;
    bool korean = false;  // the configured language is Korean

    // The environment of the hub an object or component was made under (empty outside one).
    template <class Where>
    static const TextEnv& Of(const Where& where) {
        return Engine::ServiceOf<TextEnv>(where);
    }
};

class LocalizedText : public Engine::Behaviour {
public:
    // Particle placeholders of Korean texts.
    class Josa {
    public:
        // Each placeholder takes its first form after a syllable with a final consonant (for
        // "(으)로": any final consonant but ㄹ) or at the start of the text, its second form after
        // anything else; the character tested is the one before the placeholder in the source.
        static std::string Replace(std::string_view src);
        static bool HasJong(char32_t ch);
        static bool HasJongExceptRieul(char32_t ch);
    };

    LocalizedText() = default;
    LocalizedText(const LocalizedText& other);
    ~LocalizedText() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<LocalizedText>(*this); }

    std::string TextID;
    std::string FontType = "main";

    void Awake() override;
    void OnEnable() override;

    Engine::Text* text();
    Engine::Text* GetTextComponent() { return text(); }
    void SetText(std::string_view textID);
    void SetText(std::string_view textID, std::span<const ZR::Text::FormatArg> values);
    void ForceUpdateText();
    // The font the font service gave for FontType; none while the authored font stays.
    const std::shared_ptr<const Meta::Font>& font() const { return font_; }

    // "STAT_TYPE_" + the stat type's name.
    static std::string GetStatTypeTextID(std::string_view statTypeName) { return "STAT_TYPE_" + std::string(statTypeName); }
    // The value format of the first PassiveEffect_STAT_ValueFormat row of the stat and apply
    // type; an empty string when no row matches.
    static std::string GetGearStatValuFormatText(const GameData::JsonObject::IGameData& gameData, std::string_view statTypeName,
                                                 std::string_view applyTypeName);

    // The name text of the active skill's concept (nothing shown for an unknown skill or concept).
    void SetActiveSkillNameText(const GameData::JsonObject::IGameData& gameData, std::string_view activeSkillID);
    // The concept's description formatted with 100 values: {0} the trigger chance, {1}..{6} the
    // values A to F, and from {10} on the duration and value of each skill-effect row whose
    // category is the skill, in table order (at most 11 rows).
    void SetActiveSkillDescText(const GameData::JsonObject::IGameData& gameData, std::string_view activeSkillID);
    // The full texts of the passive effects of the synergy effects, in order, one line each
    // (every line ends in a line break).
    void SetSynergyDescText(const GameData::JsonObject::IGameData& gameData, std::span<const std::string> synergyEffectIDs);

private:
    void Init();
    void Subscribe();
    void OnLoadTextFinished();

    Engine::Text* text_ = nullptr;
    bool initialised_ = false;
    std::optional<std::uint64_t> subscription_;
    Meta::TextService* subscribedTo_ = nullptr;  // the text service of the subscription
    std::weak_ptr<const bool> subscribedAlive_;    // expires with that service
    std::string debugObjectPath_;
    std::shared_ptr<const Meta::Font> font_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class BuiltInText : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BuiltInText>(*this); }
    std::string TextID;
    std::string FontType = "main";

    void Awake() override;
    void Start() override;
    // Shows a built-in text, its marker backslash-n (two characters) as line breaks; an empty
    // text is ignored.
    void SetText(std::string_view text);
    // The line-break rule alone.
    static std::string SplitLines(std::string_view text);
    const std::shared_ptr<const Meta::Font>& font() const { return font_; }

private:
    Engine::Text* text_ = nullptr;
    std::shared_ptr<const Meta::Font> font_;
};

}  // namespace UI
