#pragma once
// Entity indices: find entities by the value of one field of one component.
//
// An index watches the group of entities that carry its key component and keeps each
// member under the key its key reader returns. It follows the group at once: an added key
// component puts the entity in, a replaced one moves it to the new key, a removed one or a
// destroyed entity takes it out.
//
// Primary: one entity per key; a second entity arriving with a held key fails with
// EntityIndexException (the component stays on that entity, the index keeps the first).
// Integer keys from 0 up (the keys that name entities: ids and the ids of owners) are kept in
// a table of pages by the key's value (DenseKeyTable), other keys in a hash map.
// Multi: a list of entities per key, in the order they arrived.
//
// Neither index allocates once it has held its working number of keys: a key that empties
// keeps its map node (and, in a multi index, its list's storage) for the next new key.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ecs/Context.h"
#include "platform/ecs/DenseKeyTable.h"
#include "platform/ecs/Exceptions.h"

namespace Ecs {

namespace detail {

template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_same_v<TKey, std::string>) {
        return "'" + key + "'";
    } else if constexpr (std::is_enum_v<TKey>) {
        return std::to_string(static_cast<std::underlying_type_t<TKey>>(key));
    } else if constexpr (std::is_arithmetic_v<TKey>) {
        return std::to_string(key);
    } else {
        return "(key)";
    }
}

}  // namespace detail

template <class TEntity, class TKey>
class EntityIndexBase : public IEntityIndex {
public:
    // The key reader gets the entity and its key component record; the record is null when
    // the index reads an entity it took in at construction (read it from the entity then).
    using KeyReader = std::function<TKey(TEntity*, IComponent*)>;

    EntityIndexBase(std::string name, Group<TEntity>& group, KeyReader readKey)
        : IEntityIndex(std::move(name)), group_(group), readKey_(std::move(readKey)) {}

    ~EntityIndexBase() override {
        group_.OnEntityAdded.Remove(added_);
        group_.OnEntityRemoved.Remove(removed_);
        group_.OnEntityUpdated.Remove(updated_);
    }

protected:
    // Called by the concrete index's constructor, once its maps exist.
    void Attach() {
        for (TEntity* e : group_) Insert(e, readKey_(e, nullptr));
        added_ = group_.OnEntityAdded.Add([this](GroupBase&, Entity* e, int, IComponent* c) {
            TEntity* t = static_cast<TEntity*>(e);
            Insert(t, readKey_(t, c));
        });
        removed_ = group_.OnEntityRemoved.Add([this](GroupBase&, Entity* e, int, IComponent* c) {
            TEntity* t = static_cast<TEntity*>(e);
            Erase(t, readKey_(t, c));
        });
        updated_ = group_.OnEntityUpdated.Add([this](GroupBase&, Entity* e, int, IComponent* previous, IComponent* next) {
            TEntity* t = static_cast<TEntity*>(e);
            const TKey before = readKey_(t, previous);
            const TKey after = readKey_(t, next);
            if (before == after && Refile(t, after)) return;
            Erase(t, before);
            Insert(t, after);
        });
    }

    virtual void Insert(TEntity* e, const TKey& key) = 0;
    virtual void Erase(TEntity* e, const TKey& key) = 0;
    // A replace that kept the key: leaves the index as erasing and inserting the entity again
    // would, when the entity is filed under the key (true), else does nothing (false: the
    // index then erases and inserts).
    virtual bool Refile(TEntity*, const TKey&) { return false; }

    Group<TEntity>& group_;
    KeyReader readKey_;

private:
    HandlerToken added_ = 0;
    HandlerToken removed_ = 0;
    HandlerToken updated_ = 0;
};

template <class TEntity, class TKey>
class PrimaryEntityIndex final : public EntityIndexBase<TEntity, TKey> {
public:
    using typename EntityIndexBase<TEntity, TKey>::KeyReader;

    PrimaryEntityIndex(std::string name, Group<TEntity>& group, KeyReader readKey)
        : EntityIndexBase<TEntity, TKey>(std::move(name), group, std::move(readKey)) {
        this->Attach();
    }

