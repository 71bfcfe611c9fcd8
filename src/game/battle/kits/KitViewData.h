#pragma once
// What the hero kits read of the unit views' data: the skin-effect table of a unit family (the
// effect and missile ids of a skin by key) and the event times of a unit's body timing. The
// battle reads these through one small interface, served from the view data assets, so that a
// headless battle and a test answer them from a fake of their own.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "contexts/BattleEntity.h"
#include "game/battle/combat/BodyTiming.h"
#include "game/viewdata/SpineInfo.h"

namespace Meta {
class IEngineAssetService;
class IViewConstantService;
}

namespace Battle::Kits {

class IKitViewData {
public:
    virtual ~IKitViewData() = default;
    /// The effect id of the key in the skin-effect table of the family for the view id (the
    /// table's default view answers for an unknown view); none without table or entry.
    virtual std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                                    const std::string& key) const = 0;
    /// The view constants the skills take their effect groups and skill-effect assets from
    /// (presentation only); none: the skills show no effect groups.
    virtual const Meta::IViewConstantService* ViewConstants() const { return nullptr; }
};

/// The answers of one view data's skin-effect tables, each asked once: a later question for the
/// same family, view id and key gets the text of the first answer, built neither by the view
/// data nor here again. Its texts live as long as the table.
class SkinEffectTable {
public:
    explicit SkinEffectTable(std::shared_ptr<const IKitViewData> source) : source_(std::move(source)) {}
    const IKitViewData* source() const { return source_.get(); }
    /// The effect id of the key; none without table or entry.
    const std::string* Find(const std::string& family, const std::string& viewID, const std::string& key);
    /// The non-empty effect ids of the keys, in the keys' order; listed once per family, view
    /// id and list of keys (`keys` is a list that lives as long as the program).
    const std::vector<std::string>& Present(const std::string& family, const std::string& viewID,
                                            std::span<const char* const> keys);
    /// The non-empty ids of a list that `ask` answers for the family and view id, kept once per
    /// family, view id and `tag` (a list that lives as long as the program) like Present's.
    template <class Ask>
    const std::vector<std::string>& PresentAsked(const std::string& family, const std::string& viewID, const void* tag,
                                                 Ask&& ask) {
        const ListLess::Tied key{family, viewID, tag};
        auto it = asked_.find(key);
        if (it == asked_.end()) {
            std::vector<std::string> ids;
            for (const std::optional<std::string>& id : ask())
                if (id && !id->empty()) ids.push_back(*id);
            it = asked_.emplace(std::tuple<std::string, std::string, const void*>{family, viewID, tag}, std::move(ids))
                     .first;
        }
        return it->second;
    }

private:
    struct Key {
        std::string family, viewID, key;
    };
    struct KeyView {
        std::string_view family, viewID, key;
    };
    struct Less {
        using is_transparent = void;
        static std::tuple<std::string_view, std::string_view, std::string_view> Tie(const Key& k) {
            return {k.family, k.viewID, k.key};
        }
        static std::tuple<std::string_view, std::string_view, std::string_view> Tie(const KeyView& k) {
            return {k.family, k.viewID, k.key};
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
    };
    struct ListLess {
        using is_transparent = void;
        using Tied = std::tuple<std::string_view, std::string_view, const void*>;
        static Tied Tie(const std::tuple<std::string, std::string, const void*>& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k)};
        }
        static Tied Tie(const Tied& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
    };
    std::shared_ptr<const IKitViewData> source_;
    std::map<Key, std::optional<std::string>, Less> answers_;
    std::map<std::tuple<std::string, std::string, const void*>, std::vector<std::string>, ListLess> lists_;
    std::map<std::tuple<std::string, std::string, const void*>, std::vector<std::string>, ListLess> asked_;
};

/// The skin-effect tables of the view data assets ("Effects/SkinEffectSOs/" + family).
class AssetKitViewData final : public IKitViewData {
public:
    explicit AssetKitViewData(Meta::IEngineAssetService& assets) : assets_(&assets) {}
    std::optional<std::string> SkinEffectID(const std::string& family, const std::string& viewID,
                                            const std::string& key) const override;

private:
    Meta::IEngineAssetService* assets_;
};

/// The event times of a unit's body timing.
using Combat::EventTime;

}  // namespace Battle::Kits
