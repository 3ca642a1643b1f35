#pragma once
// Every secondary window is one instance reached by its type. get() creates it
// on first use (running its load side effects); peek() never creates (for
// views and checks); unload() drops it, so the next get() starts it afresh in
// its design state.
//
// Window loads create each other (the player's load sets the volume, which
// creates other windows). A load may therefore reach get() of windows that are
// already being loaded: the instance is stored before its load runs, so such a
// call finds it. Re-entering the constructor of a window that is still being
// constructed is a programming error and stops the program.
//
// An unloaded instance is released once control is back in the event loop, not
// at once, so a window may unload itself from its own handler. Code must not
// keep a reference to a window across a yield: fetch it again with peek() or
// get() after every yield.
#include <QCoreApplication>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace bw {

class WindowRegistry {
 public:
  template <typename T>
  void setFactory(std::function<std::unique_ptr<T>()> factory) {
    slot<T>().factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return std::shared_ptr<T>(f()); };
  }
  // Side effects of loading a window, run after its instance is reachable.
  template <typename T>
  void setLoad(std::function<void(T&)> load) {
    slot<T>().load = [l = std::move(load)](void* p) { l(*static_cast<T*>(p)); };
  }

  template <typename T>
  T& get() {
    Slot& s = slot<T>();
    if (!s.instance) {
      if (s.constructing) qFatal("WindowRegistry: a window's factory was re-entered while it ran");
      s.constructing = true;
      std::shared_ptr<void> made;
      if (s.factory) {
        made = s.factory();
      } else if constexpr (std::is_default_constructible_v<T>) {
        made = std::make_shared<T>();
      }
      s.constructing = false;
      if (!made) qFatal("WindowRegistry: no factory for this window");
      s.instance = made;
      if (s.load) s.load(made.get());
      // (A load that unloads its own window still gets the instance it made;
      // the unload releases it later.)
      return *static_cast<T*>(made.get());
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
    auto keep = std::move(it->second.instance);
    it->second.instance.reset();
    release(std::move(keep));
  }

 private:
  struct Slot {
    std::shared_ptr<void> instance;
    std::function<std::shared_ptr<void>()> factory;
    std::function<void(void*)> load;
    bool constructing = false;
  };
  template <typename T>
  Slot& slot() { return slots_[std::type_index(typeid(T))]; }

  // Destroys an unloaded instance once the event loop runs again (at once
  // when there is no application object). The instances wait in the
  // registry, not in the event queue: whatever is still waiting when the
  // registry goes is destroyed with it, while the application still runs
  // (a media player torn down inside the application's own teardown would
  // deadlock on its event queue).
  void release(std::shared_ptr<void> instance) {
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return;  // `instance` goes now
    released_->push_back(std::move(instance));
    QTimer::singleShot(0, QCoreApplication::instance(), [waiting = std::weak_ptr<Released>(released_)] {
      if (const auto r = waiting.lock()) {
        Released gone;
        gone.swap(*r);
      }
    });
  }

  using Released = std::vector<std::shared_ptr<void>>;
  std::shared_ptr<Released> released_ = std::make_shared<Released>();
  std::map<std::type_index, Slot> slots_;
};

}  // namespace bw
