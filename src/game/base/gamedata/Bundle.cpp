#include "game/base/gamedata/Bundle.h"

#include "game/base/helper/Zlib.h"

namespace GameData {
namespace {

// Reads {"files": [{"name": ..., "jsonstr": ...}, ...]} without building a document, moving
// each string into place. Unknown keys (at any depth) are skipped.
class BundleReader : public nlohmann::json_sax<Json> {
public:
    explicit BundleReader(FileBundle& out) : out_(out) {}

    bool null() override { return Scalar("null"); }
    bool boolean(bool) override { return Scalar("a boolean"); }
    bool number_integer(number_integer_t) override { return Scalar("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Scalar("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Scalar("a number"); }
    bool binary(binary_t&) override { return Scalar("binary"); }

    bool string(string_t& value) override {
        if (skip_ > 0) return true;
        if (state_ == State::FileKey) {
            if (key_ == "name") {
                out_.files.back().name = std::move(value);
            } else if (key_ == "jsonstr") {
                out_.files.back().jsonstr = std::move(value);
            }
            return true;
        }
        return Scalar("a string");
    }

    bool start_object(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        switch (state_) {
            case State::Start: state_ = State::RootKey; return true;
            case State::Files: out_.files.emplace_back(); state_ = State::FileKey; return true;
            case State::FileKey:
            case State::RootKey:
                if (IsStringKey()) return Fail(Where() + ": expected a string, got an object");
                if (state_ == State::RootKey && key_ == "files") return Fail("files: expected an array, got an object");
                skip_ = 1;
                return true;
            case State::Done: return true;
        }
        return true;
    }
    bool end_object() override {
        if (skip_ > 0) return --skip_, true;
        if (state_ == State::FileKey) {
            state_ = State::Files;
        } else if (state_ == State::RootKey) {
            state_ = State::Done;
        }
        return true;
    }
    bool start_array(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        if (state_ == State::RootKey && key_ == "files") {
            state_ = State::Files;
            return true;
        }
        if (state_ == State::Start) return Fail("the bundle is not a JSON object");
        if (state_ == State::Files) return Fail(Where() + ": expected an object, got an array");
        if (IsStringKey()) return Fail(Where() + ": expected a string, got an array");
        skip_ = 1;
        return true;
    }
    bool end_array() override {
        if (skip_ > 0) return --skip_, true;
        if (state_ == State::Files) state_ = State::RootKey;
        return true;
    }
    bool key(string_t& value) override {
        if (skip_ == 0) key_ = std::move(value);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = "not valid JSON at byte " + std::to_string(position) + " (" + e.what() + ")";
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    enum class State { Start, RootKey, Files, FileKey, Done };

    bool IsStringKey() const { return state_ == State::FileKey && (key_ == "name" || key_ == "jsonstr"); }
    std::string Where() const {
        if (state_ == State::Files) return "files[" + std::to_string(out_.files.size()) + "]";
        return "files[" + std::to_string(out_.files.size() - 1) + "]." + key_;
    }

    bool Scalar(const char* what) {
        if (skip_ > 0) return true;
        switch (state_) {
            case State::Start: return Fail("the bundle is not a JSON object");
            case State::Files: return Fail(std::string("files[") + std::to_string(out_.files.size()) + "]: expected an object, got " + what);
            case State::FileKey:
                if (key_ == "name" || key_ == "jsonstr") {
                    if (std::string_view(what) == "null") return true;
                    return Fail("files[" + std::to_string(out_.files.size() - 1) + "]." + key_ + ": expected a string, got " + what);
                }
                return true;
            case State::RootKey:
                if (key_ == "files" && std::string_view(what) != "null") return Fail(std::string("files: expected an array, got ") + what);
                return true;
            case State::Done: return true;
        }
        return true;
    }
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    FileBundle& out_;
    State state_ = State::Start;
    int skip_ = 0;
    std::string key_;
    std::string error_;
};

}  // namespace

FileBundle ParseFileBundle(std::string_view json) {
    FileBundle bundle;
    BundleReader reader(bundle);
    const bool ok = Json::sax_parse(json.begin(), json.end(), &reader, nlohmann::detail::input_format_t::json, true);
    if (!ok) {
        throw ZRException("Game-data bundle: " + (reader.Error().empty() ? std::string("not valid JSON") : reader.Error()));
    }
    return bundle;
}

TextData ParseTextData(std::string_view json) {
    Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded()) throw ZRException("Text data: not valid JSON");
    if (!document.is_object()) throw ZRException("Text data: expected a JSON object");
    TextData texts;
    auto it = document.find("Text");
    if (it == document.end() || it->is_null()) return texts;
    if (!it->is_array()) throw ZRException("Text data: field Text: expected an array");
    const FieldMap<JsonObject::Text>& fields = FieldMap<JsonObject::Text>::Of();
    std::size_t index = 0;
    for (const Json& row : *it) {
        try {
            fields.Read(texts.Text.emplace_back(), row);
        } catch (const FieldError& e) {
            std::string where = "Table Text: row " + std::to_string(index);
            if (!e.Path().empty()) where += ": field " + e.Path();
            throw ZRException(where + ": " + e.Message());
        }
        ++index;
    }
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
    Json document = Json::parse(file.jsonstr.begin(), file.jsonstr.end(), nullptr, false);
    if (document.is_discarded()) throw ZRException("Table " + file.name + ": the table file is not valid JSON");
    gameData.AddTable(type->read(&gameData, document));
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
    FileBundle bundle = ParseFileBundle(bundleText);
    bundleText = std::string();
    return BuildGameData(bundle, ParseTextData(textText), options);
}

}  // namespace GameData
