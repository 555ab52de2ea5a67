#include "platform/services/settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"

namespace mg {
namespace {
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        dir_ = fs::temp_directory_path() / ("mg-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.json").string();
    }
    ~SettingsTest() override { fs::remove_all(dir_); }
    void write(const std::string& text) { std::ofstream(path_, std::ios::trunc) << text; }
    std::string read(const std::string& path) const {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    {
        Settings s(path_);
        EXPECT_FALSE(s.has("Concent"));
        EXPECT_EQ(s.getInt("Concent"), 0);
        s.setInt("Concent", 1);
        s.setInt("ConsentSet", 0);
    }
    Settings again(path_);
    EXPECT_EQ(again.getInt("Concent"), 1);
    EXPECT_TRUE(again.has("ConsentSet"));
    EXPECT_EQ(again.getInt("ConsentSet", 7), 0);
}

// Keys that belong together reach the disk in one save, so no crash can leave
// one of them without the other.
TEST_F(SettingsTest, KeysSetTogetherAreWrittenInOneSave) {
    int saves = 0;
    Settings::setSaveHook([&](Settings::SaveStage stage) { saves += stage == Settings::SaveStage::TempCreated; });
    Settings s(path_);
    s.setInts({{"Concent", 1}, {"ConsentSet", 0}});
    Settings::setSaveHook(nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Settings(path_).all(), (std::map<std::string, int>{{"Concent", 1}, {"ConsentSet", 0}}));
}

using Values = std::map<std::string, int>;

// One bad value costs that key only: the consent answer and the counters beside
// it are kept, the next write keeps them, and the bad key is reported by name.
TEST_F(SettingsTest, ABadValueDropsOnlyItsOwnKey) {
    const char* bad[] = {"\"off\"", "1.5", "true", "null", "[1]", "{\"on\": 1}", "2147483648", "-2147483649",
                         // would wrap to -1 if read as a signed number
                         "18446744073709551615", "99999999999999999999"};
    for (const char* value : bad) {
        SCOPED_TRACE(value);
        write(std::string("{\"Concent\": 1, \"Sound\": ") + value + ", \"ConsentSet\": 0, \"rating.launches\": 7}");
        LogCapture log;
        Settings s(path_);
        const Values good{{"Concent", 1}, {"ConsentSet", 0}, {"rating.launches", 7}};
        EXPECT_EQ(s.all(), good);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines[0].text.find("\"Sound\""), std::string::npos) << log.lines[0].text;
        s.increment("rating.launches");
        EXPECT_EQ(Settings(path_).all(), (Values{{"Concent", 1}, {"ConsentSet", 0}, {"rating.launches", 8}}));
        EXPECT_EQ(files(), std::vector<std::string>{"settings.json"}); // a whole object: no copy needed
    }
}

