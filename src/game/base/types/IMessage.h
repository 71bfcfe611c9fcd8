#pragma once
// What the mail screens show of a mail, whether the server sent it or a live-operations
// document announces it to every player.
#include <string>

#include "game/base/types/Valu.h"

namespace ZR {

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual std::string GetMessageFromType() const = 0;
    virtual std::string GetMessageTitle(const std::string& langCode) const = 0;
    virtual std::string GetMessageBody(const std::string& langCode) const = 0;
    virtual std::string GetMessageImageURL(const std::string& langCode) const = 0;
    virtual std::string GetMessageLinkURL(const std::string& langCode) const = 0;
    virtual bool HasMessageValu() const = 0;
    // The attached valuables, each as the JSON object of the valuable record.
    virtual const ZR::Types::Valu::ValuList& GetMessageValus() const = 0;
    virtual bool IsMessageNoRcvAll() const = 0;
};

}  // namespace ZR
