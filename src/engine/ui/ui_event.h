#pragma once
// UiEvent: a list of listeners a widget calls (a button's on_click, a slider's on_value_changed).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for remove_listener.
    int add_listener(Listener listener) {
        listeners_.push_back({next_id_, std::move(listener)});
        return next_id_++;
    }
    void remove_listener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void remove_all_listeners() { listeners_.clear(); }
    size_t listener_count() const { return listeners_.size(); }

    /// Calls every listener in the order added; listeners may add or remove listeners meanwhile.
    void invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

}  // namespace engine
