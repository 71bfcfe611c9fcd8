/*
 * Puts texts on the text elements of interface objects and keeps them current. LocalizedText.Awake
 * runs Init, which finds the element, applies the font and shows TextID, and then subscribes to
 * the text service, so that a finished load shows TextID again. Lookups go through SetText, which
 * also fits the Korean particles; the skill methods only work out an id and values for it.
 * BuiltInText takes a shorter path: one lookup in Start, without following reloads.
 */
#include "game/ui/framework/LocalizedText.h"

#include <array>

#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/PassiveEffectRecords.h"
#include "game/base/gamedata/SkillRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/FontService.h"
#include "game/meta/TextService.h"

namespace UI {

namespace {

// One particle placeholder with its two forms; exceptRieul makes a final ㄹ count as no final
// consonant.
struct JosaRow {
    std::string_view placeholder;
    std::string_view josa1;  // after a final consonant
    std::string_view josa2;
    bool exceptRieul;
};

// Replace only tests a row where the source has an opening parenthesis, so every placeholder must
// begin with one. None is a prefix of another, so the order of the rows does not matter.
constexpr std::array<JosaRow, 8> kJosa{{
    {"(이)가", "이", "가", false},
    {"(와)과", "과", "와", false},
    {"(을)를", "을", "를", false},
    {"(은)는", "은", "는", false},
    {"(아)야", "아", "야", false},
    {"(이)여", "이여", "여", false},
    {"(으)로", "으로", "로", true},
    {"(이)라", "이라", "라", false},
}};

// The code point that ends the UTF-8 text, or none for an empty text.
std::optional<char32_t> LastCodePoint(std::string_view s) {
    // On an empty view the size() - 1 below would wrap around.
    if (s.empty()) return std::nullopt;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + i);
    const std::size_t n = s.size() - i;
    if (p[0] < 0x80) return p[0];
    if ((p[0] & 0xE0) == 0xC0 && n >= 2) return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    // For example 가 is EA B0 80: the step back stops at EA, and A000 + C00 + 0 gives U+AC00.
    if ((p[0] & 0xF0) == 0xE0 && n >= 3) return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    if ((p[0] & 0xF8) == 0xF0 && n >= 4)
        return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    // A broken or cut-off sequence ends up here; the replacement character is no Hangul syllable,
    // so the second particle form is chosen.
    return 0xFFFD;
}

std::optional<Meta::FontService::FontTypes> FontKind(std::string_view name) {
    using F = Meta::FontService::FontTypes;
    static constexpr std::array<std::pair<std::string_view, F>, 6> kinds{{
        {"main", F::main}, {"number", F::number}, {"number2", F::number2}, {"number3", F::number3}, {"title", F::title}, {"body", F::body},
    }};
    for (const auto& [n, f] : kinds)
        if (n == name) return f;
    return std::nullopt;
}

// The font of the kind named by fontType from the font service, put on the text element (its
// font kind) and kept; with no font service, or a name that is no font kind, the authored font
// stays.
void ApplyFont(const TextEnv& env, const std::string& fontType, Engine::Text* text,
               std::shared_ptr<const Meta::Font>& kept) {
    const auto kind = FontKind(fontType);
    if (!env.fonts || !kind) return;
    // The font is kept even when there is no text element, so font() can still answer it.
    kept = env.fonts->Get(*kind);
    if (text) text->fontKind = static_cast<std::int32_t>(*kind);
}

}  // namespace

// Precomposed Hangul syllables start at U+AC00 in groups of 28, one per final consonant, the first
// having none. 가 (AC00) gives remainder 0 and false, 각 (AC01) gives 1 and true, 갈 (AC08) gives 8,
// which is ㄹ.
bool LocalizedText::Josa::HasJong(char32_t ch) { return ch >= 0xAC00 && ch <= 0xD7A3 && (ch - 0xAC00) % 28 != 0; }
bool LocalizedText::Josa::HasJongExceptRieul(char32_t ch) { return HasJong(ch) && (ch - 0xAC00) % 28 != 8; }

