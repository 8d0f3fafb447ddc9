#pragma once
// Splits the shadow casters inside the map's region into the still ones,
// drawn once into a map that is kept, and the moving ones, drawn each frame
// over a copy of it. Batches carried by the world alone are still from the
// start; one carried by moving transforms (a car, cones) is moving while its
// carriers move, and still again once none of them has moved for
// kSettleFrames frames, so a knocked cone costs per-frame work only until it
// lies down. Fed once a frame, in batch order; keeps its memory between frames.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cs {

class ShadowCasters {
public:
    static constexpr int kSettleFrames = 30;  // half a second at 60 fps

    // Starts a frame's list.
    void Begin();
    // One casting batch in the region: `index` its place in the scene's
    // batches, `id` new whenever it is rebuilt, `stamp` a mix of where its
    // carriers stand; `fixed` when the world alone carries it. True when it
    // belongs in the still map.
    bool Add(size_t index, uint64_t id, uint64_t stamp, bool fixed);
    // After the frame's Adds: the still casters are not the ones (or not
    // where they were) when the still map was last drawn.
    bool StillChanged() const { return still_ != drawn_; }
    // The still map was drawn for this frame's still casters.
    void StillDrawn() { drawn_ = still_; }
    // A mix of the moving casters and where they stand: the same value, the
    // same moving part of the map.
    uint64_t movingStamp() const { return moving_; }

private:
    struct Track {
        uint64_t id = 0, stamp = 0;
        int quiet = 0;  // frames since its carriers last moved
    };
    struct Key {
        uint64_t id = 0, stamp = 0;
        bool operator==(const Key&) const = default;
    };
    std::vector<Track> tracks_;  // by batch index
    std::vector<Key> still_, drawn_;
    uint64_t moving_ = 0;
};

}  // namespace cs
