// The unit card's binding and what it shows: listeners follow the bound entity only, the grade
// decorations (stars, faction icon, grade background), the badge dot's rules, the card slot's
// state and lock toast, and the data parts' own rules.
#include <stdexcept>

#include "game/base/ZRException.h"
#include "game/ui/cards/CardRig.h"
#include "game/ui/cards/UnitCard.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/ui/cards/UnitCardParts.h"
#include "game/ui/cards/ValuCardGrid.h"
#include "game/ui/framework/MsgPopup.h"
#include "game/ui/menu/BadgeDots.h"
#include "game/ui/party/ManageParty.h"
#include "game/world/WorldUnlocks.h"
#include "platform/engine/ParamAnimator.h"

namespace {

using UI::UnitCard::UnitCard;

// The fixture makes one card from the "UnitCard/UnitCard" template for each test and keeps plain
// pointers to the object and its card component. Tests bind that same card again and again, so
// whatever an earlier binding left behind would show up in the checks after a later one.
struct UnitCardTest : CardsTest::CardRig {
    void SetUp() override {
        CardRig::SetUp();
        // A fatal assertion in the base set-up leaves only the base's function, and control comes
        // back here. Without this check the card would be made on a rig that is half built.
        if (HasFatalFailure()) return;
        object = &Instance("UnitCard/UnitCard");
        card = object->GetComponent<UnitCard>();
    }
    // Counts the stars whose own active flag is set, looking them up by name from Star1 to Star5.
    // The looked-up object is used without a null check, so the template must hold all five, shown
    // or not.
    int StarsShown() const {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += object->Find("TranscendStars/Star" + std::to_string(i))->activeSelf() ? 1 : 0;
        return n;
    }
    Engine::SceneObject* Child(const char* path) const { return object->Find(path); }
    Engine::SceneObject* object = nullptr;
    UnitCard* card = nullptr;
};

// Binds the one card to three heroes in turn through their data rows, with no World entity
// involved. The order of the rows matters: the first leaves three stars and a faction icon, the
// second must clear both, and the third must bring an icon back without any stars.
TEST_F(UnitCardTest, GradeDecorationsFollowTheHero) {
    struct Row {
        const char* unit;
        int stars;
        const char* background;
        const char* faction;  // the pooled icon's name; empty: none
    } rows[] = {
        {"HERO_T3", 3, "Transcend3", "FactionIcons/TYPE_C_Small"},  // ST_PRIEST's faction
        {"HERO_EPIC", 0, "Epic", ""},
        {"HERO_LEG", 0, "Legendary", "FactionIcons/TYPE_B_Small"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        card->SetUnitData(Unit(r.unit));
        EXPECT_EQ(StarsShown(), r.stars);
        ASSERT_NE(card->RarityBackground(), nullptr);
        EXPECT_EQ(card->RarityBackground()->name(), r.background);
        EXPECT_EQ(card->RarityBackground()->parent(), Child("RarityBackground"));
        Engine::SceneObject* faction = card->FactionIconObject();
        // An empty name in the row means the card holds no icon object at all; one that is merely
        // hidden would fail here.
        if (*r.faction == 0) {
            EXPECT_EQ(faction, nullptr);
        } else {
            ASSERT_NE(faction, nullptr);
            // The icon is recognised by the sub-path it was loaded from, not by its object name.
            EXPECT_EQ(faction->GetComponent<UI::Asset::ObjectFromSPA>()->SubPath, r.faction);
            EXPECT_TRUE(faction->activeSelf());
            EXPECT_EQ(faction->parent(), Child("FactionIcon"));
        }
    }
    // Only one background at a time; the thumbnail of a missing path falls back.
    EXPECT_EQ(Child("RarityBackground")->childCount(), 1u);
    auto* thumb = Child("Thumbnail")->GetComponent<UI::UnitCard::UnitThumbnail>();
    ASSERT_NE(thumb->Thumbnail(), nullptr);
    // The card still shows HERO_LEG from the last row, yet the picture carries the fallback's
    // name. The check that follows makes sure the hero's own path was asked for, so the fallback
    // stands for a failed lookup and not for a skipped one.
    EXPECT_EQ(thumb->Thumbnail()->name(), "rededed_classic");
    EXPECT_TRUE(cardAssets.Asked("UnitThumbnails/HERO_LEG"));
    // A data-only card has no entity, computes no badge and leaves the lock panel as authored.
    EXPECT_EQ(card->GetUnitEntity(), nullptr);
    EXPECT_FALSE(Child("LockPanel")->activeSelf());
}

TEST_F(UnitCardTest, RebindingLeavesTheFirstEntity) {
    WorldEntity& first = MakeUnit("KNIGHT_R1");
    WorldEntity& second = MakeUnit("ARCHER_R1");
    // Both units get an explicit unlocked value before the card is bound, so the panel has a known
    // starting point and the later change to locked is a real one.
    first.ReplaceWorldConfLocked(false);
    second.ReplaceWorldConfLocked(false);
    card->SetUnitEntity(&first);
    first.ReplaceWorldConfLocked(true);
    // The change reaches the card through the World's events, so a frame has to run before the
    // panel can be checked.
    Step();
    EXPECT_TRUE(Child("LockPanel")->activeSelf());
    // No frame runs between this binding and the next check: binding reads the new unit's current
    // lock at once and does not wait for a change event. The panel was on for the first unit, so
    // it has to be switched off here.
    card->SetUnitEntity(&second);
    EXPECT_FALSE(Child("LockPanel")->activeSelf()) << "the second unit's lock";
    EXPECT_FALSE(first.hasWorldConfLockedListener()) << "an emptied listener list goes";
    // The first unit is already locked, so it is unlocked and locked again to raise fresh changes.
    // It ends locked while the bound unit is unlocked, so a listener left behind would switch the
    // panel on.
    first.ReplaceWorldConfLocked(false);
    first.ReplaceWorldConfLocked(true);
    Step();
    EXPECT_FALSE(Child("LockPanel")->activeSelf()) << "the first unit no longer reaches the card";
    EXPECT_EQ(card->GetUnitEntity(), &second);
    // The level part follows the bound unit too.
    second.ReplaceWorldUnitFollowLevel(7);
    Step();
    EXPECT_EQ(Child("Level")->GetComponent<Engine::Text>()->text, "LEVEL 7");
    card->CleanUp();
    EXPECT_EQ(card->GetUnitEntity(), nullptr);
    EXPECT_FALSE(second.hasWorldConfLockedListener());
}

// Runs the badge rules as a table, then follows a single unit through changes of its flags and of
// item counts. The two gear rows differ only in level: the same better part gives no dot at level
// 1 and an alert at level 2.
TEST_F(UnitCardTest, BadgeDotRules) {
    struct Row {
        const char* name;
        bool newAdded, upper, partA;
        int level;
        bool on;
        // Compared only when the dot is expected to be on; in the rows with the dot off the value
        // is just a filler.
        UI::UnitCard::BadgeViewType look;
    } rows[] = {
        {"new-added", true, false, false, 1, true, UI::UnitCard::BadgeViewType::New},
        {"a better gear part at level 1", false, false, true, 1, false, UI::UnitCard::BadgeViewType::Alert},
        {"a better gear part at level 2", false, false, true, 2, true, UI::UnitCard::BadgeViewType::Alert},
        {"an upper passive level-up", false, true, false, 1, true, UI::UnitCard::BadgeViewType::Alert},
        {"nothing", false, false, false, 5, false, UI::UnitCard::BadgeViewType::Alert},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WorldEntity& unit = MakeUnit("KNIGHT_R1", 0, r.level);
        unit.ReplaceWorldConfNewAdded(r.newAdded);
        unit.ReplaceWorldUnitUpperPassiveSkillLevelUpAvail(r.upper);
        unit.ReplaceWorldUnitGearPartGABetterAvail(r.partA);
        card->SetUnitEntity(&unit);
        // Enabling computes the badge at once from the bound unit, which is why the dot is checked
        // without running a frame.
        card->SetEnableBadgeDot(true);
        EXPECT_EQ(Child("BadgeDot")->activeSelf(), r.on);
        if (r.on) {
            EXPECT_EQ(card->BadgeDotView().viewType, r.look);
        }
        // Switched off before the next row, so that each row's result comes from its own enabling.
        card->SetEnableBadgeDot(false);
    }
    // The unit with World id 0 is a unit like any other (ids count from 0). The World's first
    // entity (its instance service's) takes the new unit's id in exchange.
    WorldEntity* first = ContextsExtensions::GetEntityWithId(rig.w(), 0);
    ASSERT_NE(first, nullptr);
    WorldEntity* zero = &MakeUnit("KNIGHT_R1");
    const std::int32_t unitID = zero->id().Value;
    // The swap goes through -1 so that no two entities hold the same id at any moment. If the new
    // unit had id 57, it would go from 57 to -1, the first entity from 0 to 57, and the unit from
    // -1 to 0.
    zero->ReplaceId(-1);
    first->ReplaceId(unitID);
    zero->ReplaceId(0);
    zero->ReplaceWorldConfNewAdded(true);
    card->SetUnitEntity(zero);
    card->SetEnableBadgeDot(true);
    EXPECT_TRUE(Child("BadgeDot")->activeSelf());
    // A change of the followed flags recomputes; a disabled badge is not recomputed.
    zero->ReplaceWorldConfNewAdded(false);
    Step();
    EXPECT_FALSE(Child("BadgeDot")->activeSelf());
    card->SetEnableBadgeDot(false);
    // The flag would turn the dot on if it were recomputed, so a dot that stays off after the
    // frame shows that the disabled badge ignored the change.
    zero->ReplaceWorldConfNewAdded(true);
    Step();
    EXPECT_FALSE(Child("BadgeDot")->activeSelf());
    // Item counts anywhere recompute it, once in the card's next frame however many changed.
    card->SetEnableBadgeDot(true);
    EXPECT_TRUE(Child("BadgeDot")->activeSelf());
    // The dot is now out of date: the flag is false but the dot is still on. Only a recompute
    // started by something else, here the item counts, can turn it off, which is what the next
    // steps look for.
    zero->worldConfNewAdded().Value = false;  // changed in place: no event of its own
    for (const char* item : {"herocoin", "testItem", "regioncoin"}) ItemStack(item, 3);
    // This runs the World's frame without the card's update, which separates the marking from the
    // recompute. A full Step would do both and hide the delay.
    rig.Frame();  // the World's events mark the card
    EXPECT_TRUE(Child("BadgeDot")->activeSelf()) << "not yet";
    Step();  // the card's update
    EXPECT_FALSE(Child("BadgeDot")->activeSelf());
    EXPECT_EQ(Child("BadgeDot")->GetComponent<UI::Badge::BadgeDot>()->ManualNum(), 0);
}

TEST_F(UnitCardTest, SlotStateAndLockToast) {
    Engine::SceneObject& slotObject = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Slot"));
    Engine::SceneObject& animObject = slotObject.AddChild(std::make_unique<Engine::SceneObject>("Anim"));
    auto& animator = animObject.AddComponent<Engine::ParamAnimator>();
    auto& slot = slotObject.AddComponent<UI::UnitCard::UnitCardSlot>();
    slot.Animator = {"Anim", true};
    using State = UI::UnitCard::UnitCardSlot::State;
    EXPECT_EQ(slot.GetState(), State::Locked);
    slot.SetState(State::Using);
    EXPECT_EQ(slot.GetState(), State::Using);
    EXPECT_TRUE(animator.IsTriggerSet("Using"));
    // With its object off, the animator takes no trigger, and the slot then refuses the new state
    // as well: it stays at Using although Empty was asked for.
    animObject.SetActive(false);
    slot.SetState(State::Empty);
    EXPECT_EQ(slot.GetState(), State::Using) << "a switched-off animator keeps no state";
    // The trigger is not simply the state's name: Locked maps to "Lock".
    EXPECT_EQ(std::string(UI::UnitCard::UnitCardSlot::TriggerOf(State::Locked)), "Lock");

    // The lock toast's skip count: the slot's index past the deck size, at least 0. The lock
    // panel's button is pressed as a player presses it, beside the card.
    slotObject.AddComponent<Engine::RectTransform>();
    Engine::SceneObject& lock = slotObject.AddChild(std::make_unique<Engine::SceneObject>("Lock"));
    auto& lockRect = lock.AddComponent<Engine::RectTransform>();
    lockRect.sizeDelta = {40, 40};
    lockRect.anchoredPosition = {400, 250};
    lock.AddComponent<Engine::Image>();
    lock.AddComponent<Engine::Button>();
    slot.LockButton = {"Lock", true};
    Step();
    slot.IsInFieldSlot = false;
    slot.Index = 5;
    EXPECT_TRUE(Click(lock));
    slot.IsInFieldSlot = true;
    slot.Index = 0;
    EXPECT_TRUE(Click(lock));
    ASSERT_EQ(toasts.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The number after it is checked below, once the deck size is known.
    EXPECT_EQ(toasts[0].rfind("standby_deck_slot:", 0), 0u);
    // Index 0 is not past any deck size, so the difference is raised to 0 instead of going
    // negative.
    EXPECT_EQ(toasts[1], "field_deck_slot:0");
    // The size is read from the World so that the check holds for whatever the fixture gives. With
    // a size of 3, index 5 gives 2; with a size of 8 the difference is -3 and the toast carries 0.
    const int standby = World::GetStandbyDeckSize(*rig.facade);
    EXPECT_EQ(toasts[0], "standby_deck_slot:" + std::to_string(std::max(0, 5 - standby)));
    ASSERT_NE(hub->GetToastMessage(), nullptr);
    // The fixture has no unlock rows of the deck slots: the hub says the content is not open.
    EXPECT_EQ(hub->GetToastMessage()->shownText(), "TOASTMSG_CONTENTS_NOT_OPEN") << "the hub did not show the last toast";

    // A replaced card moves under the slot's holder at its origin; the old one is returned.
    Engine::SceneObject& holder = slotObject.AddChild(std::make_unique<Engine::SceneObject>("Holder"));
    slot.Slot = {"Holder", true};
    // A position away from the origin, so that the zero checked below must come from the slot's
    // own reset.
    object->SetLocalPosition({40, 50, 0});
    EXPECT_EQ(slot.ReplaceUnitCard(card, "Default"), nullptr);
    EXPECT_EQ(object->parent(), &holder);
    EXPECT_EQ(object->localPosition(), (Engine::Vector3{0, 0, 0}));
    // Passing null empties the slot and hands back the card it held, just as the first call
    // returned null because the slot was empty.
    EXPECT_EQ(slot.ReplaceUnitCard(nullptr, "Default"), card);
}

// Shown again, a slot gives its animator the trigger of the state it holds (the animator starts
// over when its object comes back).
TEST_F(UnitCardTest, AShownAgainSlotSetsItsStatesTriggerAgain) {
    using State = UI::UnitCard::UnitCardSlot::State;
    // Each state is paired with its trigger, and each pass works on a slot of its own.
    for (const auto& [state, trigger] : {std::pair{State::Empty, "Empty"}, std::pair{State::Void, "Void"},
                                         std::pair{State::Using, "Using"}, std::pair{State::Locked, "Lock"}}) {
        SCOPED_TRACE(trigger);
        Engine::SceneObject& slotObject = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Slot"));
        auto& animator = slotObject.AddComponent<Engine::ParamAnimator>();
        auto& slot = slotObject.AddComponent<UI::UnitCard::UnitCardSlot>();
        slot.Animator = {".", true};
        slot.SetState(state);
        // SetState has just set this trigger. Clearing it means that the one found after the
        // object is shown again can come only from the slot's being switched on.
        animator.ResetTrigger(trigger);
        slotObject.SetActive(false);
        EXPECT_FALSE(animator.IsTriggerSet(trigger));
        slotObject.SetActive(true);
        EXPECT_TRUE(animator.IsTriggerSet(trigger));
        EXPECT_EQ(slot.GetState(), state);
        canvasRoot->DestroyChild(slotObject);
    }
}

// Through the hub's own menu stack, as the interface assembly binds the cards.
TEST_F(UnitCardTest, ThePlusButtonOpensPartyManagementOnTheDefaultParty) {
    Engine::SceneObject& slotObject = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Slot"));
    slotObject.AddComponent<Engine::RectTransform>();
    Engine::SceneObject& plus = slotObject.AddChild(std::make_unique<Engine::SceneObject>("Plus"));
    plus.AddComponent<Engine::RectTransform>().sizeDelta = {40, 40};
    plus.AddComponent<Engine::Image>();
    plus.AddComponent<Engine::Button>();
    slotObject.AddComponent<UI::UnitCard::UnitCardSlot>().PlusButton = {"Plus", true};
    object->SetActive(false);  // the card would sit on top of the button
    Step();
    // The stack may already hold menus, so the test compares against this count instead of
    // expecting exactly one.
    const std::size_t menusBefore = hub->MenuStack().size();
    EXPECT_TRUE(Click(plus));
    const auto menus = hub->MenuStack();
    ASSERT_EQ(menus.size(), menusBefore + 1) << "one menu pushed";
    auto* manage = menus.back()->GetComponent<UI::Party::ManageParty>();
    ASSERT_NE(manage, nullptr) << menus.back()->name() << " is not party management";
    EXPECT_EQ(manage->managePartyID(), "Default_M") << "not the editing copy of the default party";
}

TEST_F(UnitCardTest, DataPartRules) {
    auto* level = Child("Level")->GetComponent<UI::UnitCard::UnitLevel>();
    // Level 0 is shown as a dash, not as the number.
    level->SetLevelText(0);
    EXPECT_EQ(Child("Level")->GetComponent<Engine::Text>()->text, "LEVEL -");

    auto* frame = Child("Frame")->GetComponent<UI::UnitCard::UnitCardFrameColorSetter>();
    Engine::SceneObject* epicFrame = frame->SetByRarity(3);
    ASSERT_NE(epicFrame, nullptr);
    EXPECT_EQ(epicFrame->name(), "Epic");
    EXPECT_THROW(frame->SetByRarity(99), ZRException);
    // EXPECT_THROW drops the exception, so a second bad value is caught by hand to read its
    // message, which must name both the field and the value refused.
    try {
        frame->SetByRarity(-1);
    } catch (const ZRException& e) {
        EXPECT_NE(std::string(e.what()).find("rarity"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("-1"), std::string::npos);
    }
    EXPECT_EQ(Child("Frame")->childCount(), 1u) << "a failed frame leaves the last one";

    // A relic's frame is grade 0's value-card frame (Common), whatever the relic's grade (2).
    Engine::SceneObject& relicFrame = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("RelicFrame"));
    // The frame panel and the setter sit on one object, and both refer to it with ".", so the
    // frame made becomes that object's only child.
    relicFrame.AddComponent<UI::ValuCardFrameColorGrade>().cardFrameColorGradePanel = {".", true};
    auto& relicSetter = relicFrame.AddComponent<UI::UnitCard::RelicCardFrameColorSetter>();
    relicSetter.valuCardFrameColorGrade = {".", true};
    relicSetter.OnSetRelicDataEvent(rig.holder->Get<GameData::JsonObject::Relic>("RLC_1001"));
    ASSERT_EQ(relicFrame.childCount(), 1u);
    EXPECT_EQ(relicFrame.child(0)->name(), "Common");
    // A relic without data is accepted and leaves a Common frame in place, whereas a grade with no
    // frame, such as 42 below, throws.
    relicSetter.OnSetRelicDataEvent(nullptr);
    EXPECT_EQ(relicFrame.child(0)->name(), "Common");
    EXPECT_THROW(relicSetter.SetByRelicGrade(42), ZRException);

    // Stars: grown and cut back from the end.
    Engine::SceneObject& holder = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Stars"));
    holder.AddChild(std::make_unique<Engine::SceneObject>("StarTemplate")).SetActive(false);
    auto& rarity = holder.AddComponent<UI::UnitCard::UnitRarity>();
    rarity.PrefabStar = {"StarTemplate", true};
    rarity.SetAwkLv(5);
    // The template is child 0, so the five stars are children 1 to 5 and child 3 is the third
    // star. Cutting back to three must remove children 4 and 5 and keep this very object, not
    // rebuild the row.
    Engine::SceneObject* third = holder.child(3);
    rarity.SetAwkLv(3);
    EXPECT_EQ(rarity.StarCount(), 3u);
    EXPECT_EQ(holder.childCount(), 4u);  // the template and three stars
    EXPECT_EQ(holder.child(3), third) << "the first three stay";
    // The template is switched off, so each star made from it has to be switched on.
    EXPECT_TRUE(third->activeSelf());

    // The specialty icon takes the first row of its specialty from the "images" package.
    cardAssets.Stub("images", "Specialties/tnk");
    auto* specialty = Child("Specialty")->GetComponent<UI::UnitCard::UnitSpecialtyIcon>();
    Engine::SceneObject* icon = specialty->SetSpecialty(GameEnums::Specialty::TNK);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "Specialties/tnk");
    icon = specialty->SetSpecialty(GameEnums::Specialty::NONE);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "NONE") << "no row: the placeholder";
    EXPECT_EQ(Child("Specialty")->childCount(), 1u);
}

TEST_F(UnitCardTest, StatTextBaseTakesItsTextAndForgetsAGoneEntity) {
    // The smallest concrete stat: it only stores the entity and registers no listener. Clone goes
    // through the copy constructor, so what a copy keeps or drops is decided by the base class.
    struct PowerStat final : UI::UnitCard::UnitStatBase {
        std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<PowerStat>(*this); }
        void SetEntity(WorldEntity* entity) override { _uiStatEntity = entity; }
    };
    Engine::SceneObject& o = canvasRoot->AddChild(std::make_unique<Engine::SceneObject>("Power"));
    auto& text = o.AddComponent<Engine::Text>();
    auto& stat = o.AddComponent<PowerStat>();
    EXPECT_EQ(stat.StatText(), &text);
    WorldEntity& statE = MakeEntity();
    stat.SetEntity(&statE);
    auto copy = stat.Clone();
    EXPECT_EQ(static_cast<PowerStat&>(*copy).UIStatEntity(), nullptr) << "a copy is bound to nothing";
    EXPECT_EQ(static_cast<PowerStat&>(*copy).StatText(), nullptr) << "a copy takes its own object's text";
    // The handler is called directly, in place of a real destruction. The entity itself still
    // exists, so the cleared pointer comes from the handler alone.
    stat.UIStatEntityOnDestroyEntity(&statE);
    EXPECT_EQ(stat.UIStatEntity(), nullptr);
}

