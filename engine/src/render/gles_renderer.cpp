// The GLES 2 renderer. One shader draws everything: a quad's texels are sampled bilinearly with the
// coordinate held inside the quad's texel box and faded to transparent over the half texel beyond
// it, which is what the CPU renderer's bilinear sampling with a transparent border gives; solid
// shapes sample a white texel. Quads go into one vertex array until the texture, the blend or the
// target changes, then out in one draw call.
//
// The GPU copy of a texture is made from its image on first use and again after a context loss; an
// image decoded from a file is let go once uploaded and decoded again from the file when needed. Render
// textures are framebuffer objects whose texels are laid out like an image (top row first), so they are
// sampled like any texture and read back upright without flipping.

#include "easel/gles_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "easel/log.h"
#include "easel/texture.h"
#include "render/quad_geometry.h"
#include "render/renderer_base.h"

namespace easel {
namespace {

using render::BlendMode;
using render::PixelBox;

constexpr int kMaxQuadsPerBatch = 2048;        // four vertices each, within 16-bit indices
constexpr size_t kKeptUploadBytes = 1u << 20;  // the upload buffer kept between uploads

/// What GL_RENDERER contains for rasterisers that run on the CPU.
const char* const kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "SwiftShader"};

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texel;
attribute vec4 a_box;
attribute vec4 a_color;
varying vec2 v_texel;
varying vec4 v_box;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texel = a_texel;
    v_box = a_box;
    v_color = a_color;
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform vec2 u_texelToUv;
varying vec2 v_texel;
varying vec4 v_box;
varying vec4 v_color;
void main() {
    vec2 inside = clamp(v_texel, v_box.xy + 0.5, v_box.zw - 0.5);
    vec2 cover = clamp(min(v_texel - v_box.xy, v_box.zw - v_texel) + 0.5, 0.0, 1.0);
    gl_FragColor = texture2D(u_texture, inside * u_texelToUv) * (cover.x * cover.y) * v_color;
}
)";

struct Vertex {
    float x, y;                    // clip space
    float u, v;                    // texels of the logical image, y down
    float minU, minV, maxU, maxV;  // the texel box sampled
    uint8_t color[4];              // premultiplied RGBA the texel is multiplied by
};

/// Counts contexts: GPU objects made for an older one are gone and are never deleted by name.
uint64_t& contextGeneration() {
    static uint64_t generation = 1;
    return generation;
}

/// What a texture holds on the GPU.
struct GpuTexture {
    GLuint name = 0;
    GLuint framebuffer = 0;                 // made once the texture is drawn into
    int storedWidth = 0, storedHeight = 0;  // smaller than the image when it exceeds the GPU's limit
    uint64_t generation = 0;
    Texture2D* target = nullptr;  // the texture, once it is drawn into
    bool drawnSinceReadBack = false;
};

/// Render textures alive, for readBackTargets(). Never destroyed: textures held by other statics (the
/// texture cache) go at exit after this would have.
std::vector<GpuTexture*>& liveTargets() {
    static auto* targets = new std::vector<GpuTexture*>;
    return *targets;
}

void destroyGpuTexture(void* data) {
    auto* texture = static_cast<GpuTexture*>(data);
    if (texture->generation == contextGeneration()) {
        if (texture->framebuffer) glDeleteFramebuffers(1, &texture->framebuffer);
        if (texture->name) glDeleteTextures(1, &texture->name);
    }
    std::vector<GpuTexture*>& targets = liveTargets();
    targets.erase(std::remove(targets.begin(), targets.end(), texture), targets.end());
    delete texture;
}

