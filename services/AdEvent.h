#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "services/AdSubscription.h"

namespace services {

// An event of an ad service client: handlers run in the order they subscribed.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] AdSubscription subscribe(Handler handler) {
        const std::uint64_t id = ++slots_->next;
        slots_->list.push_back({id, std::move(handler)});
        std::weak_ptr<Slots> weak = slots_;
        return AdSubscription([weak, id] {
            if (auto slots = weak.lock())
                std::erase_if(slots->list, [id](const Slot& s) { return s.id == id; });
        });
    }

    void raise(const Args&... args) const {
        // A handler may drop its own subscription or the ad that owns this event.
        const std::shared_ptr<Slots> keep = slots_;
        const std::vector<Slot> list = keep->list;
        for (const Slot& slot : list)
            if (keep->holds(slot.id)) slot.fn(args...);
    }

    std::size_t subscribers() const { return slots_->list.size(); }

  private:
    struct Slot {
        std::uint64_t id;
        Handler fn;
    };
    struct Slots {
        std::uint64_t next = 0;
        std::vector<Slot> list;
        bool holds(std::uint64_t id) const {
            for (const Slot& s : list)
                if (s.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace services
