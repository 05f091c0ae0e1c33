// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/Files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/services/Host.hpp"

namespace zentik::files {

namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

std::function<bool(const std::string&)>& AfterWrite() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<void(const std::string&)>& BeforeRename() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string Reason() { return std::strerror(errno); }

// The data folder holds a child's preferences and the parent's settings: made readable by the
// user alone (0700), its parents as usual. A folder that is already there keeps its mode.
bool MakePrivateFolder(const std::string& path) {
    const fs::path folder(path);
    if (folder.has_parent_path() && folder.parent_path() != folder) MakeFolders(folder.parent_path().string());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Makes a rename durable: the new directory entry reaches the disk, not only the data.
void FlushFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAll(int fd, const char* p, size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAtomic(const std::string& path, const void* data, size_t size) {
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) {
        LogError("cannot write '" + path + "': not a file name");
        return false;
    }
    if (target.has_parent_path()) MakeFolders(target.parent_path().string());
    // Unique per process and per write, so that two writers (threads, or a second copy of the
    // game) never share a temporary file; O_EXCL refuses to follow anything planted there.
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("cannot write " + path + ": " + Reason());
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    std::string why = ok ? "" : Reason();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = Reason();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = Reason();
    }
    if (ok) {
        if (auto& hook = BeforeRename()) hook(temp);
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            ok = false;
            why = Reason();
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogError("cannot write " + path + ": " + why);
        return false;
    }
    FlushFolder(target.parent_path());
    if (auto& hook = AfterWrite(); hook && !hook(path)) {
        LogError("cannot write " + path + ": it is not kept");
        return false;
    }
    return true;
}
}  // namespace

std::optional<std::string> ReadText(const std::string& path) {
    // O_NONBLOCK: opening a FIFO (or a device) planted under a file's name must not wait for a
    // writer; what is not a regular file is refused before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        LogWarning("not reading " + path + ": not a regular file");
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// Keeps a damaged file for whoever wants to look at it: under the first free name of
// ".damaged", ".damaged.1", ".damaged.2", ... (a name taken by anything, even a folder, is
// skipped), and says where it went, or that it could not be moved.
void SetAside(const std::string& file, const std::string& what) {
    std::error_code ec;
    std::string why = "no free name";
    for (int n = 0; n < 100; ++n) {
        const std::string aside = file + ".damaged" + (n ? "." + std::to_string(n) : "");
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        // link + unlink rather than rename: rename would replace a file that appeared meanwhile.
        if (fs::create_hard_link(file, aside, ec), !ec) {
            if (fs::remove(file, ec), ec)
                LogWarning(what + " " + file + " is damaged; kept a copy as " + aside + " (" + ec.message() +
                           "), using defaults");
            else
                LogWarning(what + " " + file + " is damaged; moved to " + aside + ", using defaults");
            return;
        }
        if (ec == std::errc::file_exists) continue;
        // A file system without hard links: a plain rename to the name just seen free.
        if (fs::rename(file, aside, ec), !ec) {
            LogWarning(what + " " + file + " is damaged; moved to " + aside + ", using defaults");
            return;
        }
        why = ec.message();
        break;
    }
    LogWarning(what + " " + file + " is damaged and could not be moved aside (" + why +
               "); using defaults, the next change replaces it");
}

namespace {
// Removes the stale temporaries in `folder` whose names begin with `prefix` and, when `exact`,
// are `prefix` + "<pid>.<n>"; otherwise `prefix` ... ".tmp.<pid>.<n>".
int RemoveStale(const fs::path& folder, const std::string& prefix, bool exact, const std::string& what) {
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        size_t at = prefix.size();
        if (!exact) {
            at = name.rfind(".tmp.");
            if (at == std::string::npos || at < prefix.size()) continue;
            at += 5;
        }
        // name.tmp.<pid>.<n>: a writer that is still alive (another copy of the game) may be
        // between its create and its rename; its file is left alone. Ours are all finished.
        const std::string rest = name.substr(at);
        const size_t dot = rest.find('.');
        if (dot == std::string::npos || dot == 0 || rest.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dot).c_str(), nullptr, 10);
        const bool alive = pid != ::getpid() && pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (alive) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0) LogInfo("removed " + std::to_string(removed) + " unfinished temporary file(s) of " + what);
    return removed;
}
}  // namespace

int RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return RemoveStale(folder, target.filename().string() + ".tmp.", true, path);
}

int RemoveStaleTemporariesOf(const std::string& folder, const std::string& namePrefix) {
    return RemoveStale(folder.empty() ? fs::path(".") : fs::path(folder), namePrefix, false,
                       (fs::path(folder) / (namePrefix + "*")).string());
}

bool WriteText(const std::string& path, const std::string& text) { return WriteAtomic(path, text.data(), text.size()); }

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        LogWarning("cannot delete " + path + ": " + ec.message());
        return false;
    }
    return !fs::exists(fs::symlink_status(path, ec));
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec && fs::is_directory(path, ec);
}

const std::string& DataFolder() {
    std::string& f = Folder();
    if (f.empty()) {
        f = Host::Get().DataFolder();
        if (!MakePrivateFolder(f)) LogError("cannot make the data folder " + f);
    }
    return f;
}

void SetDataFolder(std::string path) {
    Folder() = std::move(path);
    if (!Folder().empty() && !MakePrivateFolder(Folder())) LogError("cannot make the data folder " + Folder());
}

std::string DataPath(const std::string& name) { return DataFolder() + "/" + name; }

void SetAfterWriteHook(std::function<bool(const std::string&)> hook) { AfterWrite() = std::move(hook); }

void SetBeforeRenameHook(std::function<void(const std::string&)> hook) { BeforeRename() = std::move(hook); }

}  // namespace zentik::files
