// Writes the automation script that plays one character's whole style, from the first comb stroke
// to the clips: it runs the styling scene in this process, looks at what the scene offers (the
// guide dots of the stroke, the enabled tool button and its target, the tap spot, the spray), plays
// it the way a child following the arrows would, and prints each command it played. Expectations on
// the step reached after every move let the scenario runner check the real game against the same
// path.
//
//     style_script_writer N [--screenshots DIR] > hair_style_N.script

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "easel/automation.h"
#include "easel/director.h"
#include "easel/file_utils.h"
#include "easel/log.h"
#include "easel/menu.h"
#include "easel/ref.h"
#include "easel/scene.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "hair/HairDesigns.h"
#include "shell/GameGlobals.h"

namespace {

using easel::Vec2;

/// The spray count once the spray is done.
constexpr int kSprayDone = 100;
/// Frames of slack before each move, so the guide a move follows stands still first.
constexpr int kSettleFrames = 3;
/// Moves and waiting frames after which a style that has not finished counts as stuck.
constexpr int kMoveLimit = 20000;

// Frames are drawn at once but only counted in pendingFrames_, and line() writes that count out
// before the next command, so the script keeps the order in which things happened here. One writer
// plays one style.
class Writer {
  public:
    // The stream is held by reference, so it must outlive the writer. An empty `screenshots` turns
    // shoot() off.
    Writer(std::ostream& script, std::string screenshots)
        : script_(script), screenshots_(std::move(screenshots)) {}

    // Returns 0 once the style is finished and 1 on failure. `Scene` is the concrete styling
    // class, since the class name and the accessors used below come from it.
    template <class Scene>
    int play() {
        easel::Director& director = easel::Director::instance();
        director.runWithScene(Scene::scene());
        frames(3);
        // The styling scene has to be the first child of the running scene; the cast gives null
        // for another type.
        auto* scene = dynamic_cast<Scene*>(director.getRunningScene()->getChildren().front());
        if (!scene) return fail("the styling scene did not open");
        expect("{\"scene\": \"" + std::string(Scene::kClassName) + "\"}");
        line("dump scene");
        std::string lastStep = scene->currentStep();
        // A pass either plays a move or draws one frame, and both count towards the limit, so a
        // scene that never offers anything still ends the loop.
        for (int moves = 0; moves < kMoveLimit; ++moves) {
            if (scene->getSteamToolCount() == kSprayDone) return finish(*scene);
            if (!act(*scene)) frames(1);
            // Compared once per pass, so a move that runs through two steps records just the later
            // one.
            if (lastStep != scene->currentStep()) {
                lastStep = scene->currentStep();
                // expect() does not write the pending frames itself; without this the expectation
                // would stand before the frames that led to the step.
                flushFrames();
                expect("{\"game\": {\"step\": \"" + lastStep +
                       "\", \"hairDesignFlag\": " + std::to_string(scene->hairDesignFlag()) + "}}");
                line("dump game");
                shoot(lastStep);
            }
        }
        return fail("the style did not finish");
    }

  private:
    template <class Scene>
    int finish(Scene& scene) {
        frames(200);  // the celebration loop
        shoot("celebration");
        tap(centre(scene.getBowButton()));
        frames(60);
        tap(centre(scene.getThumbnail(2)));
        tap(centre(scene.getThumbnail(5)));
        frames(40);
        flushFrames();
        // Fixed text that nothing here compares with the scene, so it has to be changed together
        // with the two thumbnail taps above.
        expect("{\"game\": {\"hairDesignFlag\": 103, \"steamToolCount\": 100, \"clipCount\": 2}}");
        line("dump game");
        shoot("clips");
        return 0;
    }

