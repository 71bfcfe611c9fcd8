/*
 * SetupText and Add fill one map, and Get reads it through ResolveText, which is handed this
 * service as its text supplier. Get also records ids that had no text, up to a fixed cap, for
 * Missed to answer later.
 */
#include "game/meta/TextService.h"

#include <vector>

#include "game/base/encoding/TextUtil.h"

namespace Meta {

namespace {
constexpr std::int32_t kMaxResolve = 3;
// The missed ids kept (a run asks for a few hundred texts).
constexpr std::size_t kMaxMissed = 4096;
}

void TextService::SetupText(const GameData::TextData& data) {
    for (const auto& row : data.Text) texts_.insert_or_assign(row.key.str(), row.value.str());
    // A handler may subscribe or unsubscribe while the event runs: run a copy.
    std::vector<Handler> handlers;
    handlers.reserve(onLoadFinished_.size());
    for (const auto& [id, handler] : onLoadFinished_) handlers.push_back(handler);
    // Runs from the copy, so a handler removed by an earlier one in this pass still runs, and one
    // added now waits for the next load.
    for (const auto& handler : handlers) handler();
}

void TextService::Add(std::string textID, std::string text) { texts_.insert_or_assign(std::move(textID), std::move(text)); }

bool TextService::HasText(std::string_view id) const { return texts_.find(std::string(id)) != texts_.end(); }

std::string TextService::GetText(std::string_view id) const {
    auto it = texts_.find(std::string(id));
    return it == texts_.end() ? std::string() : it->second;
}

std::string TextService::Get(std::string_view textID) const {
    std::string text = Q407::Helper::TextUtil::ResolveText(*this, textID, kMaxResolve);
    // Comparing with the trimmed id separates a miss from a normal chain end: if "A" maps to
    // "Hello", the result "Hello" has no entry either but differs from "A", so nothing is
    // recorded.
    if (!text.empty() && !HasText(text) && text == Q407::Helper::TrimWhiteSpace(textID) &&
        missed_.size() < kMaxMissed)
        missed_.insert(text);
    return text;
}

std::string TextService::Get(std::string_view textID, std::span<const ZR::Text::FormatArg> values) const {
    if (textID.empty()) return std::string(textID);
    std::string text = Get(textID);
    try {
        return ZR::Text::FormatComposite(text, values);
    } catch (const ZR::Text::FormatError&) {
        return text;
    }
}

TextService::HandlerId TextService::AddOnLoadFinished(Handler handler) {
    const HandlerId id = nextHandlerId_++;
    onLoadFinished_.emplace(id, std::move(handler));
    return id;
}

void TextService::RemoveOnLoadFinished(HandlerId id) { onLoadFinished_.erase(id); }

}  // namespace Meta
