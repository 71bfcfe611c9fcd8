/*
 * Reads and writes the battle-effect option and dumps the object-cache counters to the debug log.
 * The option asks Store() at each call, so binding another store takes effect at once, but values
 * already written to the in-memory fallback are not carried over.
 */
#include "game/base/GameConsts.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "game/base/Log.h"

namespace GameConsts {
namespace {

class MemoryStore : public ISettingsStore {
public:
    std::optional<std::int32_t> GetInt(std::string_view key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    }
    void SetInt(std::string_view key, std::int32_t value) override { values_[std::string(key)] = value; }

private:
    // Looked up by the key's text without a string made for it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Both the transparent hash and std::equal_to<> are needed for find() to accept a string_view.
    std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>> values_;
};

ISettingsStore*& Bound() {
    static ISettingsStore* store = nullptr;
    return store;
}

}  // namespace

// The store is not owned and must outlive its binding; null brings the fallback back with the
// values it held.
void OptimizationValue::BindSettingsStore(ISettingsStore* store) { Bound() = store; }

ISettingsStore& OptimizationValue::Store() {
    static MemoryStore fallback;
    return Bound() ? *Bound() : fallback;
}

bool OptimizationValue::IsShowBattleEffect() { return Store().GetInt(SHOW_BATTLE_EFFECT_KEY).value_or(1) == 1; }

void OptimizationValue::ShowBattleEffect(bool isShow) { Store().SetInt(SHOW_BATTLE_EFFECT_KEY, isShow ? 1 : 0); }

void OptimizationValue::GetObjCacheCountData() {
    if (!monitorObjCaching || !objCacheCountDataDict) return;
    std::string text = "## objCacheData\n";
    int keys = 0;
    for (const auto& [key, entries] : *objCacheCountDataDict) {
        for (const auto& entry : entries) {
            text += key + "," + entry.category + ",";
            for (const auto& [sub, count] : entry.subCategoryCounts) text += sub + "," + std::to_string(count) + ",";
            text += "\n";
        }
        // The text is flushed after each 100 keys to bound the message size: 250 keys give
        // messages of 100, 100 and 50, and only the first carries the heading.
        if (++keys % 100 == 0) {
            ZR::Log::Debug(text);
            text.clear();
        }
    }
    if (!text.empty()) ZR::Log::Debug(text);
    objCacheCountDataDict->clear();
}

}  // namespace GameConsts
