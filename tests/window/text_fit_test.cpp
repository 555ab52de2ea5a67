// Every text the game shows, in every language it speaks, fits its box in the
// game's font: measured with SDL_ttf as the window draws it, it needs no more
// shrinking than the floor the renderer allows, and the font has each letter.
// The texts are those of the scene files, those the gate makes itself and
// those drawn over the advert and rating stand-ins.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/i18n/texts.h"
#include "platform/media/text.h"
#include "shell/parental_gate.h"

namespace mg {
namespace {
namespace fs = std::filesystem;

struct Placed {
    std::string where; // file and object, for the message
    std::vector<std::string> keys; // every key the object may show
    float width, height, size;
};

void collect(const nlohmann::json& objects, const std::string& where, std::vector<Placed>& out) {
    for (const auto& o : objects) {
        std::string name = where + "/" + o.value("name", "?");
        if (o.contains("text")) {
            const auto& t = o["text"];
            out.push_back({name, {t["key"].get<std::string>()}, t["box"][0].get<float>(), t["box"][1].get<float>(),
                           t["size"].get<float>()});
        }
        if (o.contains("children")) collect(o["children"], name, out);
    }
}

std::vector<Placed> everyText() {
    std::vector<Placed> out;
    for (const auto& e : fs::directory_iterator(MG_DATA_DIR "/scenes")) {
        std::ifstream in(e.path());
        collect(nlohmann::json::parse(in)["objects"], e.path().filename().string(), out);
    }
    // The words the window draws over the stand-ins' pictures.
    std::ifstream manifest(MG_DATA_DIR "/art/manifest.json");
    const nlohmann::json layouts = nlohmann::json::parse(manifest)["layouts"];
    for (const nlohmann::json* rows : {&layouts["ratePrompt"]["texts"], &layouts["adTexts"]["banner"], &layouts["adTexts"]["interstitial"]})
        for (const auto& r : *rows)
            out.push_back({"overlay", {r["key"].get<std::string>()}, r["w"].get<float>(), r["h"].get<float>(),
                           r["size"].get<float>()});
    // The gate's own objects; a word of the challenge may be any digit's.
    Engine engine;
    game::ParentalGate::ask(engine, [] {});
    engine.forEachObject([&](const SceneObject& o) {
        const Text* t = o.text();
        if (!t || t->key.empty()) return;
        Placed p{"gate/" + o.name(), {t->key}, t->width, t->height, t->size};
        if (t->key.rfind("gate.digit", 0) == 0) {
            p.keys.clear();
            for (int d = 0; d <= 9; ++d) p.keys.push_back("gate.digit" + std::to_string(d));
        }
        out.push_back(p);
    });
    return out;
}

// The code points of a UTF-8 text.
std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

class TextFit : public ::testing::Test {
protected:
    static constexpr int kPx = 200; // pixels a world unit of size, for the measure
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(MG_DATA_DIR "/fonts/MotoRound-Bold.ttf", kPx);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    TTF_Font* font_ = nullptr;
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsItsBoxInTheGamesFont) {
    std::vector<Placed> texts = everyText();
    ASSERT_GT(texts.size(), 40u);
    const float lineHeight = static_cast<float>(TTF_FontHeight(font_)) / kPx; // a share of the size
    for (const Language& l : kLanguages) {
        Texts table;
        std::string why;
        ASSERT_TRUE(table.load(MG_DATA_DIR "/lang", *languageOfCode(l.code), why)) << why;
        for (const Placed& p : texts)
            for (const std::string& key : p.keys) {
                const std::string& s = table.get(key);
                SCOPED_TRACE(std::string(l.code) + " " + p.where + " " + key + ": " + s);
                EXPECT_NE(s, key) << "no text for the key";
                for (uint32_t cp : codePoints(s)) EXPECT_TRUE(TTF_GlyphIsProvided32(font_, cp)) << "U+" << std::hex << cp;
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(font_, s.c_str(), &w, &h), 0);
                const float natural = static_cast<float>(w) / kPx * p.size;
                EXPECT_TRUE(Text::fits(natural, p.width))
                    << natural << " wide at full size: shrunk to " << Text::kMinFit << " it is still wider than "
                    << p.width;
                EXPECT_LE(lineHeight * p.size, p.height + 1e-3f);
            }
    }
}

} // namespace
} // namespace mg
