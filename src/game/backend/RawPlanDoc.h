#pragma once
// The plan document the default reader keeps: its JSON as it came, with the plan id read out.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "game/backend/LiveOpsDocs.h"

namespace ZR::Backend {

// The plan as JSON with its id and the slice choice: among the slices whose half-open window
// [stTimeT, edTimeT) holds the time and whose conf.foHash is not empty, the first one with the
// highest priority.
class RawPlanDoc final : public IPlanDoc {
public:
    explicit RawPlanDoc(nlohmann::json doc);
    const std::string& PlanID() const override { return planID_; }
    std::optional<std::string> GetGameOperaHashFor(double gameTime) const override;
    const nlohmann::json& Json() const { return doc_; }

private:
    nlohmann::json doc_;
    std::string planID_;
};

}  // namespace ZR::Backend
