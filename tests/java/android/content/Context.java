package android.content;

/** Stand-in for Android's Context, so the game's calls resolve on a desktop JVM. */
public class Context {
}
