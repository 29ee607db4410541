#pragma once

#include <memory>
#include <string>

#include "Engine/Render/GlObjects.h"

namespace Engine {

// The off-screen picture the scene is drawn into when it is drawn at another size than the
// window's, or with several samples per pixel: colour and depth of width × height pixels with
// that many samples each, resolved to one sample and stretched onto the window's framebuffer.
class SceneTarget {
public:
    // Makes the buffers for this size and sample count, or keeps them when they already are.
    // False, with the reason in whyNot, when the device cannot make them (larger than it allows,
    // out of memory, a format it refuses); the target then holds nothing.
    bool Prepare(int width, int height, int samples, std::string* whyNot);
    void Release() { _buffers.reset(); }

    bool IsReady() const { return _buffers != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }

    // Binds it for drawing, with the viewport on all of it.
    void Bind() const;
    // Resolves the samples and stretches the picture over the output framebuffer's lower-left
    // width × height pixels, leaving the output bound.
    void Present(GLuint output, int width, int height) const;

private:
    struct Buffers {
        GlFramebuffer framebuffer;
        GlRenderbuffer color;
        GlRenderbuffer depth;
        // One sample per pixel, for a multisampled picture to be resolved into before stretching.
        GlFramebuffer resolveFramebuffer;
        GlRenderbuffer resolveColor;
    };

    std::unique_ptr<Buffers> _buffers;
    int _width = 0;
    int _height = 0;
    int _samples = 0;
};

}  // namespace Engine
