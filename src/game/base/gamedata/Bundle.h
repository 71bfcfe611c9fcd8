#pragma once
// The game-data file formats: "data.cli" inflates to a FileBundle whose files carry table files
// as JSON text, "data.txt" inflates to a TextData. Every failure is a ZRException that names the
// table where one is concerned.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/GameDataSO.h"
#include "game/base/json/Document.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/RecordRegistry.h"

namespace GameData {

struct FileObj {
    std::string name;     // the record type's class name
    std::string jsonstr;  // the table file as JSON text
};

struct FileBundle {
    std::vector<FileObj> files;
};

struct TextData {
    std::deque<JsonObject::Text> Text;
};

// Parses the inflated game-data file. The table texts are moved out of the parser, not copied.
FileBundle ParseFileBundle(std::string_view json);
// The files of an inflated game-data file, read in place: names and table texts are views into
// the parsed bundle, valid while the view lives. Fails as ParseFileBundle does.
struct FileBundleView {
    struct File {
        std::string_view name;
        std::string_view jsonstr;
    };
    std::vector<File> files;

    FileBundleView() = default;
    FileBundleView(FileBundleView&&) noexcept = default;
    FileBundleView& operator=(FileBundleView&&) noexcept = default;

private:
    friend FileBundleView ViewFileBundle(std::string_view json);
    ZR::JsonLayer::Document document_;
    std::unique_ptr<FileBundle> copied_;  // when the fast reading refused the text
};
FileBundleView ViewFileBundle(std::string_view json);

// How the load reads a bundle of the usual shape: in its own buffer (`size` bytes followed by
// at least Document::kPadding zeroed ones), each string unescaped over its escaped form, so that
// the names and table texts appended to `files` are views into the buffer. False for any other
// text, which spoils the buffer (the load then reads the bundle again with the full reader).
bool ReadFileBundleInPlace(char* data, std::size_t size, std::vector<FileBundleView::File>& files);

// Parses the inflated text file.
TextData ParseTextData(std::string_view json);

// The JSON forms, for the tools that write these files.
std::string WriteFileBundle(const FileBundle& bundle);
std::string WriteTextData(const TextData& texts);

struct LoadOptions {
    // Rows with the "test" prefix stay when the game server runs in a test mode.
    bool isServerModeTest = false;
    // Files whose name is no record type are skipped unless this is set.
    bool rejectUnknownRecordTypes = false;
    // Defaults to RecordRegistry::Default().
    const RecordRegistry* registry = nullptr;
    // How many threads read the tables (and the texts) at once; 0 takes as many as the machine
    // has, at most kMaxLoadThreads, for a bundle of a megabyte of tables or more, and one for a
    // smaller one. The holder is the same for every count: the tables are added, and the first
    // fault in file order is reported, as one thread would.
    unsigned threads = 0;
};

inline constexpr unsigned kMaxLoadThreads = 4;

// Parses one file's table and registers it with the holder (replacing a table of the same
// record type). Returns false for a file whose name designates no record type.
bool LoadTableFile(JsonObject::GameDataSO& gameData, const FileObj& file, const RecordRegistry& registry);
bool LoadTableFile(JsonObject::GameDataSO& gameData, std::string_view name, std::string_view jsonstr,
                   const RecordRegistry& registry);

// Builds a holder from a parsed bundle and texts: every loadable file in order, then the "Text"
// table, then the test rows removed. Cache set-up and customisation are left to the caller.
std::unique_ptr<JsonObject::GameDataSO> BuildGameData(const FileBundle& bundle, TextData texts,
                                                      const LoadOptions& options = {});

// The most bytes either zlib file inflates to (the game data is a few megabytes); a file that
// inflates past it is refused before more of it is inflated.
inline constexpr std::size_t kMaxInflatedGameDataBytes = std::size_t{64} * 1024 * 1024;

// The same from the two zlib files as fetched.
std::unique_ptr<JsonObject::GameDataSO> LoadGameDataFiles(std::span<const std::uint8_t> dataCli,
                                                          std::span<const std::uint8_t> dataTxt,
                                                          const LoadOptions& options = {});

}  // namespace GameData