std::string LocalizedText::Josa::Replace(std::string_view src) {
    if (src.empty()) return std::string(src);
    std::string out;
    out.reserve(src.size());
    // Start of the source text not yet written to out; it is appended in one piece at the next
    // placeholder or at the end.
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < src.size()) {
        const JosaRow* hit = nullptr;
        if (src[i] == '(') {
            for (const auto& row : kJosa)
                if (src.substr(i, row.placeholder.size()) == row.placeholder) {
                    hit = &row;
                    break;
                }
        }
        if (!hit) {
            // Moving by single bytes is enough in UTF-8, because the byte of an ASCII parenthesis
            // never occurs inside a longer sequence.
            ++i;
            continue;
        }
        out.append(src.substr(copied, i - copied));
        const auto before = LastCodePoint(src.substr(0, i));
        // Traced for "갈(으)로": the character before is 갈, whose ㄹ is excepted, so the result is
        // "갈로"; "각(으)로" becomes "각으로".
        const bool first = !before || (hit->exceptRieul ? HasJongExceptRieul(*before) : HasJong(*before));
        out.append(first ? hit->josa1 : hit->josa2);
        i += hit->placeholder.size();
        copied = i;
    }
    out.append(src.substr(copied));
    return out;
}

// Only the authored id and font kind are copied. The clone starts with no element, no subscription
// and a life flag of its own, so it finds its own element and subscribes for itself.
LocalizedText::LocalizedText(const LocalizedText& other)
    : Engine::Behaviour(other), TextID(other.TextID), FontType(other.FontType) {}

LocalizedText::~LocalizedText() {
    *alive_ = false;
    // A text of a template or a pool may outlive the text service it subscribed to.
    if (subscription_ && subscribedTo_ && !subscribedAlive_.expired()) subscribedTo_->RemoveOnLoadFinished(*subscription_);
}

void LocalizedText::Awake() {
    Init();
    Subscribe();
}

// Tries again for a component that found no text service in Awake; once subscribed, the call
// changes nothing.
void LocalizedText::OnEnable() { Subscribe(); }

void LocalizedText::Subscribe() {
    Meta::TextService* texts = TextEnv::Of(*this).text;
    if (subscription_ || !texts) return;
    std::weak_ptr<bool> alive = alive_;
    subscribedTo_ = texts;
    // subscribedTo_ is a raw pointer, and the destructor uses it only while this handle has not
    // expired.
    subscribedAlive_ = texts->Lifetime();
    subscription_ = texts->AddOnLoadFinished([this, alive] {
        // The callback captures this, so the flag has to be read before any member is touched.
        if (alive.expired() || !*alive.lock()) return;
        OnLoadTextFinished();
    });
}

void LocalizedText::OnLoadTextFinished() {
    // A reload needs the object and its text element, unlike SetText, which passes over a missing
    // element. The path in the message was stored by Init, so it can be reported without the
    // object.
    if (!gameObject() || !text_) {
        throw ZRException("OnLoadTextFinished called for destroyed Component? Path=" + debugObjectPath_ + " TextID=" + TextID);
    }
    if (!TextID.empty()) SetText(TextID);
}

void LocalizedText::Init() {
    if (initialised_) return;
    // Set before the work below, because SetText calls Init again and would otherwise recurse
    // without end.
    initialised_ = true;
    if (gameObject()) {
        text_ = gameObject()->GetComponent<Engine::Text>();
        debugObjectPath_ = gameObject()->Path();
    }
    const TextEnv& env = TextEnv::Of(*this);
    ApplyFont(env, FontType, text_, font_);
    // Without a text service the authored text stays; SetText would replace it with the bare id.
    if (env.text && !TextID.empty()) SetText(TextID);
}

// Init runs here too, so a caller that comes before Awake still gets the element.
Engine::Text* LocalizedText::text() {
    Init();
    return text_;
}

void LocalizedText::SetText(std::string_view textID) { SetText(textID, {}); }

// The id passed in is not stored in TextID, so the next reload shows TextID again, or leaves the
// text alone if that is empty.
void LocalizedText::SetText(std::string_view textID, std::span<const ZR::Text::FormatArg> values) {
    std::string shown;
    const TextEnv& env = TextEnv::Of(*this);
    if (env.text) {
        shown = values.empty() ? env.text->Get(textID) : env.text->Get(textID, values);
        if (env.korean) shown = Josa::Replace(shown);
    } else {
        ZR::Log::Warning("Meta context does not have text service.");
        shown = std::string(textID);
    }
    // On a first call Init may show TextID; the requested text is written after it and therefore
    // wins.
    Init();
    if (text_) text_->text = std::move(shown);
}

