#pragma once
// What the notes of the step tables may ask of a styling scene, beyond the shared step pattern.

#include "hair/StyleSteps.h"

namespace HairStyle {

class StyleActions {
  public:
    virtual ~StyleActions() = default;
    virtual void moveCombTo(Point p) = 0;
    virtual void parkComb() = 0;
    /// `panel_buttons_show`: slides the tool buttons in and invites the first tool.
    virtual void panel_buttons_show() = 0;
    virtual void setToolStage(int stage) = 0;
    /// Enables the tool's button, sets the tool stage, plays `sound` (null: none) and bobs the
    /// stopped hand at `hand`.
    virtual void inviteTool(Tool tool, int stage, Point hand, const char* sound) = 0;
    /// Bobs the stopped hand at `hand` (a tap stage or a tool invitation).
    virtual void bobHandAt(Point hand) = 0;
    /// Parks the rubber band left on its spot by the last drop.
    virtual void parkPlacedBand() = 0;
    virtual void turnBandMover(float degrees) = 0;
    /// A fresh rubber band mover of `image` parked at the panel, turned `degrees`.
    virtual void replaceBandMover(const char* image, float degrees) = 0;
    /// The hair pin mover at opacity 255, parked, turned `degrees` (kSame keeps its rotation).
    virtual void readyPinMover(Turn degrees) = 0;
    virtual void sprayInvitation() = 0;
    /// Shows the front-view character and hides the back-view body, or the other way round.
    virtual void showFrontView(bool front) = 0;
    /// Runs the step `name` once, `seconds` from now.
    virtual void runStepLater(const char* name, float seconds) = 0;
};

}  // namespace HairStyle
