/*
 * Declares plain data records that JSON objects are read into and written from, with no logic of
 * their own. Hero, LearnGuide, Vault and Inven are the outer records; the others are held in them
 * by value, so copying an outer record copies its whole tree. The field list that closes each
 * record drives both directions: a field left out of it is neither read nor written, and its order
 * sets the order of the keys. Keyed data is kept as lists of entries, so finding a key means
 * scanning a list.
 */
#pragma once
// The player's own profile as the login reply delivers it: the hero record with its counters
// and collection statistics, the learning guides, the currencies and the inventory.
#include <cstdint>
#include <string>
#include <vector>

#include "game/protocol/Json.h"

namespace ZR::Res {

// The sub-records become nested JSON objects, so a wrong value deep inside is reported by its
// path, such as stats.arrUnit[2].values.get for the third entry of that list.
struct Hero {
    struct Growth {
        // The zero initialisers matter: without them a record made as a plain local would hold
        // indeterminate numbers wherever the JSON has no key for the field.
        int32_t level = 0;
        int32_t exp = 0;
        int32_t expStacked = 0;
        ZR_PROTO_RECORD(Growth, level, exp, expStacked)
    };
    struct Buff {
        struct Speed2x {
            bool on = false;
            ZR_PROTO_RECORD(Speed2x, on)
        };
        Speed2x speed2x;
        int32_t speedMode = 0;
        ZR_PROTO_RECORD(Buff, speed2x, speedMode)
    };
    struct Record {
        double connTime = 0;
        int32_t connDayCount = 0;
        std::string highestArenaTier;
        int32_t highestArenaRank = 0;
        ZR_PROTO_RECORD(Record, connTime, connDayCount, highestArenaTier, highestArenaRank)
    };
    struct SlotExpand {
        std::string slotLimitID;
        int32_t expand = 0;
        ZR_PROTO_RECORD(SlotExpand, slotLimitID, expand)
    };
    struct Play {
        std::string key;
        // Wider than the count in High: 3000000000 is read here, while in High it exceeds the
        // int32_t maximum of 2147483647 and fails the read.
        int64_t count = 0;
        ZR_PROTO_RECORD(Play, key, count)
    };
    struct High {
        std::string key;
        int32_t count = 0;
        ZR_PROTO_RECORD(High, key, count)
    };
    struct Village {
        std::vector<std::string> opens;
        ZR_PROTO_RECORD(Village, opens)
    };
    struct OTR {
        std::vector<std::string> taken;
        ZR_PROTO_RECORD(OTR, taken)
    };
    struct Tuto {
        std::vector<std::string> done;
        ZR_PROTO_RECORD(Tuto, done)
    };

