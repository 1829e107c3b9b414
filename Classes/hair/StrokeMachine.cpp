#include "hair/StrokeMachine.h"

namespace HairStyle {

void StrokeMachine::touchMoved(StrokeProbe& probe) {
    const bool offered = hairDesignFlag >= 0 && hairDesignFlag % 2 == 0 && hairDesignFlag < strokeBound_;
    if (offered && probe.touchOnStartDot()) {
        probe.playStrokeStart();
        ++hairDesignFlag;
    }
    // The move that starts a stroke is followed at once, so a start outside the corridor fails.
    if (strokeInProgress()) {
        const int drawing = hairDesignFlag;
        probe.moveBrushToTouch();
        if (probe.brushInCorridor()) {
            probe.drawTrail();
            if (probe.brushOnMiddleDot()) dot2Flag = drawing;
        } else {
            if (wrongMoveLatch == 0) {
                wrongMoveLatch = 1;
                probe.playWrongMove();
            }
            probe.clearTrail();
            hairDesignFlag = drawing - 1;
            dot2Flag = 0;
        }
    }
    // The end counts only in the stroke whose middle was passed; the brush stays where the last
    // followed move left it.
    if (dot2Flag % 2 == 1 && dot2Flag < strokeBound_ && probe.brushOnEndDot()) {
        wrongMoveLatch = 1;
        dot3Flag = dot2Flag;
    }
}

int StrokeMachine::touchEnded(StrokeProbe& probe) {
    probe.clearTrail();
    wrongMoveLatch = 0;
    if (hairDesignFlag % 2 == 1 && hairDesignFlag < resetBound_) --hairDesignFlag;
    return dot3Flag;
}

}  // namespace HairStyle
