#pragma once
// The asset packages the local server serves for download, as a content server would: the
// catalogue rows the game data carries for them (for one client build, each package's MD5 as its
// version and its byte count as its size) and the files themselves under
// "/ab/<buildID>/<name>.<hash>" (the download's address) and "/ab/<name>.<hash>" (the address a
// package load fetches a missing cached package from). Only the packages of the groups a client
// downloads are served: the first group ships inside the application and is never fetched.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace zrtools::fake {

class PackageDownloads {
public:
    // The build id of the rows, the first path segment of a package's address.
    static constexpr const char* kBuildID = "local";

    // The client build the rows are for.
    struct Build {
        std::string platform;
        int verMJ = 0, verMN1 = 0, verMN2 = 0, buildNo = 0;
    };

    // Reads every file of `folder` that is a package of the downloaded groups (named by its file
    // name). Fails with std::runtime_error when the folder holds no such package.
    PackageDownloads(const std::filesystem::path& folder, Build build);

    // The catalogue table ({"table": "AssetBundleHash", "rows": [...]}), a row per package.
    nlohmann::json Catalogue() const;
    // A package's bytes when the name and the version are those of the catalogue (and the build
    // id is the rows', or empty); none else. Shared, never copied per download.
    std::shared_ptr<const std::string> Package(const std::string& buildID, const std::string& name,
                                               const std::string& hash) const;

private:
    struct Entry {
        std::string hash;
        std::shared_ptr<const std::string> bytes;
    };
    Build build_;
    std::map<std::string, Entry> packages_;
};

}  // namespace zrtools::fake
