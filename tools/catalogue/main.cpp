// The screen catalogue: renders every object template of the asset packages in a folder
// offscreen at the reference resolution (1280x720) and writes one PNG per template, for people
// to look at.
//   zr_catalogue PACKAGES_DIR OUTPUT_DIR
// A template without a canvas of its own is drawn inside a screen-space canvas, centred.
// A package or template that cannot be read is named on stderr and skipped (the fixtures hold
// broken ones on purpose). Exit status: 0 once the rest is drawn, 1 when a PNG cannot be
// written, 2 for bad arguments.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TemplateCheck.h"
#include "game/meta/AssetPackage.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/LayoutGroups.h"
#include "platform/engine/UIControls.h"
#include "platform/window/WindowBackend.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file name from an asset name: the package, then the name's characters that are safe.
std::string FileNameFor(const std::string& package, const std::string& asset) {
    std::string out = package + "__";
    for (char c : asset) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    return out + ".png";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zr_catalogue PACKAGES_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path in = argv[1], out = argv[2];
    std::error_code ec;
    if (!std::filesystem::is_directory(in, ec)) {
        std::fprintf(stderr, "zr_catalogue: %s is not a folder\n", argv[1]);
        return 2;
    }
    std::filesystem::create_directories(out, ec);
    App::RegisterTemplateTypes();
    const std::string latin = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const std::string hangul = ReadFile("/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
    ZRWindow::BackendOptions options;
    options.fontBytes = [&latin](std::int32_t) { return latin.empty() ? nullptr : &latin; };
    options.fallbackFonts = [&hangul] { return hangul.empty() ? std::vector<const std::string*>{} : std::vector<const std::string*>{&hangul}; };
    ZRWindow::Backend backend(options);
    Engine::DrawSettings settings;
    Engine::DrawFrame frame;
    int failures = 0, skipped = 0, drawn = 0;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(in)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::vector<Meta::PackageEntry> entries;
        try {
            entries = Meta::ReadAssetPackage(ReadFile(file));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zr_catalogue: skipped %s: %s\n", file.string().c_str(), e.what());
            ++skipped;
            continue;
        }
        for (const Meta::PackageEntry& entry : entries) {
            if (entry.kind != Meta::PackageEntryKind::ObjectTemplate) continue;
            std::unique_ptr<Engine::SceneObject> object;
            try {
                object = Meta::SceneObjectFromJson(nlohmann::json::parse(entry.payload));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zr_catalogue: skipped %s: %s: %s\n", file.filename().string().c_str(), entry.name.c_str(), e.what());
                ++skipped;
                continue;
            }
            Engine::SceneObject host("Catalogue");
            if (object->GetComponentInChildren<Engine::Canvas>(true) == nullptr) {
                host.AddComponent<Engine::Canvas>();
                host.AddComponent<Engine::CanvasScaler>();
                host.AddComponent<Engine::RectTransform>();
            }
            host.AddChild(std::move(object));
            // As an instance shows it: controls put their values on their parts when they
            // awake, and layout groups place their children.
            host.AwakeAll();
            Engine::RebuildLayout(host);
            Engine::BuildDrawFrame({&host}, backend.measurer(), settings, frame);
            backend.Render(frame);
            const auto path = out / FileNameFor(file.filename().string(), entry.name);
            std::string error;
            if (!ZRWindow::WritePng(backend.ReadPixels(), path.string(), &error)) {
                std::fprintf(stderr, "zr_catalogue: %s: %s\n", path.string().c_str(), error.c_str());
                ++failures;
                continue;
            }
            ++drawn;
        }
    }
    std::printf("zr_catalogue: %d templates drawn into %s, %d skipped, %zu missing sprites\n", drawn, out.string().c_str(), skipped,
                backend.missingSprites().size());
    return failures ? 1 : 0;
}
