// The JNI bridge in a real JVM: the game's notification components against
// our Java stand-ins of the plug-in and the player activity. The stand-in
// plug-in keeps what it receives in class-wide fields, read back here with
// plain JNI, apart from the bridge under test. The game's side runs inside a
// native method, as it does under the Android activity, and the JVM runs with
// -Xcheck:jni: its warnings (a JNI call made with an exception pending or
// left unchecked) fail the case that caused them.
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/android/AndroidRuntime.h"
#include "platform/android/JniJavaBridge.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/Notifications.h"

namespace cs {
namespace {

// JNI's FindClass wants slashes in class names, whereas the bridge's OpenClass is given the dotted
// form.
const char* const kPluginJni = "com/velmora/pushnotifications/PushNotifications";
const char* const kActivityJni = "com/velmora/curbside/CurbsideActivity";
const char* const kNativeFrameJni = "com/velmora/curbside/testing/NativeFrame";

// Borrowed pointer to the body InJava is running. It is null outside InJava, and RunNativeBody
// calls through it unchecked, so the Java side may enter only from there.
const std::function<void()>* nativeBody = nullptr;

void JNICALL RunNativeBody(JNIEnv*, jclass) {
    (*nativeBody)();
}

// Starts the JVM on first use and hands the same one to later cases, since a process can't create
// a second. Because of that, static Java fields carry over from case to case and SetUp has to
// reset them. A failed start returns null, which SetUp turns into a test failure.
JavaVM* StartJvm() {
    static JavaVM* vm = nullptr;
    if (vm) return vm;
    std::string classPath = std::string("-Djava.class.path=") + CURBSIDE_JAVA_CLASSES_DIR;
    // The options only point into classPath, which therefore has to stay alive until
    // JNI_CreateJavaVM returns. -Xrs makes the JVM use fewer operating system signals, leaving
    // them to the test process, and -Xmx32m caps the Java heap.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("-Xmx32m"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return vm = nullptr;
    jclass frame = env->FindClass(kNativeFrameJni);
    JNINativeMethod run{const_cast<char*>("run"), const_cast<char*>("()V"),
                        reinterpret_cast<void*>(&RunNativeBody)};
    // Binds the Java method run to RunNativeBody. Without this binding, InJava would have no way
    // back into C++. A missing class leaves an exception pending, which is cleared before giving
    // up.
    if (!frame || env->RegisterNatives(frame, &run, 1) != JNI_OK) {
        env->ExceptionClear();
        return vm = nullptr;
    }
    env->DeleteLocalRef(frame);
    return vm;
}

// Sends the JVM's own output (fd 1) to a file while a case runs.
class StdoutCapture {
public:
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    StdoutCapture() : path_("/tmp/curbside-jvm-" + std::to_string(::getpid()) + ".out") {
        // Text still in the stdio buffer belongs to the real stdout, so it is flushed before fd 1
        // is redirected.
        std::fflush(stdout);
        saved_ = ::dup(1);
        FILE* f = std::fopen(path_.c_str(), "w");
        ::dup2(::fileno(f), 1);
        // Closes only the file's own descriptor. Fd 1 is a duplicate by now and keeps the file
        // open for the JVM, which writes to the descriptor directly.
        std::fclose(f);
    }
    // Restores stdout, echoes what was captured and returns it.
    std::string Finish() {
        // The flush has to precede the restore, or buffered text from the case would go to the
        // real stdout and be absent from the returned text.
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path_.c_str());
        // Echoed after fd 1 is back, so the output still shows up in the test log.
        std::fputs(text.str().c_str(), stdout);
        return text.str();
    }

private:
    std::string path_;
    int saved_ = -1;
};

class JvmBridgeTest : public ::testing::Test {
protected:
    // The order matters. The JVM comes first, so when it fails to start there is no capture yet
    // and TearDown can tell. The capture starts before the bridge is built, so warnings from the
    // bridge's constructor are caught as well. The plug-in's static fields are reset last, since
    // earlier cases in the same JVM may have written them.
    void SetUp() override {
        vm = StartJvm();
        ASSERT_NE(vm, nullptr) << "the JVM did not start";
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        capture = std::make_unique<StdoutCapture>();
        Log::SetEchoToStderr(false);
        bridge = std::make_shared<JniJavaBridge>(vm);
        AndroidRuntime::PretendPlatform(RuntimePlatform::Android);
        AndroidRuntime::SetBridge(bridge);
        jclass plugin = PluginClass();
        env->CallStaticVoidMethod(plugin, Checked(env->GetStaticMethodID(plugin, "reset", "()V")));
        // A void call has no value to wrap, so a dummy is passed just to run the exception check.
        Checked(0);
        env->DeleteLocalRef(plugin);
    }
    // Notifications::nots is static and holds Java references, so it is dropped before the live
    // counts are read. The bridge goes next, and the captured output is read only after that, so
    // that warnings raised while releasing references count too.
    void TearDown() override {
        Notifications::nots.reset();
        AndroidRuntime::SetBridge(nullptr);
        AndroidRuntime::PretendPlatform(std::nullopt);
        AndroidRuntime::playerActivityClass = "com.velmora.curbside.CurbsideActivity";
        if (bridge) {
            EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
            EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 0u)
                << "references outlive their handles";
        }
        bridge.reset();
        // No capture means SetUp stopped early, and env may still be null, so the checks below
        // can't run.
        if (!capture) return;
        std::string jvmOutput = capture->Finish();
        EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos)
            << "the JVM complained about our JNI use";
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    }

    // Plain JNI for reading back; -Xcheck:jni wants an exception check after each call.
    template <class T>
    T Checked(T value) {
        // The JNI call is an argument and has finished by the time this runs. A pending exception
        // is printed, cleared and counted as a test failure, and the value is still returned,
        // though it may be null or zero then.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << "the test's own JNI call threw";
        }
        return value;
    }
    // Returns a local reference that the caller has to delete.
    jclass PluginClass() { return Checked(env->FindClass(kPluginJni)); }
    // Reads a static object field by its JNI type descriptor. The nested Checked looks at the
    // field lookup before its id is used. The class reference is dropped here, but the returned
    // local reference is the caller's to delete, and it is null when the field is null.
    jobject StaticObject(const char* cls, const char* field, const char* type) {
        jclass c = Checked(env->FindClass(cls));
        jobject value =
            Checked(env->GetStaticObjectField(c, Checked(env->GetStaticFieldID(c, field, type))));
        env->DeleteLocalRef(c);
        return value;
    }
    int StaticInt(const char* field) {
        jclass c = PluginClass();
        int value =
            Checked(env->GetStaticIntField(c, Checked(env->GetStaticFieldID(c, field, "I"))));
        env->DeleteLocalRef(c);
        return value;
    }
    // Copies the UTF-16 units before releasing them. The length comes from GetStringLength because
    // the characters JNI returns need not end in a zero. The string must not be null.
    std::u16string ToText(jstring s) {
        const jchar* chars = Checked(env->GetStringChars(s, nullptr));
        std::u16string text(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s));
        env->ReleaseStringChars(s, chars);
        return text;
    }
    std::string PluginText(const char* field) {
        auto s = static_cast<jstring>(StaticObject(kPluginJni, field, "Ljava/lang/String;"));
        std::u16string text = ToText(s);
        env->DeleteLocalRef(s);
        return std::string(text.begin(), text.end());  // ASCII member names only
    }
    // Names the plug-in member that is to throw. The name sits in a static Java field, so it also
    // holds for later calls until the field is written again.
    void FailIn(const char* member) {
        jclass c = PluginClass();
        jstring s = Checked(env->NewStringUTF(member));
        env->SetStaticObjectField(
            c, Checked(env->GetStaticFieldID(c, "failIn", "Ljava/lang/String;")), s);
        Checked(0);
        env->DeleteLocalRef(s);
        env->DeleteLocalRef(c);
    }
    // The texts the plug-in received, as UTF-16 so nothing is converted on the way back.
    std::vector<std::u16string> ReceivedTexts(bool& isNull) {
        auto array =
            static_cast<jobjectArray>(StaticObject(kPluginJni, "texts", "[Ljava/lang/String;"));
        isNull = array == nullptr;
        std::vector<std::u16string> out;
        // Each element's local reference is deleted inside the loop. The test thread does not
        // return to Java here, so nothing would free them automatically, and a list of 200 texts
        // would pile up 200 references.
        for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(Checked(env->GetObjectArrayElement(array, i)));
            out.push_back(ToText(s));
            env->DeleteLocalRef(s);
        }
        if (array) env->DeleteLocalRef(array);
        return out;
    }
    bool ContextIsTheCurrentActivity() {
        jobject context = StaticObject(kPluginJni, "context", "Landroid/content/Context;");
        jobject activity = StaticObject(kActivityJni, "currentActivity", "Landroid/app/Activity;");
        // Two local references to one object can differ as pointers, so IsSameObject has to
        // compare them. A null context counts as a mismatch even if the activity is null too.
        bool same = context && env->IsSameObject(context, activity);
        env->DeleteLocalRef(context);
        env->DeleteLocalRef(activity);
        return same;
    }
    // Runs `body` inside a native method called from Java.
    void InJava(const std::function<void()>& body) {
        nativeBody = &body;
        jclass frame = Checked(env->FindClass(kNativeFrameJni));
        env->CallStaticVoidMethod(frame, Checked(env->GetStaticMethodID(frame, "enter", "()V")));
        Checked(0);
        env->DeleteLocalRef(frame);
        nativeBody = nullptr;
    }
    // Advances the engine one frame at 60 frames per second, inside the native method.
    void Step() {
        InJava([this] { engine.Step(1.0 / 60); });
    }
    // The fields are filled in after the component is added, which is early enough because sending
    // waits for the next Step.
    Notifications* AddNotifications(std::vector<std::string> texts, int delay) {
        auto* n = engine.scene().CreateGameObject("Notifier")->AddComponent<Notifications>();
        n->strings = std::move(texts);
        n->delay = delay;
        return n;
    }

    JavaVM* vm = nullptr;
    // Valid only on the thread that ran SetUp, as a JNIEnv belongs to one thread.
    JNIEnv* env = nullptr;
    // Stays null until the JVM is up, which TearDown relies on.
    std::unique_ptr<StdoutCapture> capture;
    std::shared_ptr<JniJavaBridge> bridge;
    LogSink log;
    Engine engine;
};

