#pragma once
// The guided comb stroke, apart from any node: the progress value `hairDesignFlag` and the stroke
// flags, moved by what the finger's proxy (the brush) touches. An even progress value below the
// stroke bound offers that stroke; the next odd value means it is being drawn. A stroke starts on a
// move over dot 1, must stay inside the corridor, counts once it has passed dot 2 and reached dot 3,
// and completes when the finger lifts.

namespace HairStyle {

/// What the stroke machine asks of the scene while a finger moves or lifts.
class StrokeProbe {
  public:
    virtual ~StrokeProbe() = default;
    virtual bool touchOnStartDot() = 0;
    /// Moves the brush to the touch point; the three tests below use the brush.
    virtual void moveBrushToTouch() = 0;
    virtual bool brushInCorridor() = 0;
    virtual bool brushOnMiddleDot() = 0;
    virtual bool brushOnEndDot() = 0;
    virtual void drawTrail() = 0;
    virtual void clearTrail() = 0;
    virtual void playStrokeStart() = 0;
    virtual void playWrongMove() = 0;
};

class StrokeMachine {
  public:
    /// Strokes are offered below `strokeBound`; a lift resets odd values below `resetBound`.
    StrokeMachine(int strokeBound, int resetBound) : strokeBound_(strokeBound), resetBound_(resetBound) {}

    /// A touch moved: start, follow and end tests, in this order.
    void touchMoved(StrokeProbe& probe);
    /// A touch ended: the trail goes, the latch clears and a stroke in progress is offered again.
    /// Returns the end-dot value a completed stroke left (0 when none).
    int touchEnded(StrokeProbe& probe);
    /// After an advance entry ran: the dot flags start again.
    void clearDots() { dot2Flag = dot3Flag = 0; }

    int hairDesignFlag = 0;
    int dot2Flag = 0;
    int dot3Flag = 0;
    int wrongMoveLatch = 0;

  private:
    bool strokeInProgress() const { return hairDesignFlag % 2 == 1 && hairDesignFlag < strokeBound_; }

    int strokeBound_;
    int resetBound_;
};

}  // namespace HairStyle