    // Collection statistics: per kind a list of (key, counters) entries.
    struct Stats {
        // The entries of Stats share this shape: one text key and a nested values object, as in
        // {"category":"x","values":{"get":3}}. A further counter goes into Values and into its
        // field list, and leaves the key alone.
        struct ItemCat {
            struct Values {
                int32_t get = 0;
                ZR_PROTO_RECORD(Values, get)
            };
            std::string category;
            Values values;
            ZR_PROTO_RECORD(ItemCat, category, values)
        };
        struct Region {
            struct Values {
                int32_t unitget = 0;
                int32_t relicget = 0;
                int32_t embreglvup = 0;
                int32_t embsklvup = 0;
                ZR_PROTO_RECORD(Values, unitget, relicget, embreglvup, embsklvup)
            };
            std::string regionID;
            Values values;
            ZR_PROTO_RECORD(Region, regionID, values)
        };
        struct Grade {
            struct Values {
                int32_t unitget = 0;
                int32_t gearget = 0;
                int32_t relicget = 0;
                int32_t ascend = 0;
                ZR_PROTO_RECORD(Values, unitget, gearget, relicget, ascend)
            };
            std::string gradeName;
            Values values;
            ZR_PROTO_RECORD(Grade, gradeName, values)
        };
        struct Specialty {
            struct Values {
                int32_t unitget = 0;
                ZR_PROTO_RECORD(Values, unitget)
            };
            std::string specialty;
            Values values;
            ZR_PROTO_RECORD(Specialty, specialty, values)
        };
        struct Faction {
            struct Values {
                int32_t tr5get = 0;
                ZR_PROTO_RECORD(Values, tr5get)
            };
            std::string faction;
            Values values;
            ZR_PROTO_RECORD(Faction, faction, values)
        };
        // Inside Stats this name hides ZR::Res::Unit, the unit instance record, which has to be
        // written with its namespace here. Relic below does the same to ZR::Res::Relic.
        struct Unit {
            struct Values {
                int32_t get = 0;
                // An absent key also reads as false, so the two cases cannot be told apart
                // afterwards.
                bool firstGot = false;
                ZR_PROTO_RECORD(Values, get, firstGot)
            };
            std::string unitID;
            Values values;
            ZR_PROTO_RECORD(Unit, unitID, values)
        };
        struct UnitLv {
            struct Values {
                int32_t reach = 0;
                ZR_PROTO_RECORD(Values, reach)
            };
            // Has to arrive as a JSON string: "40" is read, while the number 40 is of the wrong
            // type and fails. Compared as text, "100" sorts before "40", so convert before
            // ordering.
            std::string level;  // the level as text
            Values values;
            ZR_PROTO_RECORD(UnitLv, level, values)
        };
        struct Family {
            struct Values {
                int32_t get = 0;
                int32_t fieldclear = 0;
                int32_t stageclear = 0;
                ZR_PROTO_RECORD(Values, get, fieldclear, stageclear)
            };
            std::string familyID;
            Values values;
            ZR_PROTO_RECORD(Family, familyID, values)
        };
        struct FamGr {
            struct Values {
                int32_t get = 0;
                ZR_PROTO_RECORD(Values, get)
            };
            std::string famgr;
            Values values;
            ZR_PROTO_RECORD(FamGr, famgr, values)
        };
        struct FamGrFac {
            struct Values {
                int32_t get = 0;
                ZR_PROTO_RECORD(Values, get)
            };
            std::string famgrfac;
            Values values;
            ZR_PROTO_RECORD(FamGrFac, famgrfac, values)
        };
        struct Relic {
            struct Values {
                int32_t get = 0;
                ZR_PROTO_RECORD(Values, get)
            };
            std::string relicID;
            Values values;
            ZR_PROTO_RECORD(Relic, relicID, values)
        };
        // Repeats the key of Region but lives in its own list, so a region may have an entry in
        // one, both or neither. The same holds for FacFam beside Faction and for GradeSet beside
        // Grade.
        struct RegionFam {
            struct Values {
                int32_t openfam = 0;
                ZR_PROTO_RECORD(Values, openfam)
            };
            std::string regionID;
            Values values;
            ZR_PROTO_RECORD(RegionFam, regionID, values)
        };
        struct RegionGr {
            struct Values {
                int32_t makerelicset = 0;
                ZR_PROTO_RECORD(Values, makerelicset)
            };
            std::string regiongr;
            Values values;
            ZR_PROTO_RECORD(RegionGr, regiongr, values)
        };
        struct FacFam {
            struct Values {
                int32_t tr5fam = 0;
                ZR_PROTO_RECORD(Values, tr5fam)
            };
            std::string faction;
            Values values;
            ZR_PROTO_RECORD(FacFam, faction, values)
        };
        struct GradeSet {
            struct Values {
                int32_t openfam = 0;
                int32_t openfam_ge = 0;
                ZR_PROTO_RECORD(Values, openfam, openfam_ge)
            };
            std::string gradeName;
            Values values;
            ZR_PROTO_RECORD(GradeSet, gradeName, values)
        };

        // One vector per kind, because the Values types differ. A new kind needs its entry type
        // above, a vector here and its name in the field list below, or it stays out of the JSON.
        std::vector<ItemCat> arrItemCat;
        std::vector<Region> arrRegion;
        std::vector<Grade> arrGrade;
        std::vector<Specialty> arrSpecialty;
        std::vector<Faction> arrFaction;
        std::vector<Unit> arrUnit;
        std::vector<UnitLv> arrUnitLv;
        std::vector<Family> arrFamily;
        std::vector<FamGr> arrFamGr;
        std::vector<FamGrFac> arrFamGrFac;
        std::vector<Relic> arrRelic;
        std::vector<RegionFam> arrRegionFam;
        std::vector<RegionGr> arrRegionGr;
        std::vector<FacFam> arrFacFam;
        std::vector<GradeSet> arrGradeSet;
        ZR_PROTO_RECORD(Stats, arrItemCat, arrRegion, arrGrade, arrSpecialty, arrFaction, arrUnit, arrUnitLv,
                  arrFamily, arrFamGr, arrFamGrFac, arrRelic, arrRegionFam, arrRegionGr, arrFacFam,
                  arrGradeSet)
    };