// Both scenes have a component that wants to send, the second with the text "ignored" and an
// interval of 1. A second send would therefore show up in the count, in the list of calls and in
// the stored texts and interval.
TEST_F(JvmBridgeTest, TextsIntervalAndContextArriveOncePerRun) {
    engine.scenes().SetBuildList({"First", "Second"});
    engine.scenes()
        .SetSource([](const std::string& name) -> std::
                                                   optional<SceneBuilder> {
                                                       return SceneBuilder([name](Scene& scene) {
                                                           auto* n =
                                                               scene.CreateGameObject("Notifier")
                                                                   ->AddComponent<Notifications>();
                                                           n->strings = name == "First" ? std::vector<std::string>{"Your car is waiting", "Ünïcode 🚗", ""}
                                         : std::vector<std::string>{"ignored"};
                                                           n->delay = name == "First" ? 3600 : 1;
                                                       });
                                                   });
    ASSERT_TRUE(engine.scenes().LoadNow("First", engine.scene()));
    Step();
    SceneManager::LoadScene("Second");
    // Two steps after the request leave time for the scene change and for the new component to
    // start, so the count below covers its attempt as well.
    Step();
    Step();

    EXPECT_EQ(engine.scenes().active().name, "Second");
    EXPECT_EQ(StaticInt("sendCount"), 1);
    EXPECT_EQ(PluginText("calls"), "instance setContext SendNotification");
    // Starts as true so that it has to be overwritten by the read.
    bool isNull = true;
    EXPECT_EQ(ReceivedTexts(isNull),
              (std::vector<std::u16string>{u"Your car is waiting", u"Ünïcode \U0001F697", u""}));
    EXPECT_EQ(StaticInt("interval"), 3600);
    EXPECT_TRUE(ContextIsTheCurrentActivity());
    ASSERT_TRUE(Notifications::nots);
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
    // The two live objects are the activity and the plug-in instance that nots keeps. The classes
    // they came from are already released.
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 2u);
    jobject single =
        StaticObject(kPluginJni, "single", "Lcom/velmora/pushnotifications/PushNotifications;");
    // The handle must refer to the plug-in's own singleton, not merely to an object of the same
    // class.
    EXPECT_TRUE(
        env->IsSameObject(bridge->Get(Notifications::nots->notificationObject.ref()), single));
    env->DeleteLocalRef(single);
}

