#pragma once
// The data assets of the views in asset packages, by type name:
//   "Engine.SkeletonData"                  skeleton data (animations, events, bones, boxes, skins)
//   "Views.SpineInfo"                      the timing asset of a body
//   "Views.ActiveSkill.SkinViewEffectSO"   the skin effects of a family
//   "Sound.SO.UnitSoundSO"                 sound ids per category
//   "Views.GlowColors", "Views.NamedColorsSO"  colour tables
//   "EffectEvent"                          an effect placed by hand: where, facing, which effect
//   "Sound.SO.SoundEffectSO"               a sound set's seven clip lists
// RegisterViewDataAssets adds their decoders to the package reader once; call it at start-up
// before the first lookup.
#include <memory>
#include <string>

#include "game/contexts/battle/BattleFieldTypes.h"
#include "game/meta/AssetPackage.h"
#include "game/viewdata/BattleEnums.h"
#include "game/views/sound/SfxResumeOrStopHelper.h"
#include "platform/engine/Skeleton.h"

namespace Views {

using SkeletonDataAsset = Meta::DataAsset<Engine::SkeletonData>;

// An effect placed by hand in the editor: its point on the field, its facing and its effect id.
struct EffectEvent {
    ::Battle::Vector2 Position;
    GameEnums::DirX FaceDir = GameEnums::DirX::Left;
    std::string EffectID;
};
using EffectEventAsset = Meta::DataAsset<EffectEvent>;
using SoundEffectSOAsset = Meta::DataAsset<Sound::SoundEffectSO>;

void RegisterViewDataAssets();

// The skeleton data at a folder-relative path; none when missing.
std::shared_ptr<const Engine::SkeletonData> LoadSkeletonData(Meta::IEngineAssetService& assets, const std::string& pathInTypes);

}  // namespace Views
