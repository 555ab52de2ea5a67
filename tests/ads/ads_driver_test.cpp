// The driver's --ads and --offline options reach the stand-in the facade talks
// to, and the state dump reports the facade. The facade is initialised by
// calling its InitializeAds directly (`send`): this tests the facade, not the
// consent panel that calls it in play.
#include "support/driver_run.h"

namespace {

using AdsDriverTest = mg::test::DriverFixture;

struct Row {
    const char* options;
    bool loaded;
    const char* failure; // the interstitial's failed-load line, if it fails
};

TEST_F(AdsDriverTest, AdsAndOfflineOptionsSetTheOutcomeOfEveryLoad) {
    // The banner is looked at past the logo (3.5 s), under which none shows.
    std::string script = write("s.txt", "frames 1\nsend Ads InitializeAds\nseconds 1\ndump " + path("early.json") +
                                            "\nseconds 2.6\n");
    // Consent answered before: the home scene keeps the banner off its consent panel.
    std::string settings = write("settings.json", "{\"Concent\": 1, \"ConsentSet\": 1}");
    const std::string failed = "HandleInterstitialFailedToLoad event received with message: ";
    for (Row row : {Row{"--ads fill", true, nullptr}, Row{"--ads nofill", false, "No fill"},
                    Row{"--ads fail", false, "Network error"},
                    // No connection: nothing loads, whatever the network would fill.
                    Row{"--ads fill --offline", false, "Network error: no internet connection"}}) {
        SCOPED_TRACE(row.options);
        mg::test::Outcome r = run("--headless " + std::string(row.options) + " --settings " + settings + " --script " + script + " --dump " +
                                  path("end.json") + " --log " + path("log.txt"));
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json ads = dump("early.json")["ads"];
        EXPECT_EQ(ads["initialised"], true);
        EXPECT_EQ(ads["interstitialCounter"], 0);
        EXPECT_EQ(ads["interstitialLoaded"], row.loaded);
        EXPECT_EQ(ads["rewardedLoaded"], row.loaded);
        EXPECT_EQ(ads["bannerShown"], false) << "over the logo";
        EXPECT_EQ(dump("end.json")["ads"]["bannerShown"], row.loaded);

        std::ifstream log(path("log.txt"));
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("1 Package Name IS :com.motogarage.kids\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("HandleInterstitialLoaded event received") != std::string::npos, row.loaded) << text;
        if (row.failure) {
            EXPECT_NE(text.find(failed + row.failure + "\n"), std::string::npos) << text;
        }
    }
}

} // namespace
