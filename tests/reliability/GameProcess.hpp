// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game as a child process: run headless with arguments, its exit code, its stderr and its trace.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zentik::testing {

struct GameRun {
    int exitCode = -1;  // the exit status, or 128 + the signal
    std::string errors;
    std::vector<nlohmann::json> trace;
    std::vector<std::string> Logs() const {
        std::vector<std::string> out;
        for (auto& l : trace)
            if (l.value("ev", "") == "log") out.push_back(l.value("text", ""));
        return out;
    }
};

// Starts the game; `outDir` gets its stderr and trace. Returns the child's pid.
inline pid_t StartGame(const std::vector<std::string>& args, const std::string& outDir) {
    std::vector<std::string> all{ZENTIK_GAME_BINARY, "--headless", "--trace", outDir + "/trace.jsonl"};
    all.insert(all.end(), args.begin(), args.end());
    const std::string errFile = outDir + "/stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

inline GameRun Finish(pid_t pid, const std::string& outDir) {
    GameRun r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream err(outDir + "/stderr.txt");
    r.errors.assign(std::istreambuf_iterator<char>(err), {});
    std::ifstream trace(outDir + "/trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) r.trace.push_back(std::move(j));
    }
    return r;
}

inline GameRun RunGame(const std::vector<std::string>& args, const std::string& outDir) {
    return Finish(StartGame(args, outDir), outDir);
}

}  // namespace zentik::testing
