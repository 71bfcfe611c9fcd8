#include "game/protocol/Requests.h"

namespace ZR::Param {

std::string CutToCharacters(const std::string& text, size_t maxChars) {
    size_t pos = 0;
    size_t chars = 0;
    while (pos < text.size() && chars < maxChars) {
        auto lead = static_cast<unsigned char>(text[pos]);
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short by the end of the text, or with a bad continuation byte, counts
        // as one character of one byte.
        if (pos + len > text.size()) len = 1;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        }
        pos += len;
        ++chars;
    }
    return text.substr(0, pos);
}

ShopGachaV4 ShopGachaV4::ForTrain(GachaTrainType train, std::string menuID, int32_t pickCount, int32_t costNo,
                                  const std::string& openID) {
    ShopGachaV4 rec;
    rec.menuID = std::move(menuID);
    rec.pickCount = pickCount;
    rec.costNo = costNo;
    if (train == GachaTrainType::Region) rec.regionOpenID = openID;
    if (train == GachaTrainType::Pickup) rec.pickupOpenID = openID;
    return rec;
}

}  // namespace ZR::Param
