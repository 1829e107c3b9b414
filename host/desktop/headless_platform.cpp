#include "platform.h"

namespace {

class HeadlessPlatform final : public Platform {
  public:
    bool pollEvents(AppLifecycle*) override { return true; }
    void waitForEvents() override {}
    void present(const easel::Image&) override {}
    bool pacedToRealTime() const override { return false; }
};

}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform() {
    return std::make_unique<HeadlessPlatform>();
}
