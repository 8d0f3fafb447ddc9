// The notification bridge against the recording Java bridge: what reaches the
// plug-in, in which order, once per run, and that every class handle is let
// go of, also when a call fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/AndroidRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/serialize/SceneLoader.h"
#include "services/Notifications.h"
#include "services/PushNotifications.h"
#include "services/ServicesComponents.h"
#include "support/RecordingJavaBridge.h"

namespace cs {
namespace {

// Also the value TearDown puts back, since playerActivityClass is static and one case changes it.
const std::string kActivity = "com.velmora.curbside.CurbsideActivity";
const std::string kPlugin = "com.velmora.pushnotifications.PushNotifications";

// The lines of one connect whose references are numbered from `first`.
std::vector<std::string> ConnectLines(int first) {
    // Opening a class uses up a number as well, though class lines don't show it. With first = 0
    // the activity class takes 1, the activity 2, the plug-in class 3 and the instance 4.
    std::string activity = "android.app.Activity#" + std::to_string(first + 2);
    std::string plugin = kPlugin + "#" + std::to_string(first + 4);
    // The activity class is released before the plug-in class is opened. The plug-in class's
    // release is not in the list, because it comes after the call the connect was made for, and
    // each case appends both.
    return {"open " + kActivity,
            "get " + kActivity + ".currentActivity -> " + activity,
            "release " + kActivity,
            "open " + kPlugin,
            "call " + kPlugin + ".instance() -> " + plugin,
            "call " + plugin + ".setContext(" + activity + ")"};
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        AndroidRuntime::PretendPlatform(RuntimePlatform::Android);
        AndroidRuntime::SetBridge(bridge);
    }
    // nots is static and outlives the fixture, so it is reset here while the bridge its handles
    // came from is still installed. The other static settings are restored so the next case starts
    // from the defaults.
    void TearDown() override {
        Notifications::nots.reset();
        AndroidRuntime::SetBridge(nullptr);
        AndroidRuntime::PretendPlatform(std::nullopt);
        AndroidRuntime::playerActivityClass = kActivity;
    }

    Notifications* AddNotifications(std::vector<std::string> texts, int delay) {
        auto* n = engine.scene().CreateGameObject("Notifier")->AddComponent<Notifications>();
        n->strings = std::move(texts);
        n->delay = delay;
        return n;
    }
    // Counts the recorded lines that contain the fragment, each line once.
    int Count(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : bridge->calls)
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    Engine engine;
    LogSink log;
    // Shared with AndroidRuntime through SetBridge, so a case can read the calls and set failures
    // while the game's side is using it. Each case gets a new one, which restarts the reference
    // numbers.
    std::shared_ptr<RecordingJavaBridge> bridge = std::make_shared<RecordingJavaBridge>();
};

// Off Android a component must leave the bridge alone even when one is installed, and must not log
// an error when there is none.
TEST_F(NotificationsTest, OffAndroidNothingTalksToThePlugin) {
    AndroidRuntime::PretendPlatform(RuntimePlatform::LinuxPlayer);
    AddNotifications({"Park now"}, 60);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_FALSE(Notifications::nots);

    // The desktop build has no bridge at all, and must not need one.
    AndroidRuntime::SetBridge(nullptr);
    AddNotifications({"Park now"}, 60);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Notifications::nots);
    EXPECT_TRUE(log.Lines().empty());
}

// Compares the complete list of calls, so an extra, missing or misplaced call fails the case, not
// just a wrong text.
TEST_F(NotificationsTest, TextsInOrderAndIntervalReachThePluginThenItsClassIsReleased) {
    AddNotifications({"Your car is waiting", "Ünïcode 🚗", "third"}, 3600);
    engine.Step(1.0 / 60);

    ASSERT_TRUE(Notifications::nots);
    // Number 4 follows from ConnectLines(0), where the instance is first + 4.
    std::string plugin = kPlugin + "#4";
    EXPECT_EQ(
        bridge->calls,
        Concat(ConnectLines(0), {"call " + plugin +
                                     ".SendNotification([\"Your car is waiting\", \"Ünïcode 🚗\", "
                                     "\"third\"], 3600)",
                                 "release " + kPlugin}));
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
    // The activity and the plug-in instance stay referenced by nots, and the two labels below show
    // which is which.
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 2u);
    EXPECT_EQ(bridge->Label(Notifications::nots->playerActivityContext.ref()),
              "android.app.Activity#2");
    EXPECT_EQ(bridge->Label(Notifications::nots->notificationObject.ref()), plugin);
}

TEST_F(NotificationsTest, EmptyTextsStillGoAsAnEmptyArrayWithTheInterval) {
    AddNotifications({}, 30);
    engine.Step(1.0 / 60);
    EXPECT_EQ(Count(".SendNotification([], 30)"), 1);
}

