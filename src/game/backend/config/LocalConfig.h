#pragma once
// The local configuration packed with the application: per server mode the addresses of
// the game server, the game-log server and the game-data files, and the feature, test and
// debug switches. Read from a default file overlaid by the build type's file.
#include <optional>
#include <string>
#include <vector>

#include "game/backend/config/JsonFields.h"

namespace Meta {

class LocalConfig {
public:
    struct LocalConfigSystemSettings {
        bool useAssetBundle = false;
        bool useGameDataFromServer = false;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct LocalConfigTestMode {
        bool isOn = false;
        std::string modeType;
        bool enableTestMain = false;
        bool showFPS = false;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct AssetBundle {
        bool forceBuiltIn = false;
        std::string baseUrl;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct PlayBot {
        std::string launchScript;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct Feature {
        struct Publish {
            bool vask = false;
            void ReadOver(const ZR::Config::Json& json);
        };
        Publish publish;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct DebugLogMode {
        bool showUnitPowerLog = false;
        bool showActiveSkillDesc = false;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct Chat {
        bool enabled = false;
        void ReadOver(const ZR::Config::Json& json);
    };
    struct LocalConfigGameSvr {
        std::string serverMode;
        std::string logUrl;
        std::string baseUrl;
        std::string gdCliUrl;
        std::string gdTxtUrl;
        // The key this server checks the loopback sign-in tokens' signature with (the local game
        // server writes it; empty: tokens go unsigned).
        std::string signInKey;
        void ReadOver(const ZR::Config::Json& json);
    };

    LocalConfigSystemSettings systemSettings;
    LocalConfigTestMode testMode;
    AssetBundle assetBundle;
    PlayBot playBot;
    Feature feature;
    DebugLogMode debugLogMode;
    Chat chat;
    std::vector<LocalConfigGameSvr> gameSvrs;
    std::string defaultServerMode;

    // Reads a configuration document over this record: keys present replace values, nested
    // objects are read key by key, a list present replaces the whole list. Fails with the
    // JSON library's error when the document does not have this record's form.
    void ReadOver(const ZR::Config::Json& json);
    ZR::Config::Json ToJson() const;

    // Addresses of the first entry of gameSvrs serving the mode; nothing when none does.
    std::optional<std::string> GetServerBaseURLFor(const std::string& serverMode) const;
    std::optional<std::string> GetGameLogBaseURLFor(const std::string& serverMode) const;
    std::optional<std::string> GetDataCliURLFor(const std::string& serverMode) const;
    std::optional<std::string> GetDataTxtURLFor(const std::string& serverMode) const;
    // The first entry of gameSvrs serving the mode; null when none does.
    const LocalConfigGameSvr* GetServerFor(const std::string& serverMode) const;

    // The server mode a launch uses: the test build's stored setting when it is not empty (the
    // caller passes it empty in other builds), the default mode otherwise.
    std::string LaunchServerMode(const std::string& storedTestSetting) const {
        return storedTestSetting.empty() ? defaultServerMode : storedTestSetting;
    }
};

}  // namespace Meta
