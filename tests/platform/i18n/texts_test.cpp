// The language files: every language has every key English has, and no other;
// and the table falls back to English, then the key, where a file falls short.
#include "platform/i18n/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace mg {
namespace {
namespace fs = std::filesystem;

// Compares the keys both ways: English's keys are looked up in each language, then each language's
// keys in English, so a missing key and a stray one both fail by name.
TEST(LanguageFiles, EveryLanguageHasExactlyEnglishsKeysEachWithAText) {
    std::map<std::string, std::string> english;
    std::string why;
    ASSERT_TRUE(Texts::readFile(MG_DATA_DIR "/lang/en.json", english, why)) << why;
    ASSERT_GT(english.size(), 40u);
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(std::string(l.code));
        std::map<std::string, std::string> texts;
        ASSERT_TRUE(Texts::readFile(std::string(MG_DATA_DIR "/lang/") + std::string(l.code) + ".json", texts, why)) << why;
        for (const auto& [key, text] : english) {
            auto it = texts.find(key);
            // Must stop the test here, since the next line reads through the iterator.
            ASSERT_NE(it, texts.end()) << "missing " << key;
            EXPECT_FALSE(it->second.empty()) << key;
        }
        for (const auto& [key, text] : texts) EXPECT_TRUE(english.count(key)) << "not in English: " << key;
    }
    // A language folder with files for other languages would be unreachable.
    int files = 0;
    // Each file's name without its extension must be a language code, as with "de" for de.json.
    // The count then matches the language list, so an extra file fails too.
    for (const auto& e : fs::directory_iterator(MG_DATA_DIR "/lang")) {
        ++files;
        EXPECT_TRUE(languageOfCode(e.path().stem().string()).has_value()) << e.path();
    }
    EXPECT_EQ(files, static_cast<int>(kLanguages.size()));
}

class TextsTest : public ::testing::Test {
protected:
    // The process number keeps runs side by side out of each other's folder. English is written
    // for each test because the other languages fall back to it.
    TextsTest() : dir_(fs::temp_directory_path() / ("mg-texts-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        write("en.json", R"({"a": "A", "b": "B"})");
    }
    ~TextsTest() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    fs::path dir_;
};

TEST_F(TextsTest, AKeyALanguageLacksReadsInEnglishAndAnUnknownKeyAsItself) {
    write("de.json", R"({"a": "Ä"})");
    Texts t;
    std::string why;
    // Language 1 is German. Its file has only "a", so "b" comes from English, and "c", which
    // neither has, comes back as the key itself.
    ASSERT_TRUE(t.load(dir_.string(), 1, why)) << why;
    EXPECT_EQ(t.code(), "de");
    EXPECT_EQ(t.get("a"), "Ä");
    EXPECT_EQ(t.get("b"), "B");
    EXPECT_EQ(t.get("c"), "c");
    // Switches language within the folder given to load().
    ASSERT_TRUE(t.use(0, why));
    EXPECT_EQ(t.get("a"), "A");
}

TEST_F(TextsTest, AFileThatCannotBeUsedIsReportedAndLeavesEnglish) {
    struct Row {
        const char* name;
        const char* text; // null: no file
        const char* says;
    };
    // In the last row "a" is a good text, but the number under "b" makes the whole file unusable,
    // so "a" must still read "A" from English and not "Ä".
    const Row rows[] = {
        {"missing", nullptr, "cannot read"},
        {"not JSON", "{\"a\": ", "not a JSON object"},
        {"a list", "[\"a\"]", "not a JSON object"},
        {"a number for a text", R"({"a": "Ä", "b": 5})", "\"b\" is not a text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the file an earlier row wrote, so that the row without a text really has none.
        // Removing a file that is not there is no error.
        fs::remove(dir_ / "fr.json");
        if (row.text) write("fr.json", row.text);
        Texts t;
        std::string why;
        EXPECT_FALSE(t.load(dir_.string(), 2, why));
        EXPECT_NE(why.find(row.says), std::string::npos) << why;
        EXPECT_EQ(t.get("a"), "A") << "nothing of a bad file is used";
    }
}

} // namespace
} // namespace mg
