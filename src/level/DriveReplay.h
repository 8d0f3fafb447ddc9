#pragma once
// A player's drive as the car read it, step by step, so that it can be shown
// again: every fixed step replays the same input, the car takes the same path
// and the level ends on the same frame. Each level keeps the player's best
// won drive (most stars, then fewest steps) in the store under "bestDrive<N>",
// as text: "d1 STARS STEPS", then one "AFTER/STEER/THROTTLE/FLAGS" a change,
// AFTER the steps since the previous change, FLAGS the throttle's source
// (n none, a analogue, k keys, o on-screen) and h while the handbrake is on.
// A drive on the arrow keys is some hundreds of bytes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vehicle/VehicleController.h"

namespace cs {

struct DriveRecord {
    struct Change {
        int after = 0;  // steps since the previous change (the first: since step 0)
        DriverInput input;
        bool operator==(const Change&) const = default;
    };
    int stars = 0;
    int steps = 0;  // steps driven until the level was won
    std::vector<Change> changes;

    // More stars, or as many in fewer steps.
    bool BetterThan(const DriveRecord& other) const;
    bool operator==(const DriveRecord&) const = default;
};

std::string EncodeDrive(const DriveRecord& drive);
// False, with `error` naming the field, on text that is not a drive.
bool DecodeDrive(std::string_view text, DriveRecord& drive, std::string& error);

// A larger record is not kept: a minute of tilt changing every step is some
// tens of kilobytes, and the store holds every level's.
constexpr size_t kMaxDriveBytes = 64u << 10;

// The level's stored best drive; false when there is none or it does not
// read (logged, and treated as none).
bool LoadBestDrive(int level, DriveRecord& drive);
// Stores `drive` when the level has no better one; true when stored.
bool OfferBestDrive(int level, const DriveRecord& drive);

// Writes down each step's input of the car it hooks.
class DriveRecorder : public DriverHook {
public:
    DriveRecorder();
    void OnDriverStep(DriverInput& input) override;
    // The drive so far, won with `stars`.
    DriveRecord Finish(int stars) const;
    int steps() const { return steps_; }

private:
    std::vector<DriveRecord::Change> changes_;
    DriverInput last_;
    int steps_ = 0;
    int lastChange_ = 0;
};

// Gives the car a recorded drive's input, step by step; after the record's
// end it holds the last input.
class DriveReplayer : public DriverHook {
public:
    explicit DriveReplayer(DriveRecord drive) : drive_(std::move(drive)) {}
    void OnDriverStep(DriverInput& input) override;
    const DriveRecord& drive() const { return drive_; }
    int steps() const { return steps_; }
    bool finished() const { return steps_ >= drive_.steps; }

private:
    DriveRecord drive_;
    DriverInput current_;
    size_t next_ = 0;
    int steps_ = 0;
    int nextAt_ = 0;  // the step of changes_[next_]
};

}  // namespace cs
