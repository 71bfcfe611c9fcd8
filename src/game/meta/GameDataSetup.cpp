// The game-data service's edits of loaded rows: monster art screening before the tables are
// set up, and, after customisation, story chapters, relic sets and the delays that follow
// animation lengths. The holder created its rows as modifiable objects; only its readers see
// them const.
#include <string>

#include "game/base/ZRException.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/Records.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/meta/GameDataService.h"
#include "game/meta/ViewConstantService.h"

namespace Meta {

using namespace GameData::JsonObject;

namespace {

// A prefab path with no length of its own plays for this long.
constexpr float kDefaultMotionLength = 10.0f;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

template <class M>
bool HasTable(const GameDataSO& holder) {
    return holder.FindTable(typeid(M)) != nullptr;
}

}  // namespace

void GameDataService::ScreenMonsterArt(GameDataSO& holder) {
    if (!HasTable<Unit>(holder)) return;
    struct Rule {
        const char* match;
        const char* alsoMatch;
        const char* prefabPath;
        const char* bodySkinID;
    };
    static constexpr Rule kRules[] = {
        {"skeleton", nullptr, "Units/MONANIM_goblin_1", "goblin_1"},
        {"hades", "king_skull", "Units/MONANIM_ogre_1", "ogre_1"},
        {"slime_10", nullptr, "Units/MONANIM_slime_1", "slime_1"},
        {"ogre_3", nullptr, "Units/MONANIM_ogre_1", "ogre_1"},
    };
    for (const Unit* row : holder.GetList<Unit>()) {
        auto* unit = const_cast<Unit*>(row);
        // Each rule sees the path as the earlier ones left it.
        for (const Rule& rule : kRules) {
            if (Contains(unit->prefabPath, rule.match) || (rule.alsoMatch && Contains(unit->prefabPath, rule.alsoMatch))) {
                unit->prefabPath = rule.prefabPath;
                unit->bodySkinID = rule.bodySkinID;
            }
        }
    }
}

void GameDataService::Customize(GameDataSO& holder) const {
    // Every storybook assessment names a book, every relic a set; the data lacking one is broken.
    if (HasTable<Asmt>(holder) && HasTable<StoryBook>(holder)) {
        for (const Asmt* asmt : holder.GetList<Asmt>()) {
            if (asmt->Type() == GameEnums::AsmtType::storybook && !holder.Get<StoryBook>(asmt->achiGroup)) {
                throw ZRException("StoryBook " + asmt->achiGroup + " of assessment " + asmt->id + " not found");
            }
        }
    }
    if (HasTable<Relic>(holder) && HasTable<RelicSet>(holder)) {
        for (const Relic* relic : holder.GetList<Relic>()) {
            if (!holder.Get<RelicSet>(relic->setID)) {
                throw ZRException("RelicSet " + relic->setID + " of relic " + relic->id + " not found");
            }
        }
        LinkRelicsToSets(holder);
    }
    // A book's chapters follow the assessments' row order.
    if (HasTable<Asmt>(holder) && HasTable<StoryBook>(holder) && HasTable<StoryChapter>(holder))
        LinkStoryChapters(holder);
    OverrideMotionLength(holder);
}

void GameDataService::OverrideMotionLength(GameDataSO& holder) const {
    if (!HasTable<Unit>(holder)) return;
    const Constant* correctionRow = HasTable<Constant>(holder) ? holder.Get<Constant>("NORMAL_ATK_DELAY_CORRECTION") : nullptr;
    const float correction = correctionRow ? correctionRow->FloatValue() : 0.0f;
    auto atkLength = [this](const std::string& path) {
        return viewConstants_ ? viewConstants_->GetNormalAtkMotionLengthByPrefabPath(path) : kDefaultMotionLength;
    };
    auto skillLength = [this](const std::string& path) {
        return viewConstants_ ? viewConstants_->GetSkillMotionLengthByPrefabPath(path) : kDefaultMotionLength;
    };
    // A negative delay in a stat row stands for the animation's length.
    for (const Unit* row : holder.GetList<Unit>()) {
        const UnitStat* stat = row->GetUnitStat();
        if (!stat) continue;
        auto* unit = const_cast<Unit*>(row);
        if (stat->atkDelay < 0) unit->atkDelay_s = atkLength(unit->prefabPath) + correction;
        if (stat->activeSkillID != "A_NULL" && stat->skillDelay < 0) {
            unit->skillDelay_s = skillLength(unit->prefabPath) + correction;
        }
    }
}

}  // namespace Meta
