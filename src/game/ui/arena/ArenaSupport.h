#pragma once
// The small steps every arena screen takes: broadcasts, clicks, texts (the shared screen steps),
// templates made and destroyed. Included by the arena's own sources only.
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "game/base/Log.h"
#include "game/base/text/Format.h"
#include "game/meta/AssetService.h"
#include "game/meta/TextService.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/controls/ScreenSteps.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/EventManager.h"
#include "game/ui/framework/GameInst.h"
#include "game/ui/framework/LocalizedText.h"
#include "platform/engine/UIControls.h"

namespace UI::Arena::Support {

// The arena party of the player, and the party type of the opponents' defence parties.
inline constexpr const char* kArenaParty = "Arena";

using ScreenSteps::Broadcast;
using ScreenSteps::OnClick;
using ScreenSteps::SetActive;
using ScreenSteps::SetText;
using ScreenSteps::TextOf;

// A UI template made under a parent (with the assets of the parent's hub); none (and a warning)
// when it does not load.
inline Engine::SceneObject* Instantiate(const std::string& subPath, Engine::SceneObject& parent) {
    Meta::IEngineAssetService* assets = BattleScreens::ScreenEnv::Of(parent).assets;
    auto prefab = assets != nullptr ? assets->LoadAssetPrefabUI(subPath) : std::nullopt;
    if (!prefab) {
        ZR::Log::Warning("Arena: the template " + subPath + " did not load");
        return nullptr;
    }
    return &prefab->CreateInst(parent, false);
}

inline void Destroy(Engine::SceneObject* o) {
    if (o != nullptr)
        if (Engine::SceneObject* parent = o->parent()) parent->DestroyChild(*o);
}

}  // namespace UI::Arena::Support
