// The music object of the home scene outlives every scene load, once.
#include "shell/bg_sound_controller.h"

#include <map>
#include <set>
#include <string>

#include "platform/backend/audio_device.h"
#include "shell/home_fixture.h"

namespace game::test {
namespace {

// Counts what is played, and answers "still playing" for loops until stopped.
class CountingAudio : public mg::AudioDevice {
public:
    // Hands out channel numbers from 1 upwards and never reuses one, so stopping an old channel
    // cannot end a newer loop. Single clips are counted but never reported as playing, since only
    // loops enter the set.
    int play(const std::string& clip, bool loop, float) override {
        ++plays[clip];
        if (loop) looping.insert(next);
        return next++;
    }
    void stop(int channel) override { looping.erase(channel); }
    bool playing(int channel) const override { return looping.count(channel) != 0; }
    void pauseAll(bool) override {}
    void setMuted(bool m) override { muted = m; }

    std::map<std::string, int> plays;
    std::set<int> looping;
    int next = 1;
    bool muted = false;
};

class BgSoundTest : public HomeFixture {
protected:
    // The counting device is in place before any test calls launch, so the very first play of the
    // music is counted too.
    BgSoundTest() { engine.setAudio(&audio); }
    // Counts objects by name over the whole engine instead of asking the static instance, which
    // would hide a second copy.
    int musicObjects() const {
        int n = 0;
        engine.forEachObject([&](const mg::SceneObject& o) { n += o.name() == "BgSound"; });
        return n;
    }
    CountingAudio audio;
};

TEST_F(BgSoundTest, MusicStartsOnceAndPlaysOnThroughEveryVisitHome) {
    settings.setInt("Concent", 1);
    launch();
    frames(2);
    ASSERT_EQ(audio.plays["Music"], 1);
    // The address is remembered to prove later that the same object survived, not an equal one
    // made by a reload.
    mg::SceneObject* kept = BgSoundController::instance ? &BgSoundController::instance->object() : nullptr;
    ASSERT_NE(kept, nullptr);
    for (int round = 0; round < 3; ++round) {
        // Each round leaves home for scene 5 and returns to scene 0, which makes six loads in all.
        // The count is checked after both, so neither a lost object nor a duplicate can slip
        // through.
        for (int scene : {5, 0}) {
            engine.loadScene(scene);
            frames(1); // the load happens at the end of this frame
            frames(1); // and a copy brought by it is gone at the end of the next
            EXPECT_EQ(musicObjects(), 1) << "round " << round << ", scene " << scene;
        }
        seconds(1);
    }
    // A play count of 1 alone would also fit music that had stopped, so the test goes on to check
    // that the kept object is still playing.
    EXPECT_EQ(audio.plays["Music"], 1) << "the music never restarts";
    EXPECT_EQ(&BgSoundController::instance->object(), kept);
    EXPECT_TRUE(kept->audio()->isPlaying());
}

TEST_F(BgSoundTest, ALaterKeeperTakesItsWholeObjectWithItWhateverElseItCarries) {
    mg::SceneObject& first = engine.createObject("BgSound");
    first.addAudio();
    first.add<BgSoundController>();
    mg::SceneObject& copy = engine.createObject("BgSound");
    copy.addAudio();
    copy.addSprite();
    copy.addCollider(mg::ColliderKind::Box2D);
    engine.createObject("Note", &copy);
    // Added last, when the copy already carries audio, a sprite, a collider and a child. The first
    // keeper holds the instance by now, so this one must give way with everything on its object.
    copy.add<BgSoundController>();
    EXPECT_FALSE(copy.activeSelf()) << "hidden at once, so a lookup by name finds the kept one";
    EXPECT_EQ(engine.find("BgSound"), &first);
    frames(1);
    EXPECT_EQ(musicObjects(), 1);
    // The child must go with its parent; removing just the controller would leave "Note" in the
    // scene.
    EXPECT_EQ(engine.find("Note"), nullptr);
    EXPECT_EQ(BgSoundController::instance, first.get<BgSoundController>());
}

} // namespace
} // namespace game::test
