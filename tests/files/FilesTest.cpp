// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file storage: atomic replacement, the data folder, deletion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"
#include "support/TestWorld.hpp"

namespace zentik::testing {
namespace {

namespace fs = std::filesystem;

// Exercises the files functions against a folder on disk, checking the returned values and also
// what is left lying in the folder. The folder listing is sorted because directory_iterator
// promises no order, so a test can compare it with an exact list and a stray temporary file makes
// it fail. Log messages are collected from the trace, which lets a failed write be checked for its
// explanation too. Hooks, the data folder and environment variables outlive a single test, so a
// test that changes them in this process has to put them back before it ends.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogToStderr(false);
        // Keeps the "log" events and drops other trace lines, so logs.size() counts messages and
        // nothing else.
        Trace::Capture([this](const nlohmann::ordered_json& l) {
            if (l["ev"] == "log") logs.push_back(l["text"]);
        });
    }
    void TearDown() override {
        // The capture lambda holds this fixture's address, so tracing is closed here, while logs
        // still exists.
        Trace::Close();
        SetLogToStderr(true);
    }
    TempDir dir;
    std::vector<std::string> logs;
};

TEST_F(Files, WhatIsWrittenReadsBackByteForByte) {
    // The length is given because a plain C string would end at the zero byte. The six bytes are
    // a, 0, b, 0xff, CR and LF; the last two would expose any newline translation.
    const std::string binary("a\0b\xff\r\n", 6);
    // One file name serves all four contents, so from the second round on the write also replaces
    // an existing file. The empty content comes first and must read back as a value holding no
    // characters, which differs from the "no value" a missing file gives.
    for (const std::string& content :
         {std::string(), std::string("Привіт, Zentik!\n"), binary, std::string(300000, 'x')}) {
        const std::string file = dir.file("f.bin");
        ASSERT_TRUE(files::WriteText(file, content));
        EXPECT_EQ(files::ReadText(file), content);
        auto bytes = files::ReadBytes(file);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"f.bin"}) << "no temporary file stays behind";
    ASSERT_TRUE(files::WriteBytes(dir.file("deep/er/b.bin"), {1, 2, 3})) << "missing folders are made";
    EXPECT_EQ(files::ReadBytes(dir.file("deep/er/b.bin")), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(Files, NothingReadsFromAMissingFileOrAFolder) {
    EXPECT_FALSE(files::ReadText(dir.file("absent")));
    EXPECT_FALSE(files::ReadBytes(dir.file("absent")));
    EXPECT_FALSE(files::ReadText(dir.path())) << "a folder is not a file";
}

// A crash after the new content is on disk but before it replaces the old file: the old file
// is whole, the leftover temporary file is ignored, and the next write goes through.
TEST_F(Files, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares this test's folder
    const std::string file = dir.file("preferences.json");
    ASSERT_TRUE(files::WriteText(file, "old"));
    // The hook is set inside the forked child, so the parent keeps none and its later write runs
    // to the end. _Exit skips destructors, which stops the child from running the cleanup of the
    // TempDir it shares with the parent.
    EXPECT_EXIT(
        {
            files::SetBeforeRenameHook([](const std::string&) { std::_Exit(7); });
            files::WriteText(file, "new, and never finished");
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(files::ReadText(file), "old");
    const auto left = Listing(dir.path());
    ASSERT_EQ(left.size(), 2u) << "the crashed write's temporary file";
    // The listing is sorted, so index 1 relies on the temporary name sorting after
    // "preferences.json".
    EXPECT_EQ(files::ReadText(dir.file(left[1])), "new, and never finished");

    ASSERT_TRUE(files::WriteText(file, "newer"));
    EXPECT_EQ(files::ReadText(file), "newer");
}

TEST_F(Files, AWriteThatCannotReplaceTheTargetKeepsItAndSaysWhy) {
    const std::string folder = dir.file("taken");
    // The subfolder keeps "taken" from being empty, and its survival is checked after the refused
    // write.
    ASSERT_TRUE(files::MakeFolders(folder + "/inside"));
    EXPECT_FALSE(files::WriteText(folder, "text")) << "a folder cannot be replaced by a file";
    EXPECT_TRUE(fs::is_directory(folder + "/inside"));
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"taken"}) << "the temporary file is removed";
    // The count is taken before the trailing-slash write below, so the one message belongs to the
    // refused replacement.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(folder), std::string::npos) << logs[0];
    EXPECT_FALSE(files::WriteText(dir.file("dir/"), "x")) << "a name ending in a slash is no file";
}

// The after-write hook (the browser's copy into localStorage) sees each finished write once, after
// the file is in place, and its refusal makes the write a failed one that says so.
TEST_F(Files, AWriteIsDoneOnlyWhenTheAfterWriteHookKeepsIt) {
    const std::string file = dir.file("preferences.json");
    std::vector<std::string> seen;
    bool keep = true;
    files::SetAfterWriteHook([&](const std::string& path) {
        // Reads the file from inside the hook: a hook called before the file is in place would
        // record "(missing)" or the previous content.
        seen.push_back(path + "=" + files::ReadText(path).value_or("(missing)"));
        return keep;
    });
    EXPECT_TRUE(files::WriteText(file, "kept"));
    EXPECT_FALSE(files::WriteText(dir.file("taken/"), "x")) << "a write that failed is not handed on";
    keep = false;
    // The hook's refusal fails the write but does not undo it: seen records "lost" as read from
    // the file itself.
    EXPECT_FALSE(files::WriteBytes(file, {'l', 'o', 's', 't'}));
    // The hook refers to locals of this test, so it must be removed before they go out of scope.
    files::SetAfterWriteHook(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{file + "=kept", file + "=lost"}));
    // One message comes from the "taken/" write and one from the refusal, in that order, so
    // logs[1] is the refusal. The successful write logs nothing.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[1].find(file), std::string::npos) << logs[1];
    EXPECT_NE(logs[1].find("not kept"), std::string::npos) << logs[1];
    EXPECT_TRUE(files::WriteText(file, "again")) << "without a hook, as on the desktop";
    EXPECT_EQ(seen.size(), 2u);
}

