#include "game/base/gamedata/Bundle.h"

#include "game/base/encoding/Zlib.h"
#include "game/base/json/Document.h"

namespace GameData {
namespace {

// Reads {"files": [{"name": ..., "jsonstr": ...}, ...]} in one pass without building a
// document: the table texts are unescaped straight into the bundle, and every other value is
// checked and skipped. A bundle is a few large strings, so this is mostly a fast string scan.
class BundleReader {
public:
    explicit BundleReader(std::string_view text) : s_(text) {}

    FileBundle Read() {
        FileBundle bundle;
        Ws();
        if (pos_ >= s_.size()) Invalid();
        if (s_[pos_] != '{') {
            if (std::string_view("[\"-0123456789tfn").find(s_[pos_]) != std::string_view::npos) {
                SkipValue(0);
                Ws();
                if (pos_ == s_.size()) Fail("the bundle is not a JSON object");
            }
            Invalid();
        }
        ++pos_;
        ForEachMember([&](const std::string& key) {
            if (key != "files") return SkipValue(1);
            if (Literal("null")) return;
            if (Peek() != '[') Fail("files: expected an array, got " + TypeHere());
            ++pos_;
            ForEachElement([&](std::size_t index) {
                if (Peek() != '{') Fail("files[" + std::to_string(index) + "]: expected an object, got " + TypeHere());
                ++pos_;
                FileObj& file = bundle.files.emplace_back();
                ForEachMember([&](const std::string& fileKey) {
                    std::string* target = fileKey == "name" ? &file.name : fileKey == "jsonstr" ? &file.jsonstr : nullptr;
                    if (!target) return SkipValue(3);
                    if (Literal("null")) return;
                    if (Peek() != '"') {
                        Fail("files[" + std::to_string(index) + "]." + fileKey + ": expected a string, got " + TypeHere());
                    }
                    *target = String();
                    // Room for the table parser to read the text in place.
                    if (target == &file.jsonstr) target->reserve(target->size() + ZR::JsonLayer::Document::kPadding);
                });
            });
        });
        Ws();
        if (pos_ != s_.size()) Invalid();
        return bundle;
    }

private:
    static constexpr int kMaxDepth = 256;

    [[noreturn]] void Invalid() const { Fail("not valid JSON at byte " + std::to_string(pos_)); }
    [[noreturn]] static void Fail(const std::string& message) { throw ZRException("Game-data bundle: " + message); }

    void Ws() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
    }
    char Peek() {
        Ws();
        if (pos_ >= s_.size()) Invalid();
        return s_[pos_];
    }
    bool Literal(std::string_view word) {
        Ws();
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    std::string TypeHere() {
        switch (Peek()) {
            case '{': return "an object";
            case '[': return "an array";
            case '"': return "a string";
            case 't':
            case 'f': return "a boolean";
            case 'n': return "null";
            default: return "a number";
        }
    }

    // After '{': calls `member(key)` with the position at each value.
    template <class F>
    void ForEachMember(F&& member) {
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        for (;;) {
            if (Peek() != '"') Invalid();
            const std::string key = String();
            if (Peek() != ':') Invalid();
            ++pos_;
            Ws();
            member(key);
            const char c = Peek();
            ++pos_;
            if (c == '}') return;
            if (c != ',') Invalid();
        }
    }

    // After '[': calls `element(index)` with the position at each element.
    template <class F>
    void ForEachElement(F&& element) {
        if (Peek() == ']') {
            ++pos_;
            return;
        }
        for (std::size_t index = 0;; ++index) {
            Ws();
            element(index);
            const char c = Peek();
            ++pos_;
            if (c == ']') return;
            if (c != ',') Invalid();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    unsigned ReadHex4() {
        if (pos_ + 4 > s_.size()) Invalid();
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(s_[pos_ + static_cast<std::size_t>(i)]);
            if (h < 0) Invalid();
            v = v * 16 + static_cast<unsigned>(h);
        }
        pos_ += 4;
        return v;
    }
    static void AppendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At '"': the unescaped string.
    std::string String() {
        ++pos_;
        std::string out;
        for (;;) {
            const std::size_t start = pos_;
            while (pos_ < s_.size()) {
                const auto c = static_cast<unsigned char>(s_[pos_]);
                if (c == '"' || c == '\\' || c < 0x20) break;
                ++pos_;
            }
            out.append(s_.data() + start, pos_ - start);
            if (pos_ >= s_.size() || static_cast<unsigned char>(s_[pos_]) < 0x20) Invalid();
            if (s_[pos_] == '"') {
                ++pos_;
                return out;
            }
            ++pos_;  // the backslash
            if (pos_ >= s_.size()) Invalid();
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    char32_t cp = ReadHex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (s_.substr(pos_, 2) != "\\u") Invalid();
                        pos_ += 2;
                        const unsigned low = ReadHex4();
                        if (low < 0xDC00 || low > 0xDFFF) Invalid();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        Invalid();
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: Invalid();
            }
        }
    }

    void Number() {
        const auto digit = [&] { return pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; };
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        if (!digit()) Invalid();
        if (s_[pos_] == '0') {
            ++pos_;
        } else {
            while (digit()) ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!digit()) Invalid();
            while (digit()) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digit()) Invalid();
            while (digit()) ++pos_;
        }
    }

