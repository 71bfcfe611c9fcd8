#pragma once
// Turns a view to face left (the default, unmirrored) or right. In skeleton mode it mirrors the
// body by the sign of the skeleton's horizontal scale and leaves the transform alone; in
// transform mode it mirrors the acting object's local scale, x by its sign and z by flipping it
// each time Right is applied.
#include <cstdint>

#include "game/views/UnitViewParts.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Skeleton.h"

namespace GameEnums {
enum class DirX : std::int32_t;
}

namespace Views::Components {

inline constexpr GameEnums::DirX kDirLeft = static_cast<GameEnums::DirX>(0);
inline constexpr GameEnums::DirX kDirRight = static_cast<GameEnums::DirX>(1);

class FaceDirComp : public Engine::Behaviour, public Battle::IFaceDir {
public:
    FaceDirComp() = default;
    // A copy keeps the facing and the mode; the acting object and skeleton are its own again.
    FaceDirComp(const FaceDirComp& other)
        : Engine::Behaviour(other), Battle::IFaceDir(), faceDir_(other.faceDir_), useSpine_(other.useSpine_) {}

    // Skeleton mode looks the skeleton up at once.
    void Initialize(Engine::SceneObject* actingTransform, bool useSpine) override;
    void Start() override;

    void SetFaceDir(GameEnums::DirX dirX) override;
    GameEnums::DirX FaceDir() const override { return faceDir_; }
    bool IsDefaultDir() const { return faceDir_ == kDirLeft; }
    GameEnums::DirX OppFaceDir() const { return IsDefaultDir() ? kDirRight : kDirLeft; }
    // Caches the first skeleton on the acting object or below it when none is cached.
    void UpdateSkeleton();

    bool useSpine() const { return useSpine_; }
    Engine::SceneObject* actingTransform() const { return actingTransform_ ? actingTransform_ : gameObject(); }
    Engine::SkeletonAnimation* skeleton() const { return skeleton_; }

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<FaceDirComp>(*this); }

private:
    GameEnums::DirX faceDir_ = kDirLeft;
    Engine::SceneObject* actingTransform_ = nullptr;
    bool useSpine_ = false;
    Engine::SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace Views::Components
