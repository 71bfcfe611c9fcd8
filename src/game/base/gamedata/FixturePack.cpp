/*
 * Turns a fixture directory into the two compressed game-data files and back. Packing reads the
 * tables and texts, writes each as one document and compresses it; unpacking runs the same steps
 * in reverse. The order of the tables survives the round trip through order.txt.
 */
#include "game/base/gamedata/FixturePack.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/base/encoding/Zlib.h"

namespace GameData {
namespace fs = std::filesystem;
namespace {

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are, which matters because ReadFileBytes also reads
    // compressed data through here.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ZRException("Cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ZRException("Cannot write " + path.string());
    out << text;
    if (!out) throw ZRException("Cannot write " + path.string());
}

std::vector<std::uint8_t> Zip(const std::string& text) {
    return Q407::Util::ZlibNetUtil::Compress({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 9);
}

// Strips the carriage return too, since a binary read leaves it at the end of each line of a CRLF
// file. A line of blanks alone becomes empty, which the caller skips.
std::string Trim(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : line.substr(start);
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

void WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    WriteText(path, std::string(bytes.begin(), bytes.end()));
}

FileBundle ReadFixtureBundle(const fs::path& dir) {
    const fs::path tables = dir / "tables";
    std::vector<std::string> names;
    // When order.txt exists it alone decides what is packed: a table file it does not list is left
    // out, and a listed name without a file throws. Lines starting with # are skipped. With
    // neither order.txt nor a tables directory the bundle is empty.
    if (fs::exists(dir / "order.txt")) {
        std::istringstream order(ReadText(dir / "order.txt"));
        for (std::string line; std::getline(order, line);) {
            line = Trim(line);
            if (!line.empty() && line.front() != '#') names.push_back(line);
        }
    } else if (fs::is_directory(tables)) {
        for (const auto& entry : fs::directory_iterator(tables)) {
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        }
        // Directory iteration has no fixed order, so sorting makes the same directory give the
        // same bundle.
        std::sort(names.begin(), names.end());
    }
    FileBundle bundle;
    for (const std::string& name : names) {
        const std::string text = ReadText(tables / (name + ".json"));
        // The false turns parse exceptions off; a bad document comes back discarded, so the error
        // can name the table and its path.
        Json document = Json::parse(text, nullptr, false);
        if (document.is_discarded()) throw ZRException("Table " + name + ": " + (tables / (name + ".json")).string() + " is not valid JSON");
        bundle.files.push_back({name, document.dump()});
    }
    return bundle;
}

TextData ReadFixtureTexts(const fs::path& dir) {
    // The texts are optional: without the file the result is an empty TextData.
    if (!fs::exists(dir / "texts.json")) return {};
    return ParseTextData(ReadText(dir / "texts.json"));
}

PackedFiles PackFixtureDirectory(const fs::path& dir) {
    return {Zip(WriteFileBundle(ReadFixtureBundle(dir))), Zip(WriteTextData(ReadFixtureTexts(dir)))};
}

void UnpackToDirectory(const PackedFiles& files, const fs::path& dir) {
    // Both inputs are decompressed and parsed before anything is created, so a failure there
    // leaves the disk untouched. A bad table inside the loop throws after earlier tables have been
    // written.
    const FileBundle bundle = ParseFileBundle(Q407::Util::ZlibNetUtil::DecompressToString(files.dataCli));
    const TextData texts = ParseTextData(Q407::Util::ZlibNetUtil::DecompressToString(files.dataTxt));
    fs::create_directories(dir / "tables");
    std::string order;
    for (const FileObj& file : bundle.files) {
        Json document = Json::parse(file.jsonstr, nullptr, false);
        if (document.is_discarded()) throw ZRException("Table " + file.name + ": the table file is not valid JSON");
        WriteText(dir / "tables" / (file.name + ".json"), document.dump(2) + "\n");
        order += file.name + "\n";
    }
    // Also keeps table files left from an earlier unpack out of the next pack, as they are not
    // listed here.
    WriteText(dir / "order.txt", order);
    WriteText(dir / "texts.json", Json::parse(WriteTextData(texts)).dump(2) + "\n");
}

}  // namespace GameData
