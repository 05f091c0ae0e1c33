#include "platform/files/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.hpp"

namespace zentik::files {

namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

bool WriteAtomic(const std::string& path, const void* data, size_t size) {
    const fs::path target(path);
    if (target.has_parent_path()) MakeFolders(target.parent_path().string());
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogError("cannot write " + temp);
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        LogError("cannot write " + path);
        return false;
    }
    return true;
}
}  // namespace

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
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
    return fs::remove(path, ec);
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec;
}

const std::string& DataFolder() {
    std::string& f = Folder();
    if (f.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            f = std::string(xdg) + "/zentik";
        else if (const char* home = std::getenv("HOME"); home && *home)
            f = std::string(home) + "/.local/share/zentik";
        else
            f = "./zentik-data";
        MakeFolders(f);
    }
    return f;
}

void SetDataFolder(std::string path) {
    Folder() = std::move(path);
    MakeFolders(Folder());
}

std::string DataPath(const std::string& name) { return DataFolder() + "/" + name; }

}  // namespace zentik::files
