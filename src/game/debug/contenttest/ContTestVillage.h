#pragma once
// The console's village windows. The embassy ("ContTest/Village/Embassy"): every region with
// its level and points, and the units gained since the last update turned into region points;
// a region's window ("Village/EmbassyRegionPopup") levels the region up and resets its skills,
// and one row per region skill levels the skill up, each checked as the regular embassy checks
// it and refused with a toast. The gallery ("Village/Gallery"): every relic instance of the
// account, newest first, each taken off display at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/gamedata/RecordEnums.h"
#include "game/debug/contenttest/ContTestFrame.h"
#include "platform/ecs/Event.h"

class WorldEntity;
namespace Ecs {
class GroupBase;
}

namespace Debug::ContTest {

inline constexpr const char* kNewUnitsText = "New: {0} units ({1} points)";
inline constexpr const char* kNothingToUpdateText = "Nothing to update.";
inline constexpr const char* kUpdatedText = "Updated.";
inline constexpr const char* kResetCostText = "초기화 비용 {0} 부족.";
inline constexpr const char* kSkillMaxText = "Level {0} not found. (MAX)";
inline constexpr const char* kSkillRegionLevelText = "Region {0} Level {1} < {2}";
inline constexpr const char* kSkillCoinText = "not enough regioncoin {0} < {1}";
inline constexpr const char* kSkillSumText = "Region {0} Level = {1}, Sum of skill levels = {2}";
inline constexpr const char* kSkillLevelUpLoading = "ContTest:embassy/skillLevelUp";

// The label of a region button: "{0} Lv.{1} ({2}/{3})", or "/MAX" without a next level (a
// negative `next`).
std::string EmbassyRegionLabel(const std::string& regionID, std::int32_t level, std::int32_t point, std::int32_t next);
// The region window's status: "Lv.{0} ({1}/{2})" or "Lv.{0} ({1}/MAX)".
std::string EmbassyRegionStatus(std::int32_t level, std::int32_t point, std::int32_t next);

// Why a skill level-up is refused, checked in the embassy's order; empty when it may go out.
// `nextCoin` / `nextUnlock` are of the next level's row, none (`hasNext` false) at the top.
struct SkillLevelUpCheck {
    std::string regionID;
    std::int32_t level = 0, regionLevel = 0, heldCoins = 0, skillLevelSum = 0;
    bool hasNext = false;
    std::int32_t nextCoin = 0, nextUnlock = 0;
};
std::string SkillLevelUpRefusal(const SkillLevelUpCheck& c);

class ContTestVillageEmbassy final : public ContTestWindowBase, public IWorldAnyVaultUnitForERPsListener {
public:
    static constexpr const char* kPath = "Village/Embassy";
    static constexpr const char* kButtonTemplate = "ContTest/Village/EmbassyRegionButton";
    ContTestVillageEmbassy() = default;
    ContTestVillageEmbassy(const ContTestVillageEmbassy& o)
        : ContTestWindowBase(o), UnitForERPInfo(o.UnitForERPInfo), RegionRows(o.RegionRows) {}
    ~ContTestVillageEmbassy() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageEmbassy>(*this);
    }

    Engine::ObjectRef UnitForERPInfo, RegionRows;

    void Start() override;
    void UpdatePointInfo();
    void UpdateRegionButtons();
    void OnRegionButtonPressed(const ContTestButtonParams& prms);
    void OnUpdatePointsButtonPressed();
    void OnWorldAnyVaultUnitForERPs(WorldEntity*, const std::vector<std::string>&) override { UpdatePointInfo(); }

private:
    WorldEntity* _listenerE = nullptr;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

class ContTestVillageEmbassyRegionPopup final : public ContTestWindowBase, public IWorldEmbassyRegionGrowthListener {
public:
    static constexpr const char* kPath = "Village/EmbassyRegionPopup";
    static constexpr const char* kRowTemplate = "ContTest/Village/EmbassyRegionSkill";
    ContTestVillageEmbassyRegionPopup() = default;
    ContTestVillageEmbassyRegionPopup(const ContTestVillageEmbassyRegionPopup& o)
        : ContTestWindowBase(o), PointStatus(o.PointStatus), SkillRows(o.SkillRows) {}
    ~ContTestVillageEmbassyRegionPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageEmbassyRegionPopup>(*this);
    }

