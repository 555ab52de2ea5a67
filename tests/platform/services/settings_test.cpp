#include "platform/services/settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST_F(SettingsTest, CorruptFileIsReportedOnceAndReplacedOnTheNextWrite) {
    const char* corrupt[] = {"{\"Concent\": 1", "[1, 2]", "{\"Concent\": \"yes\"}", "{\"Concent\": 1.5}",
                             "{\"Concent\": 99999999999}", "\x01\x02garbage",
                             // would wrap to -1 if read as a signed number
                             "{\"Concent\": 18446744073709551615}", "{\"Concent\": 2147483648}"};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        write(text);
        LogCapture log;
        Settings s(path_);
        EXPECT_TRUE(s.all().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        s.setInt("Concent", 1);
        EXPECT_EQ(Settings(path_).getInt("Concent"), 1);
    }
}

// A child process is killed at each stage of a real save: the settings file is
// always the old whole version, and the next start reads it.
TEST_F(SettingsTest, ASaveKilledPartWayLeavesTheOldFileWhole) {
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
        EXPECT_EQ(Settings(path_).all(), (std::map<std::string, int>{{"Concent", 1}}));
    }
    // Killed right after the write returned: the new version is there.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings(path_).setInt("ConsentSet", 1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(Settings(path_).getInt("ConsentSet"), 1);
}

// Two instances sharing one file: each write has its own temporary file, so no
// write fails and the file is always some whole version.
TEST_F(SettingsTest, TwoInstancesWritingTogetherNeverFailOrLeaveHalfAFile) {
    const int kWrites = 200;
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = ::fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            LogCapture log;
            Settings s(path_);
            for (int i = 0; i < kWrites; ++i) s.setInt(k == 0 ? "a" : "b", i);
            ::_exit(log.lines.empty() ? 0 : 1);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        ::waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    LogCapture log;
    Settings after(path_);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(after.all().empty());
    for (auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().filename(), "settings.json"); // no temporaries left
}

// What the path names decides whether it is read and written: only regular
// files are; a symlink is followed; anything else is reported once, the
// defaults are used and nothing is written there.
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
