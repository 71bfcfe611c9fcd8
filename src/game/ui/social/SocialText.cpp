/*
 * Cuts UTF-8 text at a grapheme boundary found by ICU's character break iterator, and writes text
 * to a label with markup off.
 */
#include "game/ui/social/SocialText.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/UIControls.h"

namespace UI::Social {

std::string CutByGraphemes(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    std::unique_ptr<UText, decltype(&utext_close)> textGuard(text, &utext_close);
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaksGuard(breaks, &ubrk_close);
    // ICU calls do nothing once status holds a failure, so one check covers both opens. A failure
    // gives an empty string, which still keeps the byte budget.
    if (U_FAILURE(status)) return {};
    ubrk_setUText(breaks, text, &status);
    if (U_FAILURE(status)) return {};
    // Boundaries of a UTF-8 text are byte offsets; the last one within the budget is the cut.
    std::size_t cut = 0;
    // Three 3-byte characters with a budget of 8 have boundaries 3, 6 and 9, so the cut is 6. A
    // first cluster over budget leaves 0.
    for (int32_t at = ubrk_next(breaks); at != UBRK_DONE; at = ubrk_next(breaks)) {
        if (static_cast<std::size_t>(at) > maxBytes) break;
        cut = static_cast<std::size_t>(at);
    }
    return std::string(utf8.substr(0, cut));
}

void SetPlayerText(Engine::SceneObject* object, const std::string& text) {
    if (object == nullptr) return;
    if (auto* t = object->GetComponent<Engine::Text>()) {
        t->richText = false;
        t->text = text;
    }
}

}  // namespace UI::Social
