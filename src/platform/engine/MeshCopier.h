#pragma once
// Copies the mesh of another object every frame after the updates, so that a mesh the other
// object's animation rebuilds each frame is followed (a body halo that follows a unit's
// skeletal mesh). Copying runs only while CopyOn is true.
#include <memory>

#include "platform/engine/SceneObject.h"

namespace Engine {

class MeshCopier : public Behaviour {
public:
    // The object whose mesh is copied, taken at the first update when set; may be left unset
    // and given later through SetOtherMeshObject.
    std::weak_ptr<SceneObject> OtherMeshObject;
    bool CopyOn = false;

    // Remembers the object, takes the first mesh filter and mesh renderer in its hierarchy,
    // marks copying ready, and makes this object's renderer use the other renderer's shared
    // material, sorting layer and sorting order.
    void SetOtherMeshObject(SceneObject& go);
    // CopyOn becomes false and this object's mesh is cleared.
    void StopCopy();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool ReadyToCopy() const { return readyToCopy_; }
    bool MeshCreated() const { return meshCreated_; }

    // A copy carries the settings (the object to copy from and CopyOn), not what an instance
    // took from its objects.
    std::unique_ptr<Component> Clone() const override;

private:
    // Components live as long as their object: the filter's object tells whether it is there.
    MeshFilter* otherMeshFilter_ = nullptr;
    std::weak_ptr<SceneObject> otherMeshFilterObject_;
    MeshRenderer* otherMeshRenderer_ = nullptr;
    MeshFilter* myMeshFilter_ = nullptr;
    MeshRenderer* myMeshRenderer_ = nullptr;
    bool readyToCopy_ = false;
    bool meshCreated_ = false;
};

}  // namespace Engine
