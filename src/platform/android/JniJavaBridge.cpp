/*
 * Carries calls from C++ into Java through JNI and keeps the classes and objects it hands out in
 * refs_, as global references under numeric ids. A call fetches the thread's JNIEnv, turns ids
 * back into references with Lookup, builds the arguments, finds the member by name and descriptor,
 * and converts the result, which Keep stores if it is an object. ThrowIfPending comes straight
 * after the JNI calls that can raise, because few JNI functions may run while an exception is
 * pending. Temporary local references sit in LocalRef, so they are deleted on throwing paths too.
 */
#include "platform/android/JniJavaBridge.h"

#include <utility>
#include <vector>

#include "platform/android/Utf16.h"

namespace cs {

namespace {

// A local reference deleted when the scope ends.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject obj) : env_(env), obj_(obj) {}
    ~LocalRef() {
        if (obj_) env_->DeleteLocalRef(obj_);
    }
    // Emptying the source keeps a moved reference from being deleted twice, for instance when the
    // locals vector in DoInvoke grows.
    LocalRef(LocalRef&& o) noexcept : env_(o.env_), obj_(std::exchange(o.obj_, nullptr)) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    jobject get() const { return obj_; }
    // Gives the reference up without deleting it, for a new owner such as Keep.
    jobject release() { return std::exchange(obj_, nullptr); }

private:
    JNIEnv* env_;
    jobject obj_;
};

// The pending exception's toString(), with the exception cleared. Runs with
// no exception pending, so its own JNI calls are allowed.
std::string TakeExceptionText(JNIEnv* env) {
    // Fetched before the clear, after which the VM no longer offers it; the local reference keeps
    // the object reachable for toString().
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    // Returned when a step below fails, so a toString() that throws in turn still leaves a text to
    // report and no exception pending.
    std::string text = "unknown Java exception";
    LocalRef throwable(env, env->FindClass("java/lang/Throwable"));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return text;
    }
    jmethodID toString =
        env->GetMethodID(static_cast<jclass>(throwable.get()), "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return text;
    }
    LocalRef s(env, env->CallObjectMethod(thrown.get(), toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return text;
    }
    if (!s.get()) return text;
    auto js = static_cast<jstring>(s.get());
    const jchar* chars = env->GetStringChars(js, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return text;
    }
    text = Utf16ToUtf8(
        std::u16string(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(js)));
    env->ReleaseStringChars(js, chars);
    return text;
}

void ThrowIfPending(JNIEnv* env, const std::string& call) {
    // The Java exception is cleared before the C++ one is thrown, so the next JNI call starts with
    // none pending.
    if (env->ExceptionCheck()) throw JavaException(call, TakeExceptionText(env));
}

LocalRef NewJavaString(JNIEnv* env, const std::string& utf8, const std::string& call) {
    // NewString takes UTF-16 with a length, so zero characters and characters outside the BMP
    // arrive intact.
    std::u16string u = Utf8ToUtf16(utf8);
    LocalRef s(env, env->NewString(reinterpret_cast<const jchar*>(u.data()),
                                   static_cast<jsize>(u.size())));
    ThrowIfPending(env, call);
    return s;
}

std::string ToUtf8(JNIEnv* env, jstring s, const std::string& call) {
    // Java's null becomes an empty text; a caller can't tell it from "".
    if (!s) return {};
    const jchar* chars = env->GetStringChars(s, nullptr);
    ThrowIfPending(env, call);
    // The length is passed because GetStringChars promises no terminating zero, and the copy is
    // made before the release, after which chars is invalid.
    std::u16string u(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s));
    env->ReleaseStringChars(s, chars);
    return Utf16ToUtf8(u);
}

LocalRef NewStringArray(JNIEnv* env, const std::vector<std::string>& texts,
                        const std::string& call) {
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    ThrowIfPending(env, call);
    LocalRef array(env, env->NewObjectArray(static_cast<jsize>(texts.size()),
                                            static_cast<jclass>(stringClass.get()), nullptr));
    ThrowIfPending(env, call);
    for (size_t i = 0; i < texts.size(); ++i) {
        LocalRef s = NewJavaString(env, texts[i], call);  // one element's local at a time
        env->SetObjectArrayElement(static_cast<jobjectArray>(array.get()), static_cast<jsize>(i),
                                   s.get());
        ThrowIfPending(env, call);
    }
    return array;
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : vm_(vm) {}

JniJavaBridge::~JniJavaBridge() {
    JNIEnv* env = nullptr;
    // References can be deleted only through a JNIEnv of the current thread; a thread that isn't
    // attached has none.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    for (auto& [id, e] : refs_) env->DeleteGlobalRef(e.global);
}

std::shared_ptr<JniJavaBridge> JniJavaBridge::FromEnv(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK)
        throw JavaException("GetJavaVM", "no Java VM behind this JNIEnv");
    return std::make_shared<JniJavaBridge>(vm);
}

JNIEnv* JniJavaBridge::Env(const std::string& call) const {
    JNIEnv* env = nullptr;
    // A JNIEnv is valid only on its own thread, so it is asked for on each call and not stored.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
        throw JavaException(call, "this thread is not attached to the Java VM");
    return env;
}

size_t JniJavaBridge::LiveCount(JavaRefKind kind) const {
    size_t n = 0;
    for (const auto& [id, e] : refs_) n += e.kind == kind ? 1 : 0;
    return n;
}

jobject JniJavaBridge::Get(JavaRef ref) const {
    auto it = refs_.find(ref.id);
    return it == refs_.end() ? nullptr : it->second.global;
}

jobject JniJavaBridge::Lookup(JavaRef ref, const std::string& call) const {
    // Java's null passes through as nullptr, while a nonzero id absent from refs_, such as a
    // released one, throws.
    if (!ref) return nullptr;
    jobject obj = Get(ref);
    if (!obj) throw JavaException(call, "no live reference #" + std::to_string(ref.id));
    return obj;
}

