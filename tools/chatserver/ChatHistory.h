#pragma once
// The chat server's history file: a JSON array of {"channel", "userID", "msg"} objects, the
// messages the channels hold from the start (a field left out is empty).
#include <filesystem>
#include <string>
#include <vector>

#include "ChatRelayServer.h"

namespace zrtools {

struct ChatHistoryFile {
    std::vector<ChatRelayServer::Seed> seeds;  // the entries read, in order
    // What could not be read, one line each, naming the file and the entry ("history.json: entry
    // 3: \"msg\" is not a string", entries counted from 0); such an entry is left out, and a file
    // that is no JSON array gives no entries. The file itself is left as it is.
    std::vector<std::string> problems;
};

// Fails with std::runtime_error when the file cannot be opened.
ChatHistoryFile ReadChatHistory(const std::filesystem::path& file);

}  // namespace zrtools
