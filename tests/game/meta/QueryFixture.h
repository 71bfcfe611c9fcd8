#pragma once
// Query objects over a small holder built from table rows given as JSON text.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/base/gamedata/Bundle.h"
#include "game/base/gamedata/UnitRecords.h"

using Tables = std::map<std::string, std::string>;

// Queries over a holder built from the given tables; every table the caches and the holder's
// set-up read is there, empty unless given.
template <class Queries>
class QueryHolder : public Queries {
public:
    explicit QueryHolder(Tables tables, std::vector<std::pair<std::string, std::string>> texts = {}) {
        for (const char* name : {"Asmt", "StageUnlock", "UnitGradeUnlock", "EmbRegTotalLvUnlock", "EmbReg1stLvUnlock",
                                 "VipLevel", "ValuPerNumber", "SkillLevelMeta", "UnitActiveSkill",
                                 "EmbassyRegionSkillLevel", "EmbassyRegionSkillEffect", "EmbassyRegionSkillBonusEffect",
                                 "MonsterGearStat"}) {
            tables.try_emplace(name, "[]");
        }
        GameData::FileBundle bundle;
        for (const auto& [name, rows] : tables) bundle.files.push_back({name, R"({"table":"t","rows":)" + rows + "}"});
        GameData::TextData textData;
        for (auto& [key, value] : texts) {
            auto& text = textData.Text.emplace_back();
            text.key = key;
            text.value = value;
        }
        holder = GameData::BuildGameData(bundle, std::move(textData));
        holder->SetupTableCache();
        if (tables.contains("Unit")) {
            for (const GameData::JsonObject::Unit* unit : holder->GetList<GameData::JsonObject::Unit>()) unit->ResolveLinks(*holder);
        }
        this->BuildQueryCaches(*holder);
    }
    std::unique_ptr<GameData::JsonObject::GameDataSO> holder;

protected:
    const GameData::JsonObject::IGameData& QueryData() const override { return *holder; }
};

