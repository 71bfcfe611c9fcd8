/*
 * Builds matchers from component indices and tests entities against them. Each factory or builder
 * fills the index sets of a new or copied matcher and then calls Finish, which derives the union
 * and the bit masks from them. Matching reads the masks, while ordering and printing read the
 * sets, so a set changed without a later Finish would leave the two disagreeing.
 */
#include "platform/ecs/Matcher.h"

#include <algorithm>
#include <tuple>

#include "platform/ecs/Entity.h"
#include "platform/ecs/Exceptions.h"

namespace Ecs {

namespace {

// Sorting first puts duplicates side by side, which std::unique needs: {3, 1, 3} becomes {1, 3}.
// Comparison relies on this form, so the order in which indices were given does not matter.
void Normalise(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Takes the union of each source matcher, so its split into sets is not kept: AllOf over a matcher
// with all-of {1} and none-of {4} requires both 1 and 4.
void AppendIndices(std::vector<int>& out, std::initializer_list<const Matcher*> matchers) {
    for (const Matcher* m : matchers) {
        if (m == nullptr) throw MatcherException("A matcher built from other matchers was given a null matcher.");
        out.insert(out.end(), m->indices().begin(), m->indices().end());
    }
}

// The first name table found wins, and only its pointer is passed on, so the table must outlive
// the matcher.
const std::vector<std::string>* NamesOf(std::initializer_list<const Matcher*> matchers) {
    for (const Matcher* m : matchers) {
        if (m != nullptr && m->componentNames != nullptr) return m->componentNames;
    }
    return nullptr;
}

}  // namespace

void Matcher::Finish() {
    Normalise(allOf_);
    Normalise(anyOf_);
    Normalise(noneOf_);
    // Builders run this on a copy that already holds derived data, so the union and the masks are
    // rebuilt from nothing.
    indices_.clear();
    indices_.insert(indices_.end(), allOf_.begin(), allOf_.end());
    indices_.insert(indices_.end(), anyOf_.begin(), anyOf_.end());
    indices_.insert(indices_.end(), noneOf_.begin(), noneOf_.end());
    Normalise(indices_);
    if (allOf_.empty() && anyOf_.empty()) {
        throw MatcherException("A matcher needs at least one all-of or any-of component index.");
    }
    // Must come before the masks: the casts to unsigned below would turn a negative index into a
    // huge word number.
    for (int i : indices_) {
        if (i < 0) throw MatcherException("A matcher was given the negative component index " + std::to_string(i) + ".");
    }
    masks_.clear();
    // Finds or adds the entry for the word of index i; index 70 lands in word 1, bit 6. The
    // reference lasts only until the next push_back, so it is used at once.
    auto maskOf = [this](int i) -> WordMasks& {
        const unsigned w = static_cast<unsigned>(i) / 64u;
        for (WordMasks& m : masks_) {
            if (m.word == w) return m;
        }
        return masks_.push_back(WordMasks{w, 0, 0, 0}), masks_.back();
    };
    for (int i : allOf_) maskOf(i).all |= std::uint64_t{1} << (static_cast<unsigned>(i) % 64u);
    for (int i : anyOf_) maskOf(i).any |= std::uint64_t{1} << (static_cast<unsigned>(i) % 64u);
    for (int i : noneOf_) maskOf(i).none |= std::uint64_t{1} << (static_cast<unsigned>(i) % 64u);
}

Matcher Matcher::AllOf(std::initializer_list<int> indices) { return AllOf(std::vector<int>(indices)); }

Matcher Matcher::AllOf(const std::vector<int>& indices) {
    Matcher m;
    m.allOf_ = indices;
    m.Finish();
    return m;
}

Matcher Matcher::AllOf(std::initializer_list<const Matcher*> matchers) {
    Matcher m;
    AppendIndices(m.allOf_, matchers);
    m.componentNames = NamesOf(matchers);
    m.Finish();
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) { return AnyOf(std::vector<int>(indices)); }

Matcher Matcher::AnyOf(const std::vector<int>& indices) {
    Matcher m;
    m.anyOf_ = indices;
    m.Finish();
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<const Matcher*> matchers) {
    Matcher m;
    AppendIndices(m.anyOf_, matchers);
    m.componentNames = NamesOf(matchers);
    m.Finish();
    return m;
}

Matcher Matcher::AndAnyOf(std::initializer_list<int> indices) const {
    Matcher m = *this;
    // The new indices join the existing any-of set rather than forming a second condition: {1} and
    // then {2} is met by either one.
    m.anyOf_.insert(m.anyOf_.end(), indices.begin(), indices.end());
    m.Finish();
    return m;
}

Matcher Matcher::AndAnyOf(std::initializer_list<const Matcher*> matchers) const {
    Matcher m = *this;
    AppendIndices(m.anyOf_, matchers);
    m.Finish();
    return m;
}

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const {
    Matcher m = *this;
    m.noneOf_.insert(m.noneOf_.end(), indices.begin(), indices.end());
    m.Finish();
    return m;
}

Matcher Matcher::NoneOf(std::initializer_list<const Matcher*> matchers) const {
    Matcher m = *this;
    AppendIndices(m.noneOf_, matchers);
    m.Finish();
    return m;
}

bool Matcher::Matches(const Entity& entity) const {
    // All-of and none-of can reject at any word, but any-of indices may be spread over several
    // words, so a hit is carried along and judged only at the end.
    bool any = anyOf_.empty();
    for (const WordMasks& m : masks_) {
        const std::uint64_t held = entity.ComponentWord(m.word);
        if ((held & m.all) != m.all || (held & m.none) != 0) return false;
        any = any || (held & m.any) != 0;
    }
    return any;
}

bool Matcher::AsSingleWord(SingleWord& out) const {
    // Finish rejects a matcher without indices, so a size other than 1 means several words; `out`
    // is then left untouched.
    if (masks_.size() != 1) return false;
    const WordMasks& m = masks_.front();
    out = SingleWord{m.word, m.all, m.any, m.none, anyOf_.empty()};
    return true;
}

bool Matcher::operator<(const Matcher& other) const {
    // Compares the same three sets as operator==, so neither looks at componentNames.
    return std::tie(allOf_, anyOf_, noneOf_) < std::tie(other.allOf_, other.anyOf_, other.noneOf_);
}

std::string Matcher::ToString() const {
    auto part = [this](const char* label, const std::vector<int>& v) {
        std::string s = label;
        s += "(";
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (k > 0) s += ", ";
            const int i = v[k];
            // An index past the end of the name table prints as its number, as in "AllOf(1,
            // 2).NoneOf(5)".
            if (componentNames != nullptr && i < static_cast<int>(componentNames->size())) {
                s += (*componentNames)[static_cast<std::size_t>(i)];
            } else {
                s += std::to_string(i);
            }
        }
        return s + ")";
    };
    std::string s;
    auto append = [&s](const std::string& p) {
        if (!s.empty()) s.push_back('.');
        s.append(p);
    };
    if (!allOf_.empty()) append(part("AllOf", allOf_));
    if (!anyOf_.empty()) append(part("AnyOf", anyOf_));
    if (!noneOf_.empty()) append(part("NoneOf", noneOf_));
    return s;
}

}  // namespace Ecs
