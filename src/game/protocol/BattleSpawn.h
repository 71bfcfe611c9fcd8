#pragma once
// Spawn records of a battle against computer-controlled enemies: waves of spawn groups and an
// optional boss per wave. The unit-info lists are caches, never part of the JSON form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/Json.h"

namespace ZR::Res {

struct GroupSpawnBase {
    // One enemy to create; immutable.
    class UnitInfo {
    public:
        UnitInfo(std::string unitID, int32_t level, int32_t rarity, double atkFactor, double hpFactor,
                 int32_t gearGrade, int32_t gearUpgrade)
            : unitID_(std::move(unitID)), level_(level), rarity_(rarity), atkFactor_(atkFactor),
              hpFactor_(hpFactor), gearGrade_(gearGrade), gearUpgrade_(gearUpgrade) {}

        const std::string& UnitID() const { return unitID_; }
        int32_t Level() const { return level_; }
        int32_t Rarity() const { return rarity_; }  // negative: no override
        double ATKFactor() const { return atkFactor_; }
        double HPFactor() const { return hpFactor_; }
        int32_t GearGrade() const { return gearGrade_; }
        int32_t GearUpgrade() const { return gearUpgrade_; }

    private:
        std::string unitID_;
        int32_t level_;
        int32_t rarity_;
        double atkFactor_;
        double hpFactor_;
        int32_t gearGrade_;
        int32_t gearUpgrade_;
    };
    using UnitInfoPtr = std::shared_ptr<const UnitInfo>;
    using UnitInfoList = std::vector<UnitInfoPtr>;

    int32_t idx = 0;
    std::vector<std::string> units;
    int32_t unitLevel = 0;
    int32_t unit_rarity = 0;
    double unit_atkFactor = 0;
    double unit_hpFactor = 0;
    int32_t unit_gearGrade = 0;
    int32_t unit_gearUpgrade = 0;
    float unitGap = 0;

    GroupSpawnBase() = default;
    GroupSpawnBase(int32_t idx, std::vector<std::string> units, int32_t unitLevel, int32_t unit_rarity,
                   double unit_atkFactor, double unit_hpFactor, int32_t unit_gearGrade,
                   int32_t unit_gearUpgrade, float unitGap);

    int32_t GroupIdx() const { return idx; }
    const std::vector<std::string>& Units() const { return units; }
    int32_t UnitLevel() const { return unitLevel; }
    float UnitGap() const { return unitGap; }

    // The cached unit infos; built on first use. A list handed out stays valid for its holder.
    std::shared_ptr<const UnitInfoList> UnitInfos() const;
    int32_t UnitCount() const { return static_cast<int32_t>(UnitInfos()->size()); }
    void PopulateUnitInfos() const;
    // Empties the unit list (level 1, gap 1.0); the cache keeps what it held.
    void SetEmpty();
    std::string ToString() const;

    ZR_PROTO_RECORD(GroupSpawnBase, idx, units, unitLevel, unit_rarity, unit_atkFactor, unit_hpFactor,
              unit_gearGrade, unit_gearUpgrade, unitGap)

private:
    mutable std::shared_ptr<const UnitInfoList> _unitInfos;
};

struct WaveSpawn {
    using UnitInfoPtr = GroupSpawnBase::UnitInfoPtr;

    int32_t wave = 0;
    std::vector<GroupSpawnBase> groups;
    float groupGap = 0;
    std::string boss;
    int32_t bossLevel = 0;
    int32_t boss_rarity = 0;
    double boss_atkFactor = 0;
    double boss_hpFactor = 0;
    int32_t boss_gearGrade = 0;
    int32_t boss_gearUpgrade = 0;

    WaveSpawn() = default;
    WaveSpawn(int32_t wave, std::vector<GroupSpawnBase> groups, float groupGap, std::string boss,
              int32_t bossLevel, int32_t boss_rarity, double boss_atkFactor, double boss_hpFactor);

    int32_t Wave() const { return wave; }
    const std::vector<GroupSpawnBase>& Groups() const { return groups; }
    float GroupGap() const { return groupGap; }

    // The boss as a unit info (the same object on every call), or none without a boss.
    UnitInfoPtr BossInfo() const;
    bool IsBossValid() const { return BossInfo() != nullptr; }
    // The group at that list position; out of range fails with ZRException.
    const GroupSpawnBase& GetGroup(int32_t groupIdx) const;
    // Every group's unit infos in order, with the boss first or last.
    std::vector<UnitInfoPtr> GetAllUnitInfos(bool bossFirst) const;
    std::string ToString() const;

    static WaveSpawn CreateSingleGroupWave(int32_t wave, std::vector<std::string> units, int32_t unitLevel,
                                           int32_t unit_rarity, double unit_atkFactor, double unit_hpFactor,
                                           int32_t unit_gearGrade, int32_t unit_gearUpgrade, float unitGap,
                                           std::string boss, int32_t bossLevel, int32_t boss_rarity,
                                           double boss_atkFactor, double boss_hpFactor, int32_t boss_gearGrade,
                                           int32_t boss_gearUpgrade);
    static WaveSpawn CreateEmpty(int32_t wave);

    ZR_PROTO_RECORD(WaveSpawn, wave, groups, groupGap, boss, bossLevel, boss_rarity, boss_atkFactor,
              boss_hpFactor, boss_gearGrade, boss_gearUpgrade)

private:
    mutable UnitInfoPtr _bossInfo;
};

struct BattleSpawn {
    std::vector<WaveSpawn> waveSpawns;

    // Wave numbers run from 1; a number outside 1..count fails with ZRException.
    const WaveSpawn& GetWaveSpawn(int32_t wave) const;
    int32_t GetTotalWaveCount() const { return static_cast<int32_t>(waveSpawns.size()); }
    std::string ToString() const;

    ZR_PROTO_RECORD(BattleSpawn, waveSpawns)
};

}  // namespace ZR::Res
