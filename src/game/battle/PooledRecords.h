#pragma once
// Component records filled in place. A record comes from its index's pool with the fields an
// earlier entity left in it; filling its lists and texts by assignment keeps the storage they
// grew there, where passing a new list to the generated Add or Replace would free it and
// allocate the new one. In a steady state nothing is allocated.
namespace Battle {

// Adds the record of `index` (type T) to `e`, after `fill` set its fields.
template <class T, class E, class Fill>
void AddFilled(E& e, int index, Fill&& fill) {
    T* c = e.template CreateComponent<T>(index);
    fill(*c);
    e.AddComponent(index, c);
}

// Replaces the record of `index` (type T) of `e` with one that `fill` set. `fill` must not
// read the entity's current record through references it keeps after this returns.
template <class T, class E, class Fill>
void ReplaceFilled(E& e, int index, Fill&& fill) {
    T* c = e.template CreateComponent<T>(index);
    fill(*c);
    e.ReplaceComponent(index, c);
}

}  // namespace Battle
