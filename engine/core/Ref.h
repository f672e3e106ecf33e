#pragma once
#include <memory>
#include <type_traits>

namespace tw::engine {

// Shared between a live thing and every handle to it; cleared when the thing is destroyed.
struct LifeFlag {
  bool alive = true;
};

// Base of everything a Ref can point at (objects and components).
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  const std::shared_ptr<LifeFlag>& Life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  ~Tracked() { life_->alive = false; }
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeFlag> life_ = std::make_shared<LifeFlag>();
};

// A weak handle that reads as absent once its object is destroyed. Any reference that outlives
// a call is a Ref; raw pointers are for the duration of a call.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
};

// Downcast of a live reference; absent when dead or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace tw::engine
