// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Emscripten's libc declares the Linux affinity calls that the task pool and the raster jobs count
// their cores with, but defines none. The browser build has no threads, so the count is never used;
// here the call fails as the kernel's does when it cannot answer, and the callers fall back.
#include <sched.h>

#include <cerrno>

extern "C" int sched_getaffinity(pid_t, size_t, cpu_set_t*) {
    errno = ENOSYS;
    return -1;
}
extern "C" int __sched_cpucount(size_t, const cpu_set_t*) { return 1; }
