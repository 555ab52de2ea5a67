// The driver's command-line contract, run as a child would play: real pointer
// input through scripts, results read from the state dump.
#include <algorithm>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "support/driver_run.h"

namespace {
namespace fs = std::filesystem;
using DriverTest = mg::test::DriverFixture;

// Bad input at the driver's doors: command-line options and script lines.
struct DoorRow {
    const char* name;
    const char* args;     // after --headless; SCRIPT names the row's script file
    const char* script;   // the script's text, or null for none
    int code;
    const char* says;     // part of the message
    bool ran;             // the run started (it writes its dump at exit)
};

const DoorRow kDoors[] = {
    {"fps zero", "--fps zero", nullptr, 2, "--fps", false},
    {"fps not a number", "--fps nan", nullptr, 2, "--fps", false},
    {"fps infinite", "--fps inf", nullptr, 2, "--fps", false},
    {"unknown ads mode", "--ads sometimes", nullptr, 2, "--ads", false},
    {"scene past the last", "--scene 10", nullptr, 2, "--scene", false},
    // Whole numbers are plain decimal: no base prefix, sign or space.
    {"scene that reads as octal", "--scene 010", nullptr, 2, "--scene", false},
    {"scene in hex", "--scene 0x9", nullptr, 2, "--scene", false},
    {"scene with a plus sign", "--scene +5", nullptr, 2, "--scene", false},
    {"scene after a space", "--scene ' 5'", nullptr, 2, "--scene", false},
    {"colour with a fraction", "--autoplay-colour 1.0", nullptr, 2, "--autoplay-colour", false},
    {"speed in hex", "--autoplay-speed 0x10", nullptr, 2, "--autoplay-speed", false},
    // The bot cannot finish at every rate the window accepts.
    {"autoplay too slow", "--autoplay --fps 19.5", nullptr, 2, "--fps: the autoplay plays at 20 to 240", false},
    {"autoplay too fast", "--autoplay --fps 241", nullptr, 2, "--fps: the autoplay plays at 20 to 240", false},
    {"frames beyond 64 bits", "--frames 99999999999999999999", nullptr, 2, "--frames", false},
    {"frames beyond the run limit", "--frames 10000001", nullptr, 2, "--frames", false},
    {"negative seed", "--seed -1", nullptr, 2, "--seed", false},
    {"seed beyond 64 bits", "--seed 18446744073709551616", nullptr, 2, "--seed", false},
    {"largest seed", "--seed 18446744073709551615 --frames 2", nullptr, 0, "", true},
    {"log that takes nothing", "--scene 1 --frames 2 --log /dev/full", nullptr, 2, "cannot write log file /dev/full", true},
    {"script is a folder", "--script .", nullptr, 2, "cannot read script", false},
    {"script is missing", "--script no-such-script.txt", nullptr, 2, "cannot read script", false},
    {"unknown command", "--script SCRIPT", "frames 2\n# fine\nfly away\n", 2, "script line 3", false},
    {"frames out of range", "--script SCRIPT", "frames 1e300\n", 2, "script line 1", false},
    {"frames beyond the run limit", "--script SCRIPT", "frames 2\nframes 1000000000000\n", 2, "script line 2", false},
    {"seconds beyond the run limit", "--script SCRIPT", "seconds 1e300\n", 2, "script line 1", false},
    {"drag steps out of range", "--scene 5 --script SCRIPT", "drag TBPart1 0 0 3000000000\n", 2, "script line 1", false},
    {"point beyond float range", "--script SCRIPT", "down 1e39 0\n", 2, "script line 1", false},
    {"send argument beyond int range", "--script SCRIPT", "send Ads InitializeAds 99999999999\n", 2, "script line 1", false},
    {"no such object", "--script SCRIPT", "frames 1\ntap NoSuchButton\n", 2, "script line 2", true},
    // A finger presses only inside the view; it may slide out of it.
    {"press outside the view", "--script SCRIPT", "frames 1\ndown 6 0\n", 2, "script line 2: the press at (6, 0) is outside the view", true},
    {"tap on a button waiting off-screen", "--scene 5 --script SCRIPT", "tap NextBtn\n", 2, "script line 1: \"NextBtn\"", true},
    {"drag from off-screen", "--scene 5 --script SCRIPT", "drag NextBtn 0 0\n", 2, "script line 1: \"NextBtn\"", true},
    {"press inside, slide out", "--script SCRIPT", "down 5 2.9\nframes 1\nmove 40 -30\nframes 1\nup\nframes 1\n", 0, "", true},
    {"unknown language", "--lang xx", nullptr, 2, "--lang: expected one of en, de, fr, es, it, pt, nl, pl, not \"xx\"", false},
    {"language in upper case", "--lang DE", nullptr, 2, "--lang", false},
    {"language with a region", "--lang de-DE", nullptr, 2, "--lang", false},
    {"screenshot without a window", "--frames 2 --screenshot shot.png", nullptr, 2, "--screenshot needs a window", false},
    {"finger past the last", "--script SCRIPT", "down 0 0 10\n", 2, "script line 1", false},
    {"finger not a whole number", "--script SCRIPT", "frames 1\nmove 0 0 1.5\n", 2, "script line 2", false},
    {"up with two fingers", "--script SCRIPT", "up 1 2\n", 2, "script line 1", false},
    {"two named fingers", "--script SCRIPT", "down 0 0 3\ndown 1 1 4\nframes 1\nmove 2 1 4\nup 3\nup 4\nframes 1\n", 0, "", true},
};

TEST_F(DriverTest, BadInputAtEachDoorExitsTwoWithAMessageNamingIt) {
    for (const DoorRow& row : kDoors) {
        SCOPED_TRACE(row.name);
        std::string args = row.args;
        if (auto at = args.find("SCRIPT"); at != std::string::npos) args.replace(at, 6, write("script.txt", row.script));
        fs::remove(path("end.json"));
        mg::test::Outcome r = run("--headless " + args + " --dump " + path("end.json"), "cd " + dir_.string() + " &&");
        EXPECT_EQ(r.code, row.code) << r.output;
        EXPECT_NE(r.output.find(row.says), std::string::npos) << r.output;
        // Options and script lines are all checked before anything runs.
        EXPECT_EQ(fs::exists(path("end.json")), row.ran);
    }
}

// A copy of the game's data whose scene files a test may break.
class SceneDoorTest : public DriverTest {
protected:
    SceneDoorTest() { fs::copy(MG_DATA_DIR, data(), fs::copy_options::recursive); }
    fs::path data() const { return dir_ / "data"; }
    // Edits the object of that name, at any depth, in a scene file; an object the
    // edit turns into null is removed.
    void editObject(const std::string& file, const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
        fs::path p = data() / "scenes" / file;
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(p));
        std::function<bool(nlohmann::json&)> in = [&](nlohmann::json& objects) {
            for (auto it = objects.begin(); it != objects.end(); ++it) {
                if ((*it)["name"] == name) {
                    edit(*it);
                    if (it->is_null()) objects.erase(it);
                    return true;
                }
                if (it->contains("children") && in((*it)["children"])) return true;
            }
            return false;
        };
        ASSERT_TRUE(in(doc["objects"])) << name << " in " << file;
        std::ofstream(p, std::ios::trunc) << doc.dump(1);
    }
    mg::test::Outcome start() const { return run("--headless", "MOTOGARAGE_DATA=" + data().string()); }
};

