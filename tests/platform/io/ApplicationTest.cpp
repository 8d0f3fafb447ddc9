/*
 * Checks what the application layer learns from the Linux system around it: language, local time,
 * network state, data folder, and the opening of web and mail addresses. Each test replaces the
 * source it depends on, be it an environment variable, a fixed time, a recording opener, a shell
 * script or a hand-built interface list, and then compares the answer. Much of that state belongs
 * to the whole process, so the tests put it back before they end to keep later ones unaffected.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/LocalClock.h"
#include "platform/io/NetworkInterfaces.h"
#include "platform/io/XdgUrlOpener.h"
#include "support/RecordingUrlOpener.h"

namespace cs {
namespace {

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // from getenv. If the variable was unset, old_ stays without a value, which differs from
        // an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
        // The C library keeps its own parsed copy of the time zone, so a change to TZ is applied
        // explicitly, here and again on restoring.
        if (name_ == "TZ") tzset();
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed rather than left behind as empty.
        old_ ? setenv(name_.c_str(), old_->c_str(), 1) : unsetenv(name_.c_str());
        if (name_ == "TZ") tzset();
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

TEST(ApplicationTest, LanguageFromLocale) {
    // The part after '.' or '@' plays no role. For Chinese a script tag beats the region: zh_HK
    // alone reads as Traditional, but zh-Hans-HK as Simplified. A proper code for a language
    // without its own value gives Other, while digits give Unknown.
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt_PT", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_CA@euro", SystemLanguage::French},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"it", SystemLanguage::Italian},
        {"es_MX", SystemLanguage::Spanish},
        {"pl_PL", SystemLanguage::Polish},
        {"nl_NL", SystemLanguage::Dutch},
        {"tr_TR", SystemLanguage::Turkish},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh_Hans", SystemLanguage::ChineseSimplified},
        {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"zh_Hant_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"sv_SE.UTF-8", SystemLanguage::Other},
        {"12_34", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(ApplicationTest, SystemLanguageTakesTheFirstSetVariable) {
    struct Case {
        // Listed in order of precedence: LC_ALL beats LC_MESSAGES, which beats LANG.
        const char *all, *messages, *lang;
        SystemLanguage language;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR", "it_IT", SystemLanguage::German},
        {"", "fr_FR", "it_IT", SystemLanguage::French},  // empty counts as unset
        {nullptr, nullptr, "it_IT", SystemLanguage::Italian},
        {nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        // The three settings last for one pass of the loop and are undone in reverse order at its
        // end.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.language) << (c.lang ? c.lang : "none");
    }
}

TEST(LocalClockTest, KnownDatesGiveKnownTickCounts) {
    struct Case {
        int y, mo, d, h, mi, s;
        // A tick is 100 ns and counting starts at 1 January of year 1, so one day is 86,400 s
        // times 10,000,000, or 864,000,000,000 ticks. The dates include leap days and both ends of
        // the calendar.
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 864'000'000'000},
        {1600, 3, 1, 0, 0, 0, 504'646'848'000'000'000},
        {1970, 1, 1, 0, 0, 0, kUnixEpochTicks},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2024, 2, 29, 12, 30, 15, 638'448'066'150'000'000},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicksFromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks)
            << c.y << "-" << c.mo << "-" << c.d;
}

TEST(LocalClockTest, LocalTicksAddTheUtcOffsetOfThatMoment) {
    const std::time_t winter = 1'704'067'200;  // 2024-01-01 00:00 UTC
    const std::time_t summer = 1'719'792'000;  // 2024-07-01 00:00 UTC
    const int64_t hour = 3600 * kTicksPerSecond;
    struct Case {
        const char* tz;
        std::time_t at;
        // What the zone adds to UTC at that moment. The central European rule appears twice,
        // because summer time makes it 2 hours in July and 1 in January.
        int64_t offset;
    } cases[] = {
        {"UTC", winter, 0},
        {"UTC-3", winter, 3 * hour},  // POSIX TZ: the sign is west-positive
        {"EST5", summer, -5 * hour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", winter, 1 * hour},
        {"CET-1CEST,M3.5.0,M10.5.0/3", summer, 2 * hour},
    };
    for (const Case& c : cases) {
        ScopedEnv tz("TZ", c.tz);
        // The 42 extra ticks must come through unchanged. For EST5 in July the result is midnight
        // on 1 July less 5 hours, plus 42 ticks.
        EXPECT_EQ(LocalTicksAt(c.at, 42),
                  TicksFromDateTime(2024, c.at == winter ? 1 : 7, 1) + c.offset + 42)
            << c.tz;
    }
}

TEST(LocalClockTest, NowIsTheLocalClockUnlessFixed) {
    // A zone without summer time, so the offset cannot change between the readings.
    ScopedEnv tz("TZ", "UTC-2");
    // The bounds read the game's clock: std::time may trail it by a few
    // milliseconds (a coarse clock), which put `now` past `after` now and then.
    const auto wholeSeconds = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    // Cut down to whole seconds, this bound can only lie at or before the real time. The later
    // bound adds a full second, so it lies strictly after it.
    int64_t before = LocalTicksAt(wholeSeconds());
    int64_t now = Application::LocalNowTicks();
    int64_t after = LocalTicksAt(wholeSeconds() + 1);
    EXPECT_GE(now, before);
    EXPECT_LT(now, after);
    Application::SetFixedTicks(638'448'066'150'000'000);
    EXPECT_EQ(Application::LocalNowTicks(), 638'448'066'150'000'000);
    // Zero switches the fixed time off again, which the next check confirms, since the fixed
    // moment lies in the past.
    Application::SetFixedTicks(0);
    EXPECT_GE(Application::LocalNowTicks(), before);
}

TEST(ApplicationTest, OnlyWebAndMailAddressesAreOpened) {
    Log::SetEchoToStderr(false);
    RecordingUrlOpener opener;
    Application::SetUrlOpener(&opener);
    // The scheme is matched whole and without regard to case, so HTTPS passes and httpsx does not.
    // An accepted scheme is not enough: a space or line break anywhere in the address gets it
    // refused.
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/game?id=1&x=2", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"ftp://example.org", false},
        {"", false},
        {"https://example.org/\n--help", false},
        {"https://exa mple.org", false},
        {"httpsx://example.org", false},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty record and its own log sink, so a count or message from
        // an earlier address cannot carry over.
        opener.opened.clear();
        LogSink log;
        Application::OpenURL(c.url);
        EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u) << c.url;
        // An address is either handed to the opener or reported as refused, so nothing is dropped
        // silently.
        EXPECT_EQ(log.Contains("APP: refused to open"), !c.opened) << c.url;
    }
    // The opener is a local object, so it is taken out before it goes away.
    Application::SetUrlOpener(nullptr);
    Log::SetEchoToStderr(true);
}

TEST(XdgUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    dir.Write(
        "opener",
        "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.out.tmp\" && mv \"$0.out.tmp\" \"$0.out\"\n");
    // The script needs its execute bit before it can be started as a program.
    chmod((dir / "opener").c_str(), 0755);
    // The address holds characters that a shell would act on. If one ever saw it, the part after
    // ';' would run touch and create the file that the last check looks for.
    const std::string url = "https://example.org/?a=1;touch " + dir.path() + "/pwned&b=$(id)`id`";
    XdgUrlOpener(dir / "opener").Open(url);
    // The opener runs as a separate process, so the test looks for its output every 10 ms, up to
    // 500 times, or about 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir / "opener.out"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One argument, equal to the address byte for byte, shows that it was neither split nor
    // expanded.
    EXPECT_EQ(dir.Read("opener.out"), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(NetworkTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    // Only the family is filled in, so the cases differ just in flags and kind of address.
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    // A link-level address, which an interface can have before it gets an IP address, so it does
    // not count as online.
    sockaddr packet{};
    packet.sa_family = AF_PACKET;
    struct Case {
        const char* what;
        unsigned flags;
        sockaddr* addr;
        bool online;
    } cases[] = {
        {"wifi v4", IFF_UP | IFF_RUNNING, reinterpret_cast<sockaddr*>(&v4), true},
        {"wifi v6", IFF_UP, reinterpret_cast<sockaddr*>(&v6), true},
        {"loopback", IFF_UP | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4), false},
        {"down", 0, reinterpret_cast<sockaddr*>(&v4), false},
        {"link only", IFF_UP, &packet, false},
        {"no address", IFF_UP, nullptr, false},
    };
    for (const Case& c : cases) {
        // Loopback comes first in every list, so the search has to go past an entry that does not
        // count.
        ifaddrs loopback{};
        loopback.ifa_flags = IFF_UP | IFF_LOOPBACK;
        loopback.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
        ifaddrs entry{};
        entry.ifa_flags = c.flags;
        entry.ifa_addr = c.addr;
        loopback.ifa_next = &entry;  // behind a loopback entry, as on a real list
        EXPECT_EQ(HasOnlineInterface(&loopback), c.online) << c.what;
    }
    // A null pointer is an empty list and means offline.
    EXPECT_FALSE(HasOnlineInterface(nullptr));
}

TEST(ApplicationTest, OfflineReportsNoReachability) {
    // The switch decides the answer whatever network the test machine has, and it is process-wide,
    // so it is turned off again afterwards.
    Application::SetOffline(true);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetOffline(false);
}

TEST(ApplicationTest, DataPathFollowsXdgThenHomeAndIsCreated) {
    test::TempDir dir;
    struct Case {
        std::string xdg, home, expected;
    } cases[] = {
        {dir / "xdg", dir / "home", dir / "xdg/curbside"},
        {"", dir / "home", dir / "home/.local/share/curbside"},
        {"relative/data", dir / "home",
         dir / "home/.local/share/curbside"},  // XDG ignores relative paths
    };
    for (const Case& c : cases) {
        ScopedEnv x("XDG_DATA_HOME", c.xdg.c_str()), h("HOME", c.home.c_str());
        // Asking for the path also creates the folder with its missing parents, since nothing else
        // here makes them.
        EXPECT_EQ(Application::dataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
    // A path set by the program is used as it stands, with no game folder added to it.
    Application::SetDataPath(dir / "chosen");
    EXPECT_EQ(Application::dataPath(), dir / "chosen");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "chosen"));
    Application::SetDataPath("");
}

TEST(ApplicationTest, QuitAndLevelCountActOnTheRunningEngine) {
    Engine engine;
    engine.scenes().SetBuildList({"MainMenu", "Level1", "Level2", "Level3"});
    // The count is the length of the build list, so the menu counts as a level too.
    EXPECT_EQ(Application::levelCount(), 4);
    EXPECT_FALSE(engine.quitRequested());
    // Quitting only raises a flag on the engine. The process goes on, and whoever runs the frames
    // has to look at the flag.
    Application::Quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace cs
