/*
 * Makes sprites from image files or sprite frames. The imageAdd overloads are layered: the placing
 * one calls the parenting one, which calls the loading one, and a null result passes up unchanged.
 * Both frame factories check their frame and then share make().
 */
#include "shell/QELImage.h"

#include <algorithm>

#include "easel/log.h"
#include "easel/sprite_frame.h"

namespace {

uint8_t toByte(float value) {
    // Clamped while still a float, because converting an out-of-range float to a byte is
    // undefined: 300 gives 255 and -5 gives 0.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

QELImage* QELImage::imageAdd(easel::Node* parent, const char* file, float x, float y) {
    QELImage* image = imageAdd(parent, file);
    if (image) image->setPosition(x, y);
    return image;
}

QELImage* QELImage::imageAdd(easel::Node* parent, const char* file) {
    QELImage* image = imageAdd(file);
    if (image && parent) parent->addChild(image, 0);
    return image;
}

QELImage* QELImage::imageAdd(const char* file) {
    QELImage* image = easel::createAutoreleased<QELImage>();
    if (image && !image->initWithFile(file ? file : "")) return nullptr;
    return image;
}

QELImage* QELImage::imageAddWithSpriteFrame(easel::SpriteFrame* frame) {
    return frame ? make(frame) : nullptr;
}

QELImage* QELImage::imageAddWithSpriteFrameName(const char* name) {
    easel::SpriteFrame* frame =
        name ? easel::SpriteFrameCache::instance().getSpriteFrameByName(name) : nullptr;
    if (!frame) {
        easel::log("Invalid spriteFrameName: %s", name ? name : "(null)");
        return nullptr;
    }
    return make(frame);
}

// Expects a non-null frame; both callers check before calling.
QELImage* QELImage::make(easel::SpriteFrame* frame) {
    QELImage* image = easel::createAutoreleased<QELImage>();
    if (image) image->setSpriteFrame(frame);
    return image;
}

void QELImage::imageChange(const char* file) {
    // A std::string cannot be built from a null pointer, hence the substitute.
    setTexture(std::string(file ? file : ""));
}

void QELImage::applyAlpha(float alpha) {
    setOpacity(toByte(alpha));
}

void QELImage::applyColor(int r, int g, int b) {
    // Unlike applyAlpha(), this wraps modulo 256 instead of clamping: 300 becomes 44 and -1
    // becomes 255.
    auto byte = [](int v) { return static_cast<uint8_t>(v); };
    setColor({byte(r), byte(g), byte(b)});
}
