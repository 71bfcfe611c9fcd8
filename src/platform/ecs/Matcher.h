#pragma once
// Matchers select entities by the component indices they hold: all of, any of, none of.
//
// A matcher is a value; the generated `<Context>Matcher` getters build one per component on
// first use and hand out that same object ever after. Groups are keyed by a matcher's
// content, so two equal matchers share one group in a context.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Ecs {

class Entity;

enum class GroupEvent { Added, Removed, AddedOrRemoved };

class Matcher;

// One trigger of a collector: a matcher and the group event that collects.
struct TriggerOnEvent {
    const Matcher* matcher;
    GroupEvent groupEvent;
};

class Matcher {
public:
    static Matcher AllOf(std::initializer_list<int> indices);
    static Matcher AllOf(const std::vector<int>& indices);
    static Matcher AllOf(std::initializer_list<const Matcher*> matchers);
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(const std::vector<int>& indices);
    static Matcher AnyOf(std::initializer_list<const Matcher*> matchers);

    // Builders on an existing matcher return a new matcher.
    Matcher AndAnyOf(std::initializer_list<int> indices) const;
    Matcher AndAnyOf(std::initializer_list<const Matcher*> matchers) const;
    Matcher NoneOf(std::initializer_list<int> indices) const;
    Matcher NoneOf(std::initializer_list<const Matcher*> matchers) const;

    // Sorted, without duplicates.
    const std::vector<int>& allOfIndices() const { return allOf_; }
    const std::vector<int>& anyOfIndices() const { return anyOf_; }
    const std::vector<int>& noneOfIndices() const { return noneOf_; }
    // The union of the three sets: the component indices whose changes concern the matcher.
    const std::vector<int>& indices() const { return indices_; }

    bool Matches(const Entity& entity) const;

    // The three sets as bit masks over the words of an entity's component bitset: one entry
    // per word that any of them touches, so a test reads each such word once.
    struct WordMasks {
        unsigned word;
        std::uint64_t all;
        std::uint64_t any;
        std::uint64_t none;
    };
    const std::vector<WordMasks>& wordMasks() const { return masks_; }

    // The three sets as masks over one word of an entity's component bitset, when every index
    // of the matcher lies in that word (false otherwise); `anyEmpty` says the any-of set is
    // empty. Lets a caller test membership without a call.
    struct SingleWord {
        unsigned word = 0;
        std::uint64_t all = 0;
        std::uint64_t any = 0;
        std::uint64_t none = 0;
        bool anyEmpty = true;
    };
    bool AsSingleWord(SingleWord& out) const;

    // The names used when printing (entry i is the name of component i); may be null.
    const std::vector<std::string>* componentNames = nullptr;

    std::string ToString() const;

    TriggerOnEvent Added() const { return {this, GroupEvent::Added}; }
    TriggerOnEvent Removed() const { return {this, GroupEvent::Removed}; }
    TriggerOnEvent AddedOrRemoved() const { return {this, GroupEvent::AddedOrRemoved}; }

    bool operator==(const Matcher& other) const {
        return allOf_ == other.allOf_ && anyOf_ == other.anyOf_ && noneOf_ == other.noneOf_;
    }
    bool operator<(const Matcher& other) const;

private:
    Matcher() = default;
    void Finish();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    std::vector<WordMasks> masks_;
};

}  // namespace Ecs
