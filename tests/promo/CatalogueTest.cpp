// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue page: download, cache and list; later visits from the cache; newer versions;
// per-language files; and the faults a server or a damaged cache can bring.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/render/Textures.hpp"

#include "tests/promo/PromoFixture.hpp"

namespace zentik::testing {
namespace {

using MoreAppsPage::MoreAppsDescriptor;
using MoreAppsPage::MoreAppsHandler;

const char* const kFile = "moreapps_English.json";
// The index follows the language directly, so Icon(0, "Russian") ends in "Russian0.png". The name
// holds the item's position and no version, so a newer descriptor's icons land on the same file
// names.
std::string Icon(int i, const std::string& language = "English") {
    return "Norvane_MoreAppIcon_" + language + std::to_string(i) + ".png";
}

// Follows one cache through three visits: with nothing stored, again in the same run, and after a
// restart with the server failing.
TEST_F(PromoTest, AFirstVisitShowsTheReadyMadeAppsAtOnceThenDownloadsCachesAndLists) {
    Serve("/en.json", 3, 3);
    w.Open("ourgames");
    // Before any answer: the ready-made cards, and the page's button.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Letters", "Shapes", "Animal sounds"}));
    EXPECT_EQ(Items()[0]->name, "item0");
    EXPECT_TRUE(w->Find("moreAppsPageButton"));
    Settle();

    EXPECT_EQ(Read(kFile), server.Descriptor(3, 3)) << "the descriptor is cached as it came";
    // Served icons alternate by index: 0 and 2 are red, 1 is green. A mix-up between neighbouring
    // items would show here.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(Icon(i)), i % 2 ? kGreenPng : kRedPng) << Icon(i);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1", "App 2"}));
    EXPECT_EQ(Items()[2]->name, "item2");
    EXPECT_EQ(Items()[1]->GetComponent<MoreAppsPage::ItemView>()->appDescription->text, "About 1");
    EXPECT_EQ(IconOf(Items()[0]), "moreapps:" + DataFile(Icon(0)));
    EXPECT_EQ(LogLines("MoreAppsPage: First time file load"), 1);
    EXPECT_EQ(LogLines("MoreAppsPage: data path: " + DataFile(kFile)), 1);
    EXPECT_EQ(LogLines("icon0.png:\nReceived"), 1);
    EXPECT_EQ(server.count("/en.json"), 1);
    EXPECT_EQ(server.count("/icon2.png"), 1);
    // Nothing that tells one device or user from another goes with a request.
    EXPECT_TRUE(server.userAgent().starts_with("Zentik/")) << server.userAgent();
    EXPECT_EQ(server.cookie(), "");

    // Again in the same run: the list from the cache at once, nothing asked of the network.
    const int before = server.total();
    w.Open("ourgames");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1", "App 2"}));
    Settle();
    EXPECT_EQ(server.total(), before);

    // The next start without a network: the cache still shows the list; the failure is one line.
    Restart();
    server.Remove("/en.json");
    // The failure comes as a 503, so the page gets an answer it must refuse to store; the cached
    // descriptor has to stay byte for byte the same.
    server.Put("/en.json", CatalogueServer::Reply{503, "down", "", false});
    Visit();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1", "App 2"}));
    EXPECT_EQ(LogLinesWith("en.json: HTTP Error: "), 1);
    EXPECT_EQ(Read(kFile), server.Descriptor(3, 3));
}

TEST_F(PromoTest, TheSameVersionIsNotNewAndTheInformationalLinesNeedLogOn) {
    Serve("/en.json", 3, 3);
    Visit();
    Restart();
    // Version 3 again, but with two items titled "Other" instead of three titled "App". Only the
    // version number may decide, so a page that compared contents would fail the checks below.
    server.Put("/en.json", server.Descriptor(3, 2, "", "Other"));  // same version, other content
    w.Load("ourgames");
    // Cleared after the scene loads and before Settle lets the download finish, so the line about
    // the version is held back. The count taken next is the baseline for that.
    w->Find("MoreAppsHandler")->GetComponent<MoreAppsHandler>()->logOn = false;
    const size_t lines = w.Events("log").size();
    Settle();
    EXPECT_EQ(Read(kFile), server.Descriptor(3, 3)) << "nothing is written";
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1", "App 2"}));
    EXPECT_EQ(server.count("/icon0.png"), 1) << "no icon fetched again";
    EXPECT_EQ(w.Events("log").size(), lines) << "with logOn clear the informational lines stay out";

    Restart();
    Visit();  // logOn as the scene sets it
    // Exactly one: the visit before this restart reached the same result with logOn clear and
    // wrote nothing.
    EXPECT_EQ(LogLines("MoreAppsPage: Downloaded version is not new."), 1);
}

TEST_F(PromoTest, ANewerVersionReplacesTheCacheDropsTheIconsPastItsEndAndRebuildsTheList) {
    Serve("/en.json", 3, 5);
    Visit();
    // Without this check the two EXPECT_FALSE lines below could pass simply because the icons were
    // never stored.
    ASSERT_TRUE(Cached(Icon(3)) && Cached(Icon(4)));
    Restart();
    // Version 4 lists three items where version 3 had five, so icons 3 and 4 no longer belong to
    // any item.
    server.Put("/en.json", server.Descriptor(4, 3, "", "New"));
    Visit();
    EXPECT_FALSE(Cached(Icon(3)));
    EXPECT_FALSE(Cached(Icon(4)));
    EXPECT_EQ(Read(kFile), server.Descriptor(4, 3, "", "New"));
    // Two requests each, one per version. The icon addresses are the same in both descriptors, so
    // a page that skipped known addresses would stay at one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.count("/icon" + std::to_string(i) + ".png"), 2) << "fetched again";
    EXPECT_EQ(Titles(), (std::vector<std::string>{"New 0", "New 1", "New 2"}));
}

// Faults fall into two groups: a missing or unusable version reads as 0 and the rest is still
// parsed, while a wrong shape of the root, the list or an item rejects the whole descriptor.
TEST_F(PromoTest, TheDescriptorIsReadAsItsFormatSays) {
    struct Case {
        std::string what, json;
        std::optional<int> version;  // nullopt: rejected
        int count;
    };
    const std::string item = R"({"AppTitle": "A", "AppDescription": "B", "IconUrl": "http://x/i.png", "Id": "a.b"})";
    std::string hundredAndOne = R"({"Version": 1, "AppsList-Android": [)";
    // Builds 101 items, one over the limit; the expected count of 100 shows that the surplus is
    // cut and the descriptor is still accepted.
    for (int i = 0; i < 101; ++i) hundredAndOne += (i ? "," : "") + item;
    hundredAndOne += "]}";
    const std::vector<Case> cases = {
        {"a plain descriptor", R"({"Version": 7, "AppsList-Android": [)" + item + "," + item + "]}", 7, 2},
        {"no version", R"({"AppsList-Android": [)" + item + "]}", 0, 1},
        {"a version in a string", R"({"Version": "12", "AppsList-Android": []})", 12, 0},
        {"a version that is no number", R"({"Version": "twelve"})", 0, 0},
        {"a version with a fraction", R"({"Version": 2.5})", 0, 0},
        {"a version too large", R"({"Version": 99999999999})", 0, 0},
        {"no list for this platform", R"({"Version": 3, "AppsList-iOS": [)" + item + "]}", 3, 0},
        {"more than a hundred items", hundredAndOne, 1, 100},
        {"not JSON", "<html>", std::nullopt, 0},
        {"a root that is a list", "[1, 2]", std::nullopt, 0},
        {"a list that is not a list", R"({"Version": 1, "AppsList-Android": {"a": 1}})", std::nullopt, 0},
        {"an item that is not an object", R"({"Version": 1, "AppsList-Android": [3]})", std::nullopt, 0},
        {"a cut-off file", R"({"Version": 1, "AppsList-Andr)", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a rejected one must add its own log line; otherwise the
        // last line of an earlier rejection would satisfy the check on back().
        const size_t lines = w.Events("log").size();
        const std::optional<MoreAppsDescriptor> d = MoreAppsHandler::parseResponse(c.json);
        ASSERT_EQ(d.has_value(), c.version.has_value());
        if (!d) {
            ASSERT_GT(w.Events("log").size(), lines);
            EXPECT_TRUE(
                w.Events("log").back()["text"].get<std::string>().starts_with("MoreAppsPage: Json parse error"));
            continue;
        }
        EXPECT_EQ(d->Version, *c.version);
        EXPECT_EQ(d->AppsCount, c.count);
        EXPECT_EQ(static_cast<int>(d->Items.size()), c.count);
    }
    // One item covers three reads: markup in a title kept as plain text, a number where a string
    // belongs, and a key that is absent.
    const auto item0 =
        MoreAppsHandler::parseResponse(R"({"AppsList-Android": [{"AppTitle": "<color=red>Hi</color>", "Id": 5}]})");
    ASSERT_TRUE(item0);
    EXPECT_EQ(item0->Items[0].AppTitle, "<color=red>Hi</color>") << "a title is the text it is";
    EXPECT_EQ(item0->Items[0].Id, "") << "a key that is not a string reads as empty";
    EXPECT_EQ(item0->Items[0].IconUrl, "");
}

TEST_F(PromoTest, AVersionlessOrListlessDescriptorLeavesTheListAsItIs) {
    // No list key on a first visit: the ready-made cards stay, and so does the page's button.
    server.Put("/en.json", R"({"Version": 3})");
    Visit();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Letters", "Shapes", "Animal sounds"}));
    EXPECT_TRUE(w->Find("moreAppsPageButton"));
    EXPECT_EQ(Read(kFile), R"({"Version": 3})") << "written like any first descriptor";
    // A cached version 3, then a descriptor without "Version" (so 0): the cache stays in use.
    Restart();
    // The cache holds version 3 from the visit above, and version 3 is served next. Left in place,
    // it would make the download count as not new and the two apps would never be listed.
    files::Delete(DataFile(kFile));
    Serve("/en.json", 3, 2);
    Visit();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1"}));
    Restart();
    // Read as version 0, which is below the cached 3, so its empty list must not wipe the two
    // apps.
    server.Put("/en.json", R"({"AppsList-Android": []})");
    Visit();
    EXPECT_EQ(Read(kFile), server.Descriptor(3, 2));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1"}));
    EXPECT_EQ(LogLines("MoreAppsPage: Downloaded version is not new."), 1);
}

// Draws the line between two icon faults: a failed download drops the item from the list, while
// bytes that arrive but do not decode keep the item and only replace its picture.
TEST_F(PromoTest, AFailedIconIsLeftOutAndAnIconThatIsNoPictureIsStored) {
    server.Put("/en.json", server.Descriptor(1, 4));
    server.Put("/icon0.png", kRedPng);
    server.Put("/icon1.png", CatalogueServer::Reply{404, "gone", "", false});
    server.Put("/icon2.png", "this is not a picture");
    server.Put("/icon3.png", kGreenPng);
    Visit();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 2", "App 3"}));
    EXPECT_EQ(LogLinesWith("icon1.png: HTTP Error: "), 1);
    EXPECT_EQ(LogLines("MoreAppsPage: Failded to load image"), 1);
    EXPECT_FALSE(Cached(Icon(1)));
    EXPECT_EQ(Read(Icon(2)), "this is not a picture") << "stored as it came";
    EXPECT_EQ(IconOf(Items()[1]), "art/promo/net_ikonki.svg") << "a picture that does not decode shows the placeholder";
    // List position and file number part ways once an item is dropped: the third entry is App 3,
    // and its picture still comes from icon file 3, not 2.
    EXPECT_EQ(IconOf(Items()[2]), "moreapps:" + DataFile(Icon(3)));
}

TEST_F(PromoTest, EachLanguageHasItsOwnFilesAndAFailedDownloadWaitsForTheNextStart) {
    Serve("/en.json", 2, 2);
    Visit("English");
    server.Put("/ru.json", server.Descriptor(5, 1, "", "Игра"));
    // A rule of one download per run, whatever the language, would leave Russian with the
    // ready-made cards here.
    Visit("Russian");  // a download was started in this run already, but Russian has no cache
    EXPECT_EQ(Read("moreapps_Russian.json"), server.Descriptor(5, 1, "", "Игра"));
    EXPECT_TRUE(Cached(Icon(0, "Russian")));
    EXPECT_EQ(Titles(), std::vector<std::string>{"Игра 0"});
    EXPECT_EQ(Read(kFile), server.Descriptor(2, 2)) << "English keeps its own";
    w.Open("ourgames", "English");
    // Read before Settle, so this list comes from the English cache and not from a new download.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1"}));
    Settle();

    // With a cache, a failed download is not tried again in the same run...
    Restart();
    server.Put("/en.json", CatalogueServer::Reply{500, "", "", false});
    Visit("English");
    Visit("English");
    // The second visit after the restart adds no request, because the English cache is there and
    // this run has already tried.
    EXPECT_EQ(server.count("/en.json"), 2) << "once at the first visit, once after the restart";
    // ... without one, every visit tries.
    server.Put("/uk.json", CatalogueServer::Reply{500, "", "", false});
    // The setting points Ukrainian at the test server, and it must be loaded again before the
    // visit for the new address to count.
    std::ofstream(w.data.file("settings.json"))
        << R"({"catalogueUrl": {"Ukrainian": ")" << server.url("/uk.json") << R"("}})";
    w.LoadSettings();
    Visit("Ukrainian");
    Visit("Ukrainian");
    // Both visits fall in the same run, yet each asks the server, since nothing was ever cached
    // for this language.
    EXPECT_EQ(server.count("/uk.json"), 2);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Літери", "Фігури", "Голоси тварин"})) << "the ready-made cards";
}

// The same button path is tapped before and after the download. item1 is first the ready-made
// "Shapes" card and then "App 1", so the two addresses show that the button follows the rebuilt
// list.
TEST_F(PromoTest, AnItemsStoreButtonOpensItsPageWithThisAppAsTheReferrer) {
    Serve("/en.json", 1, 2);
    w.Open("ourgames");
    w.Tap("Canvas/spisok/scroolContent/item1/magazinButton");  // a ready-made card
    Settle();
    w.Tap("Canvas/spisok/scroolContent/item1/magazinButton");  // a downloaded one
    const auto urls = w.Events("url");
    ASSERT_EQ(urls.size(), 2u);
    // The referrer's own equals sign is written as %3D, so the whole of
    // utm_source=org.zentik.digits stays the value of one parameter.
    EXPECT_EQ(
        urls[0]["url"],
        "https://play.google.com/store/apps/details?id=org.zentik.shapes&referrer=utm_source%3Dorg.zentik.digits");
    EXPECT_EQ(urls[1]["url"],
              "https://play.google.com/store/apps/details?id=org.maker.app1&referrer=utm_source%3Dorg.zentik.digits");
    // An id that could add to the address gets no store action at all.
    server.Put("/en.json", R"({"Version": 9, "AppsList-Android": [{"AppTitle": "Bad", "Id": "a.b&x=1", "IconUrl": ")" +
                               server.url("/icon0.png") + R"("}]})");
    Restart();
    Visit();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Bad"});
    w.Tap("Canvas/spisok/scroolContent/item0/magazinButton");
    // Still the two addresses from before: the tap on the bad item opened nothing.
    EXPECT_EQ(w.Events("url").size(), 2u);
    // The close button leads home through the fade.
    w.Tap("closeButton");
    // Time for the fade to finish, as the scene event is read right after it.
    w.Advance(2);
    EXPECT_EQ(w.Events("scene").back()["name"], "Levels");
}

