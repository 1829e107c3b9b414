#pragma once
// The two renderers side by side: an offscreen GLES renderer for tests, and how closely two frames
// agree (the GLES renderer must match the CPU one within a small tolerance).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "easel/director.h"
#include "easel/gles_renderer.h"
#include "easel/image.h"

namespace easel::testing {

enum class Backend { Cpu, Gles };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Cpu ? "Cpu" : "Gles";
}

/// A GLES renderer drawing into its own frame, in an offscreen context made once per process; null
/// with the reason in `whyNot` where no context can be made.
inline std::unique_ptr<GlesRenderer> offscreenGlesRenderer(std::string& whyNot) {
    static std::string contextError;
    static const std::unique_ptr<OffscreenGlContext> context = OffscreenGlContext::create(contextError);
    if (!context) {
        whyNot = contextError;
        return nullptr;
    }
    return GlesRenderer::create(GlesFrame::Offscreen, whyNot);
}

/// Makes `backend` the director's renderer; the reason when it cannot (no GLES context here).
inline std::string useBackend(Backend backend) {
    if (backend == Backend::Cpu) {
        Director::instance().setRenderer(createPixmanRenderer());
        return {};
    }
    std::string whyNot;
    std::unique_ptr<Renderer> gles = offscreenGlesRenderer(whyNot);
    if (!gles) return "no GLES context: " + whyNot;
    Director::instance().setRenderer(std::move(gles));
    return {};
}

/// How far two frames of the same size are apart, per channel in 1/255 steps.
struct Agreement {
    double shareWithinTolerance = 0;  // of the pixels, those with every channel within kTolerance
    double meanDifference = 0;        // over every channel of every pixel
    int worst = 0;
    static constexpr int kTolerance = 2;
    /// At least 99 % of the pixels within the tolerance and a mean difference under half a step.
    bool holds() const { return shareWithinTolerance >= 0.99 && meanDifference < 0.5; }
};

inline Agreement agreementOf(const Image& a, const Image& b) {
    Agreement agreement;
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return agreement;
    long within = 0;
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            int pixelWorst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(static_cast<int>((a.pixel(x, y) >> shift) & 0xff) -
                                       static_cast<int>((b.pixel(x, y) >> shift) & 0xff));
                total += d;
                pixelWorst = std::max(pixelWorst, d);
            }
            within += pixelWorst <= Agreement::kTolerance;
            agreement.worst = std::max(agreement.worst, pixelWorst);
        }
    }
    const double pixels = static_cast<double>(a.width()) * a.height();
    agreement.shareWithinTolerance = static_cast<double>(within) / pixels;
    agreement.meanDifference = total / (pixels * 4);
    return agreement;
}

/// Whether a frame holds more than one colour (two blank frames would agree perfectly).
inline bool showsAPicture(const Image& frame) {
    if (frame.empty()) return false;
    const uint32_t* pixels = frame.pixels();
    return std::any_of(pixels, pixels + static_cast<size_t>(frame.width()) * frame.height(),
                       [first = pixels[0]](uint32_t pixel) { return pixel != first; });
}

/// Checks and prints the agreement of a GLES frame with the CPU one.
inline void expectBackendsAgree(const Image& gles, const Image& cpu, const std::string& what) {
    ASSERT_EQ(gles.width(), cpu.width()) << what;
    ASSERT_EQ(gles.height(), cpu.height()) << what;
    ASSERT_TRUE(showsAPicture(cpu)) << what << ": nothing to compare";
    const Agreement agreement = agreementOf(gles, cpu);
    std::printf("parity %s: %.2f%% of pixels within %d/255, mean difference %.3f/255, worst %d/255\n",
                what.c_str(), agreement.shareWithinTolerance * 100, Agreement::kTolerance,
                agreement.meanDifference, agreement.worst);
    EXPECT_TRUE(agreement.holds()) << what << ": the GLES frame differs from the CPU one";
}

}  // namespace easel::testing
