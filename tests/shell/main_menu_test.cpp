// The home scene's menu, consent panel and exit dialog, played on the real scene.
#include "shell/main_menu.h"

#include <map>
#include <string>

#include "shell/concent_and_policy.h"
#include "shell/home_fixture.h"
#include "shell/vorn_button.h"

namespace game::test {
namespace {

using MainMenuTest = HomeFixture;

bool buttonOn(mg::Engine& e, const char* name) {
    mg::SceneObject* o = e.find(name);
    return o && o->get<VornButton>()->enabled() && (!o->collider() || o->collider()->enabled);
}

TEST_F(MainMenuTest, TheBackKeyWaitsForTheConsentAnswerAndOnlyYesOrNoCloseTheDialog) {
    launchToMenu();
    EXPECT_TRUE(active("ConsentPanel"));
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "the back key before the answer";

    tap("NoBtn");
    EXPECT_FALSE(active("ConsentPanel"));
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 0);
    // The dialog is the only thing that answers: every other button rests.
    for (const char* name : ExitDialog::kMenuButtons) EXPECT_FALSE(buttonOn(engine, name)) << name;
    tap("CornerBtn");
    tap("webBtn");
    EXPECT_FALSE(gateUp()) << "the corner and website buttons under the dialog";
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 0) << "the back key again leaves it open";

    tap("NoExit");
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10);
    for (const char* name : ExitDialog::kMenuButtons) EXPECT_TRUE(buttonOn(engine, name)) << name;
    EXPECT_FALSE(app.quitRequested);
    back();
    seconds(0.5);
    tap("YesBtn");
    EXPECT_TRUE(app.quitRequested);
}

// A later launch: the logo plays over the menu and takes every press, so the
// back key rests until the menu is there to answer the dialog it opens.
TEST_F(MainMenuTest, TheBackKeyDuringTheLogoOpensNothingThatCannotBeAnswered) {
    settings.setInts({{"Concent", 1}, {"ConsentSet", 0}});
    launch();
    seconds(1.0);
    for (int i = 0; i < 10; ++i) {
        back();
        seconds(0.25);
        EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "during the logo, " << engine.time() << " s";
    }
    seconds(kMenuReady - engine.time());
    back();
    seconds(0.5);
    ASSERT_FLOAT_EQ(x("ExitDialog"), 0);
    tap("NoExit");
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "No answered it";
}

TEST_F(MainMenuTest, ThePrivacyButtonBringsThePanelBackAndTheBackKeyRestsAgain) {
    settings.setInts({{"Concent", 1}, {"ConsentSet", 1}});
    launchToMenu();
    EXPECT_FALSE(active("ConsentPanel"));
    tap("privacybtn");
    EXPECT_TRUE(active("ConsentPanel"));
    EXPECT_FALSE(buttonOn(engine, "Play"));
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10);
}

// The answer is stored the moment it is given: Play within the second that the
// adverts wait for, or any later visit of the home scene, cannot lose or change it.
struct AnswerRow {
    const char* name;
    const char* button;
    bool throughGate; // personalised adverts are a grown-up's answer
    int consentSet;
    bool adsAtOnce; // the consent panel behaviour starts them with its "no"
};

class ConsentAnswer : public HomeFixture, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(ConsentAnswer, IsKeptThroughAQuickPlayAndLaterVisits) {
    const AnswerRow& row = GetParam();
    launchToMenu();
    tap(row.button);
    if (row.throughGate) passGate();
    EXPECT_EQ(settings.getInt("Concent"), 1);
    EXPECT_EQ(settings.getInt("ConsentSet", -1), row.consentSet);
    tap("Play"); // before the delayed start of the adverts
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_EQ(sdk.initializeCalls() > 0, row.adsAtOnce);