TEST_F(SceneDoorTest, AnInvalidSceneFileExitsThreeNamingFileObjectAndField) {
    std::ofstream(data() / "scenes" / "06-fronttyre.json", std::ios::trunc)
        << R"({"objects":[{"name":"NextBtn","behaviours":[{"type":"VornButton","TouchUp":5}]}]})";
    mg::test::Outcome r = start();
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.output.find("06-fronttyre.json: object \"NextBtn\": field \"VornButton.TouchUp\""), std::string::npos)
        << r.output;
}

// A scene that loads but lacks what its stage finds by name would leave the game
// stuck later; it is refused at start-up.
TEST_F(SceneDoorTest, ASceneWithoutAnObjectItsStageNeedsExitsThreeNamingIt) {
    struct Row {
        const char* file;
        const char* object;
        std::function<void(nlohmann::json&)> edit;
        const char* says;
    };
    const Row rows[] = {
        {"05-backtyre.json", "TF1", [](nlohmann::json& o) { o = nullptr; }, "05-backtyre.json: object \"TF1\" is missing (BackTyre needs it)"},
        {"07-engine.json", "NextBtn", [](nlohmann::json& o) { o.erase("behaviours"); }, "07-engine.json: object \"NextBtn\" has no VornButton (Engine needs it)"},
        {"01-selection.json", "Next", [](nlohmann::json& o) { o.erase("sprite"); }, "01-selection.json: object \"Next\" has no sprite (SelectionS needs it)"},
        // every switch of the parents' corner
        {"00-home.json", "TapSwitch", [](nlohmann::json& o) { o.erase("behaviours"); }, "00-home.json: object \"TapSwitch\" has no VornButton (MainMenu needs it)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        fs::remove_all(data());
        fs::copy(MG_DATA_DIR, data(), fs::copy_options::recursive);
        editObject(row.file, row.object, row.edit);
        mg::test::Outcome r = start();
        EXPECT_EQ(r.code, 3) << r.output;
        EXPECT_NE(r.output.find(row.says), std::string::npos) << r.output;
    }
}

// A stage moves things to its scene's points; a scene without one is refused too.
TEST_F(SceneDoorTest, ASceneWithoutAPointItsStageMovesToExitsThreeNamingIt) {
    fs::path p = data() / "scenes" / "02-repair.json";
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(p));
    ASSERT_EQ(doc["points"].erase("Carry2"), 1u);
    std::ofstream(p, std::ios::trunc) << doc.dump(1);
    mg::test::Outcome r = start();
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find("02-repair.json: point \"Carry2\" is missing (Repair needs it)"), std::string::npos)
        << r.output;
}

