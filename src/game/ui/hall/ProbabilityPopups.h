#pragma once
// The popups that disclose the odds of the game's random draws, straight from the game data:
// the grades and heroes of a train's recruitment (GachaProbabilityPopup), the heroes a random
// combination in the hall can give (CombinationProbabilityPopup) and the soul items a legendary
// soul extraction can give (AscensionProbabilityPopup). Each builds its rows once, top to
// bottom, under its Contents; a hero row opens the hero's info, a soul item row the item's
// detail. The guide button opens them (one operation per button, named in its template).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/base/GameEnums.h"
#include "game/ui/framework/MenuUI.h"
#include "game/world/WorldEnums.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class Unit;
class Item;
}  // namespace GameData::JsonObject
namespace UI::Icons {
class Icon;
}
namespace ZR::Types::Valu {
class ValuObj;
}

namespace UI {

// A probability as a percentage, "{0:0.##}%": at most two decimals, trailing zeros dropped
// (0.025 gives "2.5%", 1 gives "100%", 1/3 gives "33.33%").
std::string ProbabilityPercentText(double fraction);

// An object a row made (an icon or a pooled icon) that goes with the row or its next fill.
class ProbabilityRowBase : public Engine::Behaviour {
public:
    ProbabilityRowBase() = default;
    ProbabilityRowBase(const ProbabilityRowBase& o) : Engine::Behaviour(o) {}
    ~ProbabilityRowBase() override;

protected:
    // Makes the ui template (of the package, "" for the interface's) under the slot; false when it
    // does not exist. The previous object of the same place goes first.
    bool MakeUnder(std::weak_ptr<Engine::SceneObject>& held, const Engine::ObjectRef& slotRef, const std::string& package,
                   const std::string& path, float scale = 1.0f);
    static void Drop(std::weak_ptr<Engine::SceneObject>& held);
    // A pooled icon of the valuable under the slot (the previous one returned first).
    Icons::Icon* TakeIcon(const ZR::Types::Valu::ValuObj& valu, const Engine::ObjectRef& slotRef);
    void ReturnIcon();
    void SetLocalized(const Engine::ObjectRef& ref, const std::string& textID);
    void SetPlain(const Engine::ObjectRef& ref, const std::string& text);
    // The unit's role and region icons and texts.
    void ShowRoleAndRegion(const GameData::JsonObject::Unit& unit, const Engine::ObjectRef& roleSlot, const Engine::ObjectRef& roleText,
                           const Engine::ObjectRef& regionSlot, const Engine::ObjectRef& regionText);

    Icons::Icon* icon_ = nullptr;
    std::weak_ptr<Engine::SceneObject> iconAlive_, roleIcon_, regionIcon_, typeIcon_, gradeIcon_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A grade and the chance of its group.
class ProbabilityGradeRow : public ProbabilityRowBase {
public:
    ProbabilityGradeRow() = default;
    ProbabilityGradeRow(const ProbabilityGradeRow& o)
        : ProbabilityRowBase(o), GradeIconSlot(o.GradeIconSlot), GradeText(o.GradeText), ProbText(o.ProbText) {}
    Engine::ObjectRef GradeIconSlot, GradeText, ProbText;
    void Initialize(GameEnums::GradeName grade, double rate);
};
class GachaProbabilityPopupGradeRow final : public ProbabilityGradeRow {
public:
    static constexpr const char* kTemplate = "Hall/GachaProbabilityPopupGradeRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GachaProbabilityPopupGradeRow>(*this); }
};
class AscensionProbabilityPopupGradeRow final : public ProbabilityGradeRow {
public:
    static constexpr const char* kTemplate = "Hall/AscensionProbabilityPopupGradeRow";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AscensionProbabilityPopupGradeRow>(*this); }
};

// A hero of a train's group, with its share of the group's chance; a tap opens the hero's info.
class GachaProbabilityPopupRow final : public ProbabilityRowBase {
public:
    static constexpr const char* kTemplate = "Hall/GachaProbabilityPopupRow";
    GachaProbabilityPopupRow() = default;
    GachaProbabilityPopupRow(const GachaProbabilityPopupRow& o)
        : ProbabilityRowBase(o), UnitIconSlot(o.UnitIconSlot), RoleIconSlot(o.RoleIconSlot), RoleText(o.RoleText),
          RegionIconSlot(o.RegionIconSlot), RegionText(o.RegionText), Discount(o.Discount), UnitNameText(o.UnitNameText),
          TypeText(o.TypeText), ProbText(o.ProbText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GachaProbabilityPopupRow>(*this); }
    Engine::ObjectRef UnitIconSlot, RoleIconSlot, RoleText, RegionIconSlot, RegionText, Discount, UnitNameText, TypeText, ProbText;
    void Initialize(const GameData::JsonObject::Unit& dUnit, double rate);
    void OnClickUnitCard();
    const GameData::JsonObject::Unit* Unit() const { return _dUnit; }

private:
    const GameData::JsonObject::Unit* _dUnit = nullptr;
};

// The hero a combination starts from.
class CombinationProbabilityPopupFamilyRow final : public ProbabilityRowBase {
public:
    static constexpr const char* kTemplate = "Hall/CombinationProbabilityPopupFamilyRow";
    CombinationProbabilityPopupFamilyRow() = default;
    CombinationProbabilityPopupFamilyRow(const CombinationProbabilityPopupFamilyRow& o)
        : ProbabilityRowBase(o), UnitIconSlot(o.UnitIconSlot), UnitNameText(o.UnitNameText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CombinationProbabilityPopupFamilyRow>(*this); }
    Engine::ObjectRef UnitIconSlot, UnitNameText;
    void Initialize(const GameData::JsonObject::Unit& dUnit);
};

// The faction of a possible outcome and its chance.
class CombinationProbabilityPopupTypeRow final : public ProbabilityRowBase {
public:
    static constexpr const char* kTemplate = "Hall/CombinationProbabilityPopupTypeRow";
    CombinationProbabilityPopupTypeRow() = default;
    CombinationProbabilityPopupTypeRow(const CombinationProbabilityPopupTypeRow& o)
        : ProbabilityRowBase(o), TypeIconSlot(o.TypeIconSlot), TypeText(o.TypeText), ProbText(o.ProbText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CombinationProbabilityPopupTypeRow>(*this); }
    Engine::ObjectRef TypeIconSlot, TypeText, ProbText;
    void Initialize(const GameData::JsonObject::Unit& dUnit, double rate);
};

// A possible outcome of a combination; a tap opens the hero's info.
class CombinationProbabilityPopupRow final : public ProbabilityRowBase {
public:
    static constexpr const char* kTemplate = "Hall/CombinationProbabilityPopupRow";
    CombinationProbabilityPopupRow() = default;
    CombinationProbabilityPopupRow(const CombinationProbabilityPopupRow& o)
        : ProbabilityRowBase(o), UnitIconSlot(o.UnitIconSlot), RoleIconSlot(o.RoleIconSlot), RoleText(o.RoleText),
          RegionIconSlot(o.RegionIconSlot), RegionText(o.RegionText), UnitFamilyText(o.UnitFamilyText), UnitNameText(o.UnitNameText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CombinationProbabilityPopupRow>(*this); }
    Engine::ObjectRef UnitIconSlot, RoleIconSlot, RoleText, RegionIconSlot, RegionText, UnitFamilyText, UnitNameText;
    void Initialize(const GameData::JsonObject::Unit& dUnit);
    void OnClickUnitCard();
    const GameData::JsonObject::Unit* Unit() const { return _dUnit; }

private:
    const GameData::JsonObject::Unit* _dUnit = nullptr;
};

// A soul item of a group, with its share of the group's chance; a tap opens the item's detail.
class AscensionProbabilityPopupWillRow final : public ProbabilityRowBase {
public:
    static constexpr const char* kTemplate = "Hall/AscensionProbabilityPopupWillRow";
    AscensionProbabilityPopupWillRow() = default;
    AscensionProbabilityPopupWillRow(const AscensionProbabilityPopupWillRow& o)
        : ProbabilityRowBase(o), ItemIconSlot(o.ItemIconSlot), ItemNameText(o.ItemNameText), ProbText(o.ProbText) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AscensionProbabilityPopupWillRow>(*this); }
    Engine::ObjectRef ItemIconSlot, ItemNameText, ProbText;
    void Initialize(const std::string& dItemID, double rate);
    void OnClickItemEnchant();
    const GameData::JsonObject::Item* Item() const { return _dItem; }

private:
    const GameData::JsonObject::Item* _dItem = nullptr;
    std::string itemID_;
};

