package android.app;

import android.content.Context;

/** Stand-in for Android's Activity. */
public class Activity extends Context {
}