// What is on disk when the process is killed is all a later start has. A refresh from version 1
// (red icons) to version 2 (green ones, at the same addresses) is cut at every step it takes on
// disk, just before each rename that makes a write take effect: at none of them does a card show
// the other version's icon, and the next visit with a network makes the cache whole again.
TEST_F(PromoTest, ARefreshKilledAtAnyStepNeverShowsAnotherVersionsIcon) {
    namespace fs = std::filesystem;
    auto publish = [&](int version, const std::string& title, const std::string& icon) {
        server.Put("/en.json", server.Descriptor(version, 3, "", title));
        for (int i = 0; i < 3; ++i) server.Put("/icon" + std::to_string(i) + ".png", icon);
    };
    const fs::path data = w.data.path();
    auto copyFiles = [](const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const auto& f : fs::directory_iterator(from))
            if (f.is_regular_file()) fs::copy_file(f.path(), to / f.path().filename());
    };
    publish(1, "App", kRedPng);
    Visit();
    TempDir snapshots;
    int steps = 0;
    files::SetBeforeRenameHook(
        [&](const std::string&) { copyFiles(data, fs::path(snapshots.path()) / std::to_string(steps++)); });
    publish(2, "New", kGreenPng);
    Restart();
    Visit();
    files::SetBeforeRenameHook({});
    ASSERT_EQ(Titles(), (std::vector<std::string>{"New 0", "New 1", "New 2"}));
    ASSERT_GE(steps, 7) << "the descriptor, then each icon and its record";

    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("killed before write " + std::to_string(step));
        for (const auto& f : fs::directory_iterator(data)) fs::remove_all(f.path());
        copyFiles(fs::path(snapshots.path()) / std::to_string(step), data);
        // Started again without a network: each card that shows an icon shows its own version's.
        server.Put("/en.json", CatalogueServer::Reply{503, "", "", false});
        for (int i = 0; i < 3; ++i)
            server.Put("/icon" + std::to_string(i) + ".png", CatalogueServer::Reply{503, "", "", false});
        Restart();
        Visit();
        for (GameObject* card : Items()) {
            const std::string title = card->GetComponent<MoreAppsPage::ItemView>()->appNameRich->text;
            if (title.starts_with("App ") || title.starts_with("New ")) {
                const std::string icon = Icon(title.back() - '0');
                EXPECT_EQ(IconOf(card), "moreapps:" + DataFile(icon)) << title;
                EXPECT_EQ(Read(icon), title.starts_with("New ") ? kGreenPng : kRedPng) << title;
            }
        }
        // And with the network back, the next start completes version 2.
        publish(2, "New", kGreenPng);
        Restart();
        Visit();
        EXPECT_EQ(Titles(), (std::vector<std::string>{"New 0", "New 1", "New 2"}));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(Icon(i)), kGreenPng) << Icon(i);
        for (const auto& f : fs::directory_iterator(data))
            EXPECT_EQ(f.path().filename().string().find(".tmp."), std::string::npos) << f.path() << " left behind";
    }
}