    struct Achieve {
        struct Complete {
            std::string groupID;
            int32_t lastRewardNo = 0;
            ZR_PROTO_RECORD(Complete, groupID, lastRewardNo)
        };
        std::vector<Complete> arrComplete;
        ZR_PROTO_RECORD(Achieve, arrComplete)
    };
    struct StoryBook {
        std::string storyBookID;
        bool unlocked = false;
        int32_t startVal = 0;
        ZR_PROTO_RECORD(StoryBook, storyBookID, unlocked, startVal)
    };
    // Flags and numbers are split into two record types because value has one fixed type in each:
    // the strict reading refuses 1 here and true in a StateInt.
    struct StateBool {
        std::string key;
        bool value = false;
        ZR_PROTO_RECORD(StateBool, key, value)
    };
    struct StateInt {
        std::string key;
        int32_t value = 0;
        ZR_PROTO_RECORD(StateInt, key, value)
    };
    // Hides ZR::Res::Shop within Hero; that record holds the shop's lists, this one the counters
    // kept with the hero.
    struct Shop {
        int32_t vipPoint = 0;
        int32_t vipLevel = 0;
        int32_t inAppCount = 0;
        int32_t inAppMailCount = 0;
        int32_t inAppCent = 0;
        std::vector<int32_t> speWorldUnlock;
        std::vector<int32_t> speWorldTaken;
        ZR_PROTO_RECORD(Shop, vipPoint, vipLevel, inAppCount, inAppMailCount, inAppCent, speWorldUnlock,
                  speWorldTaken)
    };

    // A double holds whole numbers exactly up to 9007199254740992 (2 to the 53rd), far beyond the
    // range of int32_t.
    double gameBeginTime = 0;
    Growth growth;
    Buff buff;
    Record record;
    // Limited to int32_t, while bigGold is text and has to arrive as a JSON string. The two are
    // read separately, and nothing in the record keeps them in step.
    int32_t gold = 0;
    std::string bigGold;
    std::vector<SlotExpand> arrSlotExpand;
    std::vector<Play> arrPlay;
    std::vector<High> arrHigh;
    Village village;
    OTR otr;
    Tuto tuto;
    Stats stats;
    Achieve achieve;
    std::vector<StoryBook> arrStoryBook;
    std::vector<StateBool> arrStateBool;
    std::vector<StateInt> arrStateInt;
    Shop shop;
    ZR_PROTO_RECORD(Hero, gameBeginTime, growth, buff, record, gold, bigGold, arrSlotExpand, arrPlay, arrHigh,
              village, otr, tuto, stats, achieve, arrStoryBook, arrStateBool, arrStateInt, shop)
};

// Whether a guide is finished is read as its own flag and not derived from stepsDone, so a
// finished guide may have an empty step list.
struct LearnGuide {
    struct Guide {
        std::string id;
        bool finished = false;
        std::vector<std::string> stepsDone;
        ZR_PROTO_RECORD(Guide, id, finished, stepsDone)
    };
    std::vector<Guide> guides;
    ZR_PROTO_RECORD(LearnGuide, guides)
};

// The three numbers are read independently; now is not worked out from added minus spent, so code
// that changes one has to set the others itself. The fields match WIChange::Crn in name and width,
// so values can be copied across without narrowing.
struct VaultCrn {
    int64_t now = 0;
    int64_t added = 0;
    int64_t spent = 0;
    ZR_PROTO_RECORD(VaultCrn, now, added, spent)
};

// The five currencies, named after their currency types.
struct VaultCrns {
    // Currencies are fixed members and not a keyed list: one that is absent from the JSON still
    // exists, with its three numbers at 0. A further currency needs a member and a place in the
    // field list, since unknown keys are ignored.
    VaultCrn gold;
    VaultCrn diamond;
    VaultCrn paiddia;
    VaultCrn crystal;
    VaultCrn essence;
    ZR_PROTO_RECORD(VaultCrns, gold, diamond, paiddia, crystal, essence)
};

struct Vault {
    VaultCrns crns;
    std::vector<std::string> unitForERPs;
    ZR_PROTO_RECORD(Vault, crns, unitForERPs)
};

// Carries the fields of WIChange::Item plus the itemID that identifies the entry. Counts are
// int32_t here but int64_t in VaultCrn, so moving an amount from there to here needs a range
// check.
struct InvenItem {
    std::string itemID;
    int32_t now = 0;
    int32_t added = 0;
    int32_t spent = 0;
    double lastAddDate = 0;
    bool newAdded = false;
    ZR_PROTO_RECORD(InvenItem, itemID, now, added, spent, lastAddDate, newAdded)
};

struct Inven {
    // The type enforces neither order nor one entry per itemID. An item that is not listed differs
    // from one listed with now at 0, so a lookup has to handle both.
    std::vector<InvenItem> items;
    ZR_PROTO_RECORD(Inven, items)
};

}  // namespace ZR::Res
