/*
 * Turns a drive into text and back, keeps one per level in Prefs, and records or replays input
 * through the driver hook. The recorder stores an input only when it differs from the last, with
 * the steps since the previous change; the replayer adds those gaps up again. Both count a step
 * before using it, so a first change after 1 step lands on step 1 in each. OfferBestDrive reads
 * the stored drive before writing, so a worse or equal one does not replace it.
 */
#include "level/DriveReplay.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/io/Store.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

constexpr std::string_view kVersion = "d1";

void PutFloat(std::string& out, float v) {
    char buf[24];
    // The shortest text that reads back as the same float (nine significant
    // digits always do): a replay must give the car exactly what it read.
    // printf rather than to_chars, which the browser build's C++ library
    // lacks for floats.
    int n = 0;
    // 0.1f stops at the first try, as "0.1"; a value that six digits cannot restore goes on, up to
    // nine.
    for (int digits = 6; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    out.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

char SourceLetter(AxisSource s) {
    switch (s) {
        case AxisSource::None:
            return 'n';
        case AxisSource::Analogue:
            return 'a';
        case AxisSource::Keys:
            return 'k';
        case AxisSource::OnScreen:
            return 'o';
    }
    // Reached only by a value outside the enum; the letter written still decodes.
    return 'a';
}

bool SourceOf(char c, AxisSource& s) {
    switch (c) {
        case 'n':
            s = AxisSource::None;
            return true;
        case 'a':
            s = AxisSource::Analogue;
            return true;
        case 'k':
            s = AxisSource::Keys;
            return true;
        case 'o':
            s = AxisSource::OnScreen;
            return true;
    }
    return false;
}

// The next space-separated word of `text`, or empty at the end.
std::string_view Word(std::string_view& text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    return word;
}

// The number must use up the whole word: "12x" fails, and so does an empty word, which is how a
// missing field is caught.
template <class T>
bool Number(std::string_view word, T& v) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return ec == std::errc() && end == word.data() + word.size();
}

bool Change(std::string_view word, DriveRecord::Change& c) {
    std::string_view part[4];
    for (int i = 0; i < 4; ++i) {
        size_t slash = word.find('/');
        // A slash must follow each of the first three parts and none may follow the fourth:
        // "3/0.5/1/kh" splits into 3, 0.5, 1 and kh, while three or five parts fail.
        if ((slash == std::string_view::npos) != (i == 3)) return false;
        part[i] = word.substr(0, slash);
        word.remove_prefix(i == 3 ? word.size() : slash + 1);
    }
    if (!Number(part[0], c.after) || c.after < 0 || !Number(part[1], c.input.steer) ||
        !Number(part[2], c.input.throttle) || part[3].empty() ||
        !SourceOf(part[3][0], c.input.source))
        return false;
    // After the source letter comes nothing or exactly "h": "k" and "kh" pass, "kx" fails.
    std::string_view rest = part[3].substr(1);
    c.input.handbrake = rest == "h";
    return rest.empty() || c.input.handbrake;
}

}  // namespace

bool DriveRecord::BetterThan(const DriveRecord& other) const {
    if (stars != other.stars) return stars > other.stars;
    return steps < other.steps;
}

std::string EncodeDrive(const DriveRecord& drive) {
    std::string out(kVersion);
    out += ' ' + std::to_string(drive.stars) + ' ' + std::to_string(drive.steps);
    for (const DriveRecord::Change& c : drive.changes) {
        out += ' ' + std::to_string(c.after) + '/';
        PutFloat(out, c.input.steer);
        out += '/';
        PutFloat(out, c.input.throttle);
        out += '/';
        out += SourceLetter(c.input.source);
        if (c.input.handbrake) out += 'h';
    }
    return out;
}

bool DecodeDrive(std::string_view text, DriveRecord& drive, std::string& error) {
    // Cleared first, so nothing of the caller's old drive mixes in. After a failure it holds the
    // fields read before the bad one.
    drive = {};
    if (Word(text) != kVersion) {
        error = "not a drive record (it does not start with \"d1\")";
        return false;
    }
    // Word also moves text past what it returns, so these reads must stay in the order EncodeDrive
    // writes them.
    if (!Number(Word(text), drive.stars) || drive.stars < 0) {
        error = "the stars are not a count";
        return false;
    }
    if (!Number(Word(text), drive.steps) || drive.steps < 0) {
        error = "the steps are not a count";
        return false;
    }
    for (int n = 1;; ++n) {
        std::string_view word = Word(text);
        // An empty word means the text has run out, so a drive without changes is accepted.
        if (word.empty()) break;
        DriveRecord::Change c;
        if (!Change(word, c)) {
            error = "change " + std::to_string(n) + " \"" + std::string(word.substr(0, 40)) +
                    "\" is not AFTER/STEER/THROTTLE/FLAGS";
            return false;
        }
        drive.changes.push_back(c);
    }
    return true;
}

bool LoadBestDrive(int level, DriveRecord& drive) {
    const std::string key = LevelsInfo::BestDriveKey(level);
    if (!Prefs::HasKey(key)) return false;
    std::string error;
    // When decoding fails, drive may be half filled; callers must go by the result.
    if (DecodeDrive(Prefs::GetString(key, ""), drive, error)) return true;
    Log::Error("REPLAY: " + key + ": " + error + "; kept as no drive");
    return false;
}

bool OfferBestDrive(int level, const DriveRecord& drive) {
    DriveRecord stored;
    // A missing or unreadable record gives way to the new drive; on equal stars and steps the
    // stored one stays.
    if (LoadBestDrive(level, stored) && !drive.BetterThan(stored)) return false;
    const std::string text = EncodeDrive(drive);
    if (text.size() > kMaxDriveBytes) {
        Log::Info("REPLAY: level " + std::to_string(level) + "'s drive is " +
                  std::to_string(text.size()) + " bytes, more than a record keeps");
        return false;
    }
    Prefs::SetString(LevelsInfo::BestDriveKey(level), text);
    return true;
}

DriveRecorder::DriveRecorder() {
    changes_.reserve(1024);  // a keyboard drive's changes, so steps rarely allocate
}

void DriveRecorder::OnDriverStep(DriverInput& input) {
    ++steps_;
    // The first step is recorded even if its input equals the default last_, so a record of one
    // step or more has a change to start from.
    if (!changes_.empty() && input == last_) return;
    // Inputs A, A, B on steps 1 to 3 become {1, A} and {2, B}.
    changes_.push_back({steps_ - lastChange_, input});
    last_ = input;
    lastChange_ = steps_;
}

DriveRecord DriveRecorder::Finish(int stars) const {
    DriveRecord d;
    d.stars = stars;
    // Counts the steps after the last change too, which the changes alone do not show.
    d.steps = steps_;
    d.changes = changes_;
    return d;
}

void DriveReplayer::OnDriverStep(DriverInput& input) {
    ++steps_;
    // With {1, A} and {2, B}, nextAt_ goes 0, 1, 3: step 1 takes A, step 2 keeps it, step 3 takes
    // B. A loop, since decoded text may hold gaps of 0, and then the last change due wins.
    while (next_ < drive_.changes.size() && nextAt_ + drive_.changes[next_].after <= steps_) {
        nextAt_ += drive_.changes[next_].after;
        current_ = drive_.changes[next_++].input;
    }
    input = current_;
}

}  // namespace cs