// A file that is not one whole JSON object is reported once and copied aside
// before the next write replaces it; an object with trailing text keeps its keys.
TEST_F(SettingsTest, ACorruptFileIsCopiedAsideBeforeItIsReplaced) {
    struct Row {
        const char* text;
        Values kept;
    };
    const Row rows[] = {
        {"{\"Concent\": 1, \"ConsentSet\": 1} trailing", {{"Concent", 1}, {"ConsentSet", 1}}},
        {"{\"Concent\": 1}{\"Concent\": 0}", {{"Concent", 1}}},
        // Cut short: the last number may be cut short too, so nothing is trusted.
        {"{\"Concent\": 1, \"rating.launches\": 12", {}},
        {"[1, 2]", {}},
        {"5", {}},
        {"\x01\x02garbage", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        fs::remove(path_ + ".corrupt");
        write(row.text);
        LogCapture log;
        Settings s(path_);
        EXPECT_EQ(s.all(), row.kept);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        s.setInt("Sound", 0);
        Values after = row.kept;
        after["Sound"] = 0;
        EXPECT_EQ(Settings(path_).all(), after);
        EXPECT_EQ(read(path_ + ".corrupt"), row.text);
        EXPECT_EQ(files(), (std::vector<std::string>{"settings.json", "settings.json.corrupt"}));
    }
    // An empty file holds nothing worth a copy.
    fs::remove(path_ + ".corrupt");
    write("");
    LogCapture log;
    Settings(path_).setInt("Sound", 0);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
}

// A child process is killed at each stage of a real save: the settings file is
// always the old whole version, the next start reads it, and the next save
// removes the temporary the dead one left (and nothing else).
TEST_F(SettingsTest, ASaveKilledPartWayLeavesTheOldFileWholeAndNoTemporaryForLong) {
    // Beside it, files that only look alike.
    for (const char* other : {"settings.json.abc12", "settings.json.abc1234", "settings.jsonxabc123", "other.json.abc123"})
        std::ofstream(dir_ / other) << "mine";
    fs::create_directory(dir_ / "settings.json.dir123");
    const std::vector<std::string> others = files();
    using Stage = Settings::SaveStage;
    for (Stage stage : {Stage::TempCreated, Stage::TempWritten, Stage::TempSynced}) {
        SCOPED_TRACE(static_cast<int>(stage));
        write("{\"Concent\": 1}");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings::setSaveHook([stage](Stage now) {
                if (now == stage) ::kill(::getpid(), SIGKILL);
            });
            Settings s(path_);
            s.setInt("Concent", 0);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(files().size(), others.size() + 2) << "the killed save's temporary is there";
        Settings s(path_);
        EXPECT_EQ(s.all(), (Values{{"Concent", 1}}));
        s.setInt("ConsentSet", 1);
        std::vector<std::string> expected = others;
        expected.push_back("settings.json");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files(), expected);
    }
    // Killed right after the write returned: the new version is there.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings(path_).setInt("ConsentSet", 2);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(Settings(path_).getInt("ConsentSet"), 2);
}

// Two processes share one file, each with its instance open all along: every
// count and every switch of each survives the other's writes.
TEST_F(SettingsTest, TwoProcessesSharingTheFileLoseNoUpdate) {
    const int kWrites = 200;
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = ::fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            LogCapture log;
            Settings s(path_);
            for (int i = 1; i <= kWrites; ++i) {
                s.increment("rating.launches");
                s.setInt(k == 0 ? "a" : "b", i);
            }
            ::_exit(log.lines.empty() ? 0 : 1);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        ::waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    LogCapture log;
    EXPECT_EQ(Settings(path_).all(), (Values{{"a", kWrites}, {"b", kWrites}, {"rating.launches", 2 * kWrites}}));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
}

// An instance takes in what another wrote at its next write, and a removed key
// stays removed only where it was removed.
TEST_F(SettingsTest, AWriteKeepsWhatAnotherInstanceWroteMeanwhile) {
    Settings first(path_);
    first.setInts({{"Concent", 1}, {"ConsentSet", 1}});
    Settings second(path_);
    second.remove("ConsentSet");
    first.setInt("Sound", 0);
    EXPECT_EQ(first.all(), (Values{{"Concent", 1}, {"Sound", 0}}));
    EXPECT_EQ(Settings(path_).all(), first.all());
}

