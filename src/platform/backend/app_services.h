#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace mg {

enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, AutoRotation };
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

// Screen and application services. The base class is the headless stand-in: it
// records what the game asked for.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void setOrientation(Orientation o) { orientation = o; }
    virtual void setSleepTimeoutNever() { sleepNever = true; }
    virtual void setFullScreen(bool on) { fullScreen = on; }
    virtual void openUrl(const std::string& url) { opened.push_back(url); }
    virtual void quit() { quitRequested = true; }
    virtual Reachability reachability() const { return offline ? Reachability::NotReachable : Reachability::ViaLocalNetwork; }
    virtual std::string packageIdentifier() const { return "com.motogarage.kids"; }
    // Days since 1970-01-01 on the system's clock, or `day` where a test sets one.
    virtual long long today() const {
        if (day >= 0) return day;
        using namespace std::chrono;
        return duration_cast<days>(system_clock::now().time_since_epoch()).count();
    }

    Orientation orientation = Orientation::AutoRotation;
    bool sleepNever = false;
    bool fullScreen = true;
    bool quitRequested = false;
    bool offline = false;
    long long day = -1;
    std::vector<std::string> opened;
};

} // namespace mg
