/*
 * Supplies the steps that need a second table or a text conversion: portraits find their unit,
 * books collect their chapters and hash texts become bytes. RegisterMiscRecords makes the record
 * types known to the registry, and the ZR_JSON_DEFINE lines at the end give them their JSON code.
 * UserPortrait::Customize works on one row, while LinkStoryChapters goes over whole tables.
 */
#include "game/base/gamedata/MiscRecords.h"

#include "game/base/json/RecordFields.h"

#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/RecordRegistry.h"
#include "game/base/gamedata/UnitRecords.h"

namespace GameData::JsonObject {

void LinkStoryChapters(const IGameData& gameData) {
    // Emptying the books first lets the function run again without listing a chapter twice.
    for (const StoryBook* book : gameData.GetList<StoryBook>()) book->Chapters.clear();
    for (const Asmt* asmt : gameData.GetList<Asmt>()) {
        if (asmt->Type() != GameEnums::AsmtType::storybook) continue;
        const StoryBook* book = gameData.Get<StoryBook>(asmt->achiGroup);
        // An assessment without a chapter row adds nothing rather than an empty entry.
        const StoryChapter* chapter = gameData.Get<StoryChapter>(asmt->id);
        // An unknown achievement group is skipped as quietly as a missing chapter. The book stores
        // only a pointer to the row.
        if (book && chapter) book->Chapters.push_back(chapter);
    }
}

void UserPortrait::Customize(IGameData& gameData) {
    // Both results are cleared before the type test, so a row of another type, or one customised
    // again, keeps nothing from an earlier run.
    Unit = nullptr;
    IconImagePath.reset();
    if (ZR::TryParseEnum<GameEnums::UserPortraitType>(type) != GameEnums::UserPortraitType::UNIT) return;
    Unit = gameData.Get<JsonObject::Unit>(unitID);
    if (!Unit) throw ZRException("UserPortrait " + id + ": Unit " + unitID + " not found");
    IconImagePath = Unit->GetIconThumbnailImagePath();
}

std::optional<AssetHash128> ParseAssetHash128(std::string_view text) {
    // The length test keeps the index 2 * i + 1 within the text, at most 31.
    if (text.size() != 32) return std::nullopt;
    AssetHash128 result;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = nibble(text[2 * i]);
        const int lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit is the high half: "A3" gives 10 * 16 + 3 = 163.
        result.bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return result;
}

std::optional<AssetHash128> AssetBundleHash::Hash() const { return ParseAssetHash128(hash); }

void RegisterMiscRecords(RecordRegistry& registry) {
    registry.Register<MessageFromType>();
    registry.Register<Tutorial>();
    registry.Register<PriorTutorial>();
    registry.Register<Sound>();
    registry.Register<Soundtrack>();
    registry.Register<StoryBook>();
    registry.Register<StoryChapter>();
    registry.Register<UserPortrait>();
    registry.Register<Background>();
    registry.Register<BattleTip>();
    registry.Register<Wiseman>();
    registry.Register<AssetBundleHash>();
}

}  // namespace GameData::JsonObject

// The JSON readers and writers of the records of MiscRecords.h.
ZR_JSON_DEFINE(GameData::JsonObject::MessageFromType)
ZR_JSON_DEFINE(GameData::JsonObject::Tutorial)
ZR_JSON_DEFINE(GameData::JsonObject::PriorTutorial)
ZR_JSON_DEFINE(GameData::JsonObject::Sound)
ZR_JSON_DEFINE(GameData::JsonObject::Soundtrack)
ZR_JSON_DEFINE(GameData::JsonObject::StoryChapter)
ZR_JSON_DEFINE(GameData::JsonObject::StoryBook)
ZR_JSON_DEFINE(GameData::JsonObject::UserPortrait)
ZR_JSON_DEFINE(GameData::JsonObject::Background)
ZR_JSON_DEFINE(GameData::JsonObject::BattleTip)
ZR_JSON_DEFINE(GameData::JsonObject::Wiseman)
ZR_JSON_DEFINE(GameData::JsonObject::AssetBundleHash)
