/*
 * Parses text into an ordered JSON tree or a document, reporting failure of either as
 * JsonReadError, and dumps a record to text through a type-erased writer.
 */
#include "game/protocol/Json.h"

#include <nlohmann/json.hpp>

#include "game/base/json/ParseNlohmann.h"

namespace ZR::Proto {

Json ParseText(const std::string& text) {
    Json j = ZR::JsonLayer::ParseNlohmann<Json>(text);
    if (j.is_discarded()) throw JsonReadError("", "the text is not valid JSON");
    return j;
}

namespace detail {
std::string RecordText(void (*write)(Json&, const void*), const void* record) {
    Json j;
    write(j, record);
    return j.dump();
}
}  // namespace detail

ZR::JsonLayer::Document ParseDocument(std::string_view text) {
    ZR::JsonLayer::Document document;
    if (!document.Parse(text)) {
        // A prefix test: whatever follows "not valid JSON" is dropped for one fixed text, while
        // other errors keep their own.
        if (document.Error().rfind("not valid JSON", 0) == 0) throw JsonReadError("", "the text is not valid JSON");
        throw JsonReadError("", document.Error());
    }
    return document;
}

}  // namespace ZR::Proto
