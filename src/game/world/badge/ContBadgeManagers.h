#pragma once
// The count-badge managers: each owns a fixed set of target ids and counts them from the
// account. MetaCounters.cpp holds those of the meta screens (missions, events, mail, friends,
// shop, timed dungeons), CollectionCounters.cpp those of the collection and growth screens
// (units, gear, relics, inventory, openings, embassy, gacha).
#include <cstdint>
#include <string>

#include "game/world/badge/BadgeEngine.h"

namespace World::Badge {

#define ZR_BADGE_MANAGER(Name)                                             \
    class Name final : public ContBadgeManager {                           \
    public:                                                                \
        explicit Name(const BadgeEnv& env);                                \
        void CalcContNum(const std::string& targetID, int32_t& contNum) override;

ZR_BADGE_MANAGER(ContBadgeManagerAsmtAchieve)
};
ZR_BADGE_MANAGER(ContBadgeManagerAsmtQuest)
    int32_t GetQuestRewardCount(const std::string& tab);
};
ZR_BADGE_MANAGER(ContBadgeManagerAsmtStorybook)
};
ZR_BADGE_MANAGER(ContBadgeManagerColBook)
};
ZR_BADGE_MANAGER(ContBadgeManagerDailyEvent)
private:
    int32_t DoneCount(const std::string& rest);
    int32_t RewardCount(const std::string& eventID);
    int32_t LoginEventDoneCount();
    int32_t ConnTimeEventDoneCount();
    int32_t IAREventDoneCount();
};
ZR_BADGE_MANAGER(ContBadgeManagerDungeon)
};
ZR_BADGE_MANAGER(ContBadgeManagerEmbassy)
};
ZR_BADGE_MANAGER(ContBadgeManagerFriend)
};
ZR_BADGE_MANAGER(ContBadgeManagerGacha)
};
ZR_BADGE_MANAGER(ContBadgeManagerGallery)
};
ZR_BADGE_MANAGER(ContBadgeManagerGear)
};
ZR_BADGE_MANAGER(ContBadgeManagerIAREvent)
};
ZR_BADGE_MANAGER(ContBadgeManagerItemInven)
};
ZR_BADGE_MANAGER(ContBadgeManagerMail)
    int32_t GetCMailToAllCount();
};
ZR_BADGE_MANAGER(ContBadgeManagerOneTimeRewardEvent)
    int32_t GetLoginEventRewardCompleteContNum();
};
ZR_BADGE_MANAGER(ContBadgeManagerRelic)
};
ZR_BADGE_MANAGER(ContBadgeManagerShop)
    static constexpr const char* DAILY_PAGE_ID = "DAILY";
    static constexpr const char* WEEKLY_PAGE_ID = "WEEKLY";
    static constexpr const char* MONTHLY_PAGE_ID = "MONTHLY";
    int32_t GetShopTabFreeCount(const std::string& shopTab);
    int32_t GetShopSpeWorldCount();
    int32_t GetFreeShopPrdCount(const std::string& pageId);
};
// Registers no id and counts nothing.
ZR_BADGE_MANAGER(ContBadgeManagerTimedDgn)
};
ZR_BADGE_MANAGER(TimedDgnAsCl)
    int32_t GetAssaultCount();
    int32_t GetClashCount();
};
ZR_BADGE_MANAGER(ContBadgeManagerTimedDgnIncident)
    int32_t GetIncidentCount(const std::string& inciTypeSuffix);
};
ZR_BADGE_MANAGER(ContBadgeManagerUnit)
    int32_t GetAscendAvailUnitContNum(bool isFixMat);
};
ZR_BADGE_MANAGER(ContBadgeManagerVillage)
};
ZR_BADGE_MANAGER(ContBadgeManagerVillageLibrary)
};

#undef ZR_BADGE_MANAGER

}  // namespace World::Badge
