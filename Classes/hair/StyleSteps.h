#pragma once
// The data a hair style is made of: each character's ordered styling steps (comb strokes and tool
// steps), the animations that play between a stroke and its step, the tool stages and the constants
// the five styling scenes differ in. The scene walks these tables; it holds no per-character code.
//
// All positions are design points on the 768 x 1024 grid. An empty `Place` or `Turn` (`kSame`, a dash
// in a step table) leaves a value as the previous step set it.

#include <array>
#include <optional>
#include <span>

#include "spa/SpaLayout.h"

namespace HairStyle {

struct Point {
    float x;
    float y;
};

/// A design point a step may leave out: empty keeps it as the previous step set it.
struct Place : std::optional<Point> {
    constexpr Place() = default;
    constexpr Place(float x, float y) : std::optional<Point>(Point{x, y}) {}
    constexpr Place(Point p) : std::optional<Point>(p) {}
};

/// A rotation in degrees a step may leave out: empty keeps it.
using Turn = std::optional<float>;
inline constexpr std::nullopt_t kSame = std::nullopt;

/// The progress value `hairDesignFlag` beyond the strokes (an even value below the stroke bound
/// offers that stroke, the odd value after it means the stroke is being drawn).
namespace Progress {
/// Character 2: the seven band marks wait for their taps.
inline constexpr int kMarkTaps = 96;
/// Character 2: the second tap on dot 1.
inline constexpr int kSecondTap = 97;
/// A tap stage: character 2's first tap on dot 1, the tap rectangle of characters 4 and 5.
inline constexpr int kTap = 99;
/// The tool panel waits for a tool to be picked.
inline constexpr int kPanel = 100;
inline constexpr int kCarryingBand = 101;
inline constexpr int kSpraying = 102;
/// The clip panel is open, for the rest of the scene.
inline constexpr int kClips = 103;
inline constexpr int kCarryingPin = 104;
}  // namespace Progress

/// A rectangle given by its bounds, both included.
struct Bounds {
    float left, right, bottom, top;
    constexpr bool contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
};

enum class Flip { Same, On, Off };

/// What a step does with the guide arrow.
enum class ArrowChange {
    Keep,        // "—": the arrow stays as it is
    Place,       // the same sprite, maybe with a new image, rotation, flips and position
    Fresh,       // "new": a fresh sprite replaces the old one (drawn above everything before it)
    Park,        // "parked"
    ShrinkAway,  // "scaled to 0 over 0.2 s"
};

struct Arrow {
    ArrowChange change = ArrowChange::Keep;
    const char* image = nullptr;  // null: the image stays
    Turn rotation;
    Flip flipX = Flip::Same;
    Flip flipY = Flip::Same;
    Place position;
};

// The arrow cells of the step tables, spelled the way the tables read.
constexpr Arrow at(Point p) {
    return {ArrowChange::Place, nullptr, kSame, Flip::Same, Flip::Same, p};
}
constexpr Arrow turned(float degrees, Point p) {
    return {ArrowChange::Place, nullptr, degrees, Flip::Same, Flip::Same, p};
}
constexpr Arrow turned(float degrees, Flip flipX, Point p) {
    return {ArrowChange::Place, nullptr, degrees, flipX, Flip::Same, p};
}
constexpr Arrow flipped(Flip flipX, Point p) {
    return {ArrowChange::Place, nullptr, kSame, flipX, Flip::Same, p};
}
constexpr Arrow image(const char* file, float degrees, Flip flipX, Point p) {
    return {ArrowChange::Place, file, degrees, flipX, Flip::Same, p};
}
constexpr Arrow fresh(const char* file, float degrees, Flip flipX, Point p, Flip flipY = Flip::Same) {
    return {ArrowChange::Fresh, file, degrees, flipX, flipY, p};
}
inline constexpr Arrow kKeepArrow{};
inline constexpr Arrow kParkArrow{ArrowChange::Park, nullptr, kSame, Flip::Same, Flip::Same, {}};
inline constexpr Arrow kShrinkArrow{ArrowChange::ShrinkAway, nullptr, kSame, Flip::Same, Flip::Same, {}};

/// The corridor cell: its rotation and position, each kept when left out.
struct Corridor {
    Turn rotation;
    Place position;
};

class StyleActions;
/// The "Notes" of a step beyond the shared pattern, run after the guide is placed.
using Note = void (*)(StyleActions&);

/// Flags of a step row.
enum StepFlags : unsigned {
    kCheer = 0,
    kNoCheer = 1u << 0,
    kNoBurst = 1u << 1,
    kBurstAtBandCentre = 1u << 2,  // the burst goes to (374, 620) instead of the arrow
    kBurstAtTouch = 1u << 3,       // the burst goes to the touch point instead of the arrow
};

/// Progress value a step leaves as it is.
inline constexpr int kKeepValue = -1;

/// One row of a character's step table: a step function (`Hair_Comb7`) or another advance entry.
struct Step {
    const char* name;
    /// The end-dot value whose lift runs this row (its advance entry); 0 when a tool or a timer
    /// reaches it instead.
    int after;
    int value;
    int hair;  // hair image number; 0 leaves the hair
    Place hairAt;
    Arrow arrow;
    Corridor corridor;
    Place dot1, dot2, dot3;
    unsigned flags = kCheer;
    Note note = nullptr;
};

/// Hair frames (and a comb move) that play after a stroke's lift before its step function runs.
struct Prelude {
    int after;                  // the end-dot value
    std::array<int, 3> frames;  // hair images at 0.3 s each; 0 ends the list
    Place combTo;               // left out: the comb stays
    float combSeconds;
};

enum class Tool { RubberBand, HairPin };

/// A place where the carried rubber band or hair pin must be dropped, and what follows.
struct ToolStage {
    int stage;  // the value of `toolStage` it belongs to
    Tool tool;
    Bounds target;
    Point spot;
    /// The step the drop leads to, after `delay` seconds; null: the spray invitation at once.
    const char* next;
    float delay;
};

/// Character 2's bands: where the first one goes, where the two taps on dot 1 are asked for, and the
/// seven bands with their marks.
struct BandPlace {
    Point band;
    float rotation;
    Point mark;
};
struct BandPlan {
    Point firstSpot;
    Bounds firstTarget;
    /// After the first band: dot 1 and the pointing hand (turned `handTurn`) for the first tap, then for
    /// the second.
    Point firstTapDot, firstTapHand;
    Point secondTapDot, secondTapHand;
    float handTurn;
    /// The hair images the first tap, the second tap and the seventh band show.
    int firstTapHair, secondTapHair, markedHair;
    Point burstAt;
    Point marksHand;
    std::array<BandPlace, 7> places;
    /// The step the last mark tap leads to.
    const char* next;
};

/// One sprite of the front view, the spa's girl (spa/SpaLayout.h): its layer (0: body and face, 1: the
/// features), the placed image, whether it takes the scale w / 768 instead of the screen scale, and the
/// frames it blinks through (null: none).
struct FacePart {
    int layer;
    SpaLayout::Placed part;
    bool widthScale;
    const std::array<const char*, 7>* blink = nullptr;
};

/// The front-view girl a style may turn to (character 5): her back hair, the offset of both face
/// layers and their sprites. She is built hidden.
struct FrontView {
    const char* backHair;
    Point backHairAt;
    Point layerOffset;
    std::span<const FacePart> parts;
};

/// What the five styling scenes differ in.
struct CharacterStyle {
    int character;
    const char* analyticsName;
    /// The back-view body (a pattern filled with the character's number, "char%d_body_back.png") and
    /// the hair images: hair image k is hairPrefix + k + ".png".
    const char* bodyImage;
    const char* hairPrefix;
    /// Stroke scans cover values below this; the touch-end reset covers odd values below resetBound.
    int strokeBound;
    int resetBound;
    Point hairStart;
    Point bodyAt;
    /// The panel has a hair pin button (characters 4 and 5).
    bool hasHairPin;
    /// The tool the four-button panel invites first, and the tool stage it sets (-1: none).
    Tool firstTool;
    int panelStage;
    /// The spray button's panel place and where it slides to when the panel opens.
    Point sprayPlace;
    Point sprayArrival;
    /// The target hint is shown while a rubber band is carried.
    bool bandHint;
    /// How the rubber band mover is turned and flipped when the scene is built, and the scale a placed
    /// rubber band takes (left out: it keeps its own).
    float bandMoverTurn;
    bool bandMoverFlipped;
    std::optional<float> placedBandScale;
    const char* clipSound;
    /// The tap stage's rectangle (progress 99) and the step a tap inside it runs (characters 4, 5).
    Bounds tapTarget;
    const char* tapNext;
    std::span<const Step> steps;
    std::span<const Prelude> preludes;
    std::span<const ToolStage> toolStages;
    /// Character 2's band sequence instead of single rubber band stages; null: none.
    const BandPlan* bands;
    /// The front view the style turns to and back; null: none.
    const FrontView* frontView;
};

/// The style of character n (1-5).
const CharacterStyle& styleOf(int character);

}  // namespace HairStyle
