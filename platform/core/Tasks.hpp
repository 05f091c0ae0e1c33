// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work done behind the frame loop (reading a scene, decoding a tune, rasterising art, decoding
// a downloaded picture) goes to one task service. The desktop's is a small pool of threads; the
// inline service runs each task on the frame loop's thread when the loop pumps it (World::Step,
// before the scene stage), for a build without threads and for tests that must be
// reproducible to the frame. The service is handed in once, like the other adapters
// (app/main.cpp: Tasks::Set(MakeThreadedTasks())); until then tasks run inline.
//
// A task is run at most once: by the service, or by whoever waits for it first. Waiting on a
// task that has not started runs it on the waiting thread, so waiting never depends on a
// worker being free, and waiting on the inline service's task is just running it now.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zentik {

// One task's state, shared by the service and the task's handles (Tasks.cpp).
class TaskState;
namespace task_detail {
std::shared_ptr<TaskState> Make(std::function<void()> body);
bool Ready(const TaskState& state);
void Wait(TaskState& state);  // runs it here if it has not begun, else waits for its end
}  // namespace task_detail

// A handle on a task that gives a T (void for none): the owner asks whether it is ready, waits
// for it, or takes its result. Empty when default-made.
template <class T>
class Task {
public:
    Task() = default;
    bool valid() const { return state_ != nullptr; }
    bool ready() const { return state_ && task_detail::Ready(*state_); }
    void wait() const {
        if (state_) task_detail::Wait(*state_);
    }
    // Waits, then gives the result (once) or throws what the task threw.
    T get() {
        wait();
        auto result = std::move(result_);
        state_.reset();
        if (result->error) std::rethrow_exception(result->error);
        if constexpr (!std::is_void_v<T>) return std::move(*result->value);
    }

private:
    friend class Tasks;
    struct Empty {};
    struct Result {
        std::conditional_t<std::is_void_v<T>, Empty, std::optional<T>> value;
        std::exception_ptr error;
    };
    std::shared_ptr<TaskState> state_;
    std::shared_ptr<Result> result_;
};

class Tasks {
public:
    virtual ~Tasks() = default;

    // Runs `work` behind the frame loop; the handle gives its result.
    template <class F>
    auto Run(F work) -> Task<std::invoke_result_t<F&>> {
        using T = std::invoke_result_t<F&>;
        Task<T> task;
        task.result_ = std::make_shared<typename Task<T>::Result>();
        task.state_ = task_detail::Make([result = task.result_, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<T>)
                    work();
                else
                    result->value.emplace(work());
            } catch (...) {
                result->error = std::current_exception();
            }
        });
        Post(task.state_);
        return task;
    }

    // Runs, on the calling thread, the tasks waiting for it (the inline service's; a pool
    // has none); how many ran.
    virtual size_t Pump() { return 0; }
    // Tasks posted and not yet run that only Pump will run (the frame loop must not sleep
    // while there are any).
    virtual size_t waiting() const { return 0; }
    // Whether tasks run on threads of their own (else only when pumped or waited for).
    virtual bool threaded() const = 0;
    // Threads the service has started so far.
    virtual size_t threadsStarted() const = 0;
    // Whether the calling thread is one of a pool's (for what a library keeps per thread,
    // which such a thread frees after each task).
    static bool onWorker();

    // The service every owner uses: the one handed in, else an inline one.
    static Tasks& Shared();
    static void Set(std::shared_ptr<Tasks> tasks);
    static std::shared_ptr<Tasks> Current();

protected:
    virtual void Post(std::shared_ptr<TaskState> task) = 0;
};

// The desktop's: `workers` threads (0: as many as the process's cores allow, less one for
// the frame loop, at most 4), started when the first task comes.
std::shared_ptr<Tasks> MakeThreadedTasks(unsigned workers = 0);
// Runs each task when pumped (or waited for); never starts a thread.
std::shared_ptr<Tasks> MakeInlineTasks();

// For a test: the shared service is `tasks` while this lives, then the one before.
class ScopedTasks {
public:
    explicit ScopedTasks(std::shared_ptr<Tasks> tasks) : before_(Tasks::Current()) { Tasks::Set(std::move(tasks)); }
    ~ScopedTasks() { Tasks::Set(std::move(before_)); }
    ScopedTasks(const ScopedTasks&) = delete;
    ScopedTasks& operator=(const ScopedTasks&) = delete;

private:
    std::shared_ptr<Tasks> before_;
};

}  // namespace zentik
