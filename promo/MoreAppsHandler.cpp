// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "promo/MoreAppsHandler.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "frame/Fading.hpp"
#include "platform/core/JsonText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Tween.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "promo/MoreAppsScrollController.hpp"
#include "promo/Utils.hpp"

namespace zentik::MoreAppsPage {

// Fills the catalogue page from three sources in turn: ready-made scene items, the cached
// descriptor, and a downloaded one. Start picks the path; the routines then await one another,
// from the descriptor's download through its parsing and storing to updateUI, which fetches the
// icons one by one and adds the cards. The member _currentDesc holds the descriptor in force and
// is replaced only after its text has been written to the cache. The static flag _updatesChecked
// outlives the page and keeps updateUI from starting another check in the same run. Failures are
// logged and leave what is already in the list.
ZENTIK_REGISTER(MoreAppsHandler) {
    t.field("logOn", &MoreAppsHandler::logOn)
        .field("_moreAppsBtn", &MoreAppsHandler::_moreAppsBtn)
        .field("_closeBtn", &MoreAppsHandler::_closeBtn)
        .field("m_loadStatistics", &MoreAppsHandler::m_loadStatistics)
        .field("m_updateSroolView", &MoreAppsHandler::m_updateSroolView)
        .field("requestTimeout", &MoreAppsHandler::requestTimeout)
        .method("NajaliZakrit", &MoreAppsHandler::NajaliZakrit);
}

namespace {

// The part of an address after its last "/", which names a request in the log.
std::string LogName(const std::string& url) {
    // An address ending in "apps/icon0.png" is logged as "icon0.png"; one without a slash is
    // logged whole.
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// "Version": a JSON integer, or a string that holds one and nothing else; anything else is 0.
int ReadVersion(const nlohmann::json& root) {
    auto it = root.find(MoreAppsHandler::kVersion);
    if (it == root.end()) return 0;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        // Read as 64 bits first, so that a number outside the int range becomes 0 instead of being
        // cut to some other version.
        return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole string must be consumed: "12" gives 12, while "12a", " 12" and a number too
        // large for int give 0.
        return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? v : 0;
    }
    return 0;
}

std::string StringOf(const nlohmann::json& node, const char* key) {
    // A missing key and a value of another type both read as empty, so an odd field costs the item
    // that field and not the whole descriptor.
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A text cut to at most `limit` bytes, at a character's start, ending with "…".
std::string Cut(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    static const std::string kEllipsis = "\u2026";
    // Room is left for the three bytes of the ellipsis. With a limit of 200 the cut starts at byte
    // 197 and moves back while that byte continues a character, so the character is dropped whole
    // and the result stays within 200. The limit must be at least 3.
    size_t end = limit - kEllipsis.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    text.resize(end);
    return text + kEllipsis;
}

HttpOptions RequestOptions(float timeout) {
    HttpOptions o = Http::defaults();
    o.maxBodyBytes = MoreAppsHandler::kMaxBodyBytes;
    o.timeout = timeout;
    // Connecting may not outlast the whole request: with a timeout of 20, a default of 30 is
    // lowered to 20 and one of 10 stays.
    o.connectTimeout = std::min<double>(o.connectTimeout, timeout);
    return o;
}

// The request's line in the log, as the page words it: an HTTP error status, or any other failure.
void LogFailure(const std::string& name, const HttpResult& r) {
    LogError(name + (r.status == HttpStatus::ProtocolError ? ": HTTP Error: " : ": Error: ") + r.error);
}

}  // namespace

void MoreAppsHandler::Info(const std::string& line) const {
    if (logOn) LogInfo(line);
}

AppItem MoreAppsHandler::parseItem(const nlohmann::json& node) {
    std::string url = StringOf(node, "IconUrl"), id = StringOf(node, "Id");
    // Cleared rather than cut: a shortened address or id would name something else, whereas a
    // shortened title is still readable.
    if (url.size() > kMaxUrlBytes) url.clear();
    if (id.size() > kMaxIdBytes) id.clear();
    return {Cut(StringOf(node, "AppTitle"), kMaxTitleBytes),
            Cut(StringOf(node, "AppDescription"), kMaxDescriptionBytes), std::move(url), std::move(id)};
}

bool MoreAppsHandler::DescriptorType(const std::string& type) {
    return type.empty() || type == "application/json" || type == "text/json" || type == "text/plain" ||
           type == "application/octet-stream" || type == "binary/octet-stream";
}

bool MoreAppsHandler::IconType(const std::string& type) {
    return type.empty() || type == "image/png" || type == "application/octet-stream" || type == "binary/octet-stream";
}

std::optional<MoreAppsDescriptor> MoreAppsHandler::readCache(bool log) {
    const std::string path = Utils::GetSettingsFilePath();
    if (path.empty() || !files::Exists(path)) return std::nullopt;
    const std::optional<std::string> text = files::ReadText(path);
    // The cache is held to the same size as a download, before any parsing.
    if (!text || text->size() > kMaxBodyBytes) {
        if (log) LogError("MoreAppsPage: cannot read " + path);
        return std::nullopt;
    }
    return parseResponse(*text, log);
}

std::optional<MoreAppsDescriptor> MoreAppsHandler::parseResponse(const std::string& json, bool log) {
    std::string error;
    std::optional<nlohmann::json> root = ParseJson(json, &error);
    if (root && !root->is_object()) error = "the root is not an object";
    const std::string listKey = std::string(kAppsList) + kAndroid;
    // The type is checked only after contains(), because operator[] on a non-const object would
    // insert a missing key as null.
    if (root && root->is_object() && root->contains(listKey) && !(*root)[listKey].is_array())
        error = "\"" + listKey + "\" is not a list";
    MoreAppsDescriptor desc;
    if (error.empty() && root) {
        desc.Version = ReadVersion(*root);
        // A missing list is no error: the result is a valid descriptor with a version and no
        // items.
        if (auto it = root->find(listKey); it != root->end()) {
            for (const nlohmann::json& node : *it) {
                // One entry that is not an object rejects the whole descriptor, including the
                // items already read.
                if (!node.is_object()) {
                    error = "an item of \"" + listKey + "\" is not an object";
                    break;
                }
                // Checked before the push: the hundredth item is still added, and the 101st finds
                // the list full and ends the loop.
                if (static_cast<int>(desc.Items.size()) == kMaxItems) {
                    if (log) LogError("MoreAppsPage: only the first " + std::to_string(kMaxItems) + " items are read");
                    break;
                }
                desc.Items.push_back(parseItem(node));
            }
        }
    }
    if (!error.empty() || !root) {
        if (log) LogError("MoreAppsPage: Json parse error: " + error);
        return std::nullopt;
    }
    // Derived from the list itself, so loops up to AppsCount may index Items directly.
    desc.AppsCount = static_cast<int>(desc.Items.size());
    return desc;
}

void MoreAppsHandler::Start() {
    // Hidden until there is something to show; ShowMoreAppsBtn brings it back.
    if (GameObject* b = _moreAppsBtn.get()) b->SetActive(false);
    // What writes cut short by a crash left beside the cache (never read, only in the way of
    // space): the descriptor's, the record's and every icon's, of every language.
    if (const std::string path = Utils::GetSettingsFilePath(); !path.empty()) {
        files::RemoveStaleTemporaries(path);
        files::RemoveStaleTemporaries(Utils::GetIconsRecordPath());
    }
    files::RemoveStaleTemporariesOf(files::DataFolder(), "Norvane_MoreAppIcon_");
    // Comes before the cache is read, so that the page has cards while icons are still on their
    // way; updateUI clears them when it has its first own card.
    if (m_loadStatistics) loadStaticItems();
    if (Utils::ConfigFileExists()) {
        loadConfig();
        if (_currentDesc) {
            // The cached version is shown first; updateUI then looks for a newer one at its end,
            // if this run has not done so yet.
            StartRoutine("updateUI", updateUI(false));
        } else {
            // A cached descriptor that does not read would keep the page from ever downloading
            // again: it counts as absent, and the next download replaces it.
            LogError("MoreAppsPage: the cached descriptor is damaged; downloading it again");
            checkForUpdates();
        }
    } else {
        checkForUpdates();
    }
    Info("MoreAppsPage: data path: " + Utils::GetSettingsFilePath());
}

void MoreAppsHandler::loadStaticItems() {
    auto* loader = gameObject().GetComponent<ItemLoader>();
    if (!loader) return;
    auto* list = gameObject().GetComponent<MoreAppsScrollController>();
    if (list)
        for (const Ref<GameObject>& model : loader->AndroidApps)
            if (const GameObject* m = model.get()) list->AddItem(*m);
    // Counted from the list rather than from AndroidApps, since empty references are passed over
    // and a copy can fail.
    if (list && list->ItemCount() >= 1) ShowMoreAppsBtn();
    world().Destroy(*loader);  // its models are not needed once copied
}

void MoreAppsHandler::loadConfig() { _currentDesc = readCache(); }

void MoreAppsHandler::checkForUpdates() {
    // Set when the download starts, not when it succeeds, so updateUI does not ask again after a
    // failure. Start ignores the flag when there is no readable cache and downloads anyway.
    _updatesChecked = true;
    StartRoutine("DownloadJsonDescriptor", DownloadJsonDescriptor());
}

Routine MoreAppsHandler::DownloadJsonDescriptor() {
    const std::string url = Utils::ConfigFileUrl();
    const HttpResult r = co_await Http::Get(url, RequestOptions(requestTimeout));
    const std::string name = LogName(url);
    if (r.status == HttpStatus::Success && !DescriptorType(r.contentType)) {
        LogError(name + ": Error: the answer is " + r.contentType + ", not a descriptor");
    } else if (r.status == HttpStatus::Success) {
        // The outer routine waits for storing and icons to finish, so it spans the entire update.
        co_await StartRoutine("updateMoreAppsPage", updateMoreAppsPage(r.text()));
    } else {
        LogFailure(name, r);
    }
}

// The text is taken by value: the routine is suspended while icons load, and a reference could
// outlive the caller's string.
Routine MoreAppsHandler::updateMoreAppsPage(std::string responseJson) {
    std::optional<MoreAppsDescriptor> downloaded = parseResponse(responseJson);
    if (!downloaded) {
        LogError("MoreAppsPage: Error parsing downloaded descriptor file");
        co_return;
    }
    const std::string path = Utils::GetSettingsFilePath();
    if (path.empty()) co_return;
    // Both conditions matter. A damaged cache file exists but leaves _currentDesc empty, so it
    // goes to the other branch and is overwritten without comparing versions.
    if (files::Exists(path) && _currentDesc) {
        // Only a strictly higher version replaces the cache: with 5 cached, another 5 stops here
        // and a 6 goes on.
        if (downloaded->Version <= _currentDesc->Version) {
            Info("MoreAppsPage: Downloaded version is not new.");
            co_return;
        }
        // Removes icons past the end of the new list: going from 8 apps to 5 deletes those with
        // index 5, 6 and 7. The others are overwritten by the forced download.
        for (int i = downloaded->AppsCount; i < _currentDesc->AppsCount; ++i) {
            const std::string icon = Utils::GetImagePath(i);
            if (files::Exists(icon)) files::Delete(icon);
        }
        // Written before _currentDesc changes, so after a refused write the page goes on with the
        // descriptor it had.
        if (!files::WriteText(path, responseJson)) co_return;
        _currentDesc = std::move(downloaded);
        co_await StartRoutine("updateUI", updateUI(true));
    } else {
        Info("MoreAppsPage: First time file load");
        if (!files::WriteText(path, responseJson)) co_return;
        _currentDesc = std::move(downloaded);
        co_await StartRoutine("updateUI", updateUI(false));
    }
}

Routine MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        LogError("MoreAppsPage: desciptor is NULL");
        co_return;
    }
    // A copy, because _currentDesc may be replaced while this routine waits for an icon.
    const MoreAppsDescriptor desc = *_currentDesc;  // the list is built from one descriptor
    auto* list = gameObject().GetComponent<MoreAppsScrollController>();
    bool cleared = false;
    for (int i = 0; i < desc.AppsCount; ++i) {
        if (forceReplace || !Utils::IconCached(i, desc)) {
            co_await StartRoutine("downloadImage", downloadImage(i, desc));
            // An item whose icon did not arrive gets no card, and the loop goes on with the next
            // one.
            if (!imageLoaded_) {
                LogError("MoreAppsPage: Failded to load image");
                continue;
            }
        }
        if (m_updateSroolView && list) {
            // The old cards go only when the first new one is ready; if no icon can be had, the
            // list stays as it was.
            if (!cleared) {
                list->ClearList();
                cleared = true;
            }
            const AppItem& item = desc.Items[static_cast<size_t>(i)];
            list->AddItem(ItemContainer{Utils::GetSprite(i), item.AppTitle, item.AppDescription,
                                        MoreAppsScrollController::getBtnAction(item.Id)});
        }
    }
    if (list && list->ItemCount() >= 1) ShowMoreAppsBtn();
    // With the cards switched off nothing is added to the list, so the first app's icon decides
    // whether the button appears.
    if (!m_updateSroolView && Utils::IconCached(0, desc)) ShowMoreAppsBtn();
    // Reached after a cached list has been shown. An update that came from a download finds the
    // flag already set, so the two routines do not start each other endlessly.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

Routine MoreAppsHandler::downloadImage(int index, MoreAppsDescriptor desc) {
    // Reset first, so that every early return below reports a failure to updateUI.
    imageLoaded_ = false;
    const std::string url = index < desc.AppsCount ? desc.Items[static_cast<size_t>(index)].IconUrl : std::string();
    const HttpResult r = co_await Http::Get(url, RequestOptions(requestTimeout));
    const std::string name = LogName(url);
    if (r.status != HttpStatus::Success) {
        LogFailure(name, r);
        co_return;
    }
    if (!IconType(r.contentType)) {
        LogError(name + ": Error: the answer is " + r.contentType + ", not a PNG picture");
        co_return;
    }
    LogInfo(name + ":\nReceived");
    const std::string path = Utils::GetImagePath(index);
    if (path.empty()) co_return;
    // The file first, then the record that ties it to this descriptor: cut short between the
    // two, the file counts as not cached and comes again.
    if (!files::WriteBytes(path, {r.bytes().begin(), r.bytes().end()})) co_return;
    if (!Utils::NoteIcon(index, desc)) co_return;
    // Set only once both the picture and its record are stored.
    imageLoaded_ = true;
}

void MoreAppsHandler::ShowMoreAppsBtn() {
    if (GameObject* b = _moreAppsBtn.get()) b->SetActive(true);
}

void MoreAppsHandler::NajaliZakrit() {
    if (GameObject* b = _closeBtn.get()) Tween::Scale(*b, {0.9f, 0.9f, 0}, 0.2f).PingPong(1);
    // The scene change does not wait for the squeeze, and happens even when no close button is
    // set.
    Fading::Instance().OpenScene("Levels");
}

}  // namespace zentik::MoreAppsPage
