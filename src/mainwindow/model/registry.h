#pragma once
// Every secondary window is one instance reached by its type. get() creates it
// on first use (running its load side effects); peek() never creates (for
// views and checks); unload() drops it, so the next get() starts it afresh in
// its design state.
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace bw {

class WindowRegistry {
 public:
  template <typename T>
  void setFactory(std::function<std::unique_ptr<T>()> factory) {
    slot<T>().factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return std::shared_ptr<T>(f()); };
  }

  template <typename T>
  T& get() {
    Slot& s = slot<T>();
    if (!s.instance) {
      if (s.factory) {
        s.instance = s.factory();
      } else if constexpr (std::is_default_constructible_v<T>) {
        s.instance = std::make_shared<T>();
      }
      Q_ASSERT_X(s.instance, "WindowRegistry::get", "no factory for this window");
    }
    return *static_cast<T*>(s.instance.get());
  }

  template <typename T>
  T* peek() const {
    const auto it = slots_.find(std::type_index(typeid(T)));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second.instance.get());
  }

  template <typename T>
  bool isLoaded() const { return peek<T>() != nullptr; }

  template <typename T>
  void unload() {
    const auto it = slots_.find(std::type_index(typeid(T)));
    if (it == slots_.end() || !it->second.instance) return;
    auto keep = std::move(it->second.instance);  // destroyed after the slot is empty
    it->second.instance.reset();
  }

 private:
  struct Slot {
    std::shared_ptr<void> instance;
    std::function<std::shared_ptr<void>()> factory;
  };
  template <typename T>
  Slot& slot() { return slots_[std::type_index(typeid(T))]; }

  std::map<std::type_index, Slot> slots_;
};

}  // namespace bw
