// What the JNI bridge looks members up by, and the texts it hands to Java.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/JavaTypes.h"
#include "platform/android/Utf16.h"

namespace cs {
namespace {

// Pairs argument lists and a result type with the JNI descriptor they must yield. Class names go
// in with dots and come out with slashes between L and ;, so a Context argument and a void result
// give (Landroid/content/Context;)V, and a text list plus an int give ([Ljava/lang/String;I)V.
TEST(JavaTypesTest, MethodDescriptorsMatchTheJavaSignatures) {
    struct Case {
        std::vector<JavaArg> args;
        JavaType result;
        std::string descriptor;
    };
    const Case cases[] = {
        {{},
         JavaType::Object("com.velmora.pushnotifications.PushNotifications"),
         "()Lcom/velmora/pushnotifications/PushNotifications;"},
        {{JavaArg::Object(JavaRef{1}, "android.content.Context")},
         JavaType::Void(),
         "(Landroid/content/Context;)V"},
        {{JavaArg::Texts({"a"}), JavaArg::Int(3)}, JavaType::Void(), "([Ljava/lang/String;I)V"},
        {{}, JavaType::Boolean(), "()Z"},
        {{JavaArg::Text("x")}, JavaType::String(), "(Ljava/lang/String;)Ljava/lang/String;"},
        {{}, JavaType::Int(), "()I"},
    };
    for (const Case& c : cases) EXPECT_EQ(MethodDescriptor(c.args, c.result), c.descriptor);
}

// Each row is checked in both directions, so a loss in one converter can't be hidden by the other.
TEST(JavaTypesTest, TextsSurviveTheTripThroughUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"Park", u"Park"},
        {"", u""},
        {"Ünï €", u"Ünï €"},
        {"🚗 car", u"\U0001F697 car"},  // outside the BMP: a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(JavaTypesTest, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The literal "a\xFF" "b" is split because a hex escape would otherwise swallow the b as a
    // further digit. E2 82 is a valid start cut short and gives one U+FFFD, while C0 can't start a
    // sequence, so C0 and AF give one each.
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE2\x82", u"\uFFFD"},        // cut short: one replacement
        {"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong
        {"\xED\xA0\x80", u"\uFFFD"},    // an encoded surrogate
        {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    // EF BF BD is U+FFFD in UTF-8. The surrogate is built as a number because a literal may not
    // name one.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"),
              "\xEF\xBF\xBDx");  // lone surrogate
}

}  // namespace
}  // namespace cs