TEST_F(PromoTest, AGarbageCacheIsDownloadedAgainAndReplaced) {
    std::ofstream(DataFile(kFile)) << "{\"Version\": 3, \"AppsLi";  // a torn file from an old writer
    // and a temporary file of a write that a crash cut short (its writer long gone)
    const std::string stale = DataFile(kFile) + ".tmp.999999999.1";
    std::ofstream(stale) << "{\"Vers";
    const std::string staleIcon = DataFile(Icon(7, "Russian")) + ".tmp.999999999.2";  // any language's
    std::ofstream(staleIcon) << "\x89PNG";
    Serve("/en.json", 1, 2);
    Visit();
    EXPECT_EQ(LogLinesWith("MoreAppsPage: Json parse error"), 1);
    EXPECT_EQ(LogLines("MoreAppsPage: the cached descriptor is damaged; downloading it again"), 1);
    EXPECT_EQ(Read(kFile), server.Descriptor(1, 2));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1"}));
    EXPECT_FALSE(files::Exists(stale)) << "the page clears what a cut-off write left";
    EXPECT_FALSE(files::Exists(staleIcon));
}

TEST_F(PromoTest, WhatAServerMustNotDoLeavesTheCacheAndTheListAlone) {
    struct Case {
        std::string what;
        CatalogueServer::Reply reply;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"a body over 1 MiB", {200, std::string((1u << 20) + 1, ' '), "", false}, "en.json: Error: "},
        {"no answer at all", {200, "", "", true}, "en.json: Error: timed out"},
        {"a redirect to a file", {200, "", "file:///etc/hostname", false}, "en.json: Error: "},
        {"not a descriptor",
         {200, "<html>hello</html>", "", false},
         "MoreAppsPage: Error parsing downloaded descriptor file"},
        {"a descriptor that says it is a picture",
         {200, server.Descriptor(1, 1), "", false, "image/png"},
         "en.json: Error: the answer is image/png, not a descriptor"},
        {"a redirect without a Location", {302, "", "", false}, "en.json: HTTP Error: HTTP 302 without a Location"},
        {"nesting without end",
         {200, std::string(300, '[') + std::string(300, ']'), "", false},
         "MoreAppsPage: Json parse error: nested deeper than 200 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        files::Delete(DataFile(kFile));
        server.Put("/en.json", c.reply);
        w.Load("ourgames");
        w->Find("MoreAppsHandler")->GetComponent<MoreAppsHandler>()->requestTimeout = 0.5f;
        Settle();
        EXPECT_EQ(LogLinesWith(c.logged), 1);
        EXPECT_FALSE(Cached(kFile));
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Letters", "Shapes", "Animal sounds"}));
        w.trace.clear();
    }
    // An icon address that is not http or https is never fetched.
    Restart();
    server.Put("/en.json",
               R"({"Version": 1, "AppsList-Android": [{"AppTitle": "F", "IconUrl": "file:///etc/hostname"}]})");
    Visit();
    EXPECT_EQ(LogLines("MoreAppsPage: Failded to load image"), 1);
    EXPECT_FALSE(Cached(Icon(0)));

    // An icon that says it is something else is not taken.
    Restart();
    files::Delete(DataFile(kFile));
    server.Put("/en.json", server.Descriptor(1, 2));
    server.Put("/icon0.png", CatalogueServer::Reply{200, R"({"Version": 1})", "", false, "application/json"});
    server.Put("/icon1.png", CatalogueServer::Reply{200, kGreenPng, "", false, "image/png"});
    Visit();
    EXPECT_EQ(LogLines("icon0.png: Error: the answer is application/json, not a PNG picture"), 1);
    EXPECT_FALSE(Cached(Icon(0)));
    EXPECT_EQ(Titles(), std::vector<std::string>{"App 1"});
}

TEST_F(PromoTest, ADescriptorsTextsAreBoundedAndItsBytesNeverReachTheLogRaw) {
    const std::string title = "Ä" + std::string((1u << 20) - 100, 'x');  // a title of 1 MiB
    const std::string description = std::string(999, 'd') + "ё";         // its last letter split by the cut
    nlohmann::json item = {{"AppTitle", title},
                           {"AppDescription", description},
                           {"IconUrl", "http://127.0.0.1/" + std::string(3000, 'i') + ".png"},
                           {"Id", "org." + std::string(300, 'a')}};
    const auto d = MoreAppsHandler::parseResponse(nlohmann::json{{"AppsList-Android", {item}}}.dump());
    ASSERT_TRUE(d);
    const MoreAppsPage::AppItem& it = d->Items[0];
    EXPECT_LE(it.AppTitle.size(), MoreAppsHandler::kMaxTitleBytes);
    EXPECT_TRUE(it.AppTitle.starts_with("Äxxx") && it.AppTitle.ends_with("…")) << it.AppTitle.substr(0, 10);
    EXPECT_LE(it.AppDescription.size(), MoreAppsHandler::kMaxDescriptionBytes);
    EXPECT_TRUE(it.AppDescription.ends_with("d…")) << "a letter is cut whole, never in half";
    EXPECT_EQ(it.IconUrl, "") << "an address that long is no icon's";
    EXPECT_EQ(it.Id, "");

    // A descriptor that is not UTF-8: the parser's complaint quotes the bytes, escaped.
    const size_t lines = w.Events("log").size();
    EXPECT_FALSE(MoreAppsHandler::parseResponse("{\"AppsList-Android\": [{\"AppTitle\": \"\xff\x1b[2J\"}]}"));
    ASSERT_GT(w.Events("log").size(), lines);
    const std::string line = w.Events("log").back()["text"].get<std::string>();
    EXPECT_TRUE(line.starts_with("MoreAppsPage: Json parse error: ")) << line;
    EXPECT_EQ(line.find('\xff'), std::string::npos) << line;
    EXPECT_NE(line.find("\\xff"), std::string::npos) << line;
}

// A catalogue server can send a small file that announces an enormous picture: 20000 × 20000
// pixels in 400 KB, which decoded would take gigabytes and seconds, on the catalogue page and at
// every later start on the main screen's button.
TEST_F(PromoTest, AnIconTooLargeToShowIsNeverDecodedAndItsCardShowsThePlaceholder) {
    static const std::string bomb = GreyPng(20000, 20000);
    ASSERT_LT(bomb.size(), MoreAppsHandler::kMaxBodyBytes);
    server.Put("/en.json", server.Descriptor(1, 3));
    server.Put("/icon0.png", CatalogueServer::Reply{200, bomb, "", false, "image/png"});
    server.Put("/icon1.png", GreyPng(1024, 1024));  // as large as one may be
    server.Put("/icon2.png", GreyPng(1025, 8));
    Visit();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"App 0", "App 1", "App 2"}));
    EXPECT_EQ(Read(Icon(0)), bomb) << "stored as it came, like any icon";
    EXPECT_EQ(IconOf(Items()[0]), "art/promo/net_ikonki.svg");
    EXPECT_EQ(IconOf(Items()[1]), "moreapps:" + DataFile(Icon(1)));
    EXPECT_EQ(IconOf(Items()[2]), "art/promo/net_ikonki.svg");
    EXPECT_EQ(LogLinesWith("20000 x 20000 pixels, more than 1024 a side"), 1);
    Textures::FinishDecoding();
    EXPECT_EQ(Textures::NaturalSize("mem:moreapps:" + DataFile(Icon(1))).width, 1024);

    // The main screen of a later start: the button keeps its own picture.
    w->preferences().SetInt("bilzapusk", 1);
    w.Open("Levels");
    EXPECT_EQ(w->Find("Canvas/SafeArea/moreAppsButton/ikonka")->GetComponent<Image>()->sprite.path,
              "art/promo/nashi_igri.svg");
    EXPECT_EQ(LogLinesWith("20000 x 20000 pixels"), 2);
}

}  // namespace
}  // namespace zentik::testing
