#pragma once
// A private application data folder per test, with the settings store and the protected
// storage in it, and a debug/warning log capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/base/Log.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/ProtectedStorage.h"
#include "platform/engine/SettingsStore.h"

class MetaFixture : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::unique_ptr<Engine::SettingsStore> settings;
    std::unique_ptr<Engine::ProtectedStorage> secrets;
    std::vector<std::string> logLines;

    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) /
                 ("zr_meta_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        Engine::AppDataFolder::Ensure(folder);
        Reopen();
        auto sink = [this](std::string_view line) { logLines.emplace_back(line); };
        ZR::Log::BindDebug(sink);
        ZR::Log::BindWarning(sink);
    }
    void TearDown() override {
        ZR::Log::BindDebug({});
        ZR::Log::BindWarning({});
        secrets.reset();
        settings.reset();
        std::filesystem::remove_all(folder);
    }
    // Closes both stores and opens them again from their files, as a new run would.
    void Reopen() {
        secrets.reset();
        settings.reset();
        settings = std::make_unique<Engine::SettingsStore>(folder / "settings.db");
        secrets = std::make_unique<Engine::ProtectedStorage>(folder / "protected.keys");
    }
    bool LogMentions(const std::string& text) const {
        for (const auto& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};