// The web page's tabs: each has its own copy of the file and reaches the shared
// storage only by whole copies. Changes made while a copy is under way, and
// counts, reach the storage exactly once.
TEST_F(SettingsTest, InstancesSharingThroughCopiesLoseNoUpdateAndCountOnce) {
    const std::string storage = (dir_ / "storage.json").string();
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    auto copy = [](const std::string& from, const std::string& to) {
        if (fs::exists(from)) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        else fs::remove(to);
    };
    struct Tab {
        std::string file;
        std::unique_ptr<Settings> s;
    };
    Tab tabs[2] = {{(dir_ / "a" / "s.json").string(), nullptr}, {(dir_ / "b" / "s.json").string(), nullptr}};
    for (Tab& t : tabs) {
        t.s = std::make_unique<Settings>(t.file);
        t.s->keepUnshared(true);
    }
    // One copy to the storage, with `during` run while it is under way.
    auto share = [&](Tab& t, const std::function<void()>& during) {
        t.s->holdWrites(true);
        copy(storage, t.file);
        uint64_t mark = t.s->reapplyUnshared();
        during();
        copy(t.file, storage);
        t.s->shared(mark);
        t.s->holdWrites(false);
    };
    for (int round = 0; round < 5; ++round) {
        tabs[0].s->increment("rating.launches");
        tabs[1].s->increment("rating.launches");
        tabs[1].s->setInt("b", round);
        share(tabs[0], [&] { tabs[0].s->increment("rating.events"); });
        share(tabs[1], [&] {});
        tabs[0].s->setInt("a", round);
    }
    for (Tab& t : tabs) share(t, [] {});
    for (Tab& t : tabs) EXPECT_FALSE(t.s->hasUnshared());
    EXPECT_EQ(Settings(storage).all(), (Values{{"a", 4}, {"b", 4}, {"rating.events", 5}, {"rating.launches", 10}}));
}

// What the path names decides whether it is read and written: only regular
// files are; a symlink is followed; anything else is reported once, the
// defaults are used and nothing is written there.
// A save that fails says so to its caller; the change is kept in memory and goes
// to the file with the next save that works.
TEST_F(SettingsTest, AFailedSaveIsReportedAndItsChangeWrittenByTheNextGoodOne) {
    Settings s(path_);
    EXPECT_TRUE(s.setInt("Sound", 1));
    fs::remove(path_);
    fs::create_directories(path_); // the file's place taken by something else
    {
        LogCapture log;
        EXPECT_FALSE(s.setInt("Sound", 0));
        EXPECT_FALSE(s.increment("Bikes"));
        EXPECT_FALSE(s.setInts({{"A", 1}, {"B", 2}}));
        EXPECT_EQ(log.errors(), 3);
    }
    EXPECT_EQ(s.getInt("Sound"), 0);
    fs::remove_all(path_);
    EXPECT_TRUE(s.remove("A"));
    Settings again(path_);
    EXPECT_EQ(again.all(), (std::map<std::string, int>{{"B", 2}, {"Bikes", 1}, {"Sound", 0}}));
    EXPECT_TRUE(Settings().setInt("Sound", 0)) << "a store in memory keeps every change";
}

TEST_F(SettingsTest, OnlyARegularFileIsReadOrReplaced) {
    // A FIFO would block an ordinary open for ever.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
    {
        LogCapture log;
        Settings s(path_);
        s.setInt("Concent", 1);
        EXPECT_EQ(s.getInt("Concent"), 1); // kept in memory
        EXPECT_FALSE(s.persistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_TRUE(fs::is_fifo(path_));
    }
    fs::remove(path_);

    fs::create_directories(path_);
    {
        LogCapture log;
        Settings s(path_);
        s.setInt("Concent", 1);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(fs::is_directory(path_));
    }
    fs::remove_all(path_);

    // A symlink: its target is read and replaced, the link stays a link.
    fs::create_directories(dir_ / "real");
    std::string real = (dir_ / "real" / "s.json").string();
    std::ofstream(real) << "{\"Concent\": 1}";
    fs::create_symlink(real, path_);
    {
        Settings s(path_);
        EXPECT_EQ(s.getInt("Concent"), 1);
        s.setInt("ConsentSet", 1);
    }
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Settings(real).getInt("ConsentSet"), 1);
}

TEST_F(SettingsTest, AFileWithoutReadPermissionIsReportedAndNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    write("{\"Concent\": 1}");
    fs::permissions(path_, fs::perms::none);
    {
        LogCapture log;
        Settings s(path_);
        EXPECT_EQ(log.lines.size(), 1u);
        s.setInt("Concent", 0);
    }
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Settings(path_).getInt("Concent"), 1);
}

} // namespace
} // namespace mg
