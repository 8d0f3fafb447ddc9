package com.velmora.curbside.testing;

/**
 * Runs the test's native code inside a native method, as the game runs on
 * Android (under the activity's native main), so the JVM's checks watch the
 * local references made there.
 */
public class NativeFrame {
    public static native void run();

    public static void enter() {
        run();
    }
}
