// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The task service: the desktop's pool and the inline service give the same results; the
// inline one starts no thread and runs its tasks when the frame loop pumps it, so that a whole
// scene load is carried out on the frame loop alone.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Tasks.hpp"
#include "support/TestWorld.hpp"

using namespace zentik;
using zentik::testing::TestWorld;

struct ServiceCase {
    const char* name;
    std::shared_ptr<Tasks> (*make)();
};

class AnyTasks : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(AnyTasks, GiveResultsPassOnWhatATaskThrowsAndRunEachTaskOnce) {
    std::shared_ptr<Tasks> tasks = GetParam().make();
    std::atomic<int> runs{0};
    std::vector<Task<int>> squares;
    for (int i = 0; i < 20; ++i)
        squares.push_back(tasks->Run([i, &runs] {
            ++runs;
            return i * i;
        }));
    Task<std::string> fails = tasks->Run([]() -> std::string { throw std::runtime_error("no such file"); });
    Task<void> nothing = tasks->Run([&runs] { ++runs; });
    for (int i = 0; i < 20; ++i) EXPECT_EQ(squares[i].get(), i * i) << "waiting runs it here if it has not begun";
    EXPECT_THROW(fails.get(), std::runtime_error);
    nothing.wait();
    EXPECT_TRUE(nothing.ready());
    tasks->Pump();  // whatever is left runs now, or has run
    EXPECT_EQ(runs.load(), 21) << "never twice, whoever ran it";
    EXPECT_EQ(tasks->waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tasks, AnyTasks,
                         ::testing::Values(ServiceCase{"Pool", [] { return MakeThreadedTasks(2); }},
                                           ServiceCase{"Inline", [] { return MakeInlineTasks(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tasks, ThePoolRunsTasksOnItsOwnThreadsAndStartsNoMoreThanItsSize) {
    auto tasks = MakeThreadedTasks(2);
    EXPECT_EQ(tasks->threadsStarted(), 0u) << "started when the first task comes";
    const auto frameLoop = std::this_thread::get_id();
    std::vector<Task<bool>> where;
    for (int i = 0; i < 8; ++i)
        where.push_back(
            tasks->Run([frameLoop] { return std::this_thread::get_id() != frameLoop && Tasks::onWorker(); }));
    for (auto& w : where) {
        while (!w.ready()) std::this_thread::yield();  // not wait(): that would run it here
        EXPECT_TRUE(w.get());
    }
    EXPECT_GE(tasks->threadsStarted(), 1u);
    EXPECT_LE(tasks->threadsStarted(), 2u);
    EXPECT_FALSE(Tasks::onWorker());
}

TEST(Tasks, TheInlineServiceRunsItsTasksInOrderWhenPumpedAndTasksTheyPostAtTheNextPump) {
    auto tasks = MakeInlineTasks();
    std::vector<std::string> ran;
    Task<void> second;
    Task<void> first = tasks->Run([&] {
        ran.push_back("first");
        second = tasks->Run([&] { ran.push_back("posted by the first"); });
    });
    Task<void> third = tasks->Run([&] { ran.push_back("third"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs until the pump";
    EXPECT_FALSE(first.ready());
    EXPECT_EQ(tasks->waiting(), 2u);
    EXPECT_EQ(tasks->Pump(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(tasks->waiting(), 1u);
    EXPECT_EQ(tasks->Pump(), 1u);
    EXPECT_EQ(ran.back(), "posted by the first");
    EXPECT_EQ(tasks->threadsStarted(), 0u);
}

// The whole of the game's main screen, read as a task of the inline service while the game
// runs as the windowed driver does (not waiting for the read): the world's step pumps it, and
// the scene is built in the same frame. No thread is started.
TEST(Tasks, AWholeSceneLoadsOnTheInlineServiceWithoutAThread) {
    auto tasks = MakeInlineTasks();
    ScopedTasks use(tasks);
    TestWorld w;
    w->scenes().deterministic = false;
    w->localization().LoadTables(w->resources().roots());
    auto op = w->scenes().LoadSceneAsync("Levels");
    EXPECT_EQ(tasks->waiting(), 1u);
    EXPECT_LE(w->NextWake(), w->time()) << "the loop must not sleep on a task only its pump runs";
    EXPECT_FALSE(op->isDone);
    w.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->error, "");
    EXPECT_EQ(w->scenes().currentScene(), "Levels");
    EXPECT_TRUE(w->Find("content")) << "the carousel is there";
    EXPECT_TRUE(w->Find("Canvas"));
    EXPECT_EQ(tasks->threadsStarted(), 0u);
    EXPECT_EQ(tasks->waiting(), 0u);
}
