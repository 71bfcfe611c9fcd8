#pragma once
// The data parts of a unit card, each a component of the card's template showing one thing
// about a hero, filled from a World unit entity or a unit game-data record: thumbnail, frame
// colour, level, skin and short names, specialty icon, active-skill icon, stars; the frame
// colour setters of unit, relic and currency cards; and the stand-alone value unit card.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/base/GameEnums.h"
#include "game/ui/cards/ValuCard.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace GameData::JsonObject {
class Unit;
class Relic;
class UnitActiveSkill;
}  // namespace GameData::JsonObject

namespace UI::UnitCard {

class UnitThumbnail : public Engine::Behaviour {
public:
    static constexpr const char* kFallback = "UnitThumbnails/rededed_classic";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitThumbnail>(*this); }
    void OnSetUnitEntityEvent(WorldEntity* entity);
    void OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit);
    // Clears, then the template of the path (by its path within its type), or the fallback.
    Engine::SceneObject* SetThumbnail(const std::string& path);
    void ClearThumbnail();
    Engine::SceneObject* Thumbnail() const { return _thumbnail.get(); }

private:
    CreatedObject _thumbnail;
};

class UnitCardFrameColorSetter : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitCardFrameColorSetter>(*this); }
    Engine::ObjectRef valuCardFrameColorGrade;
    void OnSetUnitEntityEvent(WorldEntity* entity);
    void OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit);
    // The unit-card frame of the rarity's grade; std::out_of_range for a rarity without one.
    Engine::SceneObject* SetByRarity(std::int32_t rarity);
};

class RelicCardFrameColorSetter : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RelicCardFrameColorSetter>(*this); }
    Engine::ObjectRef valuCardFrameColorGrade;
    void OnSetRelicDataEvent(const GameData::JsonObject::Relic* relic);
    void OnSetRelicEntityEvent(WorldEntity* relic);
    // The value-card frame of the relic grade; std::out_of_range for a grade without one.
    Engine::SceneObject* SetByRelicGrade(std::int32_t grade);
};

class CurrencyCardFrameColorSetter : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CurrencyCardFrameColorSetter>(*this); }
    void OnSetValuObj(const ZR::Types::Valu::ValuObj&) {}
};

class UnitLevel : public Engine::Behaviour, public IWorldUnitFollowLevelListener {
public:
    UnitLevel() = default;
    UnitLevel(const UnitLevel& o) : Engine::Behaviour(o), Text(o.Text), LevelTextColor(o.LevelTextColor), LevelSyncTextColor(o.LevelSyncTextColor) {}
    ~UnitLevel() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitLevel>(*this); }
    Engine::ObjectRef Text;
    Engine::Color LevelTextColor{1, 1, 1, 1};
    Engine::Color LevelSyncTextColor{0.4f, 1, 0.4f, 1};

    void SetEntity(WorldEntity* entity);
    void SetLevelText(std::int32_t level);
    void OnWorldUnitFollowLevel(WorldEntity* entity, int32_t value) override;

private:
    void RemoveListener();
    std::int32_t _worldUnitEid = -1;
};

class UnitNameTextBase : public Engine::Behaviour {
public:
    void SetNameText(const std::string& textID);
    const std::string& GetNameText() const { return textID_; }

private:
    std::string textID_;
};

class UnitSkinNameText : public UnitNameTextBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitSkinNameText>(*this); }
    void OnSetUnitEntityEvent(WorldEntity* entity);
    void OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit);
};

class UnitShortNameText : public UnitNameTextBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitShortNameText>(*this); }
    void OnSetUnitEntityEvent(WorldEntity* entity);
    void OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit);
};

class UnitNameText : public UnitNameTextBase {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitNameText>(*this); }
    void OnSetWorldEntityEvent(WorldEntity* entity);
};

class UnitSpecialtyIcon : public Engine::Behaviour {
public:
    struct PrefabPath {
        GameEnums::Specialty Specialty = GameEnums::Specialty::NONE;
        std::string Path;
    };
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitSpecialtyIcon>(*this); }
    std::vector<PrefabPath> PrefabPaths;

    void OnSetUnitEntityEvent(WorldEntity* entity);
    void OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit);
    // The first row of the specialty from the "images" package; a specialty without a row
    // shows the placeholder.
    Engine::SceneObject* SetSpecialty(GameEnums::Specialty specialty);
    void Clear();
    void SetNone();
    Engine::SceneObject* Icon() const { return _icon.get(); }

private:
    CreatedObject _icon;
};

