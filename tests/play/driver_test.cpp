// The driver's command-line contract, run as a child would play: real pointer
// input through scripts, results read from the state dump.
#include "support/driver_run.h"

namespace {
namespace fs = std::filesystem;
using DriverTest = mg::test::DriverFixture;

TEST_F(DriverTest, BadOptionsAndScriptLinesExitTwoNamingTheLine) {
    EXPECT_EQ(run("--headless --fps zero").code, 2);
    EXPECT_EQ(run("--headless --ads sometimes").code, 2);
    EXPECT_EQ(run("--headless --scene 10").code, 2);
    std::string s = write("bad.txt", "frames 2\n# fine\nfly away\n");
    mg::test::Outcome r = run("--headless --script " + s);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("script line 3"), std::string::npos) << r.output;
    s = write("missing.txt", "frames 1\ntap NoSuchButton\n");
    r = run("--headless --script " + s);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("script line 2"), std::string::npos) << r.output;
}

TEST_F(DriverTest, AnInvalidSceneFileExitsThreeNamingFileObjectAndField) {
    fs::path data = dir_ / "data";
    fs::copy(MG_DATA_DIR, data, fs::copy_options::recursive);
    std::ofstream(data / "scenes" / "06-fronttyre.json", std::ios::trunc)
        << R"({"objects":[{"name":"NextBtn","behaviours":[{"type":"VornButton","TouchUp":5}]}]})";
    mg::test::Outcome r = run("--headless", "MOTOGARAGE_DATA=" + data.string());
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.output.find("06-fronttyre.json: object \"NextBtn\": field \"VornButton.TouchUp\""), std::string::npos)
        << r.output;
}

TEST_F(DriverTest, DumpAndLogCountTheSameFrames) {
    std::string s = write("s.txt", "frames 5\ndump " + path("mid.json") + "\nseconds 0.5\n");
    mg::test::Outcome r = run("--headless --fps 60 --script " + s + " --frames 3 --dump " + path("end.json") + " --log " + path("log.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(dump("mid.json")["frame"], 5);
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["frame"], 5 + 30 + 3);
    EXPECT_EQ(end["scene"], 0);
    EXPECT_NEAR(end["time"].get<double>(), 38.0 / 60, 1e-5);
    for (const char* key : {"game", "settings", "ads", "objects"}) EXPECT_TRUE(end.contains(key)) << key;
}

} // namespace
