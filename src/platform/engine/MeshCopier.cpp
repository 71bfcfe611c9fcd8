/*
 * Mirrors another object's mesh onto this object's own filter, once per late update. Awake finds
 * this object's components, SetOtherMeshObject finds the source's and marks copying ready, and
 * LateUpdate then assigns the source's shared mesh while CopyOn is set.
 */
#include "platform/engine/MeshCopier.h"

namespace Engine {

std::unique_ptr<Component> MeshCopier::Clone() const {
    auto copy = std::make_unique<MeshCopier>();
    copy->enabled = enabled;
    copy->OtherMeshObject = OtherMeshObject;
    copy->CopyOn = CopyOn;
    return copy;
}

void MeshCopier::Awake() {
    myMeshFilter_ = gameObject()->GetComponent<MeshFilter>();
    myMeshRenderer_ = gameObject()->GetComponent<MeshRenderer>();
    // The later Start call sets this again if a source object was configured, so Awake has to run
    // first.
    readyToCopy_ = false;
    meshCreated_ = false;
}

void MeshCopier::Start() {
    if (auto other = OtherMeshObject.lock()) SetOtherMeshObject(*other);
}

void MeshCopier::SetOtherMeshObject(SceneObject& go) {
    OtherMeshObject = go.Weak();
    otherMeshFilter_ = go.GetComponentInChildren<MeshFilter>(false);
    // The raw filter pointer cannot show that its object is gone, so this weak reference is kept
    // beside it for LateUpdate to test.
    otherMeshFilterObject_ = otherMeshFilter_ ? otherMeshFilter_->gameObject()->Weak() : std::weak_ptr<SceneObject>();
    otherMeshRenderer_ = go.GetComponentInChildren<MeshRenderer>(false);
    readyToCopy_ = true;
    if (myMeshRenderer_ && otherMeshRenderer_) {
        myMeshRenderer_->sharedMaterial = otherMeshRenderer_->sharedMaterial;
        myMeshRenderer_->sortingLayerName = otherMeshRenderer_->sortingLayerName;
        myMeshRenderer_->sortingOrder = otherMeshRenderer_->sortingOrder;
    }
}

void MeshCopier::StopCopy() {
    CopyOn = false;
    // The source stays remembered, so setting CopyOn again resumes copying.
    if (myMeshFilter_) myMeshFilter_->sharedMesh = nullptr;
}

void MeshCopier::LateUpdate() {
    if (!readyToCopy_ || !CopyOn) return;
    // The other object may be gone since: its components went with it.
    if (otherMeshFilterObject_.expired() || !myMeshFilter_) return;
    myMeshFilter_->sharedMesh = otherMeshFilter_->sharedMesh;
    meshCreated_ = true;
}

}  // namespace Engine
