// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The asset lint on small content folders made by each test: every kind of fault is reported
// once, with its file and its name, and sound content gives no report at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "audio/AudioFixtures.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Registry.hpp"
#include "support/TestWorld.hpp"
#include "tools/lint/AssetLint.hpp"
#include "tools/lint/Markup.hpp"

namespace zentik {

// A component with phrase fields of both shapes, as the game's levels and digit presenter
// have them.
class LintNarrator : public Component {
    ZENTIK_COMPONENT(LintNarrator, Component)
public:
    // Holds the name of one phrase.
    std::string clipPhrase;
    // Holds a list of phrase names, each of which has to be looked up by itself.
    std::vector<std::string> cifraPrhases;
};
// Registration lets scene files name the type and its fields. The strings must match the JSON
// below and also appear in the findings, as in 'LintNarrator.cifraPrhases'.
ZENTIK_REGISTER(LintNarrator) {
    t.field("clipPhrase", &LintNarrator::clipPhrase).field("cifraPrhases", &LintNarrator::cifraPrhases);
}

}  // namespace zentik

namespace zentik::testing {
namespace {

const char* kSvg = R"(<?xml version="1.0"?>
<!-- a sun -->
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#FDD835"/></svg>
)";

// Builds one table entry with the same pattern for each language. For the kind "asset", the
// pattern "voice/<L>/cifra_1.ogg" and English alone, it gives "cifra_1": {"English": {"asset":
// "voice/English/cifra_1.ogg"}}. A shorter language list makes a phrase with a language left out.
// Values are not escaped, so they must hold no quotes or backslashes.
std::string Phrase(const std::string& name, const std::string& kind, const std::string& pattern,
                   const std::vector<std::string>& languages = {"English", "Russian", "Ukrainian"}) {
    std::string out = "\"" + name + "\": {";
    for (size_t i = 0; i < languages.size(); ++i) {
        std::string value = pattern;
        // Replaces the first <L> only; a pattern without one gives the same value in every
        // language.
        if (auto at = value.find("<L>"); at != std::string::npos) value.replace(at, 3, languages[i]);
        out += (i ? ", \"" : "\"") + languages[i] + "\": {\"" + kind + "\": \"" + value + "\"}";
    }
    return out + "}";
}

// Two asset roots, "src" (tables, art, scenes) and "gen" (voice), as in the game.
class Content {
public:
    std::string src() const { return dir_.path() + "/src"; }
    std::string gen() const { return dir_.path() + "/gen"; }
    std::vector<std::string> roots() const { return {src(), gen()}; }

    // The path is relative to the temporary folder, so it starts with "src/" or "gen/". An
    // existing file is replaced, which is how the tests spoil sound content. The stream closes at
    // the end of its statement, so the lint reads a complete file.
    void Write(const std::string& rel, const std::string& text) const {
        const auto path = std::filesystem::path(dir_.path()) / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A length of 0 writes a file without a sample. A failed write ends only this method; the test
    // goes on and is marked as failed.
    void Tone(const std::string& rel, double seconds) const {
        const auto path = std::filesystem::path(dir_.path()) / rel;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(WriteTone(path.string(), seconds));
    }
    // Makes the clip in all three languages; tests that want a fault then silence or remove one of
    // them.
    void Voice(const std::string& clip) const {
        for (const char* l : {"English", "Russian", "Ukrainian"}) Tone("gen/voice/" + std::string(l) + "/" + clip, 0.3);
    }

    // Content with nothing wrong: a written and a spoken phrase, a narration named by its
    // path, a scene with a sprite, a clip, phrase fields and a template's instance.
    void WriteSound() const {
        Write("src/localization/texts.json", "{\"phrases\": {" + Phrase("hello", "text", "Hi") + "}}");
        // The two spoken phrases differ in kind: cifra_1 names its clip as an asset, while
        // level_1_clip carries the path as text. The lint has to follow both to the files.
        Write("gen/localization/voice.json", "{\"phrases\": {" + Phrase("cifra_1", "asset", "voice/<L>/cifra_1.ogg") +
                                                 ", " + Phrase("level_1_clip", "text", "voice/<L>/level_1.ogg") + "}}");
        Voice("cifra_1.ogg");
        Voice("level_1.ogg");
        Tone("gen/sounds/pop.wav", 0.1);
        Write("src/art/sun.svg", kSvg);
        Write("src/scenes/templates/bee.json", R"({ "template": "bee", "object": { "name": "bee",
            "components": [ { "type": "SpriteRenderer", "sprite": "art/sun.svg" } ] } })");
        // Every reference here resolves: "#sun" to the id in the same scene, "bee" to the template
        // above, and the narrator's names to phrases of both tables.
        Write("src/scenes/Meadow.json", R"({ "scene": "Meadow", "objects": [
            { "id": "sun", "name": "sun", "components": [
                { "type": "SpriteRenderer", "sprite": "art/sun.svg" },
                { "type": "AudioSource", "clip": "sounds/pop.wav" },
                { "type": "HitBox" },
                { "type": "OnTap", "onTap": [ { "target": "#sun", "method": "Play" } ] } ],
              "children": [ { "name": "narrator", "components": [
                { "type": "LintNarrator", "clipPhrase": "level_1_clip", "cifraPrhases": ["cifra_1", "hello"] } ] } ] },
            { "name": "bee", "template": "bee" } ] })");
    }