    Engine::ObjectRef PointStatus, SkillRows;

    void Start() override;
    void SetRegion(const std::string& regionID);
    WorldEntity* GetRegionEntity();
    void UpdateRegionInfo();
    void PopulateSkillRows();
    void OnRegionLevelUpButtonPressed();
    void OnRegionSkillResetButtonPressed();
    void OnWorldEmbassyRegionGrowth(WorldEntity*, std::int32_t, std::int32_t) override { UpdateRegionInfo(); }
    const std::string& regionID() const { return _regionID; }

private:
    std::string _regionID;
    WorldEntity* _listeningOn = nullptr;
};

class ContTestVillageEmbassyRegionSkill final : public Engine::Behaviour, public IWorldEmbassySkillLevelListener {
public:
    ContTestVillageEmbassyRegionSkill() = default;
    ContTestVillageEmbassyRegionSkill(const ContTestVillageEmbassyRegionSkill& o)
        : Behaviour(o),
          SkillName(o.SkillName),
          SkillLevel(o.SkillLevel),
          LevelUpButton(o.LevelUpButton),
          LevelUpButtonText(o.LevelUpButtonText) {}
    ~ContTestVillageEmbassyRegionSkill() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageEmbassyRegionSkill>(*this);
    }

    Engine::ObjectRef SkillName, SkillLevel, LevelUpButton, LevelUpButtonText;

    void Start() override;
    void SetupEmbassySkill(const std::string& regionID, GameEnums::EmbassySkill skill);
    WorldEntity* GetEmbassySkillEntity();
    void UpdateLevel();
    void OnLevelUpButtonPressed();
    void OnWorldEmbassySkillLevel(WorldEntity*, std::int32_t) override { UpdateLevel(); }

private:
    std::string _regionID;
    GameEnums::EmbassySkill _embassySkill = GameEnums::EmbassySkill::ES1;
    WorldEntity* _listeningOn = nullptr;
};

class ContTestVillageGallery final : public ContTestWindowBase, public IWorldRelicAnyGuidListener {
public:
    static constexpr const char* kPath = "Village/Gallery";
    static constexpr const char* kRowTemplate = "ContTest/Village/GalleryRelic";
    ContTestVillageGallery() = default;
    ContTestVillageGallery(const ContTestVillageGallery& o) : ContTestWindowBase(o), RelicRows(o.RelicRows) {}
    ~ContTestVillageGallery() override;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageGallery>(*this);
    }

    Engine::ObjectRef RelicRows;

    void Start() override;
    void UpdateRelicRows();
    void OnWorldRelicAnyGuid(WorldEntity*, const std::string&) override { UpdateRelicRows(); }
    void OnRelicEntityRemoved() { UpdateRelicRows(); }

private:
    WorldEntity* _addListenerE = nullptr;
    Ecs::GroupBase* _relicGroupE = nullptr;
    Ecs::HandlerToken removedToken_ = 0;
};

class ContTestVillageGalleryRelic final : public Engine::Behaviour {
public:
    ContTestVillageGalleryRelic() = default;
    ContTestVillageGalleryRelic(const ContTestVillageGalleryRelic& o)
        : Behaviour(o),
          RelicName(o.RelicName),
          RegionText(o.RegionText),
          PartText(o.PartText),
          UndisplayButton(o.UndisplayButton) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ContTestVillageGalleryRelic>(*this);
    }

    Engine::ObjectRef RelicName, RegionText, PartText, UndisplayButton;

    void Start() override;
    void SetupRelic(const std::string& relicGuid);
    const std::string& RelicGuid() const { return _relicGuid; }
    WorldEntity* GetRelicEntity();
    void OnRelicUndisplayButtonPressed();

private:
    std::string _relicGuid;
};

// Registers the village windows' component types and template contracts.
void RegisterContTestVillageTemplateTypes();

}  // namespace Debug::ContTest
