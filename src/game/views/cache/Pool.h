#pragma once
// A pool of plain items over a factory: Get takes the most recently returned item, and when none
// waits it has the factory make a batch of the creation size first; Return puts an item back.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Views::Cache {

template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T Create() = 0;
    virtual std::vector<T> Create(std::int32_t count) = 0;
};

template <class T>
class Pool {
public:
    Pool(IFactory<T>& factory, std::int32_t creationSize) : factory_(&factory), creationSize_(creationSize) {}

    T Get() {
        if (items_.empty())
            for (T& item : factory_->Create(creationSize_)) items_.push_back(std::move(item));
        // A batch that came back empty (a creation size of 0 or less): one item made on its own,
        // where taking from the empty stack would be undefined.
        if (items_.empty()) return factory_->Create();
        T item = std::move(items_.back());
        items_.pop_back();
        return item;
    }
    void Return(T item) { items_.push_back(std::move(item)); }
    std::size_t Count() const { return items_.size(); }

private:
    std::vector<T> items_;
    IFactory<T>* factory_;
    std::int32_t creationSize_;
};

}  // namespace Views::Cache