class UnitActiveSkillIcon : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitActiveSkillIcon>(*this); }
    void OnSetUnitEntityEvent(WorldEntity* entity);
    void OnSetUnitDataEvent(const GameData::JsonObject::Unit* unit);
    void SetSkillData(const GameData::JsonObject::UnitActiveSkill* skill);
    Engine::SceneObject* Icon() const { return _icon.get(); }

private:
    CreatedObject _icon;
};

class UnitRarity : public Engine::Behaviour {
public:
    UnitRarity() = default;
    UnitRarity(const UnitRarity& o) : Engine::Behaviour(o), PrefabStar(o.PrefabStar) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<UnitRarity>(*this); }
    Engine::ObjectRef PrefabStar;  // the star template (an object of the card's tree)
    void OnSetUnitEntityEvent(WorldEntity*) {}
    void OnSetUnitDataEvent() { SetAwkLv(0); }
    void SetAwkLv(std::int32_t count);
    std::size_t StarCount() const { return _stars.size(); }

private:
    std::vector<CreatedObject> _stars;
};

// Typed markers of templates.
class UnitPower : public Engine::ComponentOf<UnitPower> {};
class PartyPower : public Engine::ComponentOf<PartyPower> {};

// The base of a stat text bound to a hero's World stat entity: the text is the object's own,
// taken when the part wakes; a kind of stat says how it reads the entity.
class UnitStatBase : public Engine::Behaviour {
public:
    UnitStatBase() = default;
    // A copy takes its own object's text when it wakes and is bound to no entity.
    UnitStatBase(const UnitStatBase& o) : Engine::Behaviour(o) {}
    void Awake() override { _text = gameObject() ? gameObject()->GetComponent<Engine::Text>() : nullptr; }
    virtual void SetEntity(WorldEntity* entity) = 0;
    // The stat entity went away: the part forgets it.
    void UIStatEntityOnDestroyEntity(WorldEntity*) { _uiStatEntity = nullptr; }
    Engine::Text* StatText() const { return _text; }
    WorldEntity* UIStatEntity() const { return _uiStatEntity; }

protected:
    Engine::Text* _text = nullptr;
    WorldEntity* _uiStatEntity = nullptr;
};

// The value unit card: the unit card's look built from a unit record alone, greyed for heroes
// never owned.
class ValuUnitCard : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ValuUnitCard>(*this); }
    ~ValuUnitCard() override;
    std::string m_kGrayScaleMaterial = "GrayScale";
    Engine::ObjectRef m_kUnitThumbnail, m_kUnitCardFrameColorSetter, m_kRarityBackgroundPanel, m_kRegionIconPanel,
        m_kActiveSkillIconPanel, m_kUnitSpecialtyIcon, m_kUnitLevel, m_kUnitSkinNameText, m_kUnitShortNameText;

    void Initialize(const GameData::JsonObject::Unit& unit);
    void Clear();
    void UpdateCardGrayScale(const std::string& unitID);
    void SetCardColorScale(bool bIsGrayScale);
    void UpdateLevelText(std::int32_t level);
    void SetUnitSkinName(const std::string& textID);
    void SetUnitShortName(const std::string& textID);
    void SetThumbnail(const std::string& path);
    void SetRarityBackground(GameEnums::GradeName gradeName);
    void SetCardFrame(std::int32_t rarity);
    void SeteRegionIcon(GameEnums::Region region);
    void SetSpecailityIcon(GameEnums::Specialty specialty);
    void SetActiveSkillIcon(const GameData::JsonObject::Unit& unit);
    static std::string GetRegionIconPath(GameEnums::Region region);
    static std::string GetActiveSkillIconPath(const GameData::JsonObject::Unit& unit);
    GameEnums::GradeName GetUnitGradeName() const { return unitGradeName; }
    // The images that take the grey-scale material, and whether they show it.
    const std::vector<Engine::Image*>& GrayScaleTargets() const { return m_listGrayScaleTargets; }
    bool IsGray() const { return gray_; }

private:
    template <class T>
    T* Part(const Engine::ObjectRef& r) const {
        return gameObject() ? r.ResolveComponent<T>(*gameObject()) : nullptr;
    }
    void Keep(Engine::SceneObject* created, bool scaleOne);
    std::vector<CreatedObject> m_listClearObjects;
    std::vector<Engine::Image*> m_listGrayScaleTargets;
    GameEnums::GradeName unitGradeName = GameEnums::GradeName::Common;
    bool gray_ = false;
};

// The number of transcend stars of a grade: 1 to 5 for Transcend1 to Transcend5, else 0.
std::int32_t TranscendStarCount(GameEnums::GradeName grade);

}  // namespace UI::UnitCard
