package com.velmora.curbside;

import android.app.Activity;

/** Stand-in for the engine's player activity: it publishes the running activity. */
public class CurbsideActivity extends Activity {
    public static Activity currentActivity = new CurbsideActivity();
}
