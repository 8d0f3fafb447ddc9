#pragma once
// How much the 3D pass may cost: the share of the window's pixels it is drawn
// at (then stretched to the window; the UI and text always use every pixel)
// and the size of the sun's shadow map. Chosen once at start from the GL
// renderer's name and the window's size, or set by the player; an automatic
// choice steps down again when frames stay slow (SlowFrameWatch), and its
// share follows what frames cost (SceneScaleControl).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

enum class QualitySetting { Auto, Low, Medium, High };

// "auto", "low", "medium", "high"; nothing for any other text.
std::optional<QualitySetting> QualityFromName(std::string_view name);
const char* QualityName(QualitySetting q);

struct QualityChoice {
    QualitySetting level = QualitySetting::High;  // never Auto
    bool automatic = true;                        // picked by the game, not set by the player
    // Most pixels the 3D pass draws (0: no limit, the window's own size).
    long long pixelBudget = 0;
    int shadowMapSize = 2048;  // 0: no shadows
};

// Mesa's software rasterisers: llvmpipe, softpipe, swrast.
bool IsSoftwareRenderer(std::string_view glRenderer);
// The player's setting wins; Auto gives medium on a software renderer and
// high on a GPU.
QualityChoice ChooseQuality(QualitySetting setting, std::string_view glRenderer);
// The level below (low stays low); still automatic.
QualityChoice StepDown(const QualityChoice& choice);
// The 3D pass's share of the window each way (0 ... 1], two decimals.
float SceneScale(const QualityChoice& choice, int width, int height);
// The one log line of a choice, e.g. "RENDER: quality medium (software
// renderer llvmpipe, 1920x1080): scale 0.53, shadows 1024"; `why` says what
// made it ("software renderer llvmpipe", "set by the player", ...).
std::string DescribeQuality(const QualityChoice& choice, std::string_view why, int width,
                            int height);

// Tells when an automatic choice is too dear: fed the time between frames
// drawn one after the other, it answers true once most frames of a stretch
// of kFrames were slower than kSlowSeconds (then it starts counting again).
class SlowFrameWatch {
public:
    static constexpr int kFrames = 120;                 // two seconds at 60 fps
    static constexpr double kSlowSeconds = 1.0 / 54.0;  // below 54 fps
    bool Observe(double frameSeconds);

private:
    int seen_ = 0;
    int slow_ = 0;
};

// The share of the window an automatic choice draws the 3D pass at, kept to
// a budget of CPU time per frame: fed the CPU time of each drawn frame (every
// thread of the process, so a software renderer's own workers count), it
// takes the median of each stretch of kFrames. Over the budget in two
// stretches in a row, the share drops at once to where the frame would fit;
// under it, the share rises a step at a time towards its ceiling, and only
// when the frame would still fit at the higher share were all its cost in
// the 3D pass's pixels. So it never rises into a share it must leave again
// while the load stays; after a drop it waits kHoldStretches before it
// tries to rise.
class SceneScaleControl {
public:
    static constexpr int kFrames = 30;         // half a second at 60 fps
    static constexpr double kAim = 0.9;        // of the budget, after a change
    static constexpr float kRise = 0.05f;      // largest step up
    static constexpr int kHoldStretches = 10;  // five seconds
    // Starts at `scale`, kept within floor ... ceiling (at most 1), to
    // `budgetSeconds` of CPU time a frame (all threads; e.g. 0.018).
    void Start(float scale, float floor, float ceiling, double budgetSeconds);
    // True when the share changed with this frame.
    bool Observe(double cpuSeconds);
    float scale() const { return scale_; }
    bool atFloor() const { return scale_ <= floor_; }
    // The median cost of the last stretch, seconds.
    double lastCost() const { return lastCost_; }

private:
    std::array<double, kFrames> costs_{};
    int seen_ = 0;
    int hold_ = 0;
    bool wasOver_ = false;
    float scale_ = 1.f, floor_ = 1.f, ceiling_ = 1.f;
    double budget_ = 0.018, lastCost_ = 0;
};

}  // namespace cs
