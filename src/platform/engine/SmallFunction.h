#pragma once
// A callable holder like std::function whose buffer holds larger callables in place: a lambda
// that captures a few pointers, a weak_ptr or a shared_ptr (up to `Capacity` bytes) is stored
// without a heap allocation, and copying it copies the captures in place. Larger callables (or
// ones that cannot be moved without throwing) go to the heap, as std::function's do. The frame's
// tweens and animation callbacks use it, so that a tween started every few frames allocates
// nothing for its callbacks.
//
// It converts from any callable (a std::function included: an empty one gives an empty holder,
// as a null function pointer does), tests as bool, compares with nullptr, and calling an empty
// one throws std::bad_function_call.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

namespace Detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
template <class T>
struct IsSmallFunction : std::false_type {};
template <class S, std::size_t N>
struct IsSmallFunction<SmallFunction<S, N>> : std::true_type {};
}  // namespace Detail

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>)
    SmallFunction(F&& f) {
        Assign<D>(std::forward<F>(f));
    }

    SmallFunction(const SmallFunction& other) {
        if (other.ops_ != nullptr) {
            other.ops_->copy(buffer_, other.buffer_);
            ops_ = other.ops_;
        }
    }
    SmallFunction(SmallFunction&& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->move(buffer_, other.buffer_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) {
            SmallFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_ != nullptr) {
                other.ops_->move(buffer_, other.buffer_);
                ops_ = other.ops_;
                other.ops_ = nullptr;
            }
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>)
    SmallFunction& operator=(F&& f) {
        // Built aside first: the callable may be (or hold) what this one holds now.
        SmallFunction next(std::forward<F>(f));
        *this = std::move(next);
        return *this;
    }
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const SmallFunction& f, std::nullptr_t) noexcept { return f.ops_ == nullptr; }

    R operator()(Args... args) const {
        if (ops_ == nullptr) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* self) noexcept;
    };

    // A void holder drops what the callable returns, as std::function<void(...)> does.
    template <class D>
    static R Invoke(D& f, Args&&... args) {
        if constexpr (std::is_void_v<R>) std::invoke(f, std::forward<Args>(args)...);
        else return std::invoke(f, std::forward<Args>(args)...);
    }

    template <class D>
    static constexpr bool kInPlace = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                                     std::is_nothrow_move_constructible_v<D>;

    template <class D>
    struct InPlace {
        static D& Get(void* p) { return *std::launder(static_cast<D*>(p)); }
        static R Call(void* self, Args&&... args) { return Invoke(Get(self), std::forward<Args>(args)...); }
        static void Copy(void* to, const void* from) { ::new (to) D(Get(const_cast<void*>(from))); }
        static void Move(void* to, void* from) noexcept {
            ::new (to) D(std::move(Get(from)));
            Get(from).~D();
        }
        static void Destroy(void* self) noexcept { Get(self).~D(); }
        static constexpr Ops kOps{&Call, &Copy, &Move, &Destroy};
    };

    template <class D>
    struct OnHeap {
        static D*& Get(void* p) { return *std::launder(static_cast<D**>(p)); }
        static R Call(void* self, Args&&... args) { return Invoke(*Get(self), std::forward<Args>(args)...); }
        static void Copy(void* to, const void* from) { ::new (to) D*(new D(*Get(const_cast<void*>(from)))); }
        static void Move(void* to, void* from) noexcept { ::new (to) D*(Get(from)); }
        static void Destroy(void* self) noexcept { delete Get(self); }
        static constexpr Ops kOps{&Call, &Copy, &Move, &Destroy};
    };

    template <class D, class F>
    void Assign(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || Detail::IsStdFunction<D>::value ||
                      Detail::IsSmallFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (kInPlace<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &InPlace<D>::kOps;
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            ops_ = &OnHeap<D>::kOps;
        }
    }

    void Reset() noexcept {
        if (ops_ != nullptr) {
            const Ops* ops = ops_;
            ops_ = nullptr;
            ops->destroy(buffer_);
        }
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Engine
