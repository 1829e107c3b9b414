#pragma once
// The fixture every test that runs the director starts from, in the engine's tests and the game's: a
// fresh director with the CPU renderer and a 320 x 480 window laid out for 320 x 480 points and a
// quiet log; everything is torn down after.

#include <gtest/gtest.h>

#include "easel/director.h"
#include "easel/log.h"
#include "easel/ref.h"
#include "easel/renderer.h"

namespace easel::testing {

class DirectorTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60;

    void SetUp() override {
        LogBuffer::instance().setEchoToStderr(false);
        Director& director = Director::instance();
        director.reset();
        director.setRenderer(createPixmanRenderer());  // a test before may have put in a renderer of its own
        director.setFrameSize(320, 480);
        director.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
    }
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
        LogBuffer::instance().setEchoToStderr(true);
    }
    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) Director::instance().drawFrame(kStep);
    }
};

}  // namespace easel::testing
