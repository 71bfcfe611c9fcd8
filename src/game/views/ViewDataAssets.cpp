/*
 * Turns the JSON of a view data asset into a typed value wrapped with its asset name. Registration
 * ties each type name to a decoder, which the package reader then calls. Throughout, a key read
 * with at() is required and throws when missing, while one read through Field may be left out. A
 * decoder fills a local value and moves it into the asset last, so a failure leaves no half-filled
 * asset behind.
 */
#include "game/views/ViewDataAssets.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/base/ZRException.h"
#include "game/views/GlowColors.h"
#include "game/viewdata/SpineInfo.h"
#include "game/views/UnitSoundInfo.h"
#include "game/viewdata/SkinViewEffectSO.h"

namespace Views {

namespace {

using json = nlohmann::json;

// The fallback stands in for a missing key only. A key that is present with the wrong type still
// throws: "x": null read as a float is an error, not 0.
template <class T>
T Field(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : it->get<T>();
}

// Zero passes. The finite test is needed beside the sign test, since NaN < 0 is false and infinity
// is not negative. `what` names the owner in the message.
float Seconds(const json& j, const char* key, const std::string& what) {
    const float v = j.at(key).get<float>();
    if (!std::isfinite(v) || v < 0) throw ZRException(what + ": " + key + " must be a time of 0 or more");
    return v;
}

// Null gives the whole fallback; otherwise each channel falls back by itself, so {"a": 0} over
// white keeps white's r, g and b.
Color ColorOf(const json& j, Color fallback) {
    if (j.is_null()) return fallback;
    return {Field(j, "r", fallback.r), Field(j, "g", fallback.g), Field(j, "b", fallback.b), Field(j, "a", fallback.a)};
}

Meta::AssetPtr DecodeSkeleton(const std::string& name, const json& j) {
    Engine::SkeletonData data;
    data.name = j.at("name").get<std::string>();
    for (const json& a : Field(j, "animations", json::array())) {
        Engine::SkeletonAnimationClip clip;
        clip.name = a.at("name").get<std::string>();
        clip.duration = Seconds(a, "duration", "animation " + clip.name);
        for (const json& e : Field(a, "events", json::array())) {
            Engine::SkeletonEvent ev{e.at("name").get<std::string>(), Seconds(e, "time", "event of " + clip.name)};
            // An event exactly on the end is allowed: in a clip of 1.5 seconds, 1.5 passes and 1.6
            // throws.
            if (ev.time > clip.duration) throw ZRException("event " + ev.name + " lies after the end of " + clip.name);
            clip.events.push_back(std::move(ev));
        }
        data.animations.push_back(std::move(clip));
    }
    // Scale falls back to 1 and not 0, so a bone given by name alone is not collapsed to a point.
    for (const json& b : Field(j, "bones", json::array()))
        data.bones.push_back({b.at("name").get<std::string>(), Field(b, "x", 0.0f), Field(b, "y", 0.0f), Field(b, "rotation", 0.0f),
                              Field(b, "scaleX", 1.0f), Field(b, "scaleY", 1.0f)});
    for (const json& b : Field(j, "boxes", json::array())) {
        const auto center = Field(b, "center", std::vector<float>{0, 0});
        const auto half = b.at("halfExtents").get<std::vector<float>>();
        // Must precede the indexing below, as the lists may come in any length. The centre may be
        // left out, the half extents may not.
        if (center.size() != 2 || half.size() != 2) throw ZRException("box of " + data.name + ": two numbers each");
        data.boxes.push_back({b.at("name").get<std::string>(), center[0], center[1], half[0], half[1]});
    }
    for (const json& s : Field(j, "skins", json::array()))
        data.skins.push_back({s.at("name").get<std::string>(), Field(s, "entries", std::vector<std::string>{})});
    // Runs once all clips are in, so that it covers the events of every one.
    data.SortEvents();
    // The asset takes the name passed in, while data.name keeps the one from the JSON; the two may
    // differ.
    return std::make_shared<SkeletonDataAsset>(name, std::move(data));
}

Meta::AssetPtr DecodeSpineInfo(const std::string& name, const json& j) {
    SpineInfo info;
    // Keys count from 1 and slots from 0: n = 3 reads "Attack3EventFrame" into slot 2. The
    // temporary key string lives until its statement ends, which keeps c_str() valid during the
    // lookup.
    for (int n = 1; n <= 6; ++n) {
        info.AttackEventFrames[static_cast<std::size_t>(n - 1)] = Field(j, ("Attack" + std::to_string(n) + "EventFrame").c_str(), 0);
        info.SkillEventFrames[static_cast<std::size_t>(n - 1)] = Field(j, ("Skill" + std::to_string(n) + "EventFrame").c_str(), 0);
    }
    info.AppearMotionFrame = Field(j, "AppearMotionFrame", 0);
    for (const json& f : Field(j, "CustomFrames", json::array())) {
        SpineInfo::CustomFrame frame;
        frame.MotionName = f.at("MotionName").get<std::string>();
        const std::string type = Field<std::string>(f, "EventType", "attack");
        if (type == "attack") {
            frame.EventType = SpineInfo::EventT::attack;
        } else if (type == "move") {
            frame.EventType = SpineInfo::EventT::move;
        } else {
            throw ZRException("custom frame " + frame.MotionName + ": unknown event type " + type);
        }
        // Required here, unlike the numbered frames above, which become 0 when left out.
        frame.EventFrame = f.at("EventFrame").get<std::int32_t>();
        info.CustomFrames.push_back(std::move(frame));
    }
    return std::make_shared<SpineInfoAsset>(name, std::move(info));
}

Meta::AssetPtr DecodeSkinViewEffect(const std::string& name, const json& j) {
    ActiveSkill::SkinViewEffectSO so;
    so.defaultViewID = j.at("defaultViewID").get<std::string>();
    // Two levels of string keys lead to a string; without "effects" the map is empty and only the
    // default view id is set.
    so.effects = Field(j, "effects", std::map<std::string, std::map<std::string, std::string>>{});
    return std::make_shared<ActiveSkill::SkinViewEffectAsset>(name, std::move(so));
}

// No key is required, so an asset without "values" decodes to an empty map.
Meta::AssetPtr DecodeUnitSound(const std::string& name, const json& j) {
    UnitSoundSO so;
    so.values = Field(j, "values", std::map<std::string, std::vector<std::string>>{});
    return std::make_shared<UnitSoundAsset>(name, std::move(so));
}

Meta::AssetPtr DecodeGlowColors(const std::string& name, const json& j) {
    GlowColors table;
    for (const json& c : j.at("Colors")) {
        GlowColor g;
        g.name = c.at("name").get<std::string>();
        g.GlowTint = Field(c, "GlowTint", false);
        g.GlowBlack = Field(c, "GlowBlack", false);
        // A missing colour arrives as null, which ColorOf turns into white for the tint and black
        // for the line below.
        g.TintColor = ColorOf(Field(c, "TintColor", json()), kWhite);
        g.BlackColor = ColorOf(Field(c, "BlackColor", json()), kBlack);
        table.Colors.push_back(std::move(g));
    }
    return std::make_shared<GlowColorsAsset>(name, std::move(table));
}

Meta::AssetPtr DecodeNamedColors(const std::string& name, const json& j) {
    NamedColorsSO table;
    // Entries keep their order, and repeated names stay separate entries.
    for (const json& c : j.at("Colors")) table.Colors.push_back({c.at("name").get<std::string>(), ColorOf(Field(c, "Color", json()), kWhite)});
    return std::make_shared<NamedColorsAsset>(name, std::move(table));
}

// Position {x, y} (0 where left out), FaceDir "Left" or "Right" (Left by default), EffectID.
Meta::AssetPtr DecodeEffectEvent(const std::string& name, const json& j) {
    EffectEvent event;
    const json position = Field(j, "Position", json::object());
    event.Position = {Field(position, "x", 0.0f), Field(position, "y", 0.0f)};
    const std::string face = Field<std::string>(j, "FaceDir", "Left");
    // Only Right is assigned, because the struct already starts out facing Left.
    if (face == "Right") {
        event.FaceDir = GameEnums::DirX::Right;
    } else if (face != "Left") {
        throw ZRException("effect event " + name + ": unknown facing " + face);
    }
    event.EffectID = j.at("EffectID").get<std::string>();
    return std::make_shared<EffectEventAsset>(name, std::move(event));
}

// The seven clip lists, each a list of clip names (empty where left out).
Meta::AssetPtr DecodeSoundEffect(const std::string& name, const json& j) {
    Sound::SoundEffectSO set;
    // Each pair holds a pointer into `set`, so copying the pair still writes the real list. A new
    // list needs its own pair here.
    for (auto [key, list] : {std::pair{"AttackClips", &set.AttackClips}, std::pair{"HitClips", &set.HitClips},
                             std::pair{"VoiceClips", &set.VoiceClips}, std::pair{"MoveClips", &set.MoveClips},
                             std::pair{"DeadClips", &set.DeadClips}, std::pair{"SpecialClipsA", &set.SpecialClipsA},
                             std::pair{"SpecialClipsB", &set.SpecialClipsB}})
        *list = Field(j, key, std::vector<std::string>{});
    return std::make_shared<SoundEffectSOAsset>(name, std::move(set));
}

}  // namespace

// Repeat calls do nothing, since the static is initialised only once.
void RegisterViewDataAssets() {
    static const bool registered = [] {
        Meta::RegisterDataAssetDecoder("Engine.SkeletonData", &DecodeSkeleton);
        Meta::RegisterDataAssetDecoder("Views.SpineInfo", &DecodeSpineInfo);
        Meta::RegisterDataAssetDecoder("Views.ActiveSkill.SkinViewEffectSO", &DecodeSkinViewEffect);
        Meta::RegisterDataAssetDecoder("Sound.SO.UnitSoundSO", &DecodeUnitSound);
        Meta::RegisterDataAssetDecoder("Views.GlowColors", &DecodeGlowColors);
        Meta::RegisterDataAssetDecoder("Views.NamedColorsSO", &DecodeNamedColors);
        Meta::RegisterDataAssetDecoder("EffectEvent", &DecodeEffectEvent);
        Meta::RegisterDataAssetDecoder("Sound.SO.SoundEffectSO", &DecodeSoundEffect);
        return true;
    }();
    (void)registered;
}

std::shared_ptr<const Engine::SkeletonData> LoadSkeletonData(Meta::IEngineAssetService& assets, const std::string& pathInTypes) {
    auto asset = assets.GetStaticSO<SkeletonDataAsset>(pathInTypes);
    if (!asset) return nullptr;
    // The returned pointer aims at the value inside the asset but shares ownership of the whole
    // asset, so the data is not copied and lives as long as the caller holds it.
    return std::shared_ptr<const Engine::SkeletonData>(asset, &asset->value);
}

}  // namespace Views
