// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Bad art never takes the game down: missing and broken pictures draw as a checker with one
// log line each; a scene that names a sprite that is not there does not load.
#include "platform/render/Image.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/SceneManager.hpp"
#include "tests/render/RenderFixture.hpp"

namespace zentik::testing {
namespace {

bool IsChecker(const Rgb& c) { return c == Rgb{255, 0, 255} || c == Rgb{40, 40, 40}; }

struct BadArt {
    const char* name;
    const char* file;  // written to the asset folder, unless null
    const char* contents;
    const char* sprite;
};
void PrintTo(const BadArt& c, std::ostream* os) { *os << c.name; }

class Placeholder : public RenderTest, public ::testing::WithParamInterface<BadArt> {};

TEST_P(Placeholder, DrawsACheckerAndLogsOnce) {
    const BadArt& c = GetParam();
    if (c.file) WriteAsset(c.file, c.contents);
    GameObject& o = w->CreateObject("thing");
    auto* s = o.AddComponent<SpriteRenderer>();
    s->SetSprite(c.sprite);  // at run time, as an animation keyframe would
    s->size = {4, 4};
    OffscreenRenderer r(200, 100);
    r.Render(*w);
    r.Render(*w);
    // 40 px across the 64 px checker: a cell of 8 is 5 px on the screen.
    const Rgb a = ToRgb(r.PixelAt(102, 50)), b = ToRgb(r.PixelAt(107, 50));
    EXPECT_TRUE(IsChecker(a));
    EXPECT_TRUE(IsChecker(b));
    EXPECT_NE(a, b) << "both checker colours appear";
    EXPECT_EQ(LogLinesMentioning(c.file ? assets.file(c.file) : c.sprite), 1);
}

INSTANTIATE_TEST_SUITE_P(Art, Placeholder,
                         ::testing::Values(BadArt{"missing", nullptr, nullptr, "art/not-drawn-yet.svg"},
                                           BadArt{"brokenPng", "art/broken.png", "\x89PNG garbage", "art/broken.png"},
                                           BadArt{"brokenSvg", "art/broken.svg", "this is no picture",
                                                  "art/broken.svg"}),
                         [](const auto& info) { return std::string(info.param.name); });

class SceneSprites : public RenderTest {
protected:
    std::string Load(const std::string& scene, const std::string& objects) {
        WriteAsset("scenes/" + scene + ".json", "{\"scene\": \"" + scene + "\", \"objects\": [" + objects + "]}");
        return w->scenes().LoadNow(scene);
    }
};

TEST_F(SceneSprites, AMissingSpriteFailsTheLoadNamingFileObjectAndField) {
    WriteAsset("art/here.svg", kHalvesSvg);
    const std::string error = Load("Broken",
                                   R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                                        {"name": "ok", "components": [{"type": "Image", "sprite": "art/here.svg"}]},
                                        {"name": "icon", "components": [{"type": "Image", "sprite": "art/gone.svg"}]}]})");
    EXPECT_NE(error.find(assets.file("scenes/Broken.json")), std::string::npos) << error;
    EXPECT_NE(error.find("'Canvas/icon'"), std::string::npos) << error;
    EXPECT_NE(error.find("Image.sprite"), std::string::npos) << error;
    EXPECT_NE(error.find("art/gone.svg"), std::string::npos) << error;

    EXPECT_NE(
        Load("NotArt", R"({"name": "bee", "components": [{"type": "SpriteRenderer", "sprite": "scenes/NotArt.json"}]})")
            .find("not an .svg or .png"),
        std::string::npos);
    EXPECT_EQ(Load("Fine", R"({"name": "bee", "components": [{"type": "SpriteRenderer", "sprite": "art/here.svg"}]})"),
              "");
    EXPECT_NE(w->Find("bee"), nullptr);
}

}  // namespace
}  // namespace zentik::testing
