#pragma once
// A multicast event: any number of subscribers, called in subscription order.
// Subscribing returns an id that unsubscribes. A subscriber removed while the
// event runs is not called afterwards.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cs {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Subscribe(Handler h) {
        Id id = ++lastId_;
        entries_.push_back({id, std::move(h)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& e : entries_)
            if (e.id == id) e.handler = nullptr;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.handler = nullptr;
        if (depth_ == 0) entries_.clear();
    }
    void Invoke(Args... args) {
        ++depth_;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].handler) {
                Handler h = entries_[i].handler;  // a handler may unsubscribe itself
                h(args...);
            }
        }
        if (--depth_ == 0) Compact();
    }
    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.handler ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace cs