JavaRef JniJavaBridge::Keep(JNIEnv* env, jobject local, JavaRefKind kind, const std::string& call) {
    // Takes the local reference before any return or throw, so callers must not delete it
    // themselves.
    LocalRef owned(env, local);
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    if (!global)
        throw JavaException(call, "java.lang.OutOfMemoryError: no room for a global reference");
    // Ids count up from 1 and are not reused: a stale id can't reach a newer object, and 0 stays
    // free for null.
    JavaRef ref{next_++};
    refs_.emplace(ref.id, Entry{global, kind});
    return ref;
}

JavaRef JniJavaBridge::DoOpenClass(const std::string& className) {
    JNIEnv* env = Env(className);
    jclass cls = env->FindClass(JniClassName(className).c_str());
    ThrowIfPending(env, "FindClass " + className);
    return Keep(env, cls, JavaRefKind::Class, className);
}

JavaRef JniJavaBridge::DoGetStaticObjectField(JavaRef cls, const std::string& field,
                                              const JavaType& type) {
    JNIEnv* env = Env(field);
    auto c = static_cast<jclass>(Lookup(cls, field));
    jfieldID id = env->GetStaticFieldID(c, field.c_str(), type.Descriptor().c_str());
    ThrowIfPending(env, field);
    jobject value = env->GetStaticObjectField(c, id);
    // Deletes the local if the check below throws; otherwise release() passes it to Keep, which
    // then deletes it.
    LocalRef owned(env, value);
    ThrowIfPending(env, field);
    return Keep(env, owned.release(), JavaRefKind::Object, field);
}

JavaValue JniJavaBridge::DoInvoke(JavaRef target, JavaCall call, const std::string& method,
                                  const JavaType& result, const std::vector<JavaArg>& args) {
    JNIEnv* env = Env(method);
    jobject self = Lookup(target, method);
    // JNI doesn't check for a null target itself, so it is turned into an error before any call
    // uses it.
    if (!self) throw JavaException(method, "java.lang.NullPointerException: called on null");

    std::vector<LocalRef> locals;  // strings and arrays made for the arguments
    // Holds bare references to objects that locals owns, so locals has to live until the Java call
    // returns.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const auto& v = args[i].value();
        if (auto* n = std::get_if<int32_t>(&v)) {
            values[i].i = *n;
        } else if (auto* s = std::get_if<std::string>(&v)) {
            locals.push_back(NewJavaString(env, *s, method));
            values[i].l = locals.back().get();
        } else if (auto* list = std::get_if<std::vector<std::string>>(&v)) {
            locals.push_back(NewStringArray(env, *list, method));
            values[i].l = locals.back().get();
        } else {
            // A held object goes in as its global reference, which refs_ still owns, so it is not
            // added to locals; id 0 passes null.
            values[i].l = Lookup(std::get<JavaRef>(v), method);
        }
    }

    // JNI matches the descriptor exactly: a parameter the method declares as
    // android.content.Context isn't found under android.app.Activity, even if the object is an
    // activity.
    std::string descriptor = MethodDescriptor(args, result);
    bool isStatic = call == JavaCall::Static;
    jclass cls = isStatic ? static_cast<jclass>(self) : nullptr;
    // For a static call the target is itself the class. For an instance call the class is a new
    // local reference, which ownClass deletes.
    LocalRef ownClass(env, isStatic ? nullptr : env->GetObjectClass(self));
    if (!isStatic) cls = static_cast<jclass>(ownClass.get());
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, method.c_str(), descriptor.c_str())
                            : env->GetMethodID(cls, method.c_str(), descriptor.c_str());
    // The descriptor goes into the message because a wrong argument or result type fails this
    // lookup just as a wrong name does.
    ThrowIfPending(env, method + descriptor);

    const jvalue* a = values.data();
    JavaValue out;
    switch (result.kind) {
        case JavaKind::Void:
            isStatic ? env->CallStaticVoidMethodA(cls, id, a) : env->CallVoidMethodA(self, id, a);
            ThrowIfPending(env, method);
            break;
        case JavaKind::Boolean: {
            jboolean b = isStatic ? env->CallStaticBooleanMethodA(cls, id, a)
                                  : env->CallBooleanMethodA(self, id, a);
            // Checked before b is used, since the value returned after a Java exception means
            // nothing.
            ThrowIfPending(env, method);
            out = b == JNI_TRUE;
            break;
        }
        case JavaKind::Int: {
            jint n =
                isStatic ? env->CallStaticIntMethodA(cls, id, a) : env->CallIntMethodA(self, id, a);
            ThrowIfPending(env, method);
            out = static_cast<int32_t>(n);
            break;
        }
        case JavaKind::String:
        case JavaKind::StringArray:
        case JavaKind::Object: {
            // A string is copied out and r deletes its local reference. An object or a string
            // array moves on to Keep and comes back as a handle, or as an empty one for null.
            LocalRef r(env, isStatic ? env->CallStaticObjectMethodA(cls, id, a)
                                     : env->CallObjectMethodA(self, id, a));
            ThrowIfPending(env, method);
            if (result.kind == JavaKind::String)
                out = ToUtf8(env, static_cast<jstring>(r.get()), method);
            else
                out = Keep(env, r.release(), JavaRefKind::Object, method);
            break;
        }
    }
    return out;
}

void JniJavaBridge::Release(JavaRef ref) noexcept {
    auto it = refs_.find(ref.id);
    // Unknown ids, 0 included, are ignored, so a second release of the same id does nothing.
    if (it == refs_.end()) return;
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(it->second.global);
    refs_.erase(it);
}

}  // namespace cs
