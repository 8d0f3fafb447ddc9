package com.velmora.pushnotifications;

import android.content.Context;

/**
 * Test plug-in with the notification plug-in's members. It keeps what the
 * game hands it in class-wide fields that the tests read back, and throws
 * from the member named in failIn.
 */
public class PushNotifications {
    /** Member names in call order, separated by spaces. */
    public static String calls = "";
    public static int sendCount;
    public static String[] texts;
    public static int interval;
    public static Context context;
    public static String failIn = "";

    private static PushNotifications single;

    public static PushNotifications instance() {
        enter("instance");
        if (single == null) single = new PushNotifications();
        return single;
    }

    public void setContext(Context c) {
        enter("setContext");
        context = c;
    }

    public void SendNotification(String[] notificationTexts, int intervalSeconds) {
        enter("SendNotification");
        texts = notificationTexts;
        interval = intervalSeconds;
        sendCount++;
    }

    /** Whether notifications are scheduled. */
    public boolean getSend() {
        enter("getSend");
        return sendCount > 0;
    }

    /** The text the next notification shows. */
    public String currentMessage() {
        enter("currentMessage");
        return texts == null || texts.length == 0 ? "" : texts[0];
    }

    public static void reset() {
        calls = "";
        sendCount = 0;
        texts = null;
        interval = 0;
        context = null;
        failIn = "";
    }

    private static void enter(String member) {
        calls = calls.isEmpty() ? member : calls + " " + member;
        if (member.equals(failIn)) throw new IllegalStateException(member + " refused by the test");
    }
}
