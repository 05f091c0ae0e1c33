// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/AssetLint.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "colouring/Kisti.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/core/Trace.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/render/Textures.hpp"
#include "platform/scene/SceneBuilder.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Languages.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"
#include "tools/lint/Markup.hpp"

namespace zentik::lint {

namespace fs = std::filesystem;

std::string Finding::Line() const {
    std::string line = file;
    if (!subject.empty()) line += ": " + subject;
    return line + ": " + problem;
}

namespace {

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

enum class Kind { Clip, Sprite, Other };

// What a resource path names, by its extension (as the engine's loaders decide).
Kind KindOf(const std::string& path) {
    const std::string p = Lower(path);
    if (EndsWith(p, ".ogg") || EndsWith(p, ".wav")) return Kind::Clip;
    if (EndsWith(p, ".svg") || EndsWith(p, ".png")) return Kind::Sprite;
    return Kind::Other;
}

// Scene fields that name phrases: "cifraClipPhrase", "cifraDelayPhrase", "cifraPrhases" (the
// digit presenter's list keeps its historical spelling), any "...Phrase" or "...Phrases".
bool IsPhraseField(const std::string& key) {
    const std::string k = Lower(key);
    for (const char* tail : {"phrase", "phrases", "prhase", "prhases"})
        if (EndsWith(k, tail)) return true;
    return false;
}

// The files of one folder with an extension, sorted, as the engine lists them.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The engine's messages start with the file they are about; the finding names it already.
std::string WithoutFile(const std::string& message, const std::string& file) {
    if (message.rfind(file + ": ", 0) == 0) return message.substr(file.size() + 2);
    return message;
}

class Linter {
public:
    explicit Linter(std::vector<std::string> roots) : roots_(std::move(roots)) { resources_.SetRoots(roots_); }

    Report Run() {
        // The engine reports what its loaders refuse as log lines; collect them while the
        // lint runs, so that each fault is told once, next to the file it belongs to.
        Trace::Capture([this](const nlohmann::ordered_json& line) {
            if (line.value("ev", "") == "log") logs_.push_back({line.value("level", ""), line.value("text", "")});
        });
        for (const auto& root : roots_) {
            std::error_code ec;
            if (!fs::is_directory(root, ec)) Add(root, "", "the asset root does not exist");
        }
        LintVoiceScript();
        LintTables();
        LintScenes();
        LintTemplates();
        Trace::Close();
        return std::move(report_);
    }

private:
    struct LogLine {
        std::string level, text;
    };

    void Add(const std::string& file, const std::string& subject, const std::string& problem) {
        report_.findings.push_back({file, subject, problem});
    }

    // "" when the resource at `path` is fine for its kind; otherwise what is wrong, naming it.
    std::string ResourceProblem(const std::string& path, Kind kind) {
        auto cached = checked_.find(path);
        if (cached != checked_.end()) return cached->second;
        const char* what = kind == Kind::Clip ? "clip" : kind == Kind::Sprite ? "sprite" : "file";
        const std::string named = std::string(what) + " '" + path + "'";
        std::string problem;
        if (path.empty()) {
            problem = "an empty resource path";
        } else if (path[0] == '/' || path.find("..") != std::string::npos) {
            problem = named + " is not a path inside an asset root";
        } else if (const std::string full = resources_.Resolve(path); full.empty()) {
            problem = named + " is missing";
        } else if (kind == Kind::Clip) {
            ++report_.clips;
            problem = ClipProblem(full, path, named);
        } else if (kind == Kind::Sprite) {
            ++report_.sprites;
            problem = SpriteProblem(full, path, named);
        }
        checked_[path] = problem;
        return problem;
    }

    std::string ClipProblem(const std::string& full, const std::string& path, const std::string& named) {
        logs_.clear();
        auto clip = AudioClip::Load(full, path);
        if (clip->length() > 0) return {};
        // The loader said why (empty, or not a sound it can decode).
        return named + " lasts 0 s" + (logs_.empty() ? std::string() : " (" + logs_.back().text + ")");
    }

    // A sprite must be drawable by the renderer's own decoder (SVG rasterised, PNG decoded),
    // and an SVG must also be well-formed: nanosvg draws a cut-off or mis-nested document
    // without a word, leaving out whatever it lost.
    std::string SpriteProblem(const std::string& full, const std::string& path, const std::string& named) {
        logs_.clear();
        const TextureSize size = Textures::NaturalSize(full);
        // The decoder says why it cannot draw a file in its log line, and only then.
        if (!logs_.empty() || size.width <= 0 || size.height <= 0) {
            std::string why = logs_.empty() ? "no picture" : logs_.back().text;
            const std::string prefix = "cannot draw the sprite " + full + ": ";
            if (why.rfind(prefix, 0) == 0) why = why.substr(prefix.size());
            return named + " cannot be drawn: " + why;
        }
        if (!EndsWith(Lower(path), ".svg")) return {};
        const auto text = files::ReadText(full);
        if (!text) return named + " cannot be read";
        const std::string fault = CheckXml(*text, "svg");
        return fault.empty() ? std::string() : named + " is not well-formed: " + fault;
    }