/// Premultiplied ARGB32 rows to RGBA bytes, resampled to the nearest texel when the sizes differ.
void toRgba(const uint32_t* argb, int width, int height, int outWidth, int outHeight,
            std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(outWidth) * outHeight * 4);
    uint8_t* byte = out.data();
    for (int y = 0; y < outHeight; ++y) {
        const uint32_t* row = argb + static_cast<size_t>(y * height / outHeight) * width;
        for (int x = 0; x < outWidth; ++x) {
            const uint32_t pixel = row[x * width / outWidth];
            *byte++ = static_cast<uint8_t>(pixel >> 16);
            *byte++ = static_cast<uint8_t>(pixel >> 8);
            *byte++ = static_cast<uint8_t>(pixel);
            *byte++ = static_cast<uint8_t>(pixel >> 24);
        }
    }
}

/// RGBA bytes (rows bottom first when `flip`) to an image's premultiplied ARGB32, resampled to the
/// image's size.
void fromRgba(const std::vector<uint8_t>& rgba, int width, int height, bool flip, Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        const int sourceRow = y * height / image.height();
        const uint8_t* row =
            rgba.data() + static_cast<size_t>(flip ? height - 1 - sourceRow : sourceRow) * width * 4;
        uint32_t* out = image.pixels() + static_cast<size_t>(y) * image.width();
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = row + static_cast<size_t>(x * width / image.width()) * 4;
            out[x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
    }
}

void setColor(Vertex& vertex, uint32_t argb) {
    vertex.color[0] = static_cast<uint8_t>(argb >> 16);
    vertex.color[1] = static_cast<uint8_t>(argb >> 8);
    vertex.color[2] = static_cast<uint8_t>(argb);
    vertex.color[3] = static_cast<uint8_t>(argb >> 24);
}

GLuint compileShader(GLenum kind, const char* source, std::string& whyNot) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message - 1, nullptr, message);
    whyNot = std::string(kind == GL_VERTEX_SHADER ? "the vertex" : "the fragment") +
             " shader does not compile: " + message;
    glDeleteShader(shader);
    return 0;
}

struct Target {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    /// A window's framebuffer keeps its bottom row first; textures and the offscreen frame the top.
    bool bottomRowFirst = false;
    AffineTransform worldToTarget;
    GpuTexture* texture = nullptr;  // null for the frame
    bool canDraw() const { return width > 0; }
};

class GlesRendererImpl final : public render::RendererBase<Target, GlesRenderer> {
  public:
    GlesRendererImpl(GlesFrame frame, int textureSideLimit)
        : frameKind_(frame), textureSideLimit_(textureSideLimit) {
        vertices_.reserve(4 * kMaxQuadsPerBatch);
        targets_.reserve(8);
    }
    ~GlesRendererImpl() override {
        deleteObjects();
        // Textures outlive the renderer, and maybe its context: they no longer delete their names.
        ++contextGeneration();
    }