    /// Plays what the scene offers now; false when it offers nothing yet (an animation runs).
    template <class Scene>
    bool act(Scene& scene) {
        const int flag = scene.hairDesignFlag();
        const auto& style = scene.style();
        if (!offersSomething(scene)) return false;
        frames(kSettleFrames);
        // Even flags below 96 are strokes through three dots. Flag 4 drags from dot 1 over dot 2
        // to dot 3; with flag 5 offersSomething() has already said no and play() draws a frame.
        if (flag < 96 && flag % 2 == 0) {
            stroke(centre(scene.getDot(1)), centre(scene.getDot(2)), centre(scene.getDot(3)));
            return true;
        }
        // Has to come before the plain flag 99 case, which would tap dot 1 instead. The tap goes
        // to the middle of the target: left 100 and right 200 give x 150 in design units.
        if (flag == 99 && style.tapNext) {
            const HairStyle::Bounds& b = style.tapTarget;
            tap(design({(b.left + b.right) / 2, (b.bottom + b.top) / 2}));
            return true;
        }
        if (flag == 99 || flag == 97) {
            tap(centre(scene.getDot(1)));
            return true;
        }
        if (flag == 96) {
            // Taps the first band in state 1 and returns; further bands get their turn on later
            // passes.
            for (int band = 1; band <= 7; ++band)
                if (scene.bandState(band) == 1) {
                    tap(centre(scene.getMark(band)));
                    return true;
                }
            return false;
        }
        if (flag != 100) return false;
        // The pin is tried before the rubber band, so it goes first when both buttons are usable.
        for (HairStyle::Tool tool : {HairStyle::Tool::HairPin, HairStyle::Tool::RubberBand}) {
            easel::Sprite* button =
                tool == HairStyle::Tool::HairPin ? scene.getPinButton() : scene.getBandButton();
            if (!usable(button)) continue;
            Vec2 target;
            if (style.character == 2) {
                // Kept when no band qualifies below; in points it is about (159.58, 288.28).
                target = design({383, 615});
                // Counts down and overwrites, so the lowest band wins: with bands 3 and 5 open, 5
                // is chosen first and then replaced by 3.
                for (int band = 7; band >= 1; --band)
                    if (scene.getBand(band) && onScreen(scene.getBand(band)) && scene.bandState(band) == 0)
                        target = centre(scene.getBand(band));
            } else if (const HairStyle::ToolStage* stage = scene.currentToolStage(tool)) {
                target = design(stage->spot);
            } else {
                return false;
            }
            carry(centre(button), target);
            return true;
        }
        // Reached only when neither tool button was usable.
        if (usable(scene.getSprayButton())) {
            sprayOver(centre(scene.getSprayButton()), centre(scene.getHair()));
            return true;
        }
        return false;
    }

    // Asked before the settling frames, so waiting for an animation costs one frame per pass
    // instead of four. Flags 96, 97 and 99 pass without a look at the scene, and act() may still
    // find nothing to tap for 96.
    template <class Scene>
    static bool offersSomething(Scene& scene) {
        const int flag = scene.hairDesignFlag();
        if (flag < 96 && flag % 2 == 0) return onScreen(scene.getDot(1));
        if (flag != 100) return flag == 99 || flag == 97 || flag == 96;
        return usable(scene.getPinButton()) || usable(scene.getBandButton()) ||
               usable(scene.getSprayButton());
    }
    // The edges count as on screen. The position is taken relative to the parent, without the
    // conversion centre() makes, and the node must not be null.
    static bool onScreen(const easel::Node* node) {
        const Vec2 p = node->getPosition();
        return p.x >= 0 && p.x <= 320 && p.y >= 0 && p.y <= 480;
    }
    // Null is allowed and means not usable. A button that is still fading or running an action is
    // left for a later pass.
    static bool usable(const easel::Sprite* button) {
        return button && button->getOpacity() == 255 && onScreen(button) &&
               button->getNumberOfRunningActions() == 0;
    }
    // The bounding box is in the parent's coordinates, so the parent does the conversion; the node
    // must have one.
    static Vec2 centre(const easel::Node* node) {
        const easel::Rect box = node->getBoundingBox();
        Vec2 p = node->getParent()->convertToWorldSpace(Vec2(box.midX(), box.midY()));
        return p;
    }
    // Scales 768 x 1024 design units to 320 x 480 points, with a different factor per axis: {384,
    // 512} becomes {160, 240}.
    static Vec2 design(HairStyle::Point p) { return {p.x * 320 / 768, p.y * 480 / 1024}; }

    void stroke(Vec2 start, Vec2 middle, Vec2 end) {
        touch("down", start);
        touch("move", start + Vec2(0.5f, 0));
        glide(start, middle);
        glide(middle, end);
        touch("up", end);
        frames(2);
    }
    void carry(Vec2 from, Vec2 to) {
        touch("down", from);
        glide(from, to);
        touch("up", to);
        frames(2);
    }
    void sprayOver(Vec2 button, Vec2 hair) {
        touch("down", button);
        glide(button, hair);
        // Swings 3 points to either side of the hair, so the held touch keeps sending moves
        // without leaving the spot.
        for (int i = 0; i < 64; ++i) touch("move", hair + Vec2(i % 2 ? 3.0f : -3.0f, 0));
        touch("up", hair);
        frames(2);
    }
    /// Moves every 2 points or so from `from` to `to`.
    void glide(Vec2 from, Vec2 to) {
        // At least one step, so a zero-length glide still sends a move and never divides by zero.
        // A distance of 15 gives 7 steps, the last one landing on `to`.
        const int steps = std::max(1, static_cast<int>(from.distance(to) / 2));
        for (int i = 1; i <= steps; ++i) touch("move", from + (to - from) * (static_cast<float>(i) / steps));
    }
    void tap(Vec2 at) {
        std::ostringstream out;
        out << "tap " << round2(at.x) << ' ' << round2(at.y);
        line(out.str());
        frames(2);
    }
    void touch(const char* kind, Vec2 at) {
        std::ostringstream out;
        out << kind << ' ' << round2(at.x) << ' ' << round2(at.y);
        line(out.str());
    }
    // Two decimals, as 159.5833 becomes 159.58. The rounded text is also what line() plays here,
    // so this run and the script use the same points.
    static double round2(float v) { return std::round(v * 100) / 100; }

