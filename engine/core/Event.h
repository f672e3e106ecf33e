#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace tw::engine {

// Identifies one handler of one event, for removal.
struct Connection {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// A callback list. Handlers bound to an owner disconnect by themselves when the owner dies,
// so a handler never runs for a dead object. Invoking is safe while handlers add or remove
// handlers: handlers added during an invoke wait for the next one.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Connection Add(Fn fn) { return AddImpl(std::move(fn), {}, false); }
  Connection Add(const Tracked& owner, Fn fn) { return AddImpl(std::move(fn), owner.Life(), true); }
  Connection Add(const Tracked* owner, Fn fn) {
    return owner ? Add(*owner, std::move(fn)) : Add(std::move(fn));
  }

  void Remove(Connection c) {
    for (auto& h : handlers_)
      if (h.id == c.id) h.fn.reset();
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (auto& h : handlers_) h.fn.reset();
    if (depth_ == 0) handlers_.clear();
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!handlers_[i].fn) continue;
      if (handlers_[i].bound) {
        auto life = handlers_[i].owner.lock();
        if (!life || !life->alive) {
          handlers_[i].fn.reset();
          continue;
        }
      }
      auto fn = handlers_[i].fn;  // the handler may remove itself or grow the list
      (*fn)(args...);
    }
    if (--depth_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  // Live handlers (bound handlers of dead owners do not count).
  size_t Count() const {
    size_t n = 0;
    for (const auto& h : handlers_) {
      if (!h.fn) continue;
      if (h.bound) {
        auto life = h.owner.lock();
        if (!life || !life->alive) continue;
      }
      ++n;
    }
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Handler {
    uint64_t id;
    std::shared_ptr<Fn> fn;
    std::weak_ptr<LifeFlag> owner;
    bool bound;
  };

  Connection AddImpl(Fn fn, std::weak_ptr<LifeFlag> owner, bool bound) {
    Connection c{next_id_++};
    handlers_.push_back(Handler{c.id, std::make_shared<Fn>(std::move(fn)), std::move(owner), bound});
    return c;
  }

  void Compact() {
    std::erase_if(handlers_, [](const Handler& h) { return !h.fn; });
  }

  std::vector<Handler> handlers_;
  uint64_t next_id_ = 1;
  int depth_ = 0;
};

}  // namespace tw::engine