// The language of a run: --lang, else the grown-ups' pick in the settings, else
// (headless, no system languages) English; the pick is kept across launches.
TEST_F(DriverTest, TheLanguageComesFromTheCommandLineElseTheKeptPick) {
    struct Row {
        const char* name;
        const char* settings; // null: none
        const char* args;
        const char* language;
        const char* title; // the consent panel's, which a first launch shows
    };
    const Row rows[] = {
        {"nothing chosen", nullptr, "", "en", "HELLO, GROWN-UPS!"},
        {"--lang", nullptr, "--lang pl", "pl", "DZIEŃ DOBRY, RODZICE!"},
        {"the kept pick", "{\"Language\": 2}", "", "fr", "BONJOUR, LES PARENTS !"},
        {"--lang over the kept pick", "{\"Language\": 2}", "--lang it", "it", "CIAO, GENITORI!"},
        {"a kept number no language has", "{\"Language\": 99}", "", "en", "HELLO, GROWN-UPS!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string settings = row.settings ? " --settings " + write("s.json", row.settings) : "";
        mg::test::Outcome r = run(std::string("--headless --frames 2 ") + row.args + settings + " --dump " + path("d.json"));
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json d = dump("d.json");
        EXPECT_EQ(d["language"], row.language);
        // The texts shown: the panel's, and none of the exit dialog waiting beside the view.
        const nlohmann::json& texts = d["texts"];
        EXPECT_NE(std::find(texts.begin(), texts.end(), row.title), texts.end()) << texts;
        EXPECT_EQ(texts.size(), 8u) << texts; // the title, four lines, three buttons
    }

    // The corner's switch, then a new launch with the same settings file.
    std::string settings = write("kept.json", "{\"Concent\": 1, \"ConsentSet\": 1}");
    mg::test::Outcome r = run("--headless --settings " + settings + " --script " +
                    write("switch.txt", "frames 2\nsend CornerObj LanguageToggle\nframes 1\n") + " --dump " + path("a.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(dump("a.json")["language"], "de");
    EXPECT_EQ(dump("a.json")["settings"]["Language"], 1);
    r = run("--headless --frames 2 --settings " + settings + " --dump " + path("b.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(dump("b.json")["language"], "de");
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
    for (const char* key : {"game", "settings", "ads", "gate", "objects"}) EXPECT_TRUE(end.contains(key)) << key;
}

// Where no display can be opened the game plays headless, and a screenshot asked
// for then cannot be taken: a bad option, not a quiet success with no file.
TEST_F(DriverTest, AScreenshotWithoutADisplayIsABadOption) {
    mg::test::Outcome r = run("--frames 2 --screenshot " + path("shot.png"), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--screenshot needs a window: no display could be opened"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(path("shot.png")));
}

// The exit dialog's Yes ends the run in the frame it is pressed: the rest of the
// line that was running (the frames after the tap) is not played either.
TEST_F(DriverTest, YesOnTheExitDialogEndsTheRunAtOnce) {
    std::string settings = write("settings.json", "{\"Concent\": 1, \"ConsentSet\": 1}\n");
    std::string s = write("s.txt", "seconds 6.6\nback\nseconds 0.5\ndump " + path("open.json") +
                                       "\ntap YesBtn\nseconds 10\n");
    mg::test::Outcome r = run("--headless --fps 60 --settings " + settings + " --script " + s + " --frames 600 --dump " +
                              path("end.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    // The tap's two frames and the button's release feedback, not ten seconds more.
    EXPECT_LT(dump("end.json")["frame"].get<long>() - dump("open.json")["frame"].get<long>(), 60);
}

TEST_F(DriverTest, AWarningAtStartUpReachesTheLogFile) {
    std::string settings = write("settings.json", "{ not json");
    mg::test::Outcome r = run("--headless --settings " + settings + " --log " + path("log.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(path("log.txt"));
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("0 settings file " + settings + " is corrupt; using defaults, a copy goes to " + settings + ".corrupt\n"),
              std::string::npos)
        << log;
}

// Whole numbers with leading zeros are read in decimal: "08" is the eighth scene,
// as the scene files are named.
TEST_F(DriverTest, ALeadingZeroIsDecimal) {
    for (const char* scene : {"08", "009"}) {
        SCOPED_TRACE(scene);
        mg::test::Outcome r = run("--headless --frames 1 --scene " + std::string(scene) + " --dump " + path("d.json"));
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(dump("d.json")["scene"], std::stoi(scene));
    }
}

// A file option given nothing, or a place that cannot be written, is refused
// before the game starts: not even the launch count reaches the settings, and a
// FIFO without a reader does not hang the run.
TEST_F(DriverTest, OutputsAreCheckedBeforeAnythingIsWritten) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    fs::create_directory(path("folder"));
    const std::string settings = path("settings.json");
    struct Row {
        std::string args;
        std::string says;
    };
    std::vector<Row> rows;
    for (const char* option : {"--record", "--dump", "--log", "--script", "--screenshot", "--settings"})
        rows.push_back({std::string(option) + " ''", std::string(option) + ": expected a file, not an empty value"});
    const std::pair<const char*, const char*> outputs[] = {
        {"--record", "recording"}, {"--dump", "dump"}, {"--log", "log file"}, {"--screenshot", "screenshot"}};
    for (const auto& [option, what] : outputs) {
        std::string cannot = std::string("cannot write ") + what + " ";
        rows.push_back({std::string(option) + " " + path("no/such/folder/f"), cannot + path("no/such/folder/f")});
        rows.push_back({std::string(option) + " " + path("folder"), cannot + path("folder") + ": it is a folder"});
        rows.push_back({std::string(option) + " " + path("fifo"), cannot + path("fifo") + ": a FIFO with no reader"});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        std::string args = "--headless --frames 1 " + row.args;
        if (row.args.rfind("--settings", 0) != 0) args += " --settings " + settings;
        mg::test::Outcome r = run(args, "timeout 60");
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(row.says), std::string::npos) << r.output;
        std::vector<std::string> files;
        for (auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"fifo", "folder"}));
    }
}

// What a message quotes from a file is printed whole: a NUL byte is escaped.
TEST_F(DriverTest, AMessageQuotingAControlCharacterIsPrintedWhole) {
    std::string script = write("s.txt", std::string("frames 2\nfra\0me\x01 1\n", 19));
    mg::test::Outcome r = run("--headless --script " + script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("script line 2: unknown command \"fra\\x00me\\x01\""), std::string::npos) << r.output;
    write("s.txt", std::string("frames 2\ntap Pl\0ay\n", 19));
    r = run("--headless --script " + script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("Pl\\x00ay"), std::string::npos) << r.output;
}

// Two games started again and again at the same time on one settings file: every
// launch of each is counted, none undone by the other's write, and no temporary
// file is left.
TEST_F(DriverTest, TwoGamesSharingASettingsFileCountEveryLaunch) {
    const std::string settings = path("settings.json");
    const std::string one = "for i in $(seq 100); do " MG_BINARY " --headless --settings " + settings + " || exit 1; done";
    int status = std::system(("(" + one + ") & a=$!; (" + one + ") & b=$!; wait $a && wait $b").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(settings);
    EXPECT_EQ(nlohmann::json::parse(in)["rating.launches"], 200);
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"settings.json"});
}

} // namespace
