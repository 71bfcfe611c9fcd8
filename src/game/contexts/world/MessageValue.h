#pragma once
// A personal mail's value component seen by the mail box as a message, the way a notice of the
// live-operations documents is seen: title and body as stored (already localised), no image or
// link, the attached valuables shared with the component.
#include <memory>
#include <string>

#include "contexts/WorldComponents.h"
#include "game/base/types/IMessage.h"

namespace World::Message {

class ValueMessage final : public ZR::IMessage {
public:
    // Copies the fields, so the message stays valid after the component is replaced or gone.
    explicit ValueMessage(const ValueComponent& value);

    std::string GetMessageFromType() const override { return fromType_; }
    std::string GetMessageTitle(const std::string&) const override { return title_; }
    std::string GetMessageBody(const std::string&) const override { return body_; }
    std::string GetMessageImageURL(const std::string&) const override { return {}; }
    std::string GetMessageLinkURL(const std::string&) const override { return {}; }
    bool HasMessageValu() const override { return valuables_ && !valuables_->empty(); }
    // The component's own list (empty when it has none).
    const ZR::Types::Valu::ValuList& GetMessageValus() const override;
    bool IsMessageNoRcvAll() const override { return noRcvAll_; }

private:
    std::string fromType_, title_, body_;
    std::shared_ptr<ContextRecord::MessageValuables> valuables_;
    bool noRcvAll_ = false;
};

inline std::shared_ptr<const ZR::IMessage> AsMessage(const ValueComponent& value) {
    return std::make_shared<ValueMessage>(value);
}

}  // namespace World::Message
