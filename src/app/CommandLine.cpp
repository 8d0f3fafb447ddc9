/*
 * Turns the program's arguments into options or an error text, and writes the usage and help
 * texts. Checking happens in two stages: ParseCommandLine judges only the arguments themselves,
 * their form and which of them go together, while CheckStartChoice compares the chosen scene and
 * level with the game's content, so it needs the scene list and the level count. Both report
 * failure as a message and success as an empty string. Help and CheckStartChoice filter the scenes
 * through StartableScenes, so the names shown are the names accepted.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace cs {
namespace {

// True only when the whole text is one number. Empty text, a leading space or plus sign, a value
// too large for T and trailing characters all fail. out may still have been written on failure:
// "60x" stores 60 and returns false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first lower-case x, and both halves must be whole numbers: "1280x720" gives 1280
// and 720, while "1280x" and "1280x720x2" fail. w and h may already be changed when the range
// check fails, so they mean nothing after a false.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 16 &&
           h >= 16 && w <= 16384 && h <= 16384;
}

}  // namespace

const char* Usage() {
    return "usage: curbside [--windowed | --fullscreen] [--size WxH] [--data-dir DIR]\n"
           "                [--scene NAME] [--headless --frames N] [--input-script FILE]\n"
           "                [--screenshot FILE --at SECONDS] [--offline] [--level N] [--gles]\n"
           "                [--stats] [--quality auto|low|medium|high] [--debug-keys]\n";
}

namespace {

// The separator goes in front of each name once out holds something, so nothing trails the last
// one; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Both callers check that levels is above 0 first. 1 gives "1" and 12 gives "1 to 12".
std::string LevelRange(int levels) {
    return levels == 1 ? "1" : "1 to " + std::to_string(levels);
}

}  // namespace

// The match is exact and case-sensitive, and the remaining scenes keep their order.
std::vector<std::string> StartableScenes(const std::vector<std::string>& scenes) {
    std::vector<std::string> out;
    for (const std::string& name : scenes)
        if (name != "Reset") out.push_back(name);
    return out;
}

std::string Help(const std::vector<std::string>& allScenes, int levels) {
    const std::vector<std::string> scenes = StartableScenes(allScenes);
    // A count of 0 or less means the number of levels is not known, so the text promises only the
    // lower bound. CheckStartChoice likewise drops its upper limit then.
    const std::string range = levels > 0 ? LevelRange(levels) : "from 1";
    // The first piece has to be a std::string: the + chain starts from it, and two plain literals
    // cannot be added.
    return std::string(
               "curbside: a car-parking game. Drive into each marked bay of a level and hold\n"
               "the car there before the clock runs out, without wrecking it.\n\n") +
           Usage() +
           "\nWindow:\n"
           "  --windowed            play in a window (the default)\n"
           "  --fullscreen          play full screen (F11 switches while playing)\n"
           "  --size WxH            window size, 16 to 16384 each way (default 1280x720)\n"
           "Where to start:\n"
           "  --level N             go straight into level N (" +
           range +
           "), past the menus\n"
           "  --scene NAME          start in the scene NAME instead of the main menu;\n"
           "                        scenes: " +
           Joined(scenes) +
           "\n"
           "Progress and network:\n"
           "  --data-dir DIR        keep the saved progress in DIR\n"
           "                        (default $XDG_DATA_HOME/curbside or ~/.local/share/curbside)\n"
           "  --offline             play as if there were no network: no adverts\n"
           "Runs for tests and recordings:\n"
           "  --headless            no window and no sound, 1/60 s per frame; needs\n"
           "                        --frames N or an --input-script that ends with quit\n"
           "  --frames N            with --headless: stop after N frames\n"
           "  --input-script FILE   play the timed key, axis and click lines of FILE\n"
           "  --screenshot FILE --at SECONDS\n"
           "                        save the frame at SECONDS as a PNG, then quit\n"
           "Speed:\n"
           "  --quality LEVEL       auto (the default), low, medium or high: how sharp the\n"
           "                        3D scene is drawn and its shadows; auto picks by the\n"
           "                        graphics driver and steps down when frames are slow\n"
           "  --stats               at the end print the run's figures, one a line:\n"
           "                        stats: frames N, frame_median_ms, frame_p99_ms,\n"
           "                        frame_worst_ms, cpu_per_frame_ms (process CPU time, all\n"
           "                        threads), peak_rss_mib, launch_first_frame_s and\n"
           "                        launch_fully_drawn_s (seconds from the process's start;\n"
           "                        'none' headless)\n"
           "  --debug-keys          for testing: hold W / S in the menu to raise / lower the\n"
           "                        energy (saved)\n"
           "  -h, --help            show this help\n"
           "\nControls:\n"
           "  Up / Down             drive forwards / brake, then reverse\n"
           "  Left / Right          steer\n"
           "  Space                 handbrake\n"
           "  C                     change the camera view\n"
           "  Escape                pause and resume; on the end screen, back to the menu\n"
           "  R                     restart the level\n"
           "  F3                    frame figures in the corner on or off\n"
           "  F11                   full screen on or off\n"
           "  F12                   save a screenshot\n"
           "  Mouse or touch        the on-screen buttons, pedals and steering arrows\n";
}

std::string CheckStartChoice(const CommandLine& options, const std::vector<std::string>& allScenes,
                             int levels) {
    const std::vector<std::string> scenes = StartableScenes(allScenes);
    // An empty scene means --scene was not given and passes. A scene that StartableScenes leaves
    // out gets the same error as an unknown name.
    if (!options.scene.empty() &&
        std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end())
        return "--scene: no scene '" + options.scene + "'; the scenes are " + Joined(scenes);
    // Level 0 means --level was not given. With 10 levels, 11 is refused with "the levels are 1 to
    // 10".
    if (options.level > 0 && levels > 0 && options.level > levels)
        return "--level " + std::to_string(options.level) + " is out of range: the levels are " +
               LevelRange(levels);
    return "";
}

// Stops at the first bad argument, leaving the options half filled, so callers must look at error
// before using them. A repeated option overwrites the earlier value: "--level 2 --level 3" gives
// 3. --help only sets its flag, and the arguments after it are still parsed.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    CommandLine& o = r.options;
    // The options record only fullscreen, since a window is the default. This flag exists to catch
    // --windowed and --fullscreen given together, in either order.
    bool windowed = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. An argument starting with two dashes counts as a missing value: "--scene
        // --offline" reports that --scene needs one. A single dash gets through, so "--frames -5"
        // reaches the number check. a stays bound to the option's own name after i moves.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Options with a number or size go through v, so the error can quote what was typed; plain
        // text options are written straight into their field.
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--windowed") {
            windowed = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height)) {
                r.error = "--size wants WIDTHxHEIGHT, for example 1280x720, not '" + v + "'";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // The parser accepts a minus sign, so negatives need their own test. They must not get
            // through because -1 stands for "until quit"; 0 is allowed.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a whole number of frames, not '" + v + "'";
                return r;
            }
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--at") {
            if (!value(v)) return r;
            // Fractions such as 2.5 are fine. A negative time is refused because the checks after
            // the loop read it as "--at not given".
            if (!ParseNumber(v, o.screenshotAt) || o.screenshotAt < 0) {
                r.error = "--at wants seconds, not '" + v + "'";
                return r;
            }
        } else if (a == "--level") {
            if (!value(v)) return r;
            // 0 is the mark for no level chosen, so numbering starts at 1. The upper limit depends
            // on the game's content and is left to CheckStartChoice.
            if (!ParseNumber(v, o.level) || o.level < 1) {
                r.error = "--level wants a level number from 1, not '" + v + "'";
                return r;
            }
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--debug-keys") {
            o.debugKeys = true;
        } else if (a == "--quality") {
            if (!value(o.quality)) return r;
            // Only these lower-case words pass. An explicitly empty value is refused too, since an
            // empty quality stands for the stored setting.
            if (o.quality != "auto" && o.quality != "low" && o.quality != "medium" &&
                o.quality != "high") {
                r.error = "--quality wants auto, low, medium or high, not '" + o.quality + "'";
                return r;
            }
        } else {
            r.error = "unknown argument '" + a + "'";
            return r;
        }
    }
    // These rules wait until every argument is read, so the order on the command line does not
    // matter, and only the first broken one is reported. An option counts as given when its field
    // has left its default. For --screenshot and --at, the two "not given" tests must agree: a
    // file without a time compares false with true and fails.
    if (windowed && o.fullscreen)
        r.error = "--windowed and --fullscreen exclude each other";
    else if (o.frames >= 0 && !o.headless)
        r.error = "--frames goes with --headless";
    else if (o.headless && o.frames < 0 && o.inputScript.empty())
        r.error = "--headless needs --frames N or an --input-script that ends with quit";
    else if (!o.screenshot.empty() && o.headless)
        r.error = "--screenshot needs a window (no --headless)";
    else if (o.screenshot.empty() != (o.screenshotAt < 0))
        r.error = "--screenshot and --at go together";
    else if (o.level > 0 && !o.scene.empty())
        r.error = "--level and --scene exclude each other";
    return r;
}

}  // namespace cs