    void shoot(const std::string& name) {
        if (screenshots_.empty()) return;
        flushFrames();
        line("screenshot " + screenshots_ + "/" + std::to_string(shots_++) + "_" + name + ".png");
    }
    void expect(const std::string& json) { script_ << "# expect " << json << '\n'; }

    // Neighbouring waits merge: frames(2) followed by frames(3) is written as one "frames 5".
    void frames(int count) {
        for (int i = 0; i < count; ++i) easel::Director::instance().drawFrame(1.0f / 60);
        pendingFrames_ += count;
    }
    void flushFrames() {
        if (pendingFrames_ == 0) return;
        script_ << "frames " << pendingFrames_ << '\n';
        pendingFrames_ = 0;
    }
    /// Plays an input line here (with the frame the driver runs after it) and writes it down.
    void line(const std::string& command) {
        flushFrames();
        // Takes the driver's own output, which would otherwise mix with the script.
        std::ostringstream ignored;
        easel::automation::HostHooks hooks;
        hooks.runFrame = [] { easel::Director::instance().drawFrame(1.0f / 60); };
        easel::automation::AutomationDriver driver(hooks, ignored);
        // Screenshots and dumps are written to the script but run here as an empty line. rfind
        // with position 0 tests whether the command starts with the word.
        driver.runLine(command.rfind("screenshot", 0) == 0 || command.rfind("dump", 0) == 0 ? "" : command);
        script_ << command << '\n';
    }
    int fail(const std::string& why) {
        std::cerr << "style_script_writer: " << why << '\n';
        return 1;
    }

    std::ostream& script_;
    std::string screenshots_;
    int pendingFrames_ = 0;
    int shots_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: style_script_writer CHARACTER [--screenshots DIR]\n";
        return 2;
    }
    // Text that is not a number becomes 0 and ends in the default case below.
    const int character = std::atoi(argv[1]);
    // The option is recognised only right after the character number and with a folder following
    // it.
    const std::string screenshots = argc >= 4 && std::string(argv[2]) == "--screenshots" ? argv[3] : "";
    // mkdtemp replaces the six X characters in place, so `dir` then holds the real path.
    std::string dir = (std::filesystem::temp_directory_path() / "curlwick-writer-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 2;
    easel::LogBuffer::instance().setEchoToStderr(false);
    easel::FileUtils::instance().setAssetRoot(CURLWICK_ASSET_DIR);
    easel::FileUtils::instance().setWritablePath(dir);
    // Keeps the store in the temporary folder, so a run neither reads nor changes saves kept
    // elsewhere.
    easel::Store::instance().setFilePath(dir + "/UserDefault.xml");
    GameGlobals::resetAll();
    easel::Director& director = easel::Director::instance();
    // onScreen() and design() rely on this 320 x 480 size.
    director.setFrameSize(320, 480);
    director.setDesignResolutionSize(320, 480, easel::ResolutionPolicy::NoBorder);

    std::cout << "# The whole style of character " << character
              << ", played by tests/hair/style_script_writer from the step tables.\n"
              << "# flags --start-scene HairDesign" << character << "\n";
    Writer writer(std::cout, screenshots);
    int status = 1;
    switch (character) {
        case 1:
            status = writer.play<HairDesign1>();
            break;
        case 2:
            status = writer.play<HairDesign2>();
            break;
        case 3:
            status = writer.play<HairDesign3>();
            break;
        case 4:
            status = writer.play<HairDesign4>();
            break;
        case 5:
            status = writer.play<HairDesign5>();
            break;
        default:
            std::cerr << "style_script_writer: no character " << character << '\n';
            status = 2;
    }
    // The scene and the pooled objects go first, while the folder they may use still exists.
    director.reset();
    easel::AutoreleasePool::current().drain();
    std::filesystem::remove_all(dir);
    return status;
}
