/*
 * Fills the picker windows at run time from game data and templates, and turns their button
 * presses into changes of the test battle. The side travels as a plain number, 0 for the user and
 * 1 for the enemy: from the family window's _team through the press handler, SetFamily and the row
 * to the add button, which turns it back into a TeamType. A press there ends in
 * TestBattleHelper::AddUnit, while a background choice edits the Battle context directly. Absent
 * services, templates or references are skipped, so a window can come up with missing parts
 * instead of failing.
 */
#include "game/debug/testbattle/TestBattlePickerUI.h"

#include <utility>

#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "contexts/MetaContext.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/gamedata/UnitRecords.h"
#include "game/debug/testbattle/TestBattlePickers.h"
#include "game/debug/testbattle/TestBattleUI.h"
#include "game/meta/AssetService.h"
#include "game/meta/MetaContextAssets.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/ui/controls/Buttons.h"
#include "game/ui/framework/BattleScreenEnv.h"
#include "game/ui/framework/LocalizedText.h"
#include "game/ui/framework/UIBattle.h"
#include "platform/engine/Controls.h"
#include "platform/engine/LayoutGroups.h"

namespace Debug::TestBattle {

namespace GD = GameData::JsonObject;
using UI::BattleScreens::ScreenEnv;

namespace {

// Without a text service the id itself is shown, so a label is never blank for that reason.
std::string PickerText(const Engine::ServiceSet* at, const std::string& id) {
    const Meta::TextService* text = UI::TextEnv::Of(at).text;
    return text != nullptr ? text->Get(id) : id;
}

// The first text of an object or of its descendants.
Engine::Text* FirstText(Engine::SceneObject& o) {
    // The object's own text wins; after that the children are searched depth first, in order.
    if (auto* t = o.GetComponent<Engine::Text>()) return t;
    for (const auto& c : o.children())
        if (Engine::Text* t = FirstText(*c)) return t;
    return nullptr;
}

// A null colour leaves the text's present colour alone.
void ShowText(Engine::SceneObject* o, const std::string& value, const Engine::Color* colour = nullptr) {
    if (o == nullptr) return;
    if (auto* t = o->GetComponent<Engine::Text>()) {
        t->text = value;
        if (colour != nullptr) t->color = *colour;
    }
}

// The plain Engine button is tried only when there is no BaseButton, so the handler is moved once
// and an object carrying both gets one listener.
void AddClick(Engine::SceneObject& o, std::function<void()> handler) {
    if (auto* b = o.GetComponent<UI::ButtonComponents::BaseButton>()) b->onClick.AddListener(std::move(handler));
    else if (auto* e = o.GetComponent<Engine::Button>()) e->onClick.AddListener(std::move(handler));
}

Engine::SceneObject* Instantiate(const Engine::ServiceSet* at, const char* templ, Engine::SceneObject& parent) {
    UI::UIBattle* hub = UI::UIBattle::Of(at);
    // No hub, no asset service and an unknown template all end as an empty optional, and so in the
    // same warning and a null result.
    auto prefab =
        hub != nullptr && hub->env().assets != nullptr ? hub->env().assets->LoadAssetPrefabUI(templ) : std::nullopt;
    if (!prefab) {
        ZR::Log::Warning(std::string("TestBattle: no template ") + templ);
        return nullptr;
    }
    return &prefab->CreateInst(parent, false);
}

// Can be null; the callers here test the result before they read a table.
const GD::IGameData* GameDataNow(const Engine::ServiceSet* at) { return ScreenEnv::Of(at).GameData(); }

}  // namespace

// ---- the window base ----

void TestBattlePickerWindow::BindClose() {
    // The flag keeps a repeated Start from adding a second listener, which would call CloseModal
    // twice for one click.
    if (closeBound_) return;
    closeBound_ = true;
    if (Engine::SceneObject* close = Resolve(CloseButton)) AddClick(*close, [this] { OnClickCloseButton(); });
}

Engine::SceneObject* TestBattlePickerWindow::MakeButton(Engine::SceneObject& parent, const std::string& label,
                                                        std::function<void()> onClick) {
    Engine::SceneObject* button = Instantiate(Engine::ServicesOf(*this), kFamilyButtonTemplate, parent);
    if (button == nullptr) return nullptr;
    if (Engine::Text* t = FirstText(*button)) t->text = label;
    AddClick(*button, std::move(onClick));
    return button;
}

// ---- the family picker ----

void TestBattleUnitFamilyUI::Start() {
    BindClose();
    if (built_) return;
    // Set before the checks below, so a second Start adds no duplicate buttons, and also does not
    // try again after an early return.
    built_ = true;
    Engine::SceneObject* rows = Resolve(UnitFamilyRows);
    const GD::IGameData* gameData = GameDataNow(Engine::ServicesOf(*this));
    if (rows == nullptr || gameData == nullptr) return;
    // Read once into the handlers, so Init has to run before Start; a later Init does not change
    // the side of buttons already made.
    const int32_t team = _team;
    for (const std::string& id : FamilyButtonIDs(*gameData)) {
        std::string label;
        if (id == kBossGroup) label = "[BOSS] 보스 몬스터들";
        else if (id == kEliteGroup) label = "[ELITE] 엘리트 몬스터들";
        else if (id == kNormalGroup) label = "[NORMAL] 일반 몬스터들";
        else label = "[" + id + "] " + PickerText(Engine::ServicesOf(*this), id);
        // The id is captured by value because the list it comes from is gone when the button is
        // pressed.
        MakeButton(*rows, label, [this, id, team] { OnFamilyButtonPressed(id, team); });
    }
    // One rebuild after the loop covers all the new buttons.
    Engine::RebuildLayout(*rows);
}

void TestBattleUnitFamilyUI::OnFamilyButtonPressed(const std::string& familyID, int32_t team) {
    UI::UIBattle* hub = UI::UIBattle::Of(*this);
    // SetFamily fills the pushed window right away; without a hub, or if the popup has no
    // TestBattleUnitUI, the press adds no row.
    Engine::SceneObject* popup = hub != nullptr ? hub->PushModal(kUnitPickerTemplate, false, "") : nullptr;
    if (auto* units = popup != nullptr ? popup->GetComponent<TestBattleUnitUI>() : nullptr)
        units->SetFamily(familyID, team);
}

// ---- the unit picker and its row ----

void TestBattleUnitUI::SetFamily(const std::string& familyID, int32_t team) {
    // Each call appends a row and clears none, so it is meant to be called once for a pushed
    // window.
    Engine::SceneObject* rows = Resolve(FamilyRows);
    Engine::SceneObject* rowObject =
        rows != nullptr ? Instantiate(Engine::ServicesOf(*this), kFamilyRowTemplate, *rows) : nullptr;
    auto* row = rowObject != nullptr ? rowObject->GetComponent<TestBattleUnitFamRow>() : nullptr;
    if (row == nullptr) return;
    // The group ids are tested before the family table is asked. An id found in neither place
    // leaves the new row without add buttons.
    if (familyID == kBossGroup) row->SetupBoss(team);
    else if (familyID == kEliteGroup) row->SetupElite(team);
    else if (familyID == kNormalGroup) row->SetupNormal(team);
    else if (const GD::IGameData* gameData = GameDataNow(Engine::ServicesOf(*this)))
        if (const auto* family = gameData->Get<GD::UnitFamily>(std::string_view(familyID)))
            row->SetupFamily(*family, team);
    Engine::RebuildLayout(*rows);
}

void TestBattleUnitFamRow::Setup(const std::string& idText, const std::string& nameText, const std::string& familyID,
                                 int32_t team) {
    if (gameObject() == nullptr) return;
    // Both texts are set before the game data is needed, so the row is still named when no buttons
    // can be made.
    ShowText(FamilyID.Resolve(*gameObject()), idText);
    ShowText(FamilyName.Resolve(*gameObject()), nameText);
    Engine::SceneObject* buttons = UnitAddButtons.Resolve(*gameObject());
    const GD::IGameData* gameData = GameDataNow(Engine::ServicesOf(*this));
    if (buttons == nullptr || gameData == nullptr) return;
    for (const GD::Unit* unit : RowUnits(*gameData, familyID)) {
        Engine::SceneObject* o = Instantiate(Engine::ServicesOf(*this), kAddButtonTemplate, *buttons);
        if (auto* add = o != nullptr ? o->GetComponent<TestBattleUnitAddButton>() : nullptr) add->SetUnit(*unit, team);
    }
    Engine::RebuildLayout(*buttons);
}

// The family id serves three times: as the shown id, as the text id of the name and as the key for
// RowUnits.
void TestBattleUnitFamRow::SetupFamily(const GD::UnitFamily& family, int32_t team) {
    Setup(family.id, PickerText(Engine::ServicesOf(*this), family.id), family.id, team);
}
// The group key makes RowUnits choose by monster type instead of by family; the same holds for the
// next two.
void TestBattleUnitFamRow::SetupBoss(int32_t team) { Setup("[BOSS]", "보스 몬스터들", kBossGroup, team); }
void TestBattleUnitFamRow::SetupElite(int32_t team) { Setup("[ELITE]", "엘리트 몬스터들", kEliteGroup, team); }
void TestBattleUnitFamRow::SetupNormal(int32_t team) { Setup("[NORMAL]", "일 몬스터들", kNormalGroup, team); }

// ---- the add button ----

void TestBattleUnitAddButton::Start() {
    if (bound_ || gameObject() == nullptr) return;
    // Set only once a game object exists, so a Start without one can still bind later.
    bound_ = true;
    if (Engine::SceneObject* b = AddButton.Resolve(*gameObject())) AddClick(*b, [this] { OnUnitAddButtonPressed(); });
}

void TestBattleUnitAddButton::SetUnit(const GD::Unit& unit, int32_t team) {
    // A pointer into the game data, not a copy, so that data must outlive the button.
    _dUnit = &unit;
    _team = team;
    if (gameObject() == nullptr) return;
    ShowText(UnitID.Resolve(*gameObject()), AddButtonUnitID(unit, team));
    // White stays when the contexts, the asset service or the grade colour list is absent.
    Engine::Color gradeColour{1, 1, 1, 1};
    const ScreenEnv& env = ScreenEnv::Of(*this);
    if (env.contexts != nullptr && env.contexts->meta().hasMetaAssetService() &&
        env.contexts->meta().AssetService() != nullptr)
        if (auto list = Meta::GetGradeColorList(env.contexts->meta())) {
            const auto c = list->value.GetColorForGrade(unit.GradeName());
            gradeColour = {c.r, c.g, c.b, c.a};
        }
    ShowText(UnitRarity.Resolve(*gameObject()),
             PickerText(Engine::ServicesOf(*this), GameEnums::GradeConvert::ToTextID(unit.GradeName())), &gradeColour);
    const Engine::Color white{1, 1, 1, 1};
    ShowText(UnitName.Resolve(*gameObject()), PickerText(Engine::ServicesOf(*this), unit.SkinNameTextID),
             DrawsDummySkin(unit) ? &DummySkinColor : &white);
}

void TestBattleUnitAddButton::OnUnitAddButtonPressed() {
    // Until SetUnit has run there is no unit to add, and a press does nothing.
    if (_dUnit == nullptr) return;
    // The environment is fetched at the press, not kept from Start. Any _team other than 0 counts
    // as the enemy.
    TestBattleHelper::AddUnit(ClientHelperEnv(Engine::ServicesOf(*this)),
                              _team == 0 ? GameEnums::TeamType::User : GameEnums::TeamType::Enemy, _dUnit->id, 1);
}

// ---- the background picker ----

void TestBattleBackgroundUI::Start() {
    BindClose();
    if (built_) return;
    built_ = true;
    Engine::SceneObject* rows = Resolve(BGRows);
    const GD::IGameData* gameData = GameDataNow(Engine::ServicesOf(*this));
    if (rows == nullptr || gameData == nullptr) return;
    for (const GD::Background* bg : gameData->GetList<GD::Background>()) {
        // The handler keeps the id alone and looks the row up again when pressed.
        const std::string id = bg->id;
        MakeButton(*rows, "[" + id + "] " + PickerText(Engine::ServicesOf(*this), id),
                   [this, id] { OnBGButtonPressed(id); });
    }
    Engine::RebuildLayout(*rows);
}

void TestBattleBackgroundUI::OnBGButtonPressed(const std::string& bgID) {
    const GD::IGameData* gameData = GameDataNow(Engine::ServicesOf(*this));
    const auto* row = gameData != nullptr ? gameData->Get<GD::Background>(std::string_view(bgID)) : nullptr;
    const ScreenEnv& env = ScreenEnv::Of(*this);
    BattleContext* battle = env.contexts != nullptr ? env.contexts->battle(kBattleName) : nullptr;
    // Tested before anything is changed, so a failed choice keeps the current background and
    // leaves the window open.
    if (row == nullptr || battle == nullptr) return;
    // The old backgrounds are flagged before the new entity exists; in the other order the loop
    // could flag the new one too.
    for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleBackground()).GetEntities())
        e->isBattleDestroyed(true);
    BattleEntity* e = battle->CreateEntity();
    e->isBattleBackground(true);
    e->AddPosition(Battle::Vector2{0, 0});
    e->AddVisible(true);
    e->AddBattleAsset(row->prefabPath, Battle::AssetType::Background, "");
    CloseModal();
}

}  // namespace Debug::TestBattle
