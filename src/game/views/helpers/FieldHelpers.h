#pragma once
// Small components of the battle field's objects:
//   ShadowComp              keeps a unit's shadow under its body box, sized to the box once per
//                           set-up, at a given altitude, and shows the boss circle
//   CopyY2ZPositionComp     gives an object depth from its height: z = 3 y, each frame
//   WorldRendererComp       sorts a renderer of the "World - Stand" layer by the field row it
//                           stands in and by its kind (six orders per row)
//   TurnOnRendererOnEnable  switches its renderer on whenever its object is enabled
#include <cstdint>
#include <functional>
#include <string>

#include "game/views/ViewTypes.h"
#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"

namespace Meta {
class IEngineAssetService;
}

namespace Views::Helpers {

// The box of a shadow's container (its size is the shadow sprite's authored size).
struct ShadowBox : Engine::ComponentOf<ShadowBox> {
    float width = 1;
    float height = 1;
};

class ShadowComp : public Engine::Behaviour, public Battle::IShadow {
public:
    static constexpr const char* kContainer = "shadowCont";
    static constexpr const char* kBossMarkFolder = "effects";
    static constexpr const char* kBossMark = "boss_circle_1";

    ShadowComp() = default;
    // A copy has found nothing yet.
    ShadowComp(const ShadowComp& other) : Engine::Behaviour(other), Battle::IShadow(), assets_(other.assets_) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ShadowComp>(*this); }

    void SetAssets(Meta::IEngineAssetService* assets) { assets_ = assets; }

    void Initialize(Battle::IBoundingBoxFollower* box, float altitude) override;
    void SetHidden(bool hidden) override;
    void ShowBossMark(bool show) override;
    void SetYDiff(float yDiff) override { yDiff_ = yDiff; }
    Color SpriteColor() const override;
    void SetSpriteColor(Color color) override;

    // Sizes the shadow once the box exists (each frame until then), then keeps it under the box.
    void Update() override;
    void LateUpdate() override;

    bool sizeSet() const { return sizeSet_; }
    Engine::SceneObject* container() const { return shadowCont_; }
    Engine::SceneObject* bossMark() const { return bossMark_; }

private:
    Battle::IBoundingBoxFollower* box_ = nullptr;
    bool sizeSet_ = false;
    Engine::SceneObject* shadowCont_ = nullptr;
    Engine::Vector3 orgLocalScale_{0, 0, 0};
    Engine::SceneObject* bossMark_ = nullptr;
    float altitude_ = 0;
    float yDiff_ = 0;
    Meta::IEngineAssetService* assets_ = nullptr;
};

class CopyY2ZPositionComp : public Engine::Behaviour {
public:
    static constexpr float Y_TO_Z_RATE = 3.0f;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CopyY2ZPositionComp>(*this); }
    void Update() override;
};

class WorldRendererComp : public Engine::Behaviour {
public:
    enum class SortType : std::int32_t { Skeleton = 0, ParticleAlpha = 1, ParticleAdditive = 2, ParticleMultiply = 3, Sprite = 4, Other = 5, COUNT = 6 };
    static constexpr const char* kSortingLayer = "World - Stand";

    // The row of the field at a height for the shown battle (the field's row rule).
    using RowOf = std::function<std::int32_t(float y)>;

    WorldRendererComp() = default;
    WorldRendererComp(const WorldRendererComp& other) : Engine::Behaviour(other), rowOf_(other.rowOf_), fieldName_(other.fieldName_) {}
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<WorldRendererComp>(*this); }

    // The field object among the parents (by name) and its row rule.
    void SetField(std::string fieldName, RowOf rowOf) {
        fieldName_ = std::move(fieldName);
        rowOf_ = std::move(rowOf);
    }

    // Each row owns six orders; rows further back draw behind, and a pushed-back renderer one
    // row further.
    static std::int32_t SortingOrder(SortType type, std::int32_t row, std::int32_t slotAdjust) {
        return static_cast<std::int32_t>(type) - (row + slotAdjust) * static_cast<std::int32_t>(SortType::COUNT);
    }
    // The kind of a renderer by its material name ("ParticleAdditive", ...), and whether a
    // sorting fudge of 1 or more pushes it one row back.
    static SortType ParticleSortType(const std::string& materialName);

    void OnEnable() override;
    void OnDisable() override { field_ = nullptr; }
    void Update() override;

    SortType sortType() const { return sortType_; }
    std::int32_t slotAdjust() const { return slotAdjust_; }

private:
    RowOf rowOf_;
    std::string fieldName_ = "BattleField";
    Engine::SceneObject* field_ = nullptr;
    Engine::Renderer* renderer_ = nullptr;
    SortType sortType_ = SortType::Other;
    std::int32_t slotAdjust_ = 0;
};

class TurnOnRendererOnEnable : public Engine::Behaviour {
public:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TurnOnRendererOnEnable>(*this); }
    void OnEnable() override;
};

}  // namespace Views::Helpers
