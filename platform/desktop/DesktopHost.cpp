// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopHost.hpp"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/core/Log.hpp"
#include "platform/files/Files.hpp"

namespace zentik {

namespace fs = std::filesystem;

namespace {

// When the program began, taken as its static objects are made, before main. The process's own
// start time would not do: `./play` execs the game from the shell that built it, and the kernel
// counts from that shell's start, the build included.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// Where Debian's fonts-sil-andika puts the font, for a system whose fontconfig does not know it.
const char* kDebianRegular = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
const char* kDebianBold = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";

class DesktopHost final : public Host {
public:
    std::vector<std::string> AssetRoots() const override { return FindAssetRoots(ProgramPath()); }
    std::string DataFolder() const override {
        return DesktopDataFolder([](const char* name) { return std::getenv(name); });
    }
    // Asked from the first text drawn; fontconfig reads its configuration and caches once.
    FontFiles Fonts() const override {
        std::call_once(fontsFound_, [this] {
            fonts_ = FindFontFiles("Andika");
            if (fonts_.regular.empty()) fonts_.regular = kDebianRegular;
            if (fonts_.bold.empty()) fonts_.bold = kDebianBold;
        });
        return fonts_;
    }
    long MillisecondsSinceStart() const override {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kProgramStart)
                .count());
    }

private:
    mutable std::once_flag fontsFound_;
    mutable FontFiles fonts_;
};

}  // namespace

std::shared_ptr<Host> MakeDesktopHost() { return std::make_shared<DesktopHost>(); }

std::vector<std::string> FindAssetRoots(const std::string& program) {
    if (program.empty()) return {};
    std::error_code ec;
    const fs::path bin = fs::path(program).parent_path();
    const fs::path installed = (bin.parent_path() / "share" / "zentik").lexically_normal();
    if (fs::is_regular_file(installed / "game.json", ec)) return {installed.string()};
    fs::path folder = bin;
    for (int up = 0; up <= 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
        const fs::path marker = folder / "zentik-assets.txt";
        if (!fs::is_regular_file(marker, ec)) {
            if (folder == folder.root_path()) break;
            continue;
        }
        std::vector<std::string> roots;
        std::istringstream lines(files::ReadText(marker.string()).value_or(""));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() == '/') roots.push_back(line);
        if (roots.empty()) LogError(marker.string() + ": no asset folders in it");
        return roots;
    }
    return {};
}

std::string ProgramPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string DesktopDataFolder(const std::function<const char*(const char*)>& lookup) {
    if (const char* xdg = lookup("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/zentik";
    if (const char* home = lookup("HOME"); home && *home) return std::string(home) + "/.local/share/zentik";
    return "./zentik-data";
}

namespace {
std::string MatchFontFile(FcConfig* config, const std::string& family, bool bold) {
    std::string file;
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    if (FcPattern* got = FcFontMatch(config, want, &result)) {
        FcChar8* gotFamily = nullptr;
        FcChar8* gotFile = nullptr;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(got, FC_WEIGHT, 0, &weight);
        const bool familyMatches = FcPatternGetString(got, FC_FAMILY, 0, &gotFamily) == FcResultMatch &&
                                   strcasecmp(reinterpret_cast<const char*>(gotFamily), family.c_str()) == 0;
        if (familyMatches && (!bold || weight >= FC_WEIGHT_BOLD) &&
            FcPatternGetString(got, FC_FILE, 0, &gotFile) == FcResultMatch)
            file = reinterpret_cast<const char*>(gotFile);
        FcPatternDestroy(got);
    }
    FcPatternDestroy(want);
    return file;
}
}  // namespace

FontFiles FindFontFiles(const std::string& family) {
    // A configuration of our own, destroyed after the two questions: nothing of fontconfig stays
    // in the process.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FontFiles found{MatchFontFile(config, family, false), MatchFontFile(config, family, true)};
    FcConfigDestroy(config);
    return found;
}

}  // namespace zentik