private:
    TempDir dir_;
};

class AssetLintTest : public ::testing::Test {
protected:
    // The broken content makes the loader log errors that the tests expect. TearDown turns the log
    // back on for the tests that follow.
    void SetUp() override { SetLogToStderr(false); }
    void TearDown() override { SetLogToStderr(true); }
    Content content;
};

// Joins the findings into one text, which serves as the failure message and, in the tests below,
// as the place to search for expected lines.
std::string AllLines(const lint::Report& r) {
    std::string out;
    for (auto& f : r.findings) out += f.Line() + "\n";
    return out;
}

TEST_F(AssetLintTest, SoundContentHasNoFindings) {
    content.WriteSound();
    const auto report = lint::Run(content.roots());
    EXPECT_TRUE(report.ok()) << AllLines(report);
    EXPECT_EQ(report.scenes, 1);
    EXPECT_EQ(report.templates, 1);
    // They are hello, cifra_1 and level_1_clip, so both tables are counted together.
    EXPECT_EQ(report.phrases, 3);
    EXPECT_EQ(report.clips, 7);  // six voice clips and the scene's sound
    // The scene and the template both name sun.svg, which is counted once.
    EXPECT_EQ(report.sprites, 1);
}

// A finding matches when its file ends with the first part and its subject and problem contain the
// other two. An empty subject is contained in any text, so such an entry is told apart by its
// problem.
struct Expected {
    std::string file;     // the end of the file's path
    std::string subject;  // a part of the subject ("" for the loader's own messages)
    std::string problem;  // a part of the problem
};