// Four components in two scenes want to send, each with its own text. Only First0, the first one
// created in the first scene, may get through, so its line is counted separately from the total.
TEST_F(NotificationsTest, SendsOncePerRunAcrossScenesAndComponents) {
    engine.scenes().SetBuildList({"First", "Second"});
    engine.scenes().SetSource([](const std::string& name) -> std::optional<SceneBuilder> {
        return SceneBuilder([name](Scene& scene) {
            for (int i = 0; i < 2; ++i) {
                auto* n = scene.CreateGameObject("Notifier")->AddComponent<Notifications>();
                n->strings = {name + std::to_string(i)};
                n->delay = 10;
            }
        });
    });
    ASSERT_TRUE(engine.scenes().LoadNow("First", engine.scene()));
    engine.Step(1.0 / 60);
    SceneManager::LoadScene("Second");
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);

    EXPECT_EQ(engine.scenes().active().name, "Second");
    EXPECT_EQ(Count(".SendNotification("), 1);
    EXPECT_EQ(Count(".SendNotification([\"First0\"], 10)"), 1);
}

// One way for a connect or send to fail: a class that can't be opened or a member that throws.
struct FailureCase {
    const char* name;
    std::string missingClass;
    std::string failingMember;
    // Tells whether a release of the plug-in class is expected. It is false when the failure comes
    // before that class is open, including when opening it is what fails, as there is no handle to
    // let go of then.
    bool pluginClassOpened;
};

TEST_F(NotificationsTest, FailedCallReleasesClassesLogsAndLetsTheNextComponentRetry) {
    const FailureCase cases[] = {
        {"activity class missing", kActivity, "", false},
        {"currentActivity unreadable", "", "currentActivity", false},
        {"plug-in class missing", kPlugin, "", false},
        {"instance throws", "", "instance", true},
        {"setContext throws", "", "setContext", true},
        {"SendNotification throws", "", "SendNotification", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        bridge->calls.clear();
        log.Clear();
        // Assigning a one-element list replaces the previous case's setting, so just one failure
        // is active at a time.
        bridge->missingClasses = {c.missingClass};
        bridge->failingMembers = {c.failingMember};

        Notifications* first = AddNotifications({"a"}, 5);
        engine.Step(1.0 / 60);
        EXPECT_FALSE(Notifications::nots);
        EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
        // Objects count here too: an activity or instance fetched before the failure must not stay
        // referenced.
        EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 0u);
        // The plug-in class goes after the failed call, before anything else is tried.
        const auto& calls = bridge->calls;
        // Gives end() when the plug-in class was never opened, which the next line compares with
        // the expectation.
        auto release = std::find(calls.begin(), calls.end(), "release " + kPlugin);
        EXPECT_EQ(release != calls.end(), c.pluginClassOpened);
        if (release != calls.end()) {
            // rfind with position 0 tests for a prefix. The line right before the release has to
            // be the failed call itself. Stepping back is valid because the opening of the class
            // was recorded earlier.
            EXPECT_EQ((release - 1)->rfind("call ", 0), 0u) << *(release - 1);
        }
        // Looks from the release onward for further calls. Without a release the range is empty
        // and the check passes.
        EXPECT_FALSE(std::any_of(release, calls.end(),
                                 [](const std::string& l) { return l.rfind("call ", 0) == 0; }));
        EXPECT_TRUE(log.Contains("NOTIFICATIONS: ")) << "no error line";
        EXPECT_TRUE(log.Contains("java.lang.")) << "the Java exception's text is lost";

        // The failure is not remembered: the next component to start tries again.
        bridge->missingClasses.clear();
        bridge->failingMembers.clear();
        // The list of calls is not cleared before the retry, so its text "b" is what tells it from
        // the failed attempt with "a".
        AddNotifications({"b"}, 5);
        engine.Step(1.0 / 60);
        EXPECT_TRUE(Notifications::nots);
        EXPECT_EQ(Count(".SendNotification([\"b\"], 5)"), 1);

        Destroy(&first->gameObject());
        // Without this the next case would find nots filled, and its component would not try to
        // send.
        Notifications::nots.reset();
    }
}

