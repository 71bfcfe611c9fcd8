#pragma once
// Every line written to the client's log while it lives, by sink ("debug", "warning",
// "error"); the sinks go back to their defaults afterwards.
#include "game/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zrtest {

class LogLines {
public:
    struct Line {
        std::string sink;
        std::string text;
    };
    LogLines() {
        ZR::Log::BindDebug([this](std::string_view t) { lines.push_back({"debug", std::string(t)}); });
        ZR::Log::BindWarning([this](std::string_view t) { lines.push_back({"warning", std::string(t)}); });
        ZR::Log::BindError([this](std::string_view t) { lines.push_back({"error", std::string(t)}); });
    }
    ~LogLines() {
        ZR::Log::BindDebug({});
        ZR::Log::BindWarning({});
        ZR::Log::BindError({});
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> Of(const std::string& sink) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.sink == sink) out.push_back(l.text);
        return out;
    }
    // Whether any line, of any sink, holds `part`.
    bool Mention(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text.find(part) != std::string::npos; });
    }

    std::vector<Line> lines;
};

}  // namespace zrtest
