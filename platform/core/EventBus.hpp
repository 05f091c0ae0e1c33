// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Application-wide callbacks by integer event id. A callback is added with its owner and an
// operation name, and removed by the same pair; raising an id calls every callback for it.
#include <functional>
#include <string>
#include <vector>

namespace zentik {

struct EventRecord {
    int id = 0;
};

class EventBus {
public:
    using Callback = std::function<void(const EventRecord&)>;
    void Add(int id, const void* owner, std::string operation, Callback callback);
    void Remove(int id, const void* owner, std::string_view operation);
    void RemoveOwner(const void* owner);
    // Synchronous; callbacks added or removed while raising take effect for the next raise.
    void Raise(int id);
    size_t count(int id) const;

private:
    struct Entry {
        int id;
        const void* owner;
        std::string operation;
        Callback callback;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace zentik