// Starts from sound content and spoils it piece by piece, so each finding can be traced to one
// change. Meadow.json stays as it was and must add nothing, although one of the clips behind its
// phrases is removed.
TEST_F(AssetLintTest, EveryFaultIsReportedOnceByFileAndName) {
    content.WriteSound();
    // Tables: a language left out, a phrase in two tables, clips missing or silent, a
    // narration whose path names no clip, the voice's phonemes in a text shown on screen.
    content.Write("src/localization/texts.json", "{\"phrases\": {" + Phrase("hello", "text", "Hi") + ", " +
                                                     Phrase("gdebolshe", "text", "Where", {"English", "Russian"}) +
                                                     ", " + Phrase("cifra_1", "text", "1") + ", " +
                                                     Phrase("naidicifru", "text", "Find the [[n'Vmb@]]") + "}}");
    content.Write("gen/localization/voice.json", "{\"phrases\": {" +
                                                     Phrase("cifra_1", "asset", "voice/<L>/cifra_1.ogg") + ", " +
                                                     Phrase("level_1_clip", "text", "voice/<L>/level_1.ogg") + ", " +
                                                     Phrase("praise_1", "asset", "voice/<L>/praise_1.ogg") + ", " +
                                                     Phrase("level_2_clip", "text", "voice/<L>/level_2.ogg") + "}}");
    content.Voice("praise_1.ogg");
    // Must come after Voice, which would otherwise write a sounding clip over the silent one.
    content.Tone("gen/voice/Russian/praise_1.ogg", 0);  // written, but without a sample
    content.Voice("level_2.ogg");
    std::filesystem::remove(content.gen() + "/voice/Ukrainian/level_2.ogg");
    // Both Meadow.json and Sky.json use cifra_1, but the missing clip is expected once only, at
    // the table that names it.
    std::filesystem::remove(content.gen() + "/voice/English/cifra_1.ogg");
    // Art: a picture cut off; scenes: a missing sprite, a phrase not in the tables, a
    // reference to nothing; a template that names a missing sprite.
    content.Write("src/art/cloud.svg", "<svg viewBox=\"0 0 4 4\"><g><rect width=\"4\" height=\"2\"/></svg>");
    // The file exists but cannot be decoded, which is a different fault from a missing sprite.
    content.Write("src/art/leaf.png", "not a picture");
    // Of the two names in the narrator's list only cifra_9 is unknown, so the finding must name
    // the entry and not just the field.
    content.Write("src/scenes/Sky.json", R"({ "scene": "Sky", "objects": [
        { "name": "cloud", "components": [ { "type": "SpriteRenderer", "sprite": "art/cloud.svg" } ] },
        { "name": "leaf", "components": [ { "type": "SpriteRenderer", "sprite": "art/leaf.png" } ] },
        { "name": "narrator", "components": [ { "type": "LintNarrator", "cifraPrhases": ["cifra_1", "cifra_9"] } ] } ] })");
    // A missing sprite is found twice by different means: by the lint's own check, with a subject,
    // and by the loader, whose message carries the object and field inside its text. The list
    // below expects both.
    content.Write("src/scenes/Rain.json", R"({ "scene": "Rain", "objects": [
        { "name": "drop", "components": [ { "type": "SpriteRenderer", "sprite": "art/drop.svg" } ] } ] })");
    // The target has no object in the scene, and this is expected from the loader alone.
    content.Write("src/scenes/Buttons.json", R"({ "scene": "Buttons", "objects": [
        { "name": "next", "components": [ { "type": "HitBox" },
            { "type": "OnTap", "onTap": [ { "target": "#gm", "method": "NextButtonClick" } ] } ] } ] })");
    content.Write("src/scenes/templates/wasp.json", R"({ "template": "wasp", "object": { "name": "wasp",
        "components": [ { "type": "SpriteRenderer", "sprite": "art/wasp.png" } ] } })");

    const std::vector<Expected> expected{
        {"src/localization/texts.json", "phrase 'gdebolshe'", "has no Ukrainian"},
        {"src/localization/texts.json", "phrase 'naidicifru' (English)", "a text shows a voice mark '[['"},
        {"src/localization/texts.json", "phrase 'naidicifru' (Russian)", "a text shows a voice mark '[['"},
        {"src/localization/texts.json", "phrase 'naidicifru' (Ukrainian)", "a text shows a voice mark '[['"},
        {"gen/localization/voice.json", "phrase 'cifra_1'", "is also defined in " + content.src()},
        {"gen/localization/voice.json", "phrase 'cifra_1' (English)", "clip 'voice/English/cifra_1.ogg' is missing"},
        {"gen/localization/voice.json", "phrase 'praise_1' (Russian)", "clip 'voice/Russian/praise_1.ogg' lasts 0 s"},
        {"gen/localization/voice.json", "phrase 'level_2_clip' (Ukrainian)",
         "clip 'voice/Ukrainian/level_2.ogg' is missing"},
        {"src/scenes/Sky.json", "object 'cloud', field 'SpriteRenderer.sprite'",
         "sprite 'art/cloud.svg' is not well-formed: line 1: </svg> closes <g>"},
        {"src/scenes/Sky.json", "object 'leaf', field 'SpriteRenderer.sprite'",
         "sprite 'art/leaf.png' cannot be drawn"},
        {"src/scenes/Sky.json", "object 'narrator', field 'LintNarrator.cifraPrhases'",
         "phrase 'cifra_9' is not in the localization tables"},
        {"src/scenes/Rain.json", "object 'drop', field 'SpriteRenderer.sprite'", "sprite 'art/drop.svg' is missing"},
        {"src/scenes/Rain.json", "", "object 'drop', field 'SpriteRenderer.sprite': no sprite 'art/drop.svg'"},
        {"src/scenes/Buttons.json", "", "object 'next', field 'OnTap.onTap': no object with id 'gm'"},
        {"src/scenes/templates/wasp.json", "object 'wasp', field 'SpriteRenderer.sprite'",
         "sprite 'art/wasp.png' is missing"},
        {"src/scenes/templates/wasp.json", "", "no sprite 'art/wasp.png'"},
    };
    const auto report = lint::Run(content.roots());
    for (const auto& e : expected) {
        int matches = 0;
        for (const auto& f : report.findings)
            if (f.file.ends_with(e.file) && f.subject.find(e.subject) != std::string::npos &&
                f.problem.find(e.problem) != std::string::npos)
                ++matches;
        // Zero would mean a missed fault and two a repeated one.
        EXPECT_EQ(matches, 1) << e.file << ": " << e.subject << ": " << e.problem << "\nfound:\n" << AllLines(report);
    }
    // The loop cannot see a finding that nobody expected; the total does. With the 16 entries
    // above, one report too many gives 17.
    EXPECT_EQ(report.findings.size(), expected.size()) << AllLines(report);
}

