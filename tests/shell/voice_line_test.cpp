// Every stage's spoken line is in data/audio, in every language, and shorter
// than the time the music is ducked for it, read from the Ogg file itself: the last page's granule
// position (samples) over the sample rate in the Vorbis identification header.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/i18n/texts.h"
#include "shell/scene_registry.h"
#include "shell/voice_line.h"

namespace game {
namespace {

uint64_t little(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

// Seconds of audio in an Ogg Vorbis file; none if it is not one.
std::optional<double> oggSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string vorbis = "\x01vorbis";
    if (b.size() < 58 || std::string(b.begin(), b.begin() + 4) != "OggS") return std::nullopt;
    size_t header = 27 + b[26]; // the first page's packet: the identification header
    if (std::string(b.begin() + static_cast<long>(header), b.begin() + static_cast<long>(header) + 7) != vorbis)
        return std::nullopt;
    uint64_t rate = little(b, header + 12, 4);
    uint64_t samples = 0;
    for (size_t at = 0; at + 14 <= b.size(); ++at)
        if (b[at] == 'O' && b[at + 1] == 'g' && b[at + 2] == 'g' && b[at + 3] == 'S') samples = little(b, at + 6, 8);
    if (rate == 0) return std::nullopt;
    return static_cast<double>(samples) / static_cast<double>(rate);
}

TEST(VoiceLineFiles, EveryStageHasALineShorterThanTheDuck) {
    struct Row {
        int scene;
        const char* clip;
    };
    const Row rows[] = {
        {SceneRegistry::Home, "VoiceHome"},           {SceneRegistry::Selection, "VoiceSelection"},
        {SceneRegistry::Repair, "VoiceRepair"},       {SceneRegistry::PartsCollect, "VoiceParts"},
        {SceneRegistry::Final, "VoiceFinal"},         {SceneRegistry::BackTyre, "VoiceBackTyre"},
        {SceneRegistry::FrontTyre, "VoiceFrontTyre"}, {SceneRegistry::Engine, "VoiceEngine"},
        {SceneRegistry::Workshop, "VoiceWorkshop"},   {SceneRegistry::Truck, "VoiceTruck"},
    };
    static_assert(std::size(rows) == SceneRegistry::Count);
    // The garage's own line, and each in every language.
    std::vector<std::string> clips{"VoiceGarage"};
    for (const Row& row : rows) clips.push_back(row.clip);
    for (const mg::Language& l : mg::kLanguages) {
        const std::string dir = l.code == "en" ? "" : std::string(l.code) + "/";
        for (const std::string& clip : clips) {
            SCOPED_TRACE(dir + clip);
            std::optional<double> s = oggSeconds(std::string(MG_DATA_DIR "/audio/") + dir + clip + ".ogg");
            ASSERT_TRUE(s.has_value());
            EXPECT_GT(*s, 0.5);
            EXPECT_LT(*s, VoiceLine::kLongest);
        }
    }
}

// The line a stage says is the run's language's file.
TEST(VoiceLineFiles, ALineIsSpokenFromTheRunsLanguage) {
    mg::Engine engine;
    EXPECT_EQ(VoiceLine::clipIn(engine, "VoiceHome"), "VoiceHome") << "no texts: English";
    mg::Texts texts;
    std::string why;
    ASSERT_TRUE(texts.load(MG_DATA_DIR "/lang", *mg::languageOfCode("pl"), why)) << why;
    engine.setTexts(&texts);
    EXPECT_EQ(VoiceLine::clipIn(engine, "VoiceHome"), "pl/VoiceHome");
    ASSERT_TRUE(texts.use(mg::kEnglish, why));
    EXPECT_EQ(VoiceLine::clipIn(engine, "VoiceHome"), "VoiceHome");
}

// The reader itself, on a file whose length is known from the art notes.
TEST(VoiceLineFiles, TheLengthReaderReadsTheMusicLoopAsTwentySeconds) {
    std::optional<double> s = oggSeconds(MG_DATA_DIR "/audio/Music.ogg");
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(*s, 20.0, 0.05);
    EXPECT_FALSE(oggSeconds(MG_DATA_DIR "/art/manifest.json").has_value());
}

} // namespace
} // namespace game
