/*
 * Flashes a unit's body when it is hit. The colour table is loaded once by the caller and handed
 * to GlowDamage, which picks the entry for the damage colour and passes its channels to
 * GlowTintShader.
 */
#include "game/views/battle/UnitGlow.h"

#include "game/viewdata/AssetPaths.h"

namespace Views::Battle {

std::shared_ptr<const GlowColors> LoadDamageGlowColors(Meta::IEngineAssetService& assets) {
    static const std::string path(AssetPaths::kGlowColors);  // made once, not on every hit
    auto asset = assets.GetStaticSO<GlowColorsAsset>(path);
    if (!asset) return nullptr;
    // This pointer shares ownership of the whole asset but points at the table inside it, so the
    // asset lives as long as the caller holds the table.
    return std::shared_ptr<const GlowColors>(asset, &asset->value);
}

void GlowDamage(Components::TintShader& tintShader, bool critical, const GlowColors* colors, const std::string& damageColor) {
    const GlowColor* entry = colors ? colors->GetColor(damageColor) : nullptr;
    if (entry) {
        GlowTintShader(tintShader, critical, entry->GlowTint, entry->GlowBlack, entry->TintColor, entry->BlackColor);
    } else {
        GlowTintShader(tintShader, critical, false, true, kWhite, kWhite);
    }
}

void GlowTintShader(Components::TintShader& tintShader, bool critical, bool tint, bool black, Color tintColor, Color blackColor) {
    const float power = critical ? 1.0f : 0.8f;
    const float stay = critical ? 0.06f : 0.03f;
    const float down = critical ? 0.4f : 0.2f;
    // The channels are independent: an entry may light both, one or neither.
    if (tint) tintShader.GlowTint(power, 0.0f, stay, down, tintColor);
    if (black) tintShader.GlowBlack(power, 0.0f, stay, down, blackColor);
}

}  // namespace Views::Battle
