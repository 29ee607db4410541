/*
 * Keeps a framebuffer backed by renderbuffers for the scene and copies its colour to another
 * framebuffer. Prepare comes first, and again whenever the size or sample count may have changed;
 * then come Bind, the drawing and Present. Prepare clears the buffers and the numbers describing
 * them before it tries, and sets them only once everything is complete. The GL context must be
 * current throughout.
 */
#include "Engine/Render/SceneTarget.h"

#include <algorithm>

#include <fmt/format.h>

namespace Engine {

namespace {

GLint Integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Forgets errors left by earlier calls, so that what follows is judged on its own.
void DrainErrors() {
    // The bound keeps this from looping forever where glGetError goes on returning an error, as it
    // can once the context is lost.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Leaves the framebuffer bound. The error read here can come from any call since the errors were
// last drained, so storage that could not be allocated is caught even when the status says
// complete.
bool Complete(GLuint framebuffer, const char* what, std::string* whyNot) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum error = glGetError();
    if (status == GL_FRAMEBUFFER_COMPLETE && error == GL_NO_ERROR) return true;
    if (whyNot) {
        *whyNot = error == GL_OUT_OF_MEMORY ? fmt::format("out of memory for the {}", what)
                                            : fmt::format("the {} is incomplete (status 0x{:x}, error 0x{:x})", what,
                                                          status, error);
    }
    return false;
}

}  // namespace

bool SceneTarget::Prepare(int width, int height, int samples, std::string* whyNot) {
    if (_buffers && width == _width && height == _height && samples == _samples) return true;
    // Let go before the new set is made, so that the two need not fit in memory together.
    _buffers.reset();
    _width = _height = _samples = 0;

    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // Bind lays the viewport over the whole picture, so the viewport limits count as well: with
    // 16384 for renderbuffers and 8192 by 16384 for the viewport, maxSide is 8192.
    const GLint maxSide = std::min({Integer(GL_MAX_RENDERBUFFER_SIZE), viewport[0], viewport[1]});
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        if (whyNot) *whyNot = fmt::format("the device makes pictures of 1 to {} pixels a side", maxSide);
        return false;
    }
    const GLint maxSamples = Integer(GL_MAX_SAMPLES);
    if (samples < 1 || (samples > 1 && samples > maxSamples)) {
        if (whyNot) *whyNot = fmt::format("the device takes at most {} samples a pixel", maxSamples);
        return false;
    }

    DrainErrors();
    auto buffers = std::make_unique<Buffers>();
    // Zero asks for plain single-sample storage. A request for 1 may be given a multisampled
    // buffer, which Present would not resolve.
    const GLsizei count = samples > 1 ? samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, buffers->color.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers->depth.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers->framebuffer.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers->color.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers->depth.Id());
    bool complete = Complete(buffers->framebuffer.Id(), "scene picture", whyNot);
    if (complete && samples > 1) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffers->resolveColor.Id());
        // Same format and size as the multisampled colour, which a resolving blit needs. There is
        // no depth here because only colour is copied.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, buffers->resolveFramebuffer.Id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers->resolveColor.Id());
        complete = Complete(buffers->resolveFramebuffer.Id(), "resolved scene picture", whyNot);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) return false;

    // Reached only with every buffer complete; on the return above, the local set frees itself and
    // the next Prepare starts afresh.
    _buffers = std::move(buffers);
    _width = width;
    _height = height;
    _samples = samples;
    return true;
}

void SceneTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _buffers ? _buffers->framebuffer.Id() : 0);
    glViewport(0, 0, _width, _height);
}

void SceneTarget::Present(GLuint output, int width, int height) const {
    if (!_buffers) return;
    GLuint source = _buffers->framebuffer.Id();
    if (_samples > 1) {
        // Samples resolve only between pictures of one size; the stretch comes after.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _buffers->resolveFramebuffer.Id());
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _buffers->resolveFramebuffer.Id();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
    // At equal size, nearest copies pixel for pixel; otherwise, say from 1280x720 to 1920x1080,
    // linear blends neighbouring pixels.
    const GLenum filter = width == _width && height == _height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    // GL_FRAMEBUFFER sets the read and draw bindings together, so later reads do not come from the
    // scene picture.
    glBindFramebuffer(GL_FRAMEBUFFER, output);
}

}  // namespace Engine