TEST_F(JvmBridgeTest, EmptyTextsArriveAsAnEmptyStringArray) {
    AddNotifications({}, 45);
    Step();
    bool isNull = true;
    EXPECT_TRUE(ReceivedTexts(isNull).empty());
    EXPECT_FALSE(isNull) << "null went instead of String[0]";
    EXPECT_EQ(StaticInt("interval"), 45);
    EXPECT_EQ(StaticInt("sendCount"), 1);
}

// 200 elements show that building the Java array neither cuts the list short nor draws reference
// warnings from -Xcheck:jni, which TearDown looks for.
TEST_F(JvmBridgeTest, ALongListOfTextsArrivesWhole) {
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) texts.push_back("Notification " + std::to_string(i));
    AddNotifications(texts, 60);
    Step();
    bool isNull = true;
    std::vector<std::u16string> received = ReceivedTexts(isNull);
    // Stops the case on a wrong size, since the next line indexes element 199.
    ASSERT_EQ(received.size(), 200u);
    EXPECT_EQ(received[199], u"Notification 199");
}

// Makes the plug-in throw at each of its three steps, and then names an activity class that
// doesn't exist. After each failure nots has to stay empty, no class may remain referenced and the
// Java text has to be in the log. A second component then has to get through.
TEST_F(JvmBridgeTest, ThrowingPluginReleasesItsClassAndTheNextComponentRetries) {
    struct Case {
        const char* failIn;
        const char* activityClass;
        const char* javaText;
    };
    const Case cases[] = {
        {"instance", "com.velmora.curbside.CurbsideActivity",
         "IllegalStateException: instance refused"},
        {"setContext", "com.velmora.curbside.CurbsideActivity",
         "IllegalStateException: setContext refused"},
        {"SendNotification", "com.velmora.curbside.CurbsideActivity",
         "IllegalStateException: SendNotification refused"},
        {"", "com.velmora.curbside.NoSuchActivity",
         "NoClassDefFoundError: com/velmora/curbside/NoSuchActivity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failIn);
        // The log is emptied per case, or a line from an earlier failure could satisfy the
        // Contains check.
        log.Clear();
        FailIn(c.failIn);
        AndroidRuntime::playerActivityClass = c.activityClass;
        AddNotifications({"a"}, 5);
        Step();
        EXPECT_FALSE(Notifications::nots);
        EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
        EXPECT_TRUE(log.Contains(c.javaText))
            << (log.Lines().empty() ? "no log line" : log.Lines().back().text);
        EXPECT_FALSE(env->ExceptionCheck());

        FailIn("");
        AndroidRuntime::playerActivityClass = "com.velmora.curbside.CurbsideActivity";
        // The counter is static in Java and runs on across the loop, so the retry is measured
        // against its value just before, not against 1.
        int sentBefore = StaticInt("sendCount");
        AddNotifications({"b"}, 5);
        Step();
        EXPECT_TRUE(Notifications::nots);
        EXPECT_EQ(StaticInt("sendCount"), sentBefore + 1);
        // A filled nots would keep the next case's component from sending, and its failure would
        // never be provoked.
        Notifications::nots.reset();
    }
}

// Each query fetches the instance and sets the context again before asking, so one send and two
// queries leave three instance and setContext pairs in the list of calls.
TEST_F(JvmBridgeTest, QueriesBringBackTheBooleanAndTheText) {
    AddNotifications({"Park now", "later"}, 60);
    Step();
    ASSERT_TRUE(Notifications::nots);
    InJava([] {
        EXPECT_TRUE(Notifications::nots->getSend());
        EXPECT_EQ(Notifications::nots->currentMessage(), "Park now");
    });
    EXPECT_EQ(PluginText("calls"),
              "instance setContext SendNotification instance setContext getSend instance "
              "setContext currentMessage");
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
    // Still two after both queries, since the references fetched anew replace the old ones instead
    // of adding to them.
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 2u);

    // A failing query throws to its caller, unlike a failing send, which ends up in the log. The
    // class still has to be released while the exception passes through.
    FailIn("getSend");
    InJava([] {
        try {
            Notifications::nots->getSend();
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaText(), "java.lang.IllegalStateException: getSend refused by the test");
        }
    });
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
}

