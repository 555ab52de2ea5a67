#pragma once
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

    Orientation orientation = Orientation::AutoRotation;
    bool sleepNever = false;
    bool fullScreen = true;
    bool quitRequested = false;
    bool offline = false;
    std::vector<std::string> opened;
};

} // namespace mg
