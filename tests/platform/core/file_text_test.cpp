// Whole files for the parsers: every byte, whatever the size against the read
// sizes, from a regular file or a pipe; a missing file and a folder told apart.
#include "platform/core/file_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mg {
namespace {
namespace fs = std::filesystem;

class FileTextTest : public ::testing::Test {
protected:
    FileTextTest() : dir_(fs::temp_directory_path() / ("mg-file-text-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~FileTextTest() override { fs::remove_all(dir_); }

    // Bytes that differ along the file (NULs among them), so a lost or repeated
    // chunk shows.
    static std::string pattern(size_t n) {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
        return s;
    }

    fs::path dir_;
};

TEST_F(FileTextTest, ReadsEveryByteOfAFileOfAnySize) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300001}}) {
        SCOPED_TRACE(n);
        std::string path = (dir_ / ("f" + std::to_string(n))).string();
        std::string want = pattern(n);
        std::ofstream(path, std::ios::binary) << want;
        std::string got = "left over", why;
        ASSERT_EQ(readFileText(path, got, why), FileRead::Read) << why;
        EXPECT_TRUE(got == want) << "read " << got.size() << " bytes of " << n;
    }
}

TEST_F(FileTextTest, ReadsAPipeLongerThanOneRead) {
    std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string want = pattern(200000);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << want; });
    std::string got, why;
    FileRead read = readFileText(fifo, got, why);
    writer.join();
    ASSERT_EQ(read, FileRead::Read) << why;
    EXPECT_TRUE(got == want) << "read " << got.size() << " bytes of " << want.size();
}

TEST_F(FileTextTest, AMissingFileIsNotOpenedAndAFolderFailsToRead) {
    std::string text, why;
    EXPECT_EQ(readFileText((dir_ / "missing").string(), text, why), FileRead::NotOpened);
    EXPECT_EQ(why, std::strerror(ENOENT));
    EXPECT_TRUE(text.empty());
    why.clear();
    EXPECT_EQ(readFileText(dir_.string(), text, why), FileRead::Failed);
    EXPECT_EQ(why, std::strerror(EISDIR));
    EXPECT_TRUE(text.empty());
}

} // namespace
} // namespace mg