    for (int visit = 0; visit < 2; ++visit) {
        engine.loadScene(0); // a stage's home action
        frames(1);
        seconds(2);
        EXPECT_FALSE(active("ConsentPanel"));
        EXPECT_EQ(settings.getInt("ConsentSet", -1), row.consentSet) << "visit " << visit;
    }
    EXPECT_TRUE(sdk.initialised());
    EXPECT_EQ(sdk.mediationConsent(), row.consentSet == 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer,
                         ::testing::Values(AnswerRow{"Ok", "OkBtn", true, 1, false},
                                           AnswerRow{"No", "NoBtn", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A child's tap on OK, on the first panel or on the shield's, consents to nothing:
// the gate comes first, and a closed gate leaves the stored answer as it was.
TEST_F(MainMenuTest, OkStoresConsentOnlyOnceTheGateIsPassed) {
    launchToMenu();
    tap("OkBtn");
    ASSERT_TRUE(gateUp());
    EXPECT_FALSE(settings.has("Concent"));
    EXPECT_FALSE(settings.has("ConsentSet"));
    tap("GateClose");
    EXPECT_TRUE(active("ConsentPanel")) << "still waiting for an answer";
    tap("NoBtn");
    EXPECT_EQ(settings.getInt("ConsentSet", -1), 0);

    seconds(1.5);
    tap("privacybtn");
    ASSERT_TRUE(active("ConsentPanel"));
    tap("OkBtn");
    ASSERT_TRUE(gateUp());
    failGate();
    back();
    EXPECT_EQ(settings.getInt("ConsentSet", -1), 0) << "the stored refusal stands";
    tap("OkBtn");
    passGate();
    EXPECT_EQ(settings.getInt("ConsentSet", -1), 1);
    EXPECT_FALSE(active("ConsentPanel"));
}

// A store cut between the two keys of an answer holds one of them: no answer.
TEST_F(MainMenuTest, AHalfWrittenAnswerCountsAsNone) {
    const std::map<std::string, int> halves[] = {{{"Concent", 1}}, {{"ConsentSet", 1}}, {{"ConsentSet", 0}},
                                                 {{"Concent", 0}, {"ConsentSet", 1}}};
    for (const auto& stored : halves) {
        SCOPED_TRACE(stored.size() == 1 ? stored.begin()->first : "Concent 0");
        mg::Settings half;
        for (const auto& [k, v] : stored) half.setInt(k, v);
        engine.setSettings(&half);
        ExitDialog::exitcheck = false;
        launch();
        seconds(kMenuReady);
        EXPECT_TRUE(active("ConsentPanel"));
        back();
        seconds(0.5);
        EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "the back key rests";
        EXPECT_EQ(sdk.initializeCalls(), 0) << "no advert starts";
        engine.setSettings(&settings);
    }
}

TEST_F(MainMenuTest, TheBannerStaysAwayFromAConsentPanelOpenedAgainBeforeItCame) {
    launchToMenu();
    tap("OkBtn");
    passGate();
    frames(10);
    tap("privacybtn"); // before the delayed start
    seconds(3);        // the adverts start, the banner loads
    ASSERT_TRUE(sdk.initialised());
    ASSERT_NE(MobAdsNetwork::instance, nullptr);
    EXPECT_FALSE(MobAdsNetwork::instance->bannerShown());

    tap("OkBtn");
    passGate();
    seconds(1.5);
    EXPECT_TRUE(MobAdsNetwork::instance->bannerShown());
}

TEST_F(MainMenuTest, ConsentPanelBehaviourWithAStoredAnswerStartsTheAdvertsWithoutAsking) {
    settings.setInts({{"Concent", 1}, {"ConsentSet", 0}});
    launch();
    frames(2);
    EXPECT_FALSE(active("ConsentPanel"));
    EXPECT_EQ(sdk.initializeCalls(), 1);
    EXPECT_EQ(settings.getInt("ConsentSet"), 0);
}

TEST_F(MainMenuTest, EveryHomeStartSetsUpTheScreen) {
    app.fullScreen = true;
    engine.setMultiTouch(true);
    launch();
    frames(2);
    EXPECT_FALSE(app.fullScreen);
    EXPECT_FALSE(engine.multiTouch());
    EXPECT_TRUE(app.sleepNever);
    EXPECT_EQ(app.orientation, mg::Orientation::LandscapeLeft);
}

TEST(MainMenuAddressTest, OnlyWebAndStoreAddressesWithoutSpacesOrQuotesAreOpened) {
    struct Row {
        const char* url;
        bool open;
    };
    const Row rows[] = {
        {"https://www.example.com/", true},
        {"market://details?id=com.motogarage.kids", true},
        {"http://www.example.com/", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/ x", false},
        {"https://a.example/\"x", false},
        {"https://a.example/\nx", false},
        {"", false},
    };
    for (const Row& r : rows) EXPECT_EQ(MainMenu::openable(r.url), r.open) << r.url;
}

} // namespace
} // namespace game::test
