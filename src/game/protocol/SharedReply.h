#pragma once
// Replies posted to the screens travel as their common base record; a reader that needs the
// command's own record asks for it with ReplyAs, which answers only for a reply shared by
// ShareReply as that very type (any other reply, and an empty one, give an empty pointer), so
// a reply of another type is never read as the wrong record.
#include <memory>
#include <utility>

namespace ZR {

template <class T>
struct SharedReplyDeleter {
    void operator()(T* reply) const { delete reply; }
};

template <class T>
std::shared_ptr<T> ShareReply(T reply) {
    return std::shared_ptr<T>(new T(std::move(reply)), SharedReplyDeleter<T>{});
}

template <class T, class Base>
std::shared_ptr<T> ReplyAs(const std::shared_ptr<Base>& reply) {
    if (reply == nullptr || std::get_deleter<SharedReplyDeleter<T>>(reply) == nullptr) return nullptr;
    return std::static_pointer_cast<T>(reply);
}

}  // namespace ZR
