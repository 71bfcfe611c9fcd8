#pragma once
// Badge dots: the small markers on buttons, tabs, cards and icons that tell the player that
// something waits there. A dot lists target ids ("c#..." count badges counted by the client,
// "a#..." alert badges switched by the server) and shows the sum of what its lit targets
// contribute (1 per alert that is on, the count of each count badge); a Manual dot shows only
// what its owner sets. Dots hear every change of any badge (the World's any-listeners) and
// recount from their own targets. BadgeDotPool hands out dots by view type; BadgeAnim plays an
// on or an off clip by whether any of its targets is lit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contexts/WorldComponents.h"
#include "game/services/GameObjectPool.h"
#include "game/world/WorldBadges.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace UI::Badge {

using World::Badge::TargetID;

enum class ViewType : std::int32_t { Alert = 0, Number = 1, New = 2, NULL_VAL = 3 };

struct BadgeDotTargetStatus {
    std::string TargetID;
    std::int32_t Count = 0;
    bool operator==(const BadgeDotTargetStatus&) const = default;
};

// The entries of a target list that are neither empty nor white space, trimmed, in order
// (an id listed twice stays twice).
std::vector<TargetID> ParseTargetIDs(const std::vector<std::string>& ids);

// Registers a listener on the badge entity of every target (alert listeners on an alert
// entity, count listeners otherwise) and takes the registrations back; targets of neither
// kind are skipped. The entities are those of the World facade of the hub `at` lies under.
class BadgeRegistrations {
public:
    void Register(const Engine::SceneObject* at, IWorldBadgeAnyAlertOnListener* alert,
                  IWorldBadgeAnyContNumListener* count, const TargetID& target);
    void RemoveAll(const Engine::SceneObject* at, IWorldBadgeAnyAlertOnListener* alert,
                   IWorldBadgeAnyContNumListener* count);
    bool empty() const { return registered_.empty(); }

private:
    struct Registered {
        std::string id;
        bool alert;
    };
    std::vector<Registered> registered_;
};

class BadgeDot : public Engine::Behaviour, public IWorldBadgeAnyAlertOnListener, public IWorldBadgeAnyContNumListener {
public:
    BadgeDot() = default;
    BadgeDot(const BadgeDot& o);
    ~BadgeDot() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BadgeDot>(*this); }

    ViewType viewType = ViewType::Alert;
    std::vector<std::string> TargetIDs;
    bool Manual = false;
    // While true, badge changes do not refresh the dot (writing it directly does not recount).
    bool IsTempUpdateDisabled = false;
    std::vector<BadgeDotTargetStatus> TargetIDsAutoOn;
    Engine::ObjectRef Content, TypeAlert, TypeNumber, TypeNew, Number;

    ViewType GetViewType() const { return viewType; }
    void SetViewType(ViewType viewT);
    void AddTargetID(const std::string& targetID);
    void SetManualOn(bool visible);
    void SetManualNum(std::int32_t num);
    void SetContNum(std::int32_t contNum);
    void SetTempUpdateDisabled(bool disabled);
    // The count shown last.
    std::int32_t ShownCount() const { return shown_; }
    std::int32_t ManualNum() const { return shown_; }
    void UpdateBadge();

    void Start() override;
    void OnWorldBadgeAnyAlertOn(WorldEntity* entity, bool value) override;
    void OnWorldBadgeAnyContNum(WorldEntity* entity, int32_t value) override;

private:
    std::vector<TargetID> _targetIDs;
    BadgeRegistrations registrations_;
    std::int32_t shown_ = 0;
};

class BadgeDotPool : public Utilities::GameObjectPool<ViewType, BadgeDot, BadgeDotPool> {
public:
    static BadgeDotPool* Instance() { return BaseInstance(); }
    // A dot of "Common/BadgeDot" of the "ui" package under the parent (the pool when none).
    // Fails with ZRException when the template or its BadgeDot is missing.
    BadgeDot* Create(ViewType viewType, Engine::SceneObject* parent, bool worldPositionStays);
    ViewType PreReturn(BadgeDot* dot) const { return dot->GetViewType(); }
};

class BadgeAnim : public Engine::Behaviour, public IWorldBadgeAnyAlertOnListener, public IWorldBadgeAnyContNumListener {
public:
    BadgeAnim() = default;
    BadgeAnim(const BadgeAnim& o);
    ~BadgeAnim() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BadgeAnim>(*this); }

    Engine::ObjectRef anim;
    std::string onClipName, offClipName;
    std::vector<std::string> TargetIDs;

    // Registers on the badges once, at its start: after a disabling it follows them no more,
    // even when enabled again.
    void Start() override;
    void OnDisable() override;
    void Refresh();
    void OnWorldBadgeAnyAlertOn(WorldEntity* entity, bool value) override;
    void OnWorldBadgeAnyContNum(WorldEntity* entity, int32_t value) override;

private:
    void Register();
    std::vector<TargetID> _targetIDs;
    std::vector<std::string> animClipNames;
    BadgeRegistrations registrations_;
};

}  // namespace UI::Badge
