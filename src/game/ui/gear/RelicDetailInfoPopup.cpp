/*
 * Fills a modal popup with the details of one relic kind, looked up by its game-data id. Init
 * wires the buttons through Awake, gives back icons from an earlier call, then writes the texts,
 * colours and pooled icons. The icons are borrowed from a pool, so a new Init and the destructor
 * both go through ReturnIcons. The sell button only forwards the stored id to the sale callback of
 * the gear environment.
 */
#include "game/ui/gear/RelicDetailInfoPopup.h"

#include "contexts/MetaContext.h"
#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/gamedata/GearRecords.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/base/text/Format.h"
#include "game/base/types/Valu.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/MetaContextAssets.h"
#include "game/root/Contexts.h"
#include "game/ui/gear/GearEnv.h"
#include "game/ui/gear/GearScreenHelpers.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/UIControls.h"

namespace UI::Gear {

namespace {

using GameData::JsonObject::Relic;
using GameData::JsonObject::RelicSet;

// A value outside the three parts gives null, and Init then leaves the part text as it is.
const char* PartTextID(GameEnums::RelicPart part) {
    switch (part) {
        case GameEnums::RelicPart::RA: return "ITEM_MUSIC_PART_FIRST";
        case GameEnums::RelicPart::RB: return "ITEM_MUSIC_PART_MIDDLE";
        case GameEnums::RelicPart::RC: return "ITEM_MUSIC_PART_LAST";
    }
    return nullptr;
}

void SetColour(Engine::SceneObject* o, Engine::Color colour) {
    if (auto* t = o != nullptr ? o->GetComponent<Engine::Text>() : nullptr) t->color = colour;
}

// Line i shows effect i's full text, or is emptied past the last effect.
void SetEffectLines(const std::vector<Engine::SceneObject*>& lines, const std::vector<const GameData::JsonObject::PassiveEffect*>& effects) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto* effect = i < effects.size() ? effects[i] : nullptr;
        SetPlainText(lines[i], effect != nullptr ? effect->GetEffectTextFull().value_or(std::string()) : std::string());
    }
}

}  // namespace

// Copies the base and the scene references only. The relic id, the borrowed icons, the wired mark
// and the alive flag start fresh, so a clone wires its own buttons and does not give back icons
// held by the source. A shared alive flag would let the death of one popup silence the other.
RelicDetailInfoPopup::RelicDetailInfoPopup(const RelicDetailInfoPopup& o)
    : UI::ModalUI(o),
      RelicIcon(o.RelicIcon),
      RelicNameText(o.RelicNameText),
      GradeText(o.GradeText),
      SetNameText(o.SetNameText),
      SetIconPanel(o.SetIconPanel),
      PartText(o.PartText),
      RegionText(o.RegionText),
      RegionIconPanel(o.RegionIconPanel),
      EffectDescTexts(o.EffectDescTexts),
      SetNameWithGradeText(o.SetNameWithGradeText),
      SetEffectDescTexts(o.SetEffectDescTexts),
      BackstoryText(o.BackstoryText),
      SellButtonPanel(o.SellButtonPanel),
      SellButton(o.SellButton),
      CloseButton(o.CloseButton) {}

RelicDetailInfoPopup::~RelicDetailInfoPopup() {
    *alive_ = false;
    // The flag is already false here, so button listeners that outlive the popup do nothing.
    ReturnIcons();
}

void RelicDetailInfoPopup::ReturnIcons() {
    _setIcon.Return();
    _regionIcon.Return();
    // The pool can be gone before the popup at shutdown, hence the IsAlive test. Clearing the
    // pointer afterwards keeps a second call from returning the same icon twice.
    if (_icon != nullptr && Icons::IconPool::IsAlive()) Icons::IconPool::Return(_icon);
    _icon = nullptr;
}

