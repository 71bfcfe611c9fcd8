/*
 * Exercises small base-layer helpers through their public calls: resource paths and prefab names,
 * a container of dictionaries by value type, setting switches, device information and object
 * paths. Store and Node supply just the interface the helpers read, so no real settings or engine
 * objects are needed. The switches and DeviceInfo keep static state, so a test first binds its
 * input, then changes it and reads again, and ends by binding a null store or a default platform.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/base/GameConsts.h"
#include "game/base/MultiTypeDataContainer.h"
#include "game/base/ObjectUtil.h"
#include "game/base/device/DeviceInfo.h"
#include "game/base/res/EngineResourceHelper.h"

namespace {

TEST(EngineResourceHelper, PathsAndRegisteredTemplates) {
    using Utilities::EngineResourceHelper;
    std::string resT;
    // This overload also reports the folder through resT: the part before the first slash, "UI",
    // is stored there, and the mapped root "TypeB/" goes in front of the whole path.
    EXPECT_EQ(EngineResourceHelper::CreateResourcePath("UI/Const/GradeColorList", resT), "TypeB/UI/Const/GradeColorList");
    EXPECT_EQ(resT, "UI");
    // With no slash, the one word serves as both folder and name, and this folder gets no root in
    // front.
    EXPECT_EQ(EngineResourceHelper::CreateResourcePath("Story", resT), "Story/Story");
    EXPECT_EQ(resT, "Story");
    EXPECT_EQ(EngineResourceHelper::CreateResourcePath("Fonts", "Main"), "TypeA/Fonts/Main");
    EXPECT_EQ(EngineResourceHelper::CreateResourcePath("WorldMap", "x"), "TypeC/WorldMap/x");
    EXPECT_THROW(EngineResourceHelper::CreateResourcePath("sound", "x"), ZRException);  // a package, not a folder
    // Each capital starts a new lower-case word joined by an underscore, with none before the
    // first.
    EXPECT_EQ(EngineResourceHelper::ABNameOf("UnitThumFamFull"), "unit_thum_fam_full");
    EXPECT_EQ(EngineResourceHelper::FolderNamesByABName().size(), 24u);

    // Exact counts pin the registered names, so adding or removing a prefix or prefab means
    // changing the number here too.
    EXPECT_EQ(Utilities::UIPrefab::PREFIX().size(), 52u);
    EXPECT_EQ(Utilities::UIPrefab::ALL().size(), 218u);
    EXPECT_TRUE(Utilities::UIPrefab::IsRegistered("Common/Popup"));
    EXPECT_TRUE(Utilities::UIPrefab::IsRegistered("Common/GradeIcon/Epic"));
    EXPECT_TRUE(Utilities::UIPrefab::IsRegistered("MainLobby/MainLobby"));
    EXPECT_FALSE(Utilities::UIPrefab::IsRegistered("Nope/Nothing"));

    // A list without entries answers with a fixed colour instead of throwing.
    ResInfo::GradeColorList empty;
    EXPECT_EQ(empty.GetColorForGrade(GameEnums::GradeName::Epic), (ResInfo::Color{0, 0, 0, 1}));
}

TEST(MultiTypeDataContainer, OneDictionaryPerValueType) {
    Utilities::MultiTypeDataContainer container;
    // With no dictionary for the value type the look-up throws; once one exists, an absent key
    // gives null. Callers can thus tell a set-up fault from an absent entry.
    EXPECT_THROW(container.Get<std::string>("a"), ZRException);
    container.CreateAndSetDict<std::string, std::string>()["a"] = std::make_shared<std::string>("A");
    EXPECT_EQ(*container.Get<std::string>("a"), "A");
    EXPECT_EQ(container.Get<std::string>("b"), nullptr);
    EXPECT_THROW(container.Get<std::string>(1), ZRException);  // another key type
    container.CreateAndSetDict<std::string, std::string>();
    EXPECT_EQ(container.Get<std::string>("a"), nullptr);  // re-creating discards the entries
    container.CreateAndSetListDict<int, double>()[3] = {std::make_shared<double>(1.5)};
    EXPECT_EQ((container.GetList<int, double>(3)->size()), 1u);
    // An absent key gives null, not an empty list, so the result must be tested before use.
    EXPECT_EQ((container.GetList<int, double>(4)), nullptr);
    // The shortcuts by a string key and by an int key.
    EXPECT_EQ(container.GetList<double>(3)->size(), 1u);
    EXPECT_THROW(container.GetList<double>("3"), ZRException);  // another key type
    container.CreateAndSetListDict<std::string, int>()["x"] = {std::make_shared<int>(1), std::make_shared<int>(2)};
    EXPECT_EQ(container.GetList<int>("x")->size(), 2u);
    EXPECT_EQ(container.GetList<int>("y"), nullptr);
}

class Store : public GameConsts::ISettingsStore {
public:
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, std::int32_t, std::less<>> values;
    // An absent key gives nullopt rather than 0, which leaves the choice of a default to the
    // reader.
    std::optional<std::int32_t> GetInt(std::string_view key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    }
    void SetInt(std::string_view key, std::int32_t v) override { values[std::string(key)] = v; }
};

TEST(GameConsts, BattleNamesAndSwitches) {
    using GameConsts::BattleNameConst;
    EXPECT_EQ(BattleNameConst::BattleNames.size(), 13u);
    EXPECT_EQ(BattleNameConst::BattleNames.front(), "IdleBattle");
    EXPECT_EQ(BattleNameConst::BattleNames.back(), "TestBattle");

    Store store;
    GameConsts::OptimizationValue::BindSettingsStore(&store);
    // Nothing is stored yet, so this is the default: on.
    EXPECT_TRUE(GameConsts::OptimizationValue::IsShowBattleEffect());
    GameConsts::OptimizationValue::ShowBattleEffect(false);
    EXPECT_EQ(store.values["isShowBattleEffect"], 0);
    EXPECT_FALSE(GameConsts::OptimizationValue::IsShowBattleEffect());
    // Any non-zero value is not enough: 2 reads as off.
    store.values["isShowBattleEffect"] = 2;
    EXPECT_FALSE(GameConsts::OptimizationValue::IsShowBattleEffect());
    // The binding is a pointer to a local object, so it must be cleared before the test returns or
    // it would dangle.
    GameConsts::OptimizationValue::BindSettingsStore(nullptr);

    EXPECT_FALSE(GameConsts::Account::IsNicknameValid(""));
    EXPECT_FALSE(GameConsts::Account::IsNicknameValid(std::nullopt));
    EXPECT_FALSE(GameConsts::Account::IsNicknameValid("NOT_SET"));
    // A single space passes, so the text is not trimmed before the check.
    EXPECT_TRUE(GameConsts::Account::IsNicknameValid(" "));
}

TEST(DeviceInfo, AdvertisingIdVersionAndLanguage) {
    using namespace ZRGameBase::Q407::Device;
    DevicePlatform platform;
    platform.isAndroid = true;
    // A reader that throws must not take the caller down: OSVersion answers "0.0.0" instead.
    platform.readOSVersion = []() -> std::string { throw std::runtime_error("bridge"); };
    DeviceInfo::Bind(platform);
    DeviceInfo::ADIDFromEngine = "ad-1";
    DeviceInfo::ADIDEnabled = false;
    EXPECT_EQ(DeviceInfo::GoogleADID(), std::nullopt);
    DeviceInfo::ADIDEnabled = true;
    EXPECT_EQ(DeviceInfo::GoogleADID(), "ad-1");
    EXPECT_EQ(DeviceInfo::OSVersion(), "0.0.0");
    // The engine's ID and the enabled flag are still set here, so the platform alone withholds the
    // ID.
    DeviceInfo::Bind({});
    EXPECT_EQ(DeviceInfo::GoogleADID(), std::nullopt);  // not Android

    using L = GameEnums::SystemLanguage;
    // Traditional Chinese gives a bare "zh" with no script or region, and Unknown falls back to
    // "en".
    const std::pair<L, const char*> cases[] = {{L::Hebrew, "iw"}, {L::Belarusian, "by"}, {L::SerboCroatian, "sh"},
                                               {L::ChineseTraditional, "zh"}, {L::Korean, "ko"}, {L::Unknown, "en"}};
    for (const auto& [language, code] : cases) EXPECT_EQ(LanguageHelper::ToTwoLetterCode(language), code);
}

// GetObjectPath needs just name() and parent(); a null parent marks the root. The parent pointer
// does not own its node.
struct Node {
    std::string n;
    const Node* p = nullptr;
    const std::string& name() const { return n; }
    const Node* parent() const { return p; }
};

TEST(ObjectUtil, PathUsesTheDelimiterOnlyLast) {
    // The chain is a, then b, then c. Ancestors are joined with "/" and the given delimiter goes
    // before the last name: "A/B" + "." + "C". A root alone gets no separator.
    Node a{"A"}, b{"B", &a}, c{"C", &b};
    EXPECT_EQ(Q407::Engine::ObjectUtil::GetObjectPath(c, "."), "A/B.C");
    EXPECT_EQ(Q407::Engine::ObjectUtil::GetObjectPath(a, "."), "A");
}

}  // namespace