TEST_F(JvmBridgeTest, BridgeReportsMissingMembersAndKeepsNoReferenceItGaveUp) {
    // Both handles are local to this body, so leaving it gives their references back, and the
    // counts after it have to be zero.
    InJava([this] {
        JavaHandle cls = bridge->OpenClass("com.velmora.pushnotifications.PushNotifications");
        JavaHandle plugin = bridge->CallStaticObject(
            cls, "instance", "com.velmora.pushnotifications.PushNotifications");
        EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 1u);
        EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 1u);
        // The lookup uses the name together with the descriptor built from the arguments, here
        // (I)V. The JVM's NoSuchMethodError has to arrive as a JavaException carrying its text.
        try {
            bridge->CallVoid(plugin, "NoSuchMethod", {JavaArg::Int(1)});
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_NE(e.javaText().find("java.lang.NoSuchMethodError"), std::string::npos)
                << e.javaText();
        }
        EXPECT_THROW(bridge->GetStaticObjectField(cls, "noField", "java.lang.Object"),
                     JavaException);
        // A field holding null gives an empty handle, not a reference.
        EXPECT_FALSE(bridge->GetStaticObjectField(cls, "context", "android.content.Context"));
        // The bridge has to clear the Java exceptions it translates, because most JNI calls are
        // not allowed while one is pending.
        EXPECT_FALSE(env->ExceptionCheck());
    });
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Class), 0u);
    EXPECT_EQ(bridge->LiveCount(JavaRefKind::Object), 0u);
}

}  // namespace
}  // namespace cs
