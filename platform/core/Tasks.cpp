// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Tasks.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#ifdef __linux__
#include <sched.h>
#endif

namespace zentik {

class TaskState {
public:
    explicit TaskState(std::function<void()> body) : body_(std::move(body)) {}
    // Runs the body here unless it has begun (or run) elsewhere; whether it ran here.
    bool TryRun();
    bool ready() const { return state_.load(std::memory_order_acquire) == kDone; }
    void Wait();

private:
    enum : int { kWaiting, kRunning, kDone };
    std::function<void()> body_;
    std::atomic<int> state_{kWaiting};
    std::mutex mutex_;
    std::condition_variable done_;
};

namespace task_detail {
std::shared_ptr<TaskState> Make(std::function<void()> body) { return std::make_shared<TaskState>(std::move(body)); }
bool Ready(const TaskState& state) { return state.ready(); }
void Wait(TaskState& state) { state.Wait(); }
}  // namespace task_detail

bool TaskState::TryRun() {
    int expected = kWaiting;
    if (!state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return false;
    body_();
    body_ = nullptr;  // what the task held goes now, not with its last handle
    {
        std::lock_guard lock(mutex_);
        state_.store(kDone, std::memory_order_release);
    }
    done_.notify_all();
    return true;
}

void TaskState::Wait() {
    if (TryRun()) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_.load(std::memory_order_acquire) == kDone; });
}

namespace {

thread_local bool tOnWorker = false;

// The cores this process may use (not the machine's), less one for the frame loop, at most 4.
unsigned DefaultWorkers() {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    return std::clamp(cores - 1, 1u, 4u);
}

class ThreadedTasks final : public Tasks {
public:
    explicit ThreadedTasks(unsigned workers) : size_(workers > 0 ? workers : DefaultWorkers()) {}
    ~ThreadedTasks() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
        // What nobody took runs now: its owner may be waiting on it.
        for (auto& task : queue_) task->TryRun();
    }
    bool threaded() const override { return true; }
    size_t threadsStarted() const override {
        std::lock_guard lock(mutex_);
        return threads_.size();
    }

protected:
    void Post(std::shared_ptr<TaskState> task) override {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
            // A thread more while some are busy, up to the pool's size.
            if (threads_.size() < size_ && idle_ < queue_.size()) threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

private:
    void Work() {
        tOnWorker = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idle_;
            if (queue_.empty()) return;  // stopping, nothing left
            std::shared_ptr<TaskState> task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            task->TryRun();  // nothing if a waiter ran it first
            task.reset();
            lock.lock();
        }
    }

    const unsigned size_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<TaskState>> queue_;
    std::vector<std::thread> threads_;
    unsigned idle_ = 0;
    bool stopping_ = false;
};

class InlineTasks final : public Tasks {
public:
    ~InlineTasks() override { Pump(); }
    bool threaded() const override { return false; }
    size_t threadsStarted() const override { return 0; }
    size_t waiting() const override {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }
    size_t Pump() override {
        // Tasks posted by these tasks wait for the next pump.
        std::deque<std::shared_ptr<TaskState>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(queue_);
        }
        size_t ran = 0;
        for (auto& task : now) ran += task->TryRun() ? 1 : 0;
        return ran;
    }

protected:
    void Post(std::shared_ptr<TaskState> task) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }

private:
    mutable std::mutex mutex_;  // a task may be posted from another thread (a library's own)
    std::deque<std::shared_ptr<TaskState>> queue_;
};

std::mutex gSharedMutex;
std::shared_ptr<Tasks> gShared;

}  // namespace

bool Tasks::onWorker() { return tOnWorker; }

std::shared_ptr<Tasks> MakeThreadedTasks(unsigned workers) { return std::make_shared<ThreadedTasks>(workers); }
std::shared_ptr<Tasks> MakeInlineTasks() { return std::make_shared<InlineTasks>(); }

std::shared_ptr<Tasks> Tasks::Current() {
    std::lock_guard lock(gSharedMutex);
    if (!gShared) gShared = MakeInlineTasks();
    return gShared;
}

Tasks& Tasks::Shared() { return *Current(); }

void Tasks::Set(std::shared_ptr<Tasks> tasks) {
    std::shared_ptr<Tasks> before;
    {
        std::lock_guard lock(gSharedMutex);
        before = std::move(gShared);
        gShared = std::move(tasks);
    }
    // `before` goes here, outside the lock: a pool's destructor joins its threads.
}

}  // namespace zentik