    // The entity under the key, or null.
    TEntity* GetEntity(const TKey& key) const {
        if constexpr (kDense) {
            if (Dense::Covers(key)) return dense_.Find(static_cast<std::uint32_t>(key));
        }
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }
    std::size_t count() const { return map_.size() + DenseCount(); }

private:
    using Map = std::unordered_map<TKey, TEntity*>;
    using Dense = DenseKeyTable<TEntity>;
    static constexpr bool kDense = std::is_integral_v<TKey> && !std::is_same_v<TKey, bool>;

public:
    // The table of the index's keys from 0 up, read by callers that find entities inline
    // (a key it covers is never in the map); only integer keys have one.
    const Dense& denseKeys() const
        requires kDense
    {
        return dense_;
    }

private:
    std::size_t DenseCount() const {
        if constexpr (kDense) return dense_.size();
        return 0;
    }
    [[noreturn]] void FailHeld(TEntity* e, const TKey& key) const {
        throw EntityIndexException("Entity for key " + detail::KeyText(key) + " already exists in index '" +
                                       this->name() + "' of context '" + e->context().name() + "'!",
                                   "Only one entity for a primary key is allowed.");
    }

    void Insert(TEntity* e, const TKey& key) override {
        if constexpr (kDense) {
            if (Dense::Covers(key)) {
                const auto k = static_cast<std::uint32_t>(key);
                TEntity* held = dense_.Find(k);
                if (held == e) return;
                if (held != nullptr) FailHeld(e, key);
                dense_.Set(k, e);
                return;
            }
        }
        auto it = map_.find(key);
        if (it != map_.end()) {
            if (it->second == e) return;
            FailHeld(e, key);
        }
        if (spare_.empty()) {
            map_.emplace(key, e);
            return;
        }
        typename Map::node_type& node = spare_.back();
        node.key() = key;
        node.mapped() = e;
        map_.insert(std::move(node));
        spare_.pop_back();
    }
    void Erase(TEntity* e, const TKey& key) override {
        if constexpr (kDense) {
            if (Dense::Covers(key) && dense_.Find(static_cast<std::uint32_t>(key)) == e) {
                dense_.Clear(static_cast<std::uint32_t>(key));
                return;
            }
        }
        auto it = map_.find(key);
        if (it != map_.end() && it->second == e) {
            spare_.push_back(map_.extract(it));
            return;
        }
        // The record was changed in place before it was replaced by itself, so the key it
        // shows now is not the key it was filed under: look for the entity instead.
        if constexpr (kDense) {
            if (dense_.ClearValue(e)) return;
        }
        for (auto p = map_.begin(); p != map_.end(); ++p) {
            if (p->second == e) {
                spare_.push_back(map_.extract(p));
                return;
            }
        }
    }
    bool Refile(TEntity* e, const TKey& key) override { return GetEntity(key) == e; }

    Map map_;
    // Nodes of keys that left, reused by the next new keys.
    std::vector<typename Map::node_type> spare_;
    struct NoTable {};
    [[no_unique_address]] std::conditional_t<kDense, Dense, NoTable> dense_;
};

template <class TEntity, class TKey>
class EntityIndex final : public EntityIndexBase<TEntity, TKey> {
public:
    using typename EntityIndexBase<TEntity, TKey>::KeyReader;

    EntityIndex(std::string name, Group<TEntity>& group, KeyReader readKey)
        : EntityIndexBase<TEntity, TKey>(std::move(name), group, std::move(readKey)) {
        this->Attach();
    }

    // The index's own list for the key (empty when none); read it, do not keep it across
    // changes of the key component.
    const std::vector<TEntity*>& GetEntities(const TKey& key) const {
        if constexpr (kDense) {
            if (Dense::Covers(key)) {
                const List* l = dense_.Find(static_cast<std::uint32_t>(key));
                return l == nullptr ? empty_ : *l;
            }
        }
        auto it = map_.find(key);
        return it == map_.end() ? empty_ : it->second;
    }

private:
    using List = std::vector<TEntity*>;
    using Map = std::unordered_map<TKey, List>;
    // Integer keys from 0 up: each key's list by the key's value (see PrimaryEntityIndex).
    static constexpr bool kDense = std::is_integral_v<TKey> && !std::is_same_v<TKey, bool>;
    using Dense = DenseKeyTable<List>;

    // The list of a key, made (or taken from the spare lists) when the key is new.
    List& ListFor(const TKey& key) {
        if constexpr (kDense) {
            if (Dense::Covers(key)) {
                const auto k = static_cast<std::uint32_t>(key);
                if (List* l = dense_.Find(k)) return *l;
                if (spareLists_.empty()) MakeLists();
                List* l = spareLists_.back();
                spareLists_.pop_back();
                dense_.Set(k, l);
                return *l;
            }
        }
        auto it = map_.find(key);
        if (it == map_.end()) {
            if (spare_.empty()) {
                it = map_.emplace(key, List{}).first;
            } else {
                typename Map::node_type& node = spare_.back();
                node.key() = key;
                it = map_.insert(std::move(node)).position;
                spare_.pop_back();
            }
        }
        return it->second;
    }

