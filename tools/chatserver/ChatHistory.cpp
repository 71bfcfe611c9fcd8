/*
 * Turns a JSON history file into the seeds ChatRelayServer's constructor records before it accepts
 * clients. Only a failed open throws; bad content becomes lines in problems beside whatever
 * entries could be read.
 */
#include "ChatHistory.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace zrtools {

ChatHistoryFile ReadChatHistory(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the history file " + file.string());
    ChatHistoryFile read;
    // With exceptions off, malformed text yields a discarded value, which is no array either, so
    // the check below catches both cases.
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    if (!rows.is_array()) {
        read.problems.push_back(file.string() + ": " + (rows.is_discarded() ? "no JSON" : "not a JSON array") +
                                ": no message of it is kept");
        return read;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const std::string entry = file.string() + ": entry " + std::to_string(i) + ": ";
        if (!row.is_object()) {
            read.problems.push_back(entry + "not an object");
            continue;
        }
        ChatRelayServer::Seed seed;
        std::string wrong;
        // The first non-string field rejects the whole entry, while unknown keys are ignored. An
        // entry without "channel" still passes here, but the server's constructor skips it without
        // a report.
        for (auto [key, to] : {std::pair{"channel", &seed.channel}, {"userID", &seed.userID}, {"msg", &seed.msg}}) {
            const auto it = row.find(key);
            if (it == row.end()) continue;
            if (!it->is_string()) {
                wrong = std::string("\"") + key + "\" is not a string";
                break;
            }
            *to = it->get<std::string>();
        }
        if (!wrong.empty()) {
            read.problems.push_back(entry + wrong);
            continue;
        }
        read.seeds.push_back(std::move(seed));
    }
    return read;
}

}  // namespace zrtools
