#pragma once
// Two small colour tables: the glow colours of damage kinds ("UnitInfo/Color/unit_damage_color")
// and named colours in general (the damage-number colours, "UnitInfo/Color/damage_num_color_A").
// A lookup answers the entry of that name, else the entry "Default", else none; the name map is
// built from the list on the first lookup (a later entry of a name replaces an earlier one).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/meta/AssetPackage.h"
#include "game/views/ViewTypes.h"

namespace Views {

struct GlowColor {
    std::string name;
    bool GlowTint = false;
    bool GlowBlack = false;
    Color TintColor = kWhite;
    Color BlackColor = kBlack;
};

struct NamedColor {
    std::string name;
    Views::Color Color = kWhite;
};

template <class Entry>
class NamedTable {
public:
    std::vector<Entry> Colors;

    const Entry* GetColor(const std::string& name) const {
        if (!dict_) {
            dict_.emplace();
            for (std::size_t i = 0; i < Colors.size(); ++i) (*dict_)[Colors[i].name] = i;
        }
        auto it = dict_->find(name);
        if (it == dict_->end()) it = dict_->find("Default");
        return it == dict_->end() ? nullptr : &Colors[it->second];
    }

private:
    mutable std::optional<std::map<std::string, std::size_t>> dict_;
};

using GlowColors = NamedTable<GlowColor>;
using NamedColorsSO = NamedTable<NamedColor>;
using GlowColorsAsset = Meta::DataAsset<GlowColors>;
using NamedColorsAsset = Meta::DataAsset<NamedColorsSO>;

}  // namespace Views