    // ---- the voice script ----
    // The voice maker speaks the languages its script has voices for, and names their phrases
    // and folders after them: they are the game's languages, no more and no fewer.
    void LintVoiceScript() {
        for (const auto& root : roots_) {
            const fs::path path = fs::path(root) / "voice" / "lines.json";
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            const std::string file = path.string();
            const auto text = files::ReadText(file);
            std::string why;
            const auto doc = text ? ParseJson(*text, &why) : std::nullopt;
            if (!doc || !doc->is_object() || !doc->contains("voices") || !(*doc)["voices"].is_object()) {
                Add(file, "", "is not a voice script with \"voices\"" + (why.empty() ? "" : ": " + why));
                continue;
            }
            std::set<std::string> voices, expected;
            for (const auto& [language, settings] : (*doc)["voices"].items()) voices.insert(language);
            for (const Language& l : Languages()) expected.insert(l.voiceFolder);
            for (const auto& language : expected)
                if (!voices.count(language)) Add(file, "voices", "has no voice for " + language);
            for (const auto& language : voices)
                if (!expected.count(language))
                    Add(file, "voices", "has a voice for " + language + ", which the languages' table does not know");
        }
    }

    // ---- localization tables ----
    void LintTables() {
        // The merged tables, loaded as the game loads them, answer the scenes' phrase fields.
        // Each table is also read on its own, so that a fault is told with its file.
        merged_.LoadTables(roots_);
        std::map<std::string, std::string> definedIn;
        const auto& languages = Localization::Languages();
        for (const auto& root : roots_) {
            for (const auto& path : FilesIn(fs::path(root) / "localization", ".json")) {
                const std::string file = path.string();
                ++report_.tables;
                const auto text = files::ReadText(file);
                if (!text) {
                    Add(file, "", "cannot be read");
                    continue;
                }
                Localization table;
                for (const auto& problem : table.AddTable(*text, file)) Add(file, "", WithoutFile(problem, file));
                for (const auto& [phrase, byLanguage] : table.phrases()) {
                    ++report_.phrases;
                    const std::string subject = "phrase '" + phrase + "'";
                    if (auto [it, fresh] = definedIn.emplace(phrase, file); !fresh)
                        Add(file, subject, "is also defined in " + it->second);
                    for (const auto& language : languages)
                        if (!byLanguage.count(language)) Add(file, subject, "has no " + language);
                    for (const auto& [language, entry] : byLanguage) {
                        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
                            Add(file, subject, "has an unknown language '" + language + "'");
                            continue;
                        }
                        LintEntry(file, subject + " (" + language + ")", entry);
                        LintVoiceFolder(file, subject + " (" + language + ")", language, entry);
                    }
                }
            }
        }
    }

    // A clip of the voice lies in its language's own voice folder.
    void LintVoiceFolder(const std::string& file, const std::string& subject, const std::string& language,
                         const Localization::Entry& entry) {
        const Language* l = LanguageNamed(language);
        if (!l) return;
        const std::string folder = "voice/" + l->voiceFolder + "/";
        for (const auto* path : {&entry.asset, &entry.text})
            if (*path && (*path)->starts_with("voice/") && !(*path)->starts_with(folder))
                Add(file, subject, "clip '" + **path + "' is not in " + folder);
    }

    void LintEntry(const std::string& file, const std::string& subject, const Localization::Entry& entry) {
        // An asset is a resource path of any kind; a text is one when it names a clip (the
        // level narrations keep their clip's path as text).
        if (entry.asset)
            if (auto p = ResourceProblem(*entry.asset, KindOf(*entry.asset)); !p.empty()) Add(file, subject, p);
        if (entry.text && KindOf(*entry.text) == Kind::Clip)
            if (auto p = ResourceProblem(*entry.text, Kind::Clip); !p.empty()) Add(file, subject, p);
        // What the voice script uses to steer the synthesiser (a stress mark, inline phonemes, the
        // digit's marker) must never reach a text the child sees.
        if (entry.text && KindOf(*entry.text) != Kind::Clip)
            for (const char* mark : {"\u0301", "[[", "|"})
                if (entry.text->find(mark) != std::string::npos)
                    Add(file, subject, std::string("a text shows a voice mark '") + mark + "'");
    }

    // ---- what scene and template files name ----
    void ScanObject(const std::string& file, const nlohmann::json& node, const std::string& parentPath) {
        if (!node.is_object()) return;  // the loader reports the shape
        const std::string name =
            node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "?";
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (node.contains("components") && node["components"].is_array()) {
            for (const auto& component : node["components"]) {
                if (!component.is_object()) continue;
                const std::string type = component.contains("type") && component["type"].is_string()
                                             ? component["type"].get<std::string>()
                                             : "?";
                for (const auto& [key, value] : component.items()) {
                    if (key == "type" || key == "comment") continue;
                    const std::string subject = "object '" + path + "', field '" + type + "." + key + "'";
                    if (IsPhraseField(key)) ScanPhrases(file, subject, value);
                    ScanResources(file, subject, value);
                }
            }
        }
        if (node.contains("children") && node["children"].is_array())
            for (const auto& child : node["children"]) ScanObject(file, child, path);
    }