    void SkipValue(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply at byte " + std::to_string(pos_));
        switch (Peek()) {
            case '{':
                ++pos_;
                ForEachMember([&](const std::string&) { SkipValue(depth + 1); });
                return;
            case '[':
                ++pos_;
                ForEachElement([&](std::size_t) { SkipValue(depth + 1); });
                return;
            case '"': String(); return;
            case 't':
                if (!Literal("true")) Invalid();
                return;
            case 'f':
                if (!Literal("false")) Invalid();
                return;
            case 'n':
                if (!Literal("null")) Invalid();
                return;
            default: Number(); return;
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// "not valid JSON", or the nesting limit it passes.
std::string TextOf(const ZR::JsonLayer::Document& document) {
    if (document.Error().rfind("not valid JSON", 0) == 0) return "not valid JSON";
    return "refused: " + document.Error();
}

}  // namespace

FileBundle ParseFileBundle(std::string_view json) {
    return BundleReader(json).Read();
}

FileBundleView ViewFileBundle(std::string_view json) {
    using ZR::JsonLayer::Kind;
    using ZR::JsonLayer::Value;
    FileBundleView view;
    // The fast path reads the bundle with the JSON parser and keeps views into its strings; any
    // text it does not take goes through the bundle reader, which names the fault.
    bool fast = view.document_.Parse(json) && view.document_.Root().GetKind() == Kind::Object;
    if (fast) {
        view.document_.Root().ForEachMember([&](std::string_view key, const Value& files) {
            if (!fast || key != "files" || files.IsNull()) return;
            if (files.GetKind() != Kind::Array) {
                fast = false;
                return;
            }
            files.ForEachElement([&](std::size_t, const Value& entry) {
                if (!fast) return;
                if (entry.GetKind() != Kind::Object) {
                    fast = false;
                    return;
                }
                FileBundleView::File& file = view.files.emplace_back();
                entry.ForEachMember([&](std::string_view fileKey, const Value& value) {
                    std::string_view* target = fileKey == "name" ? &file.name : fileKey == "jsonstr" ? &file.jsonstr : nullptr;
                    if (!target || value.IsNull()) return;
                    if (value.GetKind() != Kind::String) {
                        fast = false;
                        return;
                    }
                    *target = value.GetString();
                });
            });
        });
    }
    if (!fast) {
        view.files.clear();
        view.copied_ = std::make_unique<FileBundle>(ParseFileBundle(json));
        for (const FileObj& file : view.copied_->files) view.files.push_back({file.name, file.jsonstr});
    }
    return view;
}

TextData ParseTextData(std::string_view json) {
    using ZR::JsonLayer::Kind;
    using ZR::JsonLayer::Value;
    ZR::JsonLayer::Document document;
    if (!document.Parse(json)) throw ZRException("Text data: " + TextOf(document));
    const Value root = document.Root();
    if (root.GetKind() != Kind::Object) throw ZRException("Text data: expected a JSON object");
    TextData texts;
    const auto rows = root.Find("Text");
    if (!rows || rows->IsNull()) return texts;
    if (rows->GetKind() != Kind::Array) throw ZRException("Text data: field Text: expected an array");
    const FieldMap<JsonObject::Text>& fields = FieldMap<JsonObject::Text>::Of();
    rows->ForEachElement([&](std::size_t index, const Value& row) {
        try {
            if (row.GetKind() != Kind::Object) ZR::JsonLayer::detail::WrongType("an object", row);
            fields.Read(texts.Text.emplace_back(), row, kTablePolicy);
        } catch (const FieldError& e) {
            std::string where = "Table Text: row " + std::to_string(index);
            if (!e.Path().empty()) where += ": field " + e.Path();
            throw ZRException(where + ": " + e.Message());
        }
    });
    return texts;
}

std::string WriteFileBundle(const FileBundle& bundle) {
    Json files = Json::array();
    for (const FileObj& file : bundle.files) files.push_back({{"name", file.name}, {"jsonstr", file.jsonstr}});
    return Json{{"files", std::move(files)}}.dump();
}

std::string WriteTextData(const TextData& texts) {
    Json rows = Json::array();
    for (const auto& text : texts.Text) rows.push_back({{"key", text.key}, {"value", text.value}});
    return Json{{"Text", std::move(rows)}}.dump();
}

bool LoadTableFile(JsonObject::GameDataSO& gameData, const FileObj& file, const RecordRegistry& registry) {
    const RecordRegistry::RecordType* type = registry.Find(file.name);
    if (!type) return false;
    ZR::JsonLayer::Document document;
    if (!document.Parse(file.jsonstr)) throw ZRException("Table " + file.name + ": the table file is " + TextOf(document));
    gameData.AddTable(type->read(&gameData, document.Root()));
    return true;
}

bool LoadTableFile(JsonObject::GameDataSO& gameData, std::string_view name, std::string_view jsonstr,
                   const RecordRegistry& registry) {
    const RecordRegistry::RecordType* type = registry.Find(name);
    if (!type) return false;
    ZR::JsonLayer::Document document;
    if (!document.Parse(jsonstr)) {
        throw ZRException("Table " + std::string(name) + ": the table file is " + TextOf(document));
    }
    gameData.AddTable(type->read(&gameData, document.Root()));
    return true;
}

std::unique_ptr<JsonObject::GameDataSO> BuildGameData(const FileBundle& bundle, TextData texts,
                                                      const LoadOptions& options) {
    const RecordRegistry& registry = options.registry ? *options.registry : RecordRegistry::Default();
    auto gameData = std::make_unique<JsonObject::GameDataSO>();
    for (const FileObj& file : bundle.files) {
        if (!LoadTableFile(*gameData, file, registry) && options.rejectUnknownRecordTypes) {
            throw ZRException("Table " + file.name + ": no record type of that name");
        }
    }
    gameData->AddTable<JsonObject::Text>("Text", std::move(texts.Text));
    gameData->CleanUpTests(options.isServerModeTest);
    return gameData;
}

std::unique_ptr<JsonObject::GameDataSO> LoadGameDataFiles(std::span<const std::uint8_t> dataCli,
                                                          std::span<const std::uint8_t> dataTxt,
                                                          const LoadOptions& options) {
    std::string bundleText;
    try {
        bundleText = Q407::Util::ZlibNetUtil::DecompressToString(dataCli);
    } catch (const ZRException& e) {
        throw ZRException(std::string("Game-data bundle: ") + e.what());
    }
    std::string textText;
    try {
        textText = Q407::Util::ZlibNetUtil::DecompressToString(dataTxt);
    } catch (const ZRException& e) {
        throw ZRException(std::string("Text data: ") + e.what());
    }
    auto bundle = std::make_unique<FileBundleView>(ViewFileBundle(bundleText));
    TextData texts = ParseTextData(textText);
    const RecordRegistry& registry = options.registry ? *options.registry : RecordRegistry::Default();
    auto gameData = std::make_unique<JsonObject::GameDataSO>();
    {
        for (const FileBundleView::File& file : bundle->files) {
            if (!LoadTableFile(*gameData, file.name, file.jsonstr, registry) && options.rejectUnknownRecordTypes) {
                throw ZRException("Table " + std::string(file.name) + ": no record type of that name");
            }
        }
    }
    bundle.reset();
    bundleText = std::string();
    gameData->AddTable<JsonObject::Text>("Text", std::move(texts.Text));
    gameData->CleanUpTests(options.isServerModeTest);
    return gameData;
}

}  // namespace GameData
