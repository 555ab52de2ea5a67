#pragma once
// Runs the game's driver binary as a child process and reads its state dumps.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace mg::test {

struct Outcome {
    int code;
    std::string output; // stdout and stderr together
};

// A scratch folder per test, removed afterwards.
class DriverFixture : public ::testing::Test {
protected:
    DriverFixture()
        : dir_(std::filesystem::temp_directory_path() /
               ("mg-driver-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir_);
    }
    ~DriverFixture() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::trunc) << text;
        return path(name);
    }
    // `env` is prefixed to the command, e.g. "MOTOGARAGE_DATA=/tmp/x".
    Outcome run(const std::string& args, const std::string& env = "") const {
        std::string cmd = env + " " MG_BINARY " " + args + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int status = ::pclose(p);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    nlohmann::json dump(const std::string& name) const {
        std::ifstream in(path(name));
        return nlohmann::json::parse(in);
    }
    // The dumped object of that name (the first), or null.
    static nlohmann::json object(const nlohmann::json& dump, const std::string& name) {
        for (auto& o : dump["objects"])
            if (o["name"] == name) return o;
        return nullptr;
    }

    std::filesystem::path dir_;
};

} // namespace mg::test