void LocalizedText::ForceUpdateText() {
    if (!TextID.empty()) SetText(TextID);
}

void BuiltInText::Awake() { text_ = gameObject() ? gameObject()->GetComponent<Engine::Text>() : nullptr; }

void BuiltInText::Start() {
    const TextEnv& env = TextEnv::Of(*this);
    ApplyFont(env, FontType, text_, font_);
    // The font has been applied by now, so leaving here keeps only the authored wording.
    if (TextID.empty() || !env.text) return;
    std::string t = env.text->GetText(TextID);
    if (env.korean) t = LocalizedText::Josa::Replace(t);
    SetText(t);
}

std::string BuiltInText::SplitLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test lets a lone backslash at the end of the text through unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void BuiltInText::SetText(std::string_view text) {
    if (text.empty() || !text_) return;
    text_->text = SplitLines(text);
}

std::string LocalizedText::GetGearStatValuFormatText(const GameData::JsonObject::IGameData& gameData, std::string_view statTypeName,
                                                     std::string_view applyTypeName) {
    for (const auto* f : gameData.GetList<GameData::JsonObject::PassiveEffect_STAT_ValueFormat>())
        if (f->stat == statTypeName && f->applyType == applyTypeName) return f->valueFormat;
    return {};
}

void LocalizedText::SetActiveSkillNameText(const GameData::JsonObject::IGameData& gameData, std::string_view activeSkillID) {
    const auto* skill = gameData.Get<GameData::JsonObject::UnitActiveSkill>(activeSkillID);
    // An unknown skill and a skill without a concept both end as null here, and the shown text is
    // left as it was.
    const auto* skillConcept = skill != nullptr ? skill->GetConcept() : nullptr;
    if (skillConcept == nullptr) {
        ZR::Log::Warning("no active skill concept for " + std::string(activeSkillID));
        return;
    }
    SetText(skillConcept->NameTextID());
}

void LocalizedText::SetActiveSkillDescText(const GameData::JsonObject::IGameData& gameData, std::string_view activeSkillID) {
    const auto* skill = gameData.Get<GameData::JsonObject::UnitActiveSkill>(activeSkillID);
    const auto* skillConcept = skill != nullptr ? skill->GetConcept() : nullptr;
    if (skillConcept == nullptr) {
        ZR::Log::Warning("no active skill concept for " + std::string(activeSkillID));
        return;
    }
    // The second matching effect row, for example, fills {12} and {13}, and the eleventh fills
    // {30} and {31}. Slots that are not filled stay 0, so a description naming one still gets a
    // value.
    constexpr std::size_t kValues = 100, kFirstEffect = 10, kMaxEffects = 11;
    std::array<float, kValues> values{};
    values[0] = skill->triggerPct;
    values[1] = skill->valueA;
    values[2] = skill->valueB;
    values[3] = skill->valueC;
    values[4] = skill->valueD;
    values[5] = skill->valueE;
    values[6] = skill->valueF;
    std::size_t rows = 0;
    for (const auto* effect : gameData.GetList<GameData::JsonObject::UnitActiveSkillEffect>()) {
        if (rows == kMaxEffects) break;
        if (effect == nullptr || effect->categoryID != activeSkillID) continue;
        values[kFirstEffect + 2 * rows] = effect->duration;
        values[kFirstEffect + 2 * rows + 1] = effect->value;
        // Counts matching rows only, so rows of other skills leave no gaps in the numbering.
        ++rows;
    }
    std::vector<ZR::Text::FormatArg> args(values.begin(), values.end());
    SetText(skillConcept->DescTextID(), args);
}

void LocalizedText::SetSynergyDescText(const GameData::JsonObject::IGameData& gameData, std::span<const std::string> synergyEffectIDs) {
    std::string lines;
    for (const std::string& id : synergyEffectIDs) {
        const auto* synergy = gameData.Get<GameData::JsonObject::SynergyEffect>(id);
        // Unknown ids are skipped without a line, whereas an effect that has no text still adds an
        // empty one.
        if (synergy == nullptr) continue;
        for (const auto* effect : synergy->Effects) {
            if (effect == nullptr) continue;
            lines += effect->GetEffectTextFull().value_or("");
            lines += '\n';
        }
    }
    SetText(lines);
}

}  // namespace UI
