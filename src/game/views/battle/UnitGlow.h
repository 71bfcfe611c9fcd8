#pragma once
// The damage glow of a unit body: the damage colour's entry in the glow-colour table decides
// which channels glow (tint, black) and toward which colours; a critical hit glows fully and
// twice as long.
#include <memory>
#include <string>

#include "game/meta/AssetService.h"
#include "game/views/GlowColors.h"
#include "game/views/components/TintShader.h"

namespace Views::Battle {

// The glow-colour table "UnitInfo/Color/unit_damage_color"; none when missing.
std::shared_ptr<const GlowColors> LoadDamageGlowColors(Meta::IEngineAssetService& assets);

// Glows by the entry of damageColor (or "Default"); with neither, or without a table, only the
// black channel glows, toward white.
void GlowDamage(Components::TintShader& tintShader, bool critical, const GlowColors* colors, const std::string& damageColor);
// Critical: power 1, stay 0.06 s, down 0.4 s; otherwise 0.8, 0.03 s, 0.2 s; no up time.
void GlowTintShader(Components::TintShader& tintShader, bool critical, bool tint, bool black, Color tintColor, Color blackColor);

}  // namespace Views::Battle