// An unreadable file must become a finding of its own and must not stop the lint, so the other
// files are still checked in the same run.
TEST_F(AssetLintTest, BrokenTablesAndSceneFilesAreReportedNotSkipped) {
    content.WriteSound();
    content.Write("src/localization/broken.json", "{\"phrases\": {\"x\": ");
    // An empty entry counts as a missing language too, so "Up" gives two findings for Russian
    // besides the misspelt language. In "Down" the relative path leads from src to a clip that
    // does exist, which shows that a path leaving its root is refused for its form, not for a
    // missing file.
    content.Write("src/localization/half.json", R"({"phrases": {"Up": {"English": {"text": "up"}, "Russian": {},
        "Ukrainian": {"text": "вгору"}, "Engilsh": {"text": "up"}},
        "Down": {"English": {"asset": "/etc/hostname"}, "Russian": {"text": "../gen/voice/Russian/cifra_1.ogg"},
                 "Ukrainian": {"text": "вниз"}}}})");
    content.Write("src/scenes/Cut.json", "{ \"scene\": \"Cut\", \"objects\": [");
    // Valid JSON, but "object" is a number, so this tests the check of the shape and not the
    // parser.
    content.Write("src/scenes/templates/moth.json", "{ \"object\": 3 }");
    // The third root does not exist; the other two must still be checked.
    const auto report = lint::Run({content.src(), content.gen(), content.src() + "/nowhere"});
    const std::string lines = AllLines(report);
    // Only the presence of these lines is checked, not the total. For Cut.json the wanted text
    // stops at the start of the JSON library's message, so its exact wording does not matter.
    for (const std::string& want : {
             content.src() + "/localization/broken.json: not a localization table",
             content.src() + "/localization/half.json: phrase 'Up' in Russian has neither text nor asset",
             content.src() + "/localization/half.json: phrase 'Up': has no Russian",
             content.src() + "/localization/half.json: phrase 'Up': has an unknown language 'Engilsh'",
             content.src() + "/localization/half.json: phrase 'Down' (English): file '/etc/hostname' is not a path "
                             "inside an asset root",
             content.src() + "/localization/half.json: phrase 'Down' (Russian): clip "
                             "'../gen/voice/Russian/cifra_1.ogg' is not a path inside an asset root",
             content.src() + "/scenes/Cut.json: [json.exception.parse_error",
             content.src() + "/scenes/templates/moth.json: not a template",
             content.src() + "/nowhere: the asset root does not exist",
         })
        EXPECT_NE(lines.find(want), std::string::npos) << want << "\nfound:\n" << lines;
}

// A language half added (or half removed): the voice script and the clips must follow the
// languages' table, or the child hears another language's voice or none.
TEST_F(AssetLintTest, TheVoiceFollowsTheLanguagesTable) {
    content.WriteSound();
    // Against the three languages of the tables, this script lacks Ukrainian and has German in
    // excess, so the two lists are compared in both directions.
    content.Write("src/voice/lines.json", R"({"voices": {"English": {"voice": "en"}, "Russian": {"voice": "ru"},
        "German": {"voice": "de"}}, "lines": []})");
    // The Ukrainian entry names a Russian clip that exists, so a check for missing files would
    // pass it; only the language folder in the path gives it away.
    content.Write("gen/localization/voice.json",
                  "{\"phrases\": {" + Phrase("cifra_1", "asset", "voice/<L>/cifra_1.ogg") + ", " +
                      R"("level_1_clip": {"English": {"text": "voice/English/level_1.ogg"},
                         "Russian": {"text": "voice/Russian/level_1.ogg"},
                         "Ukrainian": {"text": "voice/Russian/level_1.ogg"}}}})");
    const auto report = lint::Run(content.roots());
    const std::string lines = AllLines(report);
    for (const std::string& want : {
             content.src() + "/voice/lines.json: voices: has no voice for Ukrainian",
             content.src() +
                 "/voice/lines.json: voices: has a voice for German, which the languages' table does not know",
             content.gen() + "/localization/voice.json: phrase 'level_1_clip' (Ukrainian): clip "
                             "'voice/Russian/level_1.ogg' is not in voice/Ukrainian/",
         })
        EXPECT_NE(lines.find(want), std::string::npos) << want << "\nfound:\n" << lines;
    // The Ukrainian clip of level_1 is now named by no table, and the total of three shows that an
    // unused clip is not reported.
    EXPECT_EQ(report.findings.size(), 3u) << lines;
}

