#pragma once
// Turns text ids into the localised texts the player sees. One map from id to text, filled
// first from the application's built-in texts and then from the downloaded text file; a later
// entry replaces an earlier one with the same id.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/text/Format.h"

namespace Meta {

class TextService final : public Q407::Helper::ITextSupplier {
public:
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    // Adds every row in row order, then raises OnLoadFinished.
    void SetupText(const GameData::TextData& data);
    void Add(std::string textID, std::string text);
    void Unload() { texts_.clear(); }

    // Exact, untrimmed id.
    bool Has(std::string_view textID) const { return HasText(textID); }
    bool HasText(std::string_view id) const override;
    // The raw entry, without following chains; empty for an unknown id.
    std::string GetText(std::string_view id) const override;

    // The trimmed id followed through at most three chained entries; an unknown id comes back
    // trimmed, an empty id unchanged.
    std::string Get(std::string_view textID) const;
    // The resolved text filled with the values; the resolved text itself when it is not a
    // valid pattern for them.
    std::string Get(std::string_view textID, std::span<const ZR::Text::FormatArg> values) const;
    std::string Get(std::string_view textID, std::initializer_list<ZR::Text::FormatArg> values) const {
        return Get(textID, std::span<const ZR::Text::FormatArg>(values.begin(), values.size()));
    }

    // Whether `Get` was asked for this (trimmed) id while the service had no text for it: the
    // screen check tells a key shown raw from a text that happens to look like one.
    bool Missed(std::string_view textID) const { return missed_.count(std::string(textID)) > 0; }

    HandlerId AddOnLoadFinished(Handler handler);
    void RemoveOnLoadFinished(HandlerId id);
    // Expires with the service: a subscriber that may outlive it checks before unsubscribing.
    std::weak_ptr<const bool> Lifetime() const { return lifetime_; }

private:
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
    std::unordered_map<std::string, std::string> texts_;
    mutable std::unordered_set<std::string> missed_;
    // Keyed by subscription order, so handlers run in the order they subscribed.
    std::map<HandlerId, Handler> onLoadFinished_;
    HandlerId nextHandlerId_ = 1;
};

}  // namespace Meta
