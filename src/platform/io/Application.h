#pragma once
// The application and the device as the game sees them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cs {

enum class RuntimePlatform { LinuxPlayer, Android };

enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    Italian,
    German,
    Polish,
    French,
    Portuguese,
    Japanese,
    Spanish,
    Korean,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    Turkish,
    Ukrainian,
    Other
};

// Opens addresses in the system browser; tests install a recording one.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Application {
public:
    static void Quit();  // the frame loop ends after this frame; the store is saved
    static void OpenURL(const std::string& url);
    // The run installs one (GameRun: XdgUrlOpener); opening an address with
    // none installed is a wiring fault (MissingService).
    static void SetUrlOpener(UrlOpener* opener);  // not owned; nullptr: none
    static UrlOpener* urlOpener();                // nullptr when none is

    static NetworkReachability internetReachability();
    static void SetOffline(bool offline);  // --offline: reports NotReachable
    // Tests: pretend the network is (true) or is not (false) there whatever
    // the machine has; nullopt goes back to the real interfaces.
    static void SetReachabilityOverride(std::optional<bool> reachable);

    static RuntimePlatform platform();
    static bool isEditor() { return false; }
    static bool isMobilePlatform();

    // From LC_ALL, then LC_MESSAGES, then LANG ("de_DE.UTF-8" -> German).
    static SystemLanguage systemLanguage();
    static SystemLanguage LanguageFromLocale(const std::string& locale);

    // Seconds before the screen dims; kNeverSleep keeps it awake.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);
    static bool runInBackground();
    static void setRunInBackground(bool on);

    // Local date and time as 100-nanosecond ticks since 00:00 of 1 January of year 1.
    static int64_t LocalNowTicks();
    // Tests can freeze the clock; 0 returns to the real one.
    static void SetFixedTicks(int64_t ticks);

    // Number of scenes in the build list.
    static int levelCount();

    // The user's data folder ($XDG_DATA_HOME/curbside, else ~/.local/share/curbside,
    // or --data-dir).
    static std::string dataPath();
    static void SetDataPath(const std::string& dir);
};

}  // namespace cs
