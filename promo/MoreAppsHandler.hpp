// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue page ("ourgames"): the list of the maker's apps. The list comes from a small JSON
// descriptor downloaded from the current language's address and cached, with its icons, in the
// data folder, so that it shows at once on later visits and without a network; a descriptor with
// a higher "Version" replaces the cached one and refreshes the icons. Ready-made items in the
// scene fill the list until a descriptor has been read.
//
// One request at a time, in the background (the descriptor, then the icons in index order);
// everything else runs on the frame loop. The page's own log lines begin with "MoreAppsPage: ",
// the lines about a request with the last part of its address; informational lines only with
// `logOn`.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Registry.hpp"
#include "platform/core/Routine.hpp"

namespace zentik::MoreAppsPage {

struct AppItem {
    std::string AppTitle;
    std::string AppDescription;
    std::string IconUrl;
    std::string Id;
};

struct MoreAppsDescriptor {
    int AppsCount = 0;
    int Version = 0;
    std::vector<AppItem> Items;
};

class MoreAppsHandler : public Component {
    ZENTIK_COMPONENT(MoreAppsHandler, Component)
public:
    static constexpr const char* kVersion = "Version";
    static constexpr const char* kAppsList = "AppsList";
    static constexpr const char* kIos = "-iOS";
    static constexpr const char* kOsx = "-OSX";
    static constexpr const char* kAndroid = "-Android";
    // What is taken from the network: a descriptor or an icon of at most 1 MiB, at most 100
    // items (those after the hundredth are left out, with one log line).
    static constexpr size_t kMaxBodyBytes = 1u << 20;
    static constexpr int kMaxItems = 100;
    // What a card can show of an item: longer titles and descriptions are cut (at a character,
    // with "…"); an address or an id that is longer reads as empty (no icon, no store link).
    static constexpr size_t kMaxTitleBytes = 200;
    static constexpr size_t kMaxDescriptionBytes = 1000;
    static constexpr size_t kMaxUrlBytes = 2048;
    static constexpr size_t kMaxIdBytes = 200;

    bool logOn = false;
    Ref<GameObject> _moreAppsBtn;
    Ref<GameObject> _closeBtn;
    bool m_loadStatistics = true;
    bool m_updateSroolView = true;
    // Seconds a request may take, connecting included (a server that never answers).
    float requestTimeout = 20;

    // A download of the descriptor has been started in this run of the app.
    static inline bool _updatesChecked = false;

    void Start() override;
    // "Pressed close": back to the main screen.
    void NajaliZakrit();

    const std::optional<MoreAppsDescriptor>& currentDesc() const { return _currentDesc; }
    // `log`: the failure's line is written (the main screen reads the cache quietly).
    static std::optional<MoreAppsDescriptor> parseResponse(const std::string& json, bool log = true);
    static AppItem parseItem(const nlohmann::json& node);
    // The cached descriptor of the current language; nothing when there is none or it does
    // not read.
    static std::optional<MoreAppsDescriptor> readCache(bool log = true);
    // Whether the server's media type may be a descriptor / an icon: the type it should have,
    // a plain text or byte stream, or none named.
    static bool DescriptorType(const std::string& contentType);
    static bool IconType(const std::string& contentType);

private:
    void loadStaticItems();
    void loadConfig();
    void checkForUpdates();
    Routine DownloadJsonDescriptor();
    Routine updateMoreAppsPage(std::string responseJson);
    Routine updateUI(bool forceReplace);
    Routine downloadImage(int index, MoreAppsDescriptor desc);
    void ShowMoreAppsBtn();
    void Info(const std::string& line) const;

    std::optional<MoreAppsDescriptor> _currentDesc;
    bool imageLoaded_ = false;  // what the last downloadImage reported
};

}  // namespace zentik::MoreAppsPage
