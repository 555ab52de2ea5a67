// The driver's --ads option reaches the stand-in the facade talks to, and the
// state dump reports the facade.
#include "support/driver_run.h"

namespace {

using AdsDriverTest = mg::test::DriverFixture;

struct Row {
    const char* mode;
    bool loaded;
};

TEST_F(AdsDriverTest, AdsOptionSetsTheOutcomeOfEveryLoad) {
    std::string script = write("s.txt", "frames 1\nsend Ads InitializeAds\nseconds 1\n");
    // Consent answered before: the home scene keeps the banner off its consent panel.
    std::string settings = write("settings.json", "{\"Concent\": 1, \"ConsentSet\": 1}");
    for (Row row : {Row{"fill", true}, Row{"nofill", false}, Row{"fail", false}}) {
        SCOPED_TRACE(row.mode);
        std::string dumpFile = std::string(row.mode) + ".json";
        mg::test::Outcome r = run("--headless --ads " + std::string(row.mode) + " --settings " + settings + " --script " + script + " --dump " +
                                  path(dumpFile) + " --log " + path("log.txt"));
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json ads = dump(dumpFile)["ads"];
        EXPECT_EQ(ads["initialised"], true);
        EXPECT_EQ(ads["interstitialCounter"], 0);
        EXPECT_EQ(ads["interstitialLoaded"], row.loaded);
        EXPECT_EQ(ads["rewardedLoaded"], row.loaded);
        EXPECT_EQ(ads["bannerShown"], row.loaded);

        std::ifstream log(path("log.txt"));
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("1 Package Name IS :com.motogarage.kids\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("HandleInterstitialLoaded event received") != std::string::npos, row.loaded) << text;
    }
}

} // namespace
