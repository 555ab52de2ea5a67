#include "platform/services/settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST_F(SettingsTest, CorruptFileIsReportedOnceAndReplacedOnTheNextWrite) {
    const char* corrupt[] = {"{\"Concent\": 1", "[1, 2]", "{\"Concent\": \"yes\"}", "{\"Concent\": 1.5}",
                             "{\"Concent\": 99999999999}", "\x01\x02garbage"};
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

TEST_F(SettingsTest, AWriteIsOnDiskWhenItReturnsAndACrashMidWriteLosesNothing) {
    { Settings(path_).setInt("Concent", 1); }
    // A crash while the next write was under way leaves its temporary file behind;
    // the settings file itself is whole.
    std::ofstream(path_ + ".tmp") << "{\"Concent\": 0, \"Cons";
    EXPECT_EQ(Settings(path_).getInt("Concent"), 1);

    // A process killed right after the write call returns.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings s(path_);
        s.setInt("ConsentSet", 1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Settings after(path_);
    EXPECT_EQ(after.getInt("Concent"), 1);
    EXPECT_EQ(after.getInt("ConsentSet"), 1);
}

} // namespace
} // namespace mg
