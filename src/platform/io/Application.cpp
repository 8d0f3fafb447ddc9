/*
 * Answers what the game asks about its surroundings (network, language, local time, data folder)
 * and passes on its requests to quit or open an address. The static methods share one AppState:
 * setters store a value there, and later queries read it, so a change shows at the next call.
 * Where an override exists it is looked at before the real system, which lets tests and launch
 * options replace the machine's answers. OpenURL needs an opener installed first.
 */
#include "platform/io/Application.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/LocalClock.h"
#include "platform/io/NetworkInterfaces.h"

namespace cs {
namespace {

struct AppState {
    UrlOpener* opener = nullptr;
    bool offline = false;
    // Three states: true and false force an answer, and nullopt leaves it to the real interfaces.
    std::optional<bool> reachableOverride;
    int sleepTimeout = Application::kSystemSetting;
    bool runInBackground = false;
    int64_t fixedTicks = 0;
    std::string dataPathOverride;
    std::string createdDataPath;  // the folder already made, so later calls skip the file system
    bool reachable = false;
    std::chrono::steady_clock::time_point reachabilityCheckedAt{};
    // Needed beside the time above: a steady clock may start anywhere, so a default time point
    // cannot stand for "not checked yet".
    bool reachabilityChecked = false;
};

// Built at the first call, so the state exists even when static initialisation elsewhere asks for
// it.
AppState& State() {
    static AppState state;
    return state;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

// Only web and mail addresses leave the game; file:, javascript: and custom
// schemes could run things on the player's machine.
bool IsOpenableUrl(const std::string& url) {
    // One control character, DEL or space anywhere refuses the whole address. Bytes from 0x80 up
    // pass, so unescaped UTF-8 is accepted.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
           StartsWithNoCase(url, "mailto:");
}

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

}  // namespace

void Application::Quit() {
    if (Engine* engine = Engine::current()) engine->RequestQuit();
}

void Application::OpenURL(const std::string& url) {
    // Checked before the opener is looked up, so a refused address is only logged, even when no
    // opener is installed.
    if (!IsOpenableUrl(url)) {
        Log::Error("APP: refused to open '" + url +
                   "': only http, https and mailto addresses are opened");
        return;
    }
    UrlOpener* opener = State().opener;
    if (!opener) MissingService("URL opener", "a GameRun, or Application::SetUrlOpener()");
    opener->Open(url);
}

void Application::SetUrlOpener(UrlOpener* opener) {
    State().opener = opener;
}

UrlOpener* Application::urlOpener() {
    return State().opener;
}

NetworkReachability Application::internetReachability() {
    AppState& s = State();
    // The order sets the priority: offline beats the override, and the override beats the
    // interfaces. With SetOffline(true) and an override of true the answer is still NotReachable.
    if (s.offline) return NetworkReachability::NotReachable;
    if (s.reachableOverride)
        return *s.reachableOverride ? NetworkReachability::ReachableViaLocalAreaNetwork
                                    : NetworkReachability::NotReachable;
    // Menus ask every frame until the network is there; the interface list is
    // read at most once a second.
    auto now = std::chrono::steady_clock::now();
    // The first call reads the list, and later ones reuse the answer until it is a second old:
    // after a read at 10.0 s, a call at 10.9 s gets the stored answer and one at 11.0 s reads
    // again. Clearing an override does not reset this age.
    if (!s.reachabilityChecked || now - s.reachabilityCheckedAt >= std::chrono::seconds(1)) {
        s.reachable = HasOnlineInterface();
        s.reachabilityCheckedAt = now;
        s.reachabilityChecked = true;
    }
    return s.reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
}

void Application::SetOffline(bool offline) {
    State().offline = offline;
}

void Application::SetReachabilityOverride(std::optional<bool> reachable) {
    State().reachableOverride = reachable;
}

RuntimePlatform Application::platform() {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() {
    return platform() == RuntimePlatform::Android;
}

SystemLanguage Application::systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = EnvOrEmpty(name);
        // The first variable that is not empty decides, even if its language is not recognised.
        // LC_ALL=C with LANG=de_DE gives English, not German.
        if (!value.empty()) return LanguageFromLocale(value);
    }
    return LanguageFromLocale("");
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    // "ll[_RR][.codeset][@modifier]"
    size_t langEnd = locale.find_first_of("_.@-");
    std::string lang = locale.substr(0, langEnd);
    std::string region;
    // For "pt_BR.UTF-8" langEnd is 2 and the next '.' is at 5, so the region is the 5 - 2 - 1 = 2
    // characters "BR". With no '.' or '@' the search gives npos, the length becomes huge and
    // substr stops at the end of the string.
    if (langEnd != std::string::npos && (locale[langEnd] == '_' || locale[langEnd] == '-'))
        region = locale.substr(langEnd + 1, locale.find_first_of(".@", langEnd + 1) - langEnd - 1);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    // Covers an unset locale and the plain "C" and "POSIX" ones, also with a codeset: "C.UTF-8"
    // was cut to "c".
    if (lang.empty() || lang == "c" || lang == "posix") return SystemLanguage::English;
    if (lang == "zh") {
        // A script subtag ("zh_Hant_HK", "zh-Hans-HK") says more than the region.
        const auto startsWith = [&region](const char* s) { return region.rfind(s, 0) == 0; };
        // The region was cut only at '.' or '@', so "zh_Hant_HK" arrives here as "HANT_HK". That
        // is why scripts are matched by prefix and countries by equality.
        if (startsWith("HANS")) return SystemLanguage::ChineseSimplified;
        if (startsWith("HANT")) return SystemLanguage::ChineseTraditional;
        if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kLanguages[] = {
        {"en", SystemLanguage::English},    {"ru", SystemLanguage::Russian},
        {"it", SystemLanguage::Italian},    {"de", SystemLanguage::German},
        {"pl", SystemLanguage::Polish},     {"fr", SystemLanguage::French},
        {"pt", SystemLanguage::Portuguese}, {"ja", SystemLanguage::Japanese},
        {"es", SystemLanguage::Spanish},    {"ko", SystemLanguage::Korean},
        {"nl", SystemLanguage::Dutch},      {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},
    };
    for (const Entry& e : kLanguages)
        if (lang == e.code) return e.language;
    // A well-formed language code we have no name for is some other language;
    // anything else tells us nothing.
    bool letters = lang.size() >= 2 && lang.size() <= 3;
    // "sv" gives Other, while "e1" and "english" (seven letters) give Unknown.
    for (char c : lang) letters = letters && c >= 'a' && c <= 'z';
    return letters ? SystemLanguage::Other : SystemLanguage::Unknown;
}

int Application::sleepTimeout() {
    return State().sleepTimeout;
}
void Application::setSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}
bool Application::runInBackground() {
    return State().runInBackground;
}
void Application::setRunInBackground(bool on) {
    State().runInBackground = on;
}

int64_t Application::LocalNowTicks() {
    // Zero marks the real clock, so a frozen time of exactly 0 ticks cannot be set.
    if (State().fixedTicks != 0) return State().fixedTicks;
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
        system_clock::now().time_since_epoch());
    int64_t ticks = sinceEpoch.count();
    int64_t seconds = ticks / kTicksPerSecond;
    int64_t rest = ticks % kTicksPerSecond;
    // Division rounds toward zero, so a clock before 1970 leaves a negative rest. At -1 tick,
    // seconds is 0 and rest is -1; this turns them into -1 and 9,999,999, the same moment with the
    // rest in range.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --seconds;
    }
    return LocalTicksAt(static_cast<std::time_t>(seconds), rest);
}

void Application::SetFixedTicks(int64_t ticks) {
    State().fixedTicks = ticks;
}

int Application::levelCount() {
    return SceneManager::sceneCountInBuildSettings();
}

std::string Application::dataPath() {
    AppState& s = State();
    // Worked out again on each call, so a new override or a changed environment takes effect at
    // once.
    std::string dir = s.dataPathOverride;
    if (dir.empty()) {
        // XDG asks to ignore a relative XDG_DATA_HOME.
        std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
        std::string home = EnvOrEmpty("HOME");
        if (!xdg.empty() && xdg.front() == '/')
            dir = xdg + "/curbside";
        else if (!home.empty())
            dir = home + "/.local/share/curbside";
        else
            dir = std::filesystem::temp_directory_path().string() + "/curbside";
    }
    // Only the last folder made is remembered. A failure is not stored, so the next call tries and
    // logs again, and the path is returned either way.
    if (dir != s.createdDataPath) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            Log::Error("APP: cannot create the data folder " + dir + ": " + ec.message());
        else
            s.createdDataPath = dir;
    }
    return dir;
}

void Application::SetDataPath(const std::string& dir) {
    State().dataPathOverride = dir;
}

}  // namespace cs