    bool makeObjects(std::string& whyNot) {
        ++contextGeneration();  // whatever textures hold belongs to another renderer's objects
        const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, kVertexShader, whyNot);
        if (!vertexShader) return false;
        const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, kFragmentShader, whyNot);
        if (!fragmentShader) {
            glDeleteShader(vertexShader);
            return false;
        }
        program_ = glCreateProgram();
        glAttachShader(program_, vertexShader);
        glAttachShader(program_, fragmentShader);
        glBindAttribLocation(program_, kPosition, "a_position");
        glBindAttribLocation(program_, kTexel, "a_texel");
        glBindAttribLocation(program_, kBox, "a_box");
        glBindAttribLocation(program_, kColor, "a_color");
        glLinkProgram(program_);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) {
            whyNot = "the shaders do not link";
            return false;
        }
        texelToUv_ = glGetUniformLocation(program_, "u_texelToUv");
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
        if (textureSideLimit_ > 0) maxTextureSize_ = std::min(maxTextureSize_, textureSideLimit_);

        std::vector<GLushort> indices;
        indices.reserve(6 * kMaxQuadsPerBatch);
        for (GLushort quad = 0; quad < kMaxQuadsPerBatch; ++quad) {
            const GLushort first = static_cast<GLushort>(quad * 4);
            for (GLushort corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<GLushort>(first + corner));
        }
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &vertexBuffer_);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        setSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        if (glGetError() != GL_NO_ERROR) {
            whyNot = "the GPU refuses the renderer's buffers";
            return false;
        }
        return true;
    }

    // Targets.

    void beginFrame(int width, int height, const AffineTransform& worldToFrame) override {
        Target target{0, width, height, false, worldToFrame, nullptr};
        if (frameKind_ == GlesFrame::Current) {
            target.framebuffer = boundFramebuffer();
            target.bottomRowFirst = true;
        } else {
            if (!ensureFrameBuffer(width, height)) return pushUnusable();
            target.framebuffer = frameFramebuffer_;
        }
        frameDrawn_ = true;
        framePixelsCurrent_ = false;
        frameTarget_ = target;
        push(target);
    }

    void beginTarget(Texture2D& texture, const AffineTransform& worldToTarget) override {
        GpuTexture* gpu = texture.empty() ? nullptr : ensureTexture(texture);
        if (!gpu || !ensureFramebuffer(*gpu)) return pushUnusable();
        if (!gpu->target) {
            gpu->target = &texture;
            liveTargets().push_back(gpu);
        }
        gpu->drawnSinceReadBack = true;
        push(Target{gpu->framebuffer, gpu->storedWidth, gpu->storedHeight, false,
                    scaledToStored(worldToTarget, texture, *gpu), gpu});
    }

    void leaveTarget() override {
        flush();
        targets_.pop_back();
        restoreBinding();
    }

    const Image& framePixels() override {
        if (!frameDrawn_ || framePixelsCurrent_) return frameImage_;
        flush();
        const Target& frame = frameTarget_;
        if (frameImage_.width() != frame.width || frameImage_.height() != frame.height)
            frameImage_ = Image(frame.width, frame.height);
        readPixels(frame.framebuffer, frame.width, frame.height, frame.bottomRowFirst, frameImage_);
        framePixelsCurrent_ = true;
        return frameImage_;
    }

    void readBack(Texture2D& texture) override {
        auto* gpu = static_cast<GpuTexture*>(texture.backendHandleFor(destroyGpuTexture));
        if (!gpu || gpu->generation != contextGeneration() || !gpu->drawnSinceReadBack) return;
        flush();
        readPixels(gpu->framebuffer, gpu->storedWidth, gpu->storedHeight, false, texture.pixelsForDrawing());
        gpu->drawnSinceReadBack = false;
    }

    void readBackTargets() override {
        for (GpuTexture* gpu : liveTargets()) readBack(*gpu->target);
    }

    void contextLost() override {
        // The old names died with the context: forget them without deleting.
        program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
        frameFramebuffer_ = frameTexture_ = 0;
        frameWidth_ = frameHeight_ = 0;
        vertices_.clear();
        targets_.clear();
        frameDrawn_ = framePixelsCurrent_ = false;
        std::string whyNot;
        if (!makeObjects(whyNot)) log("Renderer: the new GLES context cannot draw: %s", whyNot.c_str());
    }

    void copyFrameToScreen(int width, int height) override {
        if (frameKind_ != GlesFrame::Offscreen || !frameTexture_) return;
        flush();
        applyState();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        batchTexture_ = frameTexture_;
        batchSize_ = {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
        const float w = batchSize_.width, h = batchSize_.height;
        // The frame's top row first; the window's bottom row first.
        const Vec2 clip[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        const Vec2 texel[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i) {
            Vertex vertex{clip[i].x, clip[i].y, texel[i].x, texel[i].y, 0, 0, w, h, {}};
            setColor(vertex, 0xffffffff);
            vertices_.push_back(vertex);
        }
        glDisable(GL_BLEND);  // a plain copy
        drawVertices();
    }

    // Drawing.

    void clear(const Color4F& color) override {
        const Target* target = current();
        if (!target) return;
        flush();
        const uint32_t argb = render::premultipliedArgb(color);
        glClearColor(static_cast<float>((argb >> 16) & 0xff) / 255,
                     static_cast<float>((argb >> 8) & 0xff) / 255, static_cast<float>(argb & 0xff) / 255,
                     static_cast<float>(argb >> 24) / 255);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void drawQuad(const TexturedQuad& quad) override {
        const Target* target = current();
        if (!target || !quad.texture || quad.texture->empty() || quad.opacity == 0) return;
        const PixelBox texels = render::sourcePixelsOf(*quad.texture, quad.source);
        const AffineTransform localToTarget = target->worldToTarget * quad.toWorld;
        if (texels.empty() || !render::isInvertible(localToTarget)) return;
        GpuTexture* gpu = ensureTexture(*quad.texture);
        if (!gpu) return;
        startBatch(gpu->name, quad.texture->getContentSize(), blendModeFor(quad.blend));

        const Rect area = render::reachOf(quad);
        if (area.size.width <= 0) return;
        const Vec2 reach[4] = {{area.minX(), area.minY()},
                               {area.maxX(), area.minY()},
                               {area.maxX(), area.maxY()},
                               {area.minX(), area.maxY()}};
        const AffineTransform toTexel = render::localToTexel(quad, PixelBox{});
        const uint32_t color = render::premultipliedArgb(quad.tint, quad.opacity);
        for (const Vec2& corner : reach) {
            const Vec2 clip = toClip(*target, localToTarget.apply(corner)), texel = toTexel.apply(corner);
            Vertex vertex{clip.x,
                          clip.y,
                          texel.x,
                          texel.y,
                          static_cast<float>(texels.x),
                          static_cast<float>(texels.y),
                          static_cast<float>(texels.x + texels.width),
                          static_cast<float>(texels.y + texels.height),
                          {}};
            setColor(vertex, color);
            vertices_.push_back(vertex);
        }
        ++batchQuads_;
    }

  private:
    enum Attribute : GLuint { kPosition, kTexel, kBox, kColor };

    void deleteObjects() {
        if (frameFramebuffer_) glDeleteFramebuffers(1, &frameFramebuffer_);
        if (frameTexture_) glDeleteTextures(1, &frameTexture_);
        if (white_) glDeleteTextures(1, &white_);
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
        if (program_) glDeleteProgram(program_);
    }

    static void setSampling() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    /// The state every draw relies on, set when drawing starts: the host may have changed it in between.
    void applyState() {
        glUseProgram(program_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
        glEnableVertexAttribArray(kTexel);
        glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
        glEnableVertexAttribArray(kBox);
        glVertexAttribPointer(kBox, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, minU)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              at(offsetof(Vertex, color)));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glActiveTexture(GL_TEXTURE0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }

    void push(const Target& target) {
        flush();
        if (targets_.empty()) {
            applyState();
            outerFramebuffer_ = boundFramebuffer();
        }
        targets_.push_back(target);
        bind(target);
    }

    /// A target that draws nothing, so endTarget() still pairs up.
    void pushUnusable() {
        flush();
        if (targets_.empty()) outerFramebuffer_ = boundFramebuffer();
        targets_.push_back(Target{});
    }

    static GLuint boundFramebuffer() {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return static_cast<GLuint>(bound);
    }

    /// Binds the current target again, or once drawing is over what was bound before it began (the
    /// host's framebuffer, which a frame drawn later goes into).
    void restoreBinding() {
        if (targets_.empty())
            glBindFramebuffer(GL_FRAMEBUFFER, outerFramebuffer_);
        else
            bind(targets_.back());
    }

    static void bind(const Target& target) {
        if (target.width <= 0) return;
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
    }

    static Vec2 toClip(const Target& target, Vec2 pixel) {
        const float x = pixel.x * 2 / static_cast<float>(target.width) - 1;
        const float y = pixel.y * 2 / static_cast<float>(target.height) - 1;
        return {x, target.bottomRowFirst ? -y : y};
    }

    /// A render texture stored smaller than its image (beyond the GPU's limit) is drawn scaled down.
    static AffineTransform scaledToStored(const AffineTransform& worldToTarget, const Texture2D& texture,
                                          const GpuTexture& gpu) {
        if (gpu.storedWidth == texture.getPixelsWide() && gpu.storedHeight == texture.getPixelsHigh())
            return worldToTarget;
        return AffineTransform::scaling(static_cast<float>(gpu.storedWidth) / texture.getPixelsWide(),
                                        static_cast<float>(gpu.storedHeight) / texture.getPixelsHigh()) *
               worldToTarget;
    }

    /// The texture's GPU copy, made from its image when it has none for this context.
    GpuTexture* ensureTexture(const Texture2D& texture) {
        auto* gpu = static_cast<GpuTexture*>(texture.backendHandleFor(destroyGpuTexture));
        if (gpu && gpu->generation == contextGeneration()) return gpu;
        if (!gpu) {
            gpu = new GpuTexture;
            texture.setBackendHandle(gpu, destroyGpuTexture);
        }
        flush();  // the upload rebinds the texture unit
        const Image& image = texture.getImage();
        gpu->generation = contextGeneration();
        gpu->framebuffer = 0;
        gpu->drawnSinceReadBack = false;  // the image holds the picture
        gpu->storedWidth = image.width();
        gpu->storedHeight = image.height();
        const int largest = std::max(image.width(), image.height());
        if (largest > maxTextureSize_) {
            const double scale = static_cast<double>(maxTextureSize_) / largest;
            gpu->storedWidth = std::max(1, static_cast<int>(image.width() * scale));
            gpu->storedHeight = std::max(1, static_cast<int>(image.height() * scale));
            log("Renderer: a %d x %d texture is larger than the GPU allows (%d); drawing a %d x %d copy",
                image.width(), image.height(), maxTextureSize_, gpu->storedWidth, gpu->storedHeight);
        }
        toRgba(image.pixels(), image.width(), image.height(), gpu->storedWidth, gpu->storedHeight, scratch_);
        glGenTextures(1, &gpu->name);
        glBindTexture(GL_TEXTURE_2D, gpu->name);
        setSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, gpu->storedWidth, gpu->storedHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, scratch_.data());
        batchTexture_ = 0;
        // The GPU holds the picture now; one its file holds again is decoded anew when next needed (after
        // a context loss), so it is not kept twice. Neither is a large picture's converted copy (small
        // ones, such as a label's new text, reuse the buffer).
        texture.releasePixels();
        if (scratch_.capacity() > kKeptUploadBytes) std::vector<uint8_t>().swap(scratch_);
        return gpu;
    }

    bool ensureFramebuffer(GpuTexture& gpu) {
        if (gpu.framebuffer) return true;
        flush();
        const GLuint previous = boundFramebuffer();
        glGenFramebuffers(1, &gpu.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.name, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, previous);
        if (!complete) {
            log("Renderer: the GPU cannot draw into a %d x %d texture; drawing into it is skipped",
                gpu.storedWidth, gpu.storedHeight);
            glDeleteFramebuffers(1, &gpu.framebuffer);
            gpu.framebuffer = 0;
        }
        return complete;
    }

    /// The renderer's own frame, made again when the frame size changes.
    bool ensureFrameBuffer(int width, int height) {
        if (frameFramebuffer_ && width == frameWidth_ && height == frameHeight_) return true;
        flush();
        if (!frameTexture_) glGenTextures(1, &frameTexture_);
        if (!frameFramebuffer_) glGenFramebuffers(1, &frameFramebuffer_);
        glBindTexture(GL_TEXTURE_2D, frameTexture_);
        setSampling();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        batchTexture_ = 0;
        const GLuint previous = boundFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, previous);
        if (!complete) {
            log("Renderer: the GPU cannot make a %d x %d frame", width, height);
            return false;
        }
        frameWidth_ = width;
        frameHeight_ = height;
        return true;
    }

    void readPixels(GLuint framebuffer, int width, int height, bool bottomRowFirst, Image& into) {
        if (width <= 0 || height <= 0 || into.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        scratch_.resize(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
        fromRgba(scratch_, width, height, bottomRowFirst, into);
        restoreBinding();
    }

    void startBatch(GLuint texture, Size size, BlendMode blend) {
        if (texture != batchTexture_ || blend != batchBlend_ || batchQuads_ == kMaxQuadsPerBatch) {
            flush();
            batchTexture_ = texture;
            batchSize_ = size;
            batchBlend_ = blend;
        }
    }

    void solidQuad(const Target& target, const Vec2 (&corners)[4], uint32_t argb, BlendMode blend) {
        startBatch(white_, Size(1, 1), blend);
        for (const Vec2& corner : corners) {
            const Vec2 clip = toClip(target, corner);
            Vertex vertex{clip.x, clip.y, 0.5f, 0.5f, 0, 0, 1, 1, {}};
            setColor(vertex, argb);
            vertices_.push_back(vertex);
        }
        ++batchQuads_;
    }

    void fillRect(Target& target, const Rect& box, uint32_t argb, BlendMode blend) override {
        if (box.size.width <= 0 || box.size.height <= 0) return;
        solidQuad(target,
                  {{box.minX(), box.minY()},
                   {box.maxX(), box.minY()},
                   {box.maxX(), box.maxY()},
                   {box.minX(), box.maxY()}},
                  argb, blend);
    }

    /// Each triangle goes in as a quad whose last corner repeats the third (an empty second triangle).
    void fillTriangles(Target& target, const render::TriangleBatch& batch, uint32_t argb,
                       BlendMode blend) override {
        const std::vector<Vec2>& corners = batch.corners();
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            solidQuad(target, {corners[i], corners[i + 1], corners[i + 2], corners[i + 2]}, argb, blend);
    }

    static void setBlend(BlendMode blend) {
        glEnable(GL_BLEND);
        switch (blend) {
            case BlendMode::Add:
                glBlendFunc(GL_ONE, GL_ONE);
                return;
            case BlendMode::OutReverse:
                glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
                return;
            case BlendMode::Over:
                break;
        }
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    void flush() {
        if (vertices_.empty()) return;
        setBlend(batchBlend_);
        drawVertices();
    }

    /// Draws the batch's vertices with the blend state as it is set.
    void drawVertices() {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        glUniform2f(texelToUv_, 1 / batchSize_.width, 1 / batchSize_.height);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
        vertices_.clear();
        batchQuads_ = 0;
    }

    GlesFrame frameKind_;
    int textureSideLimit_;
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint texelToUv_ = -1;
    GLint maxTextureSize_ = 2048;

    GLuint outerFramebuffer_ = 0;  // bound when drawing began
    GLuint frameFramebuffer_ = 0, frameTexture_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    Target frameTarget_;
    Image frameImage_;
    bool frameDrawn_ = false, framePixelsCurrent_ = false;

    std::vector<Vertex> vertices_;
    std::vector<uint8_t> scratch_;
    GLuint batchTexture_ = 0;
    Size batchSize_{1, 1};
    BlendMode batchBlend_ = BlendMode::Over;
    int batchQuads_ = 0;
};

}  // namespace

bool isSoftwareGlRenderer(const char* rendererName) {
    if (!rendererName) return false;
    const std::string name(rendererName);
    return std::any_of(std::begin(kSoftwareRasterisers), std::end(kSoftwareRasterisers),
                       [&name](const char* software) { return name.find(software) != std::string::npos; });
}

std::unique_ptr<GlesRenderer> GlesRenderer::create(GlesFrame frame, std::string& whyNot,
                                                   int textureSideLimit) {
    auto renderer = std::make_unique<GlesRendererImpl>(frame, textureSideLimit);
    if (!renderer->makeObjects(whyNot)) return nullptr;
    return renderer;
}

}  // namespace easel
