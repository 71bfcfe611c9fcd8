#pragma once
// The game-server client's clock kept in the Start context: the saved times of the reply that
// last moved it and the estimated server time derived from them every frame.
#include "contexts/StartContext.h"
#include "game/backend/ServerHost.h"

namespace Start {

class StartServerClock final : public ZR::Backend::IServerClock {
public:
    explicit StartServerClock(StartContext& context) : context_(context) {}

    std::optional<ZR::Backend::SavedTimes> GetSavedTimes() const override {
        if (!context_.hasStartSavedTimes()) return std::nullopt;
        const auto& saved = context_.startSavedTimes();
        return ZR::Backend::SavedTimes{saved.Server, saved.Real};
    }
    void SetSavedTimes(const ZR::Backend::SavedTimes& times) override {
        context_.ReplaceStartSavedTimes(times.Server, times.Real);
    }
    void SetEstimatedServerTime(double serverTime) override { context_.ReplaceStartEstimatedServerTime(serverTime); }

private:
    StartContext& context_;
};

}  // namespace Start
