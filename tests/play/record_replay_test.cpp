// A recorded play replays headless to the very same state: the bot's whole game,
// and the input shapes a hand or a mouse makes within one frame.
#include <cstring>
#include <fstream>
#include <sstream>

#include "driver/record.h"
#include "driver/script.h"
#include "platform/core/engine.h"
#include "platform/headless/scripted_input.h"
#include "platform/input/input.h"
#include "support/driver_run.h"

namespace {

using mg::test::Outcome;

class RecordReplayTest : public mg::test::DriverFixture {
protected:
    std::string text(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replays the recording with the options it names and returns the dump.
    nlohmann::json replay(const std::string& options) {
        Outcome r = run("--headless " + options + " --script " + path("rec.txt") + " --log " + path("replay.log") +
                        " --dump " + path("replayed.json"));
        EXPECT_EQ(r.code, 0) << r.output;
        return dump("replayed.json");
    }
};

struct AutoplayCase {
    const char* name;
    const char* options;
};

class RecordAutoplayTest : public RecordReplayTest, public ::testing::WithParamInterface<AutoplayCase> {};

TEST_P(RecordAutoplayTest, TheBotsWholeGameReplaysToAnEqualDump) {
    std::string options = GetParam().options;
    Outcome r = run("--headless --autoplay " + options + " --record " + path("rec.txt") + " --dump " + path("played.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::string rec = text("rec.txt");
    EXPECT_NE(rec.find("\ndown "), std::string::npos) << "nothing was pressed";
    nlohmann::json played = dump("played.json");
    ASSERT_EQ(played["scene"], 0);
    // Options the bot alone reads are not needed to replay.
    std::string replayOptions = options.substr(0, options.find(" --autoplay-colour"));
    nlohmann::json replayed = replay(replayOptions);
    EXPECT_EQ(replayed, played) << "first difference at: " << nlohmann::json::diff(played, replayed).dump().substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Plays, RecordAutoplayTest,
                         ::testing::Values(AutoplayCase{"Fps60", "--seed 7 --fps 60 --autoplay-colour 2"},
                                           AutoplayCase{"Fps30NoFill", "--seed 2026 --fps 30 --ads nofill --autoplay-colour 4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within one frame a finger may go down and up, or up and down again (the press
// then waits for the next frame, so that the lift is heard); a mouse may leave
// the view; the back key comes between. Each frame's shape survives.
TEST_F(RecordReplayTest, EveryInputShapeOfAFrameReplays) {
    std::string script = write("play.txt",
                               "frames 3\n"
                               "down 0 0\nup\nframes 1\n"       // a tap inside one frame
                               "down 1 1\nframes 2\nmove 2 1\nframes 1\n"
                               "up\ndown -1 -1\nframes 1\n"     // lifted and pressed again
                               "move 40 0\nframes 1\nup\nframes 1\n" // slid out of the view
                               "back\nframes 1\nback\nframes 2\n");
    Outcome r = run("--headless --seed 3 --script " + script + " --record " + path("rec.txt") + " --log " +
                    path("played.log") + " --dump " + path("played.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::string rec = text("rec.txt");
    // Comment lines naming what to replay with, then the input as it reached the
    // game, frame by frame.
    EXPECT_NE(rec.find("# --seed 3 --fps 60 --scene 0 --ads fill --lang en\n# settings at the start: none\n"), std::string::npos)
        << rec;
    std::string body;
    std::istringstream lines(rec);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("#", 0) != 0) body += line + "\n";
    EXPECT_EQ(body,
              "frames 3\n"
              "down 0 0\nup\nframes 1\n"
              "down 1 1\nframes 2\nmove 2 1\nframes 1\n"
              "up\nframes 1\n"
              "down -1 -1\nmove 40 0\nframes 1\nup\nframes 1\n"
              "back\nframes 1\nback\nframes 2\n");
    EXPECT_EQ(replay("--seed 3"), dump("played.json"));
}

// A recording cut short anywhere (mid-number, at a line's end, in its end line)
// is refused before anything runs; the whole one replays.
TEST_F(RecordReplayTest, ARecordingCutShortIsRefused) {
    std::string script = write("play.txt", "frames 1234\ndown 0 0\nframes 2\nup\nframes 1\n");
    Outcome r = run("--headless --script " + script + " --record " + path("rec.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string whole = text("rec.txt");
    ASSERT_EQ(whole.substr(whole.size() - 20), "\n# end of recording\n");
    for (const char* cutAfter : {"frames 12", "down 0 0\n", "up\nframes 1\n", "# end of rec"}) {
        SCOPED_TRACE(cutAfter);
        size_t at = whole.rfind(cutAfter);
        ASSERT_NE(at, std::string::npos);
        write("rec.txt", whole.substr(0, at + std::strlen(cutAfter)));
        Outcome cut = run("--headless --script " + path("rec.txt") + " --dump " + path("d.json"));
        EXPECT_EQ(cut.code, 2) << cut.output;
        EXPECT_NE(cut.output.find("the recording is cut short"), std::string::npos) << cut.output;
        EXPECT_FALSE(std::filesystem::exists(path("d.json")));
    }
    write("rec.txt", whole + "\n\n");
    EXPECT_EQ(replay("--seed 1")["frame"], 1234 + 2 + 1);
}

// An idle spell longer than one script line may run is written in runs that the
// script reader takes, and the page's recording so far ends as a whole one does.
TEST_F(RecordReplayTest, ALongIdleSpellIsWrittenInLinesTheReaderTakes) {
    mg::Engine engine;
    mg::ScriptedInput finger;
    {
        mg::InputRecorder rec(engine, finger, path("rec.txt"), "--seed 1");
        mg::InputState st;
        for (long long i = 0; i < 2 * mg::kMaxRunFrames + 5; ++i) rec.poll(st);
        ASSERT_TRUE(rec.flush());
        EXPECT_FALSE(mg::recordingCutShort(text("rec.txt")));
        finger.back();
        rec.poll(st);
        ASSERT_TRUE(rec.finish());
    }
    std::string rec = text("rec.txt");
    std::string body = rec.substr(rec.find("\nframes"));
    // The end line the flush wrote is gone under the lines after it.
    EXPECT_TRUE(body.starts_with("\nframes 10000000\nframes 10000000\nframes 5\nmove ")) << body;
    EXPECT_TRUE(body.ends_with("\nback\nframes 1\n# end of recording\n")) << body;
    EXPECT_EQ(body.find("# end"), body.size() - 19) << body;
    std::optional<mg::ScriptError> error;
    EXPECT_EQ(mg::parseScript(rec, 60, error).size(), 6u);
    EXPECT_FALSE(error) << error->message;
    EXPECT_FALSE(mg::recordingCutShort(rec));
}

TEST_F(RecordReplayTest, ARecordingThatCannotBeWrittenIsABadOption) {
    Outcome r = run("--headless --frames 5 --record " + path("no/such/folder/rec.txt"));
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("cannot write recording"), std::string::npos) << r.output;
}

} // namespace