// True means that nothing is at the path after the call, not that this call removed something.
TEST_F(Files, DeleteReportsWhetherTheThingIsGone) {
    const std::string file = dir.file("a.txt");
    ASSERT_TRUE(files::WriteText(file, "x"));
    EXPECT_TRUE(files::Exists(file));
    EXPECT_TRUE(files::Delete(file));
    EXPECT_FALSE(files::Exists(file));
    EXPECT_TRUE(files::Delete(file)) << "already gone";
    ASSERT_TRUE(files::WriteText(dir.file("full/b.txt"), "x"));
    EXPECT_FALSE(files::Delete(dir.file("full"))) << "a folder with files in it stays";
    EXPECT_TRUE(files::Exists(dir.file("full/b.txt")));
    EXPECT_TRUE(files::Delete(dir.file("full/b.txt")));
    EXPECT_TRUE(files::Delete(dir.file("full"))) << "an empty folder goes";
}

TEST_F(Files, TheDataFolderIsMadeWhereTheDriverOrTheEnvironmentSays) {
    // getenv may return null, which std::string cannot be built from, and setenv may invalidate
    // the pointer it returned, so the values are copied first.
    const std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        std::string xdg, home, expected;
    };
    // An absolute XDG path wins over the home folder, while a relative one is passed over for
    // home/.local/share. The last case uses home2 so that its folder cannot already exist from the
    // case before.
    const std::vector<Case> cases = {
        {dir.file("xdg"), dir.file("home"), dir.file("xdg/zentik")},
        {"relative/xdg", dir.file("home"), dir.file("home/.local/share/zentik")},  // XDG wants absolute paths
        {"", dir.file("home2"), dir.file("home2/.local/share/zentik")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are set before the data folder is reset, so the choice is made from this
        // case's values.
        setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        setenv("HOME", c.home.c_str(), 1);
        files::SetDataFolder("");  // back to the environment's choice
        EXPECT_EQ(files::DataFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(files::DataPath("preferences.json"), c.expected + "/preferences.json");
        EXPECT_EQ(fs::status(c.expected).permissions(), fs::perms::owner_all) << "the user's alone";
    }
    files::SetDataFolder(dir.file("driver/chose/this"));
    EXPECT_TRUE(fs::is_directory(dir.file("driver/chose/this")));
    EXPECT_EQ(fs::status(dir.file("driver/chose/this")).permissions(), fs::perms::owner_all);
    EXPECT_EQ(files::DataFolder(), dir.file("driver/chose/this"));
    // A folder that is already there (a shared one the parent named) keeps its mode.
    fs::create_directories(dir.file("shared"));
    // Mode 0750 differs from the 0700 given to folders made here, so any tightening of an existing
    // folder would show.
    fs::permissions(dir.file("shared"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    files::SetDataFolder(dir.file("shared"));
    EXPECT_EQ(fs::status(dir.file("shared")).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // The environment goes back first, so that the reset after it no longer sees a path inside
    // this test's temporary folder.
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    files::SetDataFolder("");
}

}  // namespace
}  // namespace zentik::testing
