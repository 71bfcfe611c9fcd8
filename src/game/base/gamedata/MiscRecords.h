#pragma once
// Mail sender types, tutorial order, sounds, story books and chapters, portraits, backgrounds,
// battle tips, and the catalogue of downloadable asset packages.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/gamedata/DataTable.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/base/types/Ids.h"

namespace GameData::JsonObject {

class Unit;

class MessageFromType : public BaseGenWithStringID<MessageFromType> {
public:
    std::string text;
    std::string iconPrefabName;
    ZR_RECORD(MessageFromType, text, iconPrefabName)
    std::string Text() const { return GameData()->GetTextResolve(text); }
};

class Tutorial : public BaseWithStringID {
public:
    std::int32_t orderNumber = 0;
    ZR_RECORD(Tutorial, orderNumber)
};

class PriorTutorial : public Base {
public:
    std::string tutorialID;
    std::string priorTutorialID;
    ZR_RECORD(PriorTutorial, tutorialID, priorTutorialID)
};

class Sound : public BaseWithStringID {
public:
    std::string groupID;
    std::string path;
    float volume = 0;
    float pitch = 0;
    float randomVolume = 0;
    float randomPitch = 0;
    ZR_RECORD(Sound, groupID, path, volume, pitch, randomVolume, randomPitch)
};

class Soundtrack : public BaseWithStringID {
public:
    std::string soundID;
    ZR_RECORD(Soundtrack, soundID)
};

class StoryChapter : public Base {
public:
    std::string asmtID;
    bool missionAccum = false;
    ZR_RECORD(StoryChapter, asmtID, missionAccum)
    TableKey GetTableKey() const override { return TableKey(asmtID); }
    std::string_view GetTestKey() const override { return asmtID; }
};

class StoryBook : public BaseWithStringID {
public:
    std::string category;
    std::string familyID;
    std::vector<ZR::Types::WorldState::Cond> unlockCondWSs;
    std::vector<std::string> unlockCondTexts;
    std::vector<std::string> unlockStoryIDs;
    std::string coverPrefab;
    std::string coverThumbnailPrefab;
    ZR_RECORD(StoryBook, category, familyID, unlockCondWSs, unlockCondTexts, unlockStoryIDs, coverPrefab,
              coverThumbnailPrefab)

    std::string NameTextID() const { return "SBN_" + id; }
    // Filled after the tables are customised (LinkStoryChapters).
    mutable std::vector<const StoryChapter*> Chapters;
};

// Appends, for every storybook assessment in order, the chapter keyed by its id to the book its
// achievement group names (an assessment without a chapter row adds nothing); run after the
// tables are customised.
void LinkStoryChapters(const IGameData& gameData);

class UserPortrait : public BaseWithStringID {
public:
    std::string type;
    std::string unitID;
    ZR_RECORD(UserPortrait, type, unitID)

    void Customize(IGameData& gameData) override;
    const JsonObject::Unit* Unit = nullptr;
    std::optional<std::string> IconImagePath;
};

class Background : public BaseWithStringID {
public:
    std::string prefabPath;
    std::string soundtrackID;
    ZR_RECORD(Background, prefabPath, soundtrackID)
};

class BattleTip : public Base {
public:
    std::int32_t orderNumber = 0;
    std::string textID;
    std::string unlockID;
    ZR_RECORD(BattleTip, orderNumber, textID, unlockID)
};

class Wiseman : public Base {
public:
    std::int32_t index = 0;
    std::string id;
    ZR_RECORD(Wiseman, index, id)
};

// A 128-bit content hash as the asset cache knows it.
struct AssetHash128 {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const AssetHash128&) const = default;
};

// The hash of a text of exactly 32 hexadecimal digits (either case); none otherwise. The one
// reading of a package hash, for the catalogue rows and the package cache alike.
std::optional<AssetHash128> ParseAssetHash128(std::string_view text);

class AssetBundleHash : public BaseWithStringID {
public:
    std::string buildID;
    std::string name;
    std::string platform;
    std::int32_t verMJ = 0, verMN1 = 0, verMN2 = 0;
    std::int32_t buildNo = 0;
    std::string hash;
    std::int64_t size = 0;
    ZR_RECORD(AssetBundleHash, buildID, name, platform, verMJ, verMN1, verMN2, buildNo, hash, size)

    // The hash text of 32 hexadecimal digits; none when it is not one.
    std::optional<AssetHash128> Hash() const;
    bool IsFor(std::string_view abPlatform, std::int32_t abVerMj, std::int32_t abVerMn1, std::int32_t abVerMn2,
               std::int32_t abBuildNo) const {
        return platform == abPlatform && verMJ == abVerMj && verMN1 == abVerMn1 && verMN2 == abVerMn2 &&
               buildNo == abBuildNo;
    }
};

void RegisterMiscRecords(RecordRegistry& registry);

}  // namespace GameData::JsonObject