TEST_F(UnitCardTest, ValueUnitCardGreysHeroesNeverOwned) {
    Engine::SceneObject& root = Instance("UnitCard/UnitCard");
    // The value card is added beside the template's ordinary card component and reaches the same
    // child parts by path. All four references are set before Initialize, which fills those parts.
    auto& valu = root.AddComponent<UI::UnitCard::ValuUnitCard>();
    valu.m_kUnitCardFrameColorSetter = {"Frame", true};
    valu.m_kRarityBackgroundPanel = {"RarityBackground", true};
    valu.m_kUnitThumbnail = {"Thumbnail", true};
    valu.m_kUnitLevel = {"Level", true};
    valu.Initialize(*Unit("HERO_LEG"));
    EXPECT_EQ(valu.GetUnitGradeName(), GameEnums::GradeName::Legendary);
    EXPECT_EQ(valu.GrayScaleTargets().size(), 2u) << "the frame's image and its jewel";
    WorldEntity& stats = HeroStats("HERO_LEG");
    // A fresh record, whose count is not set here, stands for a hero not yet obtained. The card
    // looks the statistics up by the hero's id, so it needs no bound unit.
    stats.ReplaceWorldHeroStatsUnitValues(std::make_shared<ContextRecord::HeroStatsUnitValues>());
    valu.UpdateCardGrayScale("HERO_LEG");
    EXPECT_TRUE(valu.IsGray());
    for (const Engine::Image* image : valu.GrayScaleTargets()) {
        ASSERT_NE(image->material, nullptr);
        EXPECT_TRUE(image->Greyscale());
        EXPECT_EQ(image->material->name, "GrayScale");
    }
    // Written straight into the shared record, which tells nobody, so the card has to be asked to
    // update again before the grey goes.
    stats.worldHeroStatsUnitValues().Value->get = 1;
    valu.UpdateCardGrayScale("HERO_LEG");
    EXPECT_FALSE(valu.IsGray());
    for (const Engine::Image* image : valu.GrayScaleTargets())
        EXPECT_EQ(image->material, nullptr) << "the default shading";
    // Clearing forgets the images to be greyed and also removes the rarity background, so no
    // pointer to a removed image stays in the list.
    valu.Clear();
    EXPECT_TRUE(valu.GrayScaleTargets().empty());
    EXPECT_EQ(root.Find("RarityBackground")->childCount(), 0u);
}

}  // namespace
