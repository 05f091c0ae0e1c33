// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/EventBus.hpp"

#include <algorithm>

namespace zentik {

// Keeps all callbacks in one list, in the order they were added, and runs the matching ones
// directly inside Raise. While a raise is running, removal only marks entries; the outermost Raise
// erases them at its end, so the indexes of nested raises stay valid.
void EventBus::Add(int id, const void* owner, std::string operation, Callback callback) {
    entries_.push_back({id, owner, std::move(operation), std::move(callback)});
}

void EventBus::Remove(int id, const void* owner, std::string_view operation) {
    for (auto& e : entries_)
        if (e.id == id && e.owner == owner && e.operation == operation) e.removed = true;
    if (!raising_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventBus::RemoveOwner(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.removed = true;
    if (!raising_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventBus::Raise(int id) {
    EventRecord record{id};
    ++raising_;
    // The bound is fixed here, so entries that a callback appends are not reached by this loop.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The mark is tested at each step: an entry removed by an earlier callback is skipped.
        if (entries_[i].id != id || entries_[i].removed) continue;
        Callback cb = entries_[i].callback;  // a copy: the callback may add entries
        cb(record);
    }
    --raising_;
    if (!raising_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

size_t EventBus::count(int id) const {
    return std::count_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.removed; });
}

}  // namespace zentik