// The popups' common part: the rows' container, the close button, the back key, and the line
// shown when the game data holds nothing to list.
class ProbabilityPopupBase : public ModalUI {
public:
    ProbabilityPopupBase() = default;
    ProbabilityPopupBase(const ProbabilityPopupBase& o) : ModalUI(o), Contents(o.Contents), CloseButton(o.CloseButton), EmptyText(o.EmptyText) {}
    Engine::ObjectRef Contents, CloseButton, EmptyText;
    void Start() override;
    void OnAndroidBackButton() override { CloseModal(); }
    // The rows made, top to bottom.
    std::vector<Engine::SceneObject*> Rows() const;

protected:
    template <class RowType>
    RowType* AddRow();
    void Finish();

private:
    bool bound_ = false;
};

class GachaProbabilityPopup final : public ProbabilityPopupBase {
public:
    static constexpr const char* kTemplate = "Hall/GachaProbabilityPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GachaProbabilityPopup>(*this); }
    void Initialize(GameEnums::ETrainType train);
};

class CombinationProbabilityPopup final : public ProbabilityPopupBase {
public:
    static constexpr const char* kTemplate = "Hall/CombinationProbabilityPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CombinationProbabilityPopup>(*this); }
    void Initialize();
};

class AscensionProbabilityPopup final : public ProbabilityPopupBase {
public:
    static constexpr const char* kTemplate = "Hall/AscensionProbabilityPopup";
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AscensionProbabilityPopup>(*this); }
    void Initialize();
};

// A rate-disclosure button: a press runs the operation its template names ("OpenNecromantic",
// "OpenCombination", "OpenNormalTrain", "OpenExpressTrain", "OpenHonorTrain",
// "OpenSupportTrain"); each press pushes a popup of its own over the earlier modals.
class GuideButton final : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GuideButton>(*this); }
    // Authored: the operation a press runs.
    std::string Operation;

    void Start() override;
    void OnClick();
    AscensionProbabilityPopup* OpenNecromantic();
    CombinationProbabilityPopup* OpenCombination();
    GachaProbabilityPopup* OpenNormalTrain() { return OpenTrain(GameEnums::ETrainType::NORMAL_TRAIN); }
    GachaProbabilityPopup* OpenExpressTrain() { return OpenTrain(GameEnums::ETrainType::REGION_TRAIN); }
    GachaProbabilityPopup* OpenHonorTrain() { return OpenTrain(GameEnums::ETrainType::PICKUP_TRAIN); }
    GachaProbabilityPopup* OpenSupportTrain() { return OpenTrain(GameEnums::ETrainType::FREE_TRAIN); }

private:
    GachaProbabilityPopup* OpenTrain(GameEnums::ETrainType train);
    bool bound_ = false;
};

}  // namespace UI