    // Table keys' lists are made in batches as large as all made before (at least four), each
    // with room for the longest list yet (at least kMinListRoom), so that live keys reaching a
    // new height take lists made earlier: a steady state's new heights do not allocate.
    void MakeLists() {
        const std::size_t count = std::max<std::size_t>(4, madeLists_);
        madeLists_ += count;
        spareLists_.reserve(madeLists_);  // the spare lists never number more than all lists
        listBlocks_.push_back(std::make_unique<List[]>(count));
        List* block = listBlocks_.back().get();
        for (std::size_t k = count; k-- > 0;) {
            block[k].reserve(std::max(kMinListRoom, longest_));
            spareLists_.push_back(&block[k]);
        }
    }

    void Insert(TEntity* e, const TKey& key) override {
        List& list = ListFor(key);
        for (TEntity* x : list) {
            if (x == e) return;
        }
        if (list.size() == list.capacity()) Grow(list);
        list.push_back(e);
    }
    // Lists move between keys (a key that empties gives its list to the next new key), so a
    // list that outgrows its storage grows at once to the longest list this index has held:
    // each list grows a few times over the index's life, not once per key it serves.
    void Grow(List& list) {
        longest_ = std::max(longest_, list.size() + 1);
        list.reserve(std::max({list.capacity() * 2, kMinListRoom, longest_}));
    }
    static constexpr std::size_t kMinListRoom = 16;
    void Erase(TEntity* e, const TKey& key) override {
        if constexpr (kDense) {
            if (Dense::Covers(key)) {
                if (EraseFromDense(static_cast<std::uint32_t>(key), e)) return;
            } else if (EraseUnder(key, e)) {
                return;
            }
            // The record was changed in place before it was replaced by itself: look for the
            // entity under every key.
            std::uint32_t at = 0;
            if (dense_.FindIf([&](std::uint32_t k, const List* l) {
                    at = k;
                    return std::find(l->begin(), l->end(), e) != l->end();
                })) {
                EraseFromDense(at, e);
                return;
            }
        } else if (EraseUnder(key, e)) {
            return;
        }
        for (auto p = map_.begin(); p != map_.end(); ++p) {
            if (EraseFrom(p, e)) return;
        }
    }
    bool EraseUnder(const TKey& key, TEntity* e) {
        auto it = map_.find(key);
        return it != map_.end() && EraseFrom(it, e);
    }

    bool Refile(TEntity* e, const TKey& key) override {
        List* found = nullptr;
        if constexpr (kDense) {
            if (Dense::Covers(key)) found = dense_.Find(static_cast<std::uint32_t>(key));
        }
        if (found == nullptr) {
            auto it = map_.find(key);
            if (it == map_.end()) return false;
            found = &it->second;
        }
        List& list = *found;
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k] != e) continue;
            // Erasing and inserting again moves the entity to the end of its key's list.
            for (; k + 1 < list.size(); ++k) list[k] = list[k + 1];
            list.back() = e;
            return true;
        }
        return false;
    }

    // Takes the entity out of a list; a list that empties keeps its storage for the next new key.
    static bool EraseFromList(List& list, TEntity* e) {
        for (auto p = list.begin(); p != list.end(); ++p) {
            if (*p == e) {
                list.erase(p);
                return true;
            }
        }
        return false;
    }
    bool EraseFromDense(std::uint32_t k, TEntity* e) {
        List* list = dense_.Find(k);
        if (list == nullptr || !EraseFromList(*list, e)) return false;
        if (list->empty()) {
            dense_.Clear(k);
            spareLists_.push_back(list);
        }
        return true;
    }
    template <class It>
    bool EraseFrom(It it, TEntity* e) {
        if (!EraseFromList(it->second, e)) return false;
        if (it->second.empty()) spare_.push_back(map_.extract(it));  // the list keeps its storage
        return true;
    }

    Map map_;
    // Nodes of keys whose list emptied, each with its list's storage, reused by new keys.
    std::vector<typename Map::node_type> spare_;
    struct NoTable {};
    [[no_unique_address]] std::conditional_t<kDense, Dense, NoTable> dense_;
    // The table keys' lists, made in blocks; those of no key (emptied, with their storage, or
    // never used) wait for the next new keys in spareLists_.
    std::vector<std::unique_ptr<List[]>> listBlocks_;
    std::vector<List*> spareLists_;
    std::size_t madeLists_ = 0;
    const std::vector<TEntity*> empty_;
    // The most entities one key's list has held.
    std::size_t longest_ = 0;
};

}  // namespace Ecs