TEST_F(NotificationsTest, QueriesConnectAnewAndReturnThePluginsAnswer) {
    AddNotifications({"x"}, 1);
    engine.Step(1.0 / 60);
    ASSERT_TRUE(Notifications::nots);
    // A reference, not a copy, so the queries below replace the handles that nots itself holds.
    PushNotification& nots = *Notifications::nots;
    bridge->boolResults["getSend"] = true;
    bridge->textResults["currentMessage"] = "Park now";

    // Drops the lines of the first connect. The reference numbers run on, which is why the next
    // connect is numbered from 4.
    bridge->calls.clear();
    EXPECT_TRUE(nots.getSend());
    // A fresh activity (#6) and instance (#8); the ones fetched before go once replaced.
    std::string plugin = kPlugin + "#8";
    std::vector<std::string> expected = ConnectLines(4);
    // Index 3 is right after the activity class's release, so the old activity goes once the new
    // one is held. That insertion shifts the rest by one, which puts index 6 between the
    // instance() and setContext lines, where the old instance goes.
    expected.insert(expected.begin() + 3, "release android.app.Activity#2");
    expected.insert(expected.begin() + 6, "release " + kPlugin + "#4");
    expected.push_back("call " + plugin + ".getSend() -> true");
    expected.push_back("release " + kPlugin);
    EXPECT_EQ(bridge->calls, expected);

    EXPECT_EQ(nots.currentMessage(), "Park now");
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
    // After a third connect there are still two objects, so repeated queries don't accumulate
    // references.
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 2u);
}

// Uses an object of its own instead of nots, since a query reports failure to whoever called it
// and needs no component.
TEST_F(NotificationsTest, FailingQueryReachesTheCallerAfterTheClassIsReleased) {
    PushNotification nots({}, 0);
    for (const char* member : {"getSend", "currentMessage"}) {
        SCOPED_TRACE(member);
        bridge->failingMembers = {member};
        // Leaves only this query's lines, so the last one recorded shows how the query ended.
        bridge->calls.clear();
        try {
            if (std::string(member) == "getSend")
                nots.getSend();
            else
                nots.currentMessage();
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            // The exception names the member that failed as well as carrying the Java text.
            EXPECT_EQ(e.call(), member);
            EXPECT_NE(e.javaText().find("IllegalStateException"), std::string::npos)
                << e.javaText();
        }
        // The release has to be the last thing recorded, which shows that the class was let go of
        // while the exception was on its way out.
        EXPECT_EQ(bridge->calls.back(), "release " + kPlugin);
        EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
    }
}

// Constructing the object off Android sends nothing, but a query still goes to the bridge. Callers
// on other platforms therefore have to check before asking.
TEST_F(NotificationsTest, QueriesDoNotTestThePlatform) {
    AndroidRuntime::PretendPlatform(RuntimePlatform::LinuxPlayer);
    PushNotification nots({"x"}, 1);
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_FALSE(nots.getSend());
    EXPECT_EQ(Count(".getSend()"), 1);

    AndroidRuntime::SetBridge(nullptr);
    // With no bridge installed a query throws the same exception type as a failing Java call, so
    // one catch covers both.
    EXPECT_THROW(nots.currentMessage(), JavaException);
}

TEST_F(NotificationsTest, ActivityClassIsASetting) {
    // Has to be set before the step, because the class name is read when the component connects.
    AndroidRuntime::playerActivityClass = "com.example.OtherActivity";
    AddNotifications({"x"}, 1);
    engine.Step(1.0 / 60);
    EXPECT_EQ(bridge->calls.front(), "open com.example.OtherActivity");
    EXPECT_TRUE(Notifications::nots);
}

// Loads the components from scene text. No step is run, so the fields are checked as the loader
// left them and nothing is sent.
TEST_F(NotificationsTest, SceneFilesSetTheFields) {
    // The loader finds components by the type names registered here, so this has to come before
    // the text is parsed.
    RegisterServicesComponents();
    auto builder = PrepareSceneText(R"({"objects": [{"name": "Notifier", "components": [
        {"type": "Notifications", "delay": 7200, "strings": ["Come back", "Park again"]},
        {"type": "PushNotifications"}]}]})",
                                    "Notify.json");
    // Stops the case if the text was refused, since the next line dereferences the builder. The
    // last log line gives the reason.
    ASSERT_TRUE(builder) << (log.Lines().empty() ? "" : log.Lines().back().text);
    (*builder)(engine.scene());
    auto* n = FindObjectOfType<Notifications>();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->delay, 7200);
    EXPECT_EQ(n->strings, (std::vector<std::string>{"Come back", "Park again"}));
    EXPECT_NE(FindObjectOfType<PushNotifications>(), nullptr);

    // A text where the delay should be a number makes the entire scene text fail, with the field
    // named in the log, instead of leaving a default in place.
    EXPECT_FALSE(PrepareSceneText(R"({"objects": [{"name": "N", "components": [
        {"type": "Notifications", "delay": "soon"}]}]})",
                                  "Bad.json"));
    EXPECT_TRUE(log.Contains("delay"));
}

}  // namespace
}  // namespace cs
