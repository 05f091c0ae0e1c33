#include "platform/services/Preferences.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"

namespace zentik {

Preferences::Preferences() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Preferences::~Preferences() = default;

void Preferences::Open(const std::string& file) {
    file_ = file;
    *values_ = nlohmann::json::object();
    files::RemoveStaleTemporaries(file);
    auto text = files::ReadText(file);
    if (!text) return;
    auto parsed = ParseJson(*text);
    bool valid = parsed && parsed->is_object();
    if (valid)
        for (auto& [k, v] : parsed->items())
            if (!v.is_number_integer() && !v.is_string()) valid = false;
    if (!valid) {
        MoveAside(file);
        return;
    }
    *values_ = std::move(*parsed);
}

// Keeps a damaged file for whoever wants to look at it: under the first free name of
// ".damaged", ".damaged.1", ".damaged.2", ... (a name taken by anything, even a folder, is
// skipped), and says where it went, or that it could not be moved.
void Preferences::MoveAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string why = "no free name";
    for (int n = 0; n < 100; ++n) {
        const std::string aside = file + ".damaged" + (n ? "." + std::to_string(n) : "");
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        // link + unlink rather than rename: rename would replace a file that appeared meanwhile.
        if (fs::create_hard_link(file, aside, ec), !ec) {
            if (fs::remove(file, ec), ec)
                LogWarning("preferences file " + file + " is damaged; kept a copy as " + aside + " (" + ec.message() +
                           "), using defaults");
            else
                LogWarning("preferences file " + file + " is damaged; moved to " + aside + ", using defaults");
            return;
        }
        if (ec == std::errc::file_exists) continue;
        // A file system without hard links: a plain rename to the name just seen free.
        if (fs::rename(file, aside, ec), !ec) {
            LogWarning("preferences file " + file + " is damaged; moved to " + aside + ", using defaults");
            return;
        }
        why = ec.message();
        break;
    }
    LogWarning("preferences file " + file + " is damaged and could not be moved aside (" + why +
               "); using defaults, the next change replaces it");
}

bool Preferences::HasKey(const std::string& key) const { return values_->contains(key); }

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = values_->find(key);
    return it != values_->end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_->find(key);
    return it != values_->end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    (*values_)[key] = value;
    Save(key);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    (*values_)[key] = value;
    Save(key);
}

void Preferences::DeleteKey(const std::string& key) {
    values_->erase(key);
    Save(key);
}

void Preferences::Save(const std::string& key) {
    const nlohmann::json& values = *values_;
    Trace::Emit("pref", {{"key", key}, {"value", values.contains(key) ? values[key] : nlohmann::json()}});
    if (file_.empty()) return;
    if (!files::WriteText(file_, DumpJson(*values_, 2))) LogError("preferences not saved to " + file_);
}

}  // namespace zentik
