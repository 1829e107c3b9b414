/*
 * Runs the game without a window, input or pacing: polling reports that the run goes on, and
 * presenting and waiting do nothing. Asking for GLES makes an offscreen context and gives the
 * director a renderer that draws in it; otherwise, or when either step fails, the director keeps
 * the renderer it has.
 */
#include "easel/director.h"
#include "easel/gles_renderer.h"
#include "easel/log.h"
#include "platform.h"

namespace {

class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(RendererChoice renderer) {
        if (renderer == RendererChoice::Gles) startGles();
    }
    // The body runs before context_ is destroyed, which gives the order needed here.
    ~HeadlessPlatform() override {
        // The GLES renderer goes while its context is still current.
        if (context_) easel::Director::instance().setRenderer(easel::createPixmanRenderer());
    }

    bool pollEvents(AppLifecycle*) override { return true; }
    void waitForEvents() override {}
    void present() override {}
    bool pacedToRealTime() const override { return false; }

  private:
    void startGles() {
        std::string whyNot;
        context_ = easel::OffscreenGlContext::create(whyNot);
        std::unique_ptr<easel::GlesRenderer> renderer =
            context_ ? easel::GlesRenderer::create(easel::GlesFrame::Offscreen, whyNot) : nullptr;
        if (!renderer) {
            // Dropping the context also tells the destructor that there is no GLES renderer to
            // replace.
            context_.reset();
            easel::log("curlwick: cannot draw with GLES headless (%s); drawing with the CPU renderer",
                       whyNot.c_str());
            return;
        }
        easel::Director::instance().setRenderer(std::move(renderer));
    }

    std::unique_ptr<easel::OffscreenGlContext> context_;
};

}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform(RendererChoice renderer) {
    return std::make_unique<HeadlessPlatform>(renderer);
}