void RelicDetailInfoPopup::Awake() {
    // Init calls this too, so the mark prevents doubled listeners. Without a scene object the mark
    // stays unset and a later call can still wire.
    if (wired_ || gameObject() == nullptr) return;
    wired_ = true;
    // The listeners hold a raw this; they test the weak flag before touching it.
    std::weak_ptr<bool> alive = alive_;
    if (auto* b = SellButton.ResolveComponent<Engine::Button>(*gameObject()))
        b->onClick.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) OnClickSellButton();
        });
    if (auto* b = CloseButton.ResolveComponent<Engine::Button>(*gameObject()))
        b->onClick.AddListener([this, alive] {
            if (auto a = alive.lock(); a && *a) CloseModal();
        });
}

void RelicDetailInfoPopup::Init(const std::string& relicID) {
    Awake();
    _relicID = relicID;
    const GearEnv& env = GearEnv::Of(*this);
    const auto* gameData = env.world != nullptr ? env.world->GameData() : nullptr;
    const Relic* relic = gameData != nullptr ? gameData->Get<Relic>(relicID) : nullptr;
    // Done before the row is checked, so an unknown id does not leave the previous relic's icons
    // on screen.
    ReturnIcons();
    if (relic == nullptr) return;

    Icons::IconPool* pool = Icons::IconPool::Of(*this);
    if (Engine::SceneObject* base = R(RelicIcon); base != nullptr && pool != nullptr) {
        _icon = pool->Get(*ZR::Types::Valu::ValuObj::CreateValuRLC(relicID), base);
        if (_icon != nullptr) _icon->gameObject()->SetActive(true);
    }
    const Engine::Color gradeColour = GradeColour(Engine::ServicesOf(*this), relic->GradeName());
    const std::string gradeText = env.Text(GameEnums::GradeConvert::ToTextID(relic->GradeName()));
    SetPlainText(R(RelicNameText), env.Text(relic->NameTextID()));
    SetPlainText(R(GradeText), gradeText);
    SetColour(R(GradeText), gradeColour);
    // A found relic implies that gameData is not null, so it is used here without a test.
    const RelicSet* set = !relic->setID.empty() ? gameData->Get<RelicSet>(relic->setID) : nullptr;
    const std::string setName = set != nullptr ? env.Text(set->NameTextID()) : std::string();
    SetPlainText(R(SetNameText), setName);
    if (_setIcon.Show("IconComponent/ScoreIconComponent/WisemanIcons/" + relic->WisemanIconID(), R(SetIconPanel)))
        _setIcon.object()->SetActive(true);
    if (const char* part = PartTextID(relic->Part())) SetPlainText(R(PartText), env.Text(part));
    SetPlainText(R(RegionText), env.Text("UNIT_REGION_" + relic->region));
    // A relic without a region asks for no region icon; ReturnIcons has already given back the
    // earlier one.
    if (relic->Region() != GameEnums::Region::NULL_VAL &&
        _regionIcon.Show("IconComponent/UnitIconComponent/RegionIcons/" + relic->region, R(RegionIconPanel)))
        _regionIcon.object()->SetActive(true);

    std::vector<Engine::SceneObject*> lines;
    for (const auto& ref : EffectDescTexts) lines.push_back(R(ref));
    SetEffectLines(lines, relic->Effects);
    // The set line carries the relic's own grade text and colour. A relic outside a set puts an
    // empty set name into the format.
    SetPlainText(R(SetNameWithGradeText),
                 ZR::Text::Format(env.Text("POPUP_INFO_MUSIC_SET_EFFECT_NAME"), {setName, gradeText}));
    SetColour(R(SetNameWithGradeText), gradeColour);
    lines.clear();
    for (const auto& ref : SetEffectDescTexts) lines.push_back(R(ref));
    // Without a set the empty list makes SetEffectLines blank the lines, so text from an earlier
    // relic does not stay.
    SetEffectLines(lines, set != nullptr ? set->Effects : std::vector<const GameData::JsonObject::PassiveEffect*>{});
    SetPlainText(R(BackstoryText), env.Text(relic->BackstoryTextID()));
}

void RelicDetailInfoPopup::OnClickSellButton() {
    const GearEnv& env = GearEnv::Of(*this);
    // Does nothing without a sale callback or an id; the popup itself stays open.
    if (env.openRelicSale && !_relicID.empty()) env.openRelicSale(_relicID);
}

}  // namespace UI::Gear