// Well-formedness, as far as the art needs it: what a hand edit or a cut-off file breaks.
TEST(MarkupTest, XmlFaultsAreFoundWithTheirLine) {
    struct Case {
        const char* text;
        const char* fault;  // "" when the text is well-formed
    } cases[] = {
        {"<svg/>", ""},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY a \"b>c\"> ]>\n<svg a='1' b=\"&a;&#x41;&#65;\">"
         "<![CDATA[ <not a tag> ]]><!-- <g> --></svg>\n",
         ""},
        {"<svg><g></svg>", "line 1: </svg> closes <g>"},
        {"<svg>\n<g>\n", "line 2: <g> is never closed"},
        {"<svg><path d=\"M 0 0\"", "line 1: <path> is cut off"},
        {"<svg x=1/>", "the value of 'x' is not quoted"},
        {"<svg x=\"1\" x=\"2\"/>", "the attribute 'x' is given twice"},
        {"<svg x=\"1\"y=\"2\"/>", "need spaces between them"},
        {"<svg>R&D</svg>", "'&' that starts no valid reference"},
        {"<svg/><svg/>", "a second root element"},
        {"<svg/>\ntrailing", "line 2: text outside the root element"},
        {"<html/>", "the root element is <html>, not <svg>"},
        {"", "no root element"},
        {"<svg><!-- open", "a comment that is never closed"},
    };
    for (const auto& c : cases) {
        const std::string found = lint::CheckXml(c.text, "svg");
        // Well-formed cases need the separate comparison below, because a search for an empty
        // string succeeds in any text and would let a wrong fault pass.
        if (*c.fault)
            EXPECT_NE(found.find(c.fault), std::string::npos) << c.text << " gave: " << found;
        else
            EXPECT_EQ(found, "") << c.text;
    }
}

// The tool itself: the same lines on stdout, and an exit code a build can act on.
int RunTool(const std::string& args, std::string& out) {
    FILE* p = ::popen((std::string(ZENTIK_LINT_TOOL) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    // The same string is reused from run to run, so the earlier output has to go first.
    out.clear();
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The output is read to its end before this, so the tool cannot block on a full pipe while
    // pclose waits for it. A tool ended by a signal has no exit code and gives -1, which none of
    // the expectations accepts.
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AssetLintTest, ToolPrintsOneLinePerFaultAndExitsNonZero) {
    content.WriteSound();
    // The tool knows the game's components only, not this file's.
    content.Write("src/scenes/Meadow.json", R"({ "scene": "Meadow", "objects": [
        { "name": "sun", "components": [ { "type": "SpriteRenderer", "sprite": "art/sun.svg" },
                                         { "type": "AudioSource", "clip": "sounds/pop.wav" } ] } ] })");
    std::string out;
    // Sound content gives exit code 0 and no output at all, not even a summary.
    EXPECT_EQ(RunTool("--roots " + content.src() + " " + content.gen(), out), 0);
    EXPECT_EQ(out, "");

    std::filesystem::remove(content.gen() + "/sounds/pop.wav");
    EXPECT_EQ(RunTool("--roots " + content.src() + " " + content.gen(), out), 1);
    // The whole output is compared, so this also proves that a missing clip gives a single line,
    // unlike a missing sprite, which the loader reports as well.
    EXPECT_EQ(out,
              content.src() +
                  "/scenes/Meadow.json: object 'sun', field 'AudioSource.clip': clip 'sounds/pop.wav' is missing\n");

    // Code 2 is for a wrong command line, here an option without its folders and an unknown
    // option, so a build can tell it from 1, which means that faults were found.
    EXPECT_EQ(RunTool("--roots", out), 2);
    EXPECT_EQ(RunTool("--frobnicate", out), 2);
}

}  // namespace
}  // namespace zentik::testing