    // Every text in a field that ends like a clip or an art file is taken as one, wherever it
    // sits (a plain field, a list, keyframes of an animation).
    void ScanResources(const std::string& file, const std::string& subject, const nlohmann::json& value) {
        if (value.is_string()) {
            const std::string s = value.get<std::string>();
            if (const Kind kind = KindOf(s); kind != Kind::Other)
                if (auto p = ResourceProblem(s, kind); !p.empty()) Add(file, subject, p);
        } else if (value.is_structured()) {
            for (const auto& item : value) ScanResources(file, subject, item);
        }
    }

    void ScanPhrases(const std::string& file, const std::string& subject, const nlohmann::json& value) {
        if (value.is_array()) {
            for (const auto& item : value) ScanPhrases(file, subject, item);
            return;
        }
        if (!value.is_string()) return;  // a wrong type is the loader's to report
        const std::string phrase = value.get<std::string>();
        if (phrase.empty())
            Add(file, subject, "an empty phrase name");
        else if (!merged_.phrases().count(phrase))
            Add(file, subject, "phrase '" + phrase + "' is not in the localization tables");
    }

    // A headless world over the same roots and tables, for one load.
    std::unique_ptr<World> FreshWorld() {
        auto world = std::make_unique<World>();
        world->resources().SetRoots(roots_);
        world->localization().LoadTables(roots_);
        logs_.clear();
        return world;
    }

    void ReportErrorsLogged(const std::string& file) {
        for (const auto& l : logs_)
            if (l.level == "error") Add(file, "", WithoutFile(l.text, file));
        logs_.clear();
    }

    static std::optional<nlohmann::json> ParseQuietly(const std::string& file) {
        const auto text = files::ReadText(file);
        if (!text) return std::nullopt;
        return ParseJson(*text);  // the game's own reader: same errors, same depth limit
    }

    // ---- scenes ----
    void LintScenes() {
        std::set<std::string> seen;
        for (const auto& root : roots_) {
            for (const auto& path : FilesIn(fs::path(root) / "scenes", ".json")) {
                const std::string file = path.string();
                const std::string name = path.stem().string();
                // The game takes the first root's file of a name; a later one is never loaded.
                if (!seen.insert(Lower(name)).second) continue;
                ++report_.scenes;
                if (auto doc = ParseQuietly(file); doc && doc->is_object() && (*doc)["objects"].is_array())
                    for (const auto& object : (*doc)["objects"]) ScanObject(file, object, "");
                auto world = FreshWorld();
                const std::string error = world->scenes().LoadNow(name);
                if (!error.empty()) {
                    Add(file, "", WithoutFile(error, file));
                    logs_.clear();  // the loader also logged what it returned
                } else {
                    ReportErrorsLogged(file);  // errors from the objects as they woke
                    // A colouring book's pictures must be finishable: every area that takes a
                    // tap counted, every digit with its brush and its label.
                    for (const auto& problem : Kisti::ContentProblems(*world)) Add(file, "", problem);
                }
            }
        }
    }

    // ---- templates ----
    void LintTemplates() {
        std::set<std::string> seen;
        for (const auto& root : roots_) {
            for (const auto& path : FilesIn(fs::path(root) / "scenes" / "templates", ".json")) {
                const std::string file = path.string();
                const std::string name = path.stem().string();
                if (!seen.insert(name).second) continue;
                ++report_.templates;
                if (auto doc = ParseQuietly(file); doc && doc->is_object() && doc->contains("object"))
                    ScanObject(file, (*doc)["object"], "");
                auto world = FreshWorld();
                const auto parsed = world->resources().LoadTemplate(name);
                GameObject* copy = parsed ? Instantiate(*parsed) : nullptr;
                const bool logged = std::any_of(logs_.begin(), logs_.end(), [](auto& l) { return l.level == "error"; });
                for (auto& l : logs_) {
                    // "cannot copy template 'bee': <file>: object ...": the finding names both.
                    const std::string prefix = "cannot copy template '" + name + "': ";
                    if (l.text.rfind(prefix, 0) == 0) l.text = l.text.substr(prefix.size());
                }
                ReportErrorsLogged(file);
                if (!copy && !logged) Add(file, "", "cannot be copied into a scene");
            }
        }
    }

    std::vector<std::string> roots_;
    Resources resources_;
    Localization merged_;
    std::map<std::string, std::string> checked_;  // resource path -> problem ("" when fine)
    std::vector<LogLine> logs_;
    Report report_;
};

}  // namespace

Report Run(const std::vector<std::string>& roots) { return Linter(roots).Run(); }

}  // namespace zentik::lint
