// Display values of another player on a social-user entity: each getter has a fixed fallback
// while the player information has not arrived, so that a screen can draw at once.
#include "game/base/GameConsts.h"
#include "game/base/GameEnumConvert.h"
#include "game/world/WorldFacade.h"

namespace World {

// A component holding a null pointer counts as not arrived, so both parts must be tested before
// the record is read.
bool WorldFacade::IsSocialPlInfoReady(WorldEntity& socialE) {
    return socialE.hasWorldSocialPlayerInfo() && socialE.worldSocialPlayerInfo().Value != nullptr;
}

// The reference points into the record the entity holds; do not keep it across
// SetSocialPlayerInfo, which may release that record.
const ZR::Res::PlayerInfo& WorldFacade::SocialPlInfo(WorldEntity& socialE) {
    if (!IsSocialPlInfoReady(socialE)) throw ZRException("the social user's player information has not arrived");
    return *socialE.worldSocialPlayerInfo().Value;
}

// The default text covers two cases: the information has not arrived, or it has but the name in it
// is not valid.
std::string WorldFacade::SocialNickname(WorldEntity& socialE) {
    if (IsSocialPlInfoReady(socialE) && GameConsts::Account::IsNicknameValid(SocialPlInfo(socialE).nickname)) {
        return SocialPlInfo(socialE).nickname;
    }
    const std::string textID(GameConsts::Account::DefaultNicknameTextID);
    return ports_.text ? ports_.text(textID) : textID;
}

// Only missing information leads to the default portrait; an empty portrait in information that
// has arrived is returned as it is.
std::string WorldFacade::SocialPortrait(WorldEntity& socialE) {
    return IsSocialPlInfoReady(socialE) ? SocialPlInfo(socialE).portrait : std::string(GameConsts::Account::DefaultPortrait);
}

int32_t WorldFacade::SocialHeroLevel(WorldEntity& socialE) {
    return IsSocialPlInfoReady(socialE) ? SocialPlInfo(socialE).heroLevel : 0;
}

std::string WorldFacade::SocialGreeting(WorldEntity& socialE) {
    return IsSocialPlInfoReady(socialE) ? SocialPlInfo(socialE).greeting : std::string();
}

int32_t WorldFacade::SocialHighPower(WorldEntity& socialE) {
    return IsSocialPlInfoReady(socialE) ? SocialPlInfo(socialE).highPower : 0;
}

// Zone row 1 stands in both while the information is missing and when the player's zone has no
// row. Null is still possible, without game data or without a row 1, so callers must test for it.
const GameData::JsonObject::FieldZoneV2* WorldFacade::SocialFieldZone(WorldEntity& socialE) {
    const auto* gameData = GameData();
    if (gameData == nullptr) return nullptr;
    if (IsSocialPlInfoReady(socialE)) {
        if (const auto* row = gameData->Get<GameData::JsonObject::FieldZoneV2>(SocialPlInfo(socialE).fieldZone)) return row;
    }
    return gameData->Get<GameData::JsonObject::FieldZoneV2>(1);
}

// Has no fallback: SocialPlInfo throws while the information is missing, so callers check
// IsSocialPlInfoReady first. The code is turned into a system language and that into a text ID.
std::string WorldFacade::SocialLangCodeTextID(WorldEntity& socialE) {
    return GameEnums::LangCodeConvert::ToTextID(GameEnums::LangCodeConvert::LangCodeToSystemLanguage(SocialPlInfo(socialE).langCode));
}

std::string WorldFacade::SocialLangCodeText(WorldEntity& socialE) {
    const std::string textID = SocialLangCodeTextID(socialE);
    return ports_.text ? ports_.text(textID) : textID;
}

// Passing null puts the entity back to not ready, and the getters above return their fallbacks
// again.
void WorldFacade::SetSocialPlayerInfo(WorldEntity& socialE, std::shared_ptr<ZR::Res::PlayerInfo> plInfo) {
    socialE.ReplaceWorldSocialPlayerInfo(std::move(plInfo));
}

bool WorldFacade::IsSocialAlrReady(WorldEntity& socialE) {
    return socialE.hasWorldSocialArenaLoopRecord() && socialE.worldSocialArenaLoopRecord().Value != nullptr;
}

// The arena record has no fallback values; test IsSocialAlrReady before calling.
const ZR::Res::ArenaLoopRecord& WorldFacade::SocialAlr(WorldEntity& socialE) {
    if (!IsSocialAlrReady(socialE)) throw ZRException("the social user's arena record has not been set");
    return *socialE.worldSocialArenaLoopRecord().Value;
}

// Record and party sub ID are replaced together so that the ID does not stay behind from an
// earlier record.
void WorldFacade::SetSocialArenaInfo(WorldEntity& socialE, std::shared_ptr<ZR::Res::ArenaLoopRecord> alr,
                                     const std::string& partySubID) {
    socialE.ReplaceWorldSocialArenaLoopRecord(std::move(alr));
    socialE.ReplaceWorldSocialPartySubID(partySubID);
}

}  // namespace World
