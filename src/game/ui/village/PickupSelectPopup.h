#pragma once
// The pickup train's hero choice "VillageStation/VillageStationSelectPopup": the hero chosen now,
// the pickup pulls left in the window, the candidate heroes of the pickup menu in a grid that a
// region filter narrows, and the select button that sends the choice ("gacha/setPickupUnitID").
// The popup closes by itself when the pickup window ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/gamedata/RecordEnums.h"
#include "game/ui/framework/MenuUI.h"
#include "platform/engine/ObjectRef.h"

namespace GameData::JsonObject {
class Unit;
}
namespace UI::Icons {
class Icon;
}

namespace UI::Village::TrainStation {

// The candidates of a region filter, in their order: all of them for NULL_VAL.
std::vector<const GameData::JsonObject::Unit*> PickupCandidatesOf(const std::vector<const GameData::JsonObject::Unit*>& units,
                                                                  GameEnums::Region region);

class TrainStationUnitSelectPopup : public UI::ModalUI {
public:
    static constexpr const char* kTemplate = "VillageStation/VillageStationSelectPopup";

    TrainStationUnitSelectPopup() = default;
    TrainStationUnitSelectPopup(const TrainStationUnitSelectPopup& o);
    ~TrainStationUnitSelectPopup() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrainStationUnitSelectPopup>(*this); }

    Engine::ObjectRef m_kMainIconBase, m_kRemainPickupCountText, m_kSelectButton, m_kIconGrid, m_kRegionFilterPanel, m_kCloseButton;

    void Awake() override;
    void Update() override;
    void OnAndroidBackButton() override { CloseModal(); }

    void Initialize(std::vector<const GameData::JsonObject::Unit*> listUnitDatas, double dExpireTime, std::int32_t nCurPickupCount,
                    std::int32_t nMaxPickupCount, std::function<void(const std::string&)> funcOnClickUnitSelect);
    void OnClickSelectButton();
    void OnClickCloseButton() { CloseModal(); }
    void OnClickRegionFilter(GameEnums::Region region);
    // The grid keeps its own selection.
    void OnClickUnitIcon(std::int32_t) {}

    // The hero the grid has chosen (empty for none).
    std::string SelectedUnitID() const;
    const std::vector<const GameData::JsonObject::Unit*>& Candidates() const { return m_listUnitDatas; }

private:
    void ReturnMainIcon();
    std::vector<const GameData::JsonObject::Unit*> m_listUnitDatas;
    std::int32_t m_nCurPickupCount = -1, m_nMaxPickupCount = -1;
    std::function<void(const std::string&)> m_funcOnClickSelect;
    bool m_bIsUpdateRemainTime = false;
    double m_dExpireTime = 0;
    Icons::Icon* m_kMainIcon = nullptr;
    bool wired_ = false, sending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace UI::Village::TrainStation
