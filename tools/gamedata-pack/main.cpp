// zr_gamedata_pack: packs a fixture directory of game-data tables into "data.cli" and
// "data.txt", unpacks them again, and checks that every table names a known record type and
// loads.
//
//   zr_gamedata_pack pack <fixture-dir> <out-dir>
//   zr_gamedata_pack unpack <data.cli> <data.txt> <out-dir>
//   zr_gamedata_pack check <data.cli> <data.txt>
//   zr_gamedata_pack roundtrip <fixture-dir> <scratch-dir>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/base/gamedata/FixturePack.h"

namespace fs = std::filesystem;
using namespace GameData;

namespace {

// Loads the files strictly: unknown record types fail; test rows are kept.
std::size_t Check(const PackedFiles& files) {
    LoadOptions options;
    options.rejectUnknownRecordTypes = true;
    options.isServerModeTest = true;
    auto gameData = LoadGameDataFiles(files.dataCli, files.dataTxt, options);
    std::size_t rows = 0;
    for (auto* table : gameData->Tables()) rows += table->RowCount();
    return rows;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: zr_gamedata_pack pack <fixture-dir> <out-dir>\n"
                 "       zr_gamedata_pack unpack <data.cli> <data.txt> <out-dir>\n"
                 "       zr_gamedata_pack check <data.cli> <data.txt>\n"
                 "       zr_gamedata_pack roundtrip <fixture-dir> <scratch-dir>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "pack" && argc == 4) {
            const PackedFiles files = PackFixtureDirectory(argv[2]);
            const std::size_t rows = Check(files);
            fs::create_directories(argv[3]);
            WriteFileBytes(fs::path(argv[3]) / "data.cli", files.dataCli);
            WriteFileBytes(fs::path(argv[3]) / "data.txt", files.dataTxt);
            std::printf("packed %zu rows into %s\n", rows, argv[3]);
            return 0;
        }
        if (command == "unpack" && argc == 5) {
            UnpackToDirectory({ReadFileBytes(argv[2]), ReadFileBytes(argv[3])}, argv[4]);
            return 0;
        }
        if (command == "check" && argc == 4) {
            std::printf("%zu rows\n", Check({ReadFileBytes(argv[2]), ReadFileBytes(argv[3])}));
            return 0;
        }
        if (command == "roundtrip" && argc == 4) {
            // pack -> unpack -> pack must give the same files.
            const PackedFiles first = PackFixtureDirectory(argv[2]);
            Check(first);
            fs::remove_all(argv[3]);
            UnpackToDirectory(first, argv[3]);
            const PackedFiles second = PackFixtureDirectory(argv[3]);
            if (first.dataCli != second.dataCli || first.dataTxt != second.dataTxt) {
                std::fprintf(stderr, "round trip changed the files\n");
                return 1;
            }
            std::printf("round trip ok\n");
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zr_gamedata_pack: %s\n", e.what());
        return 1;
    }
    return Usage();
}
