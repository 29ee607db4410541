/*
 * Ties the lifetime of OpenGL objects to C++ scope, so that code holding an owner passes Id() to
 * OpenGL calls and leaves deletion to the destructor. An id of zero marks an owner whose name was
 * moved away, and its destruction then deletes nothing. The five classes share this pattern;
 * GlTexture alone can also be assigned to by move.
 */
#pragma once

#include "Engine/Render/Gl.h"

namespace Engine {

// Owners of one OpenGL object name each: made at construction, deleted at destruction, moved
// but never copied. They need the context that made them to be current at both ends.

class GlBuffer {
public:
    GlBuffer() { glGenBuffers(1, &_id); }
    ~GlBuffer() {
        if (_id != 0) glDeleteBuffers(1, &_id);
    }
    // Zeroing the source leaves a single owner; otherwise both destructors would delete the same
    // name.
    GlBuffer(GlBuffer&& other) noexcept : _id(other._id) { other._id = 0; }
    GlBuffer& operator=(GlBuffer&&) = delete;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

// Vertex arrays are not shared between contexts, so the id means nothing in another one, even in a
// share group.
class GlVertexArray {
public:
    GlVertexArray() { glGenVertexArrays(1, &_id); }
    ~GlVertexArray() {
        if (_id != 0) glDeleteVertexArrays(1, &_id);
    }
    GlVertexArray(GlVertexArray&& other) noexcept : _id(other._id) { other._id = 0; }
    GlVertexArray& operator=(GlVertexArray&&) = delete;
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

class GlTexture {
public:
    GlTexture() { glGenTextures(1, &_id); }
    ~GlTexture() {
        if (_id != 0) glDeleteTextures(1, &_id);
    }
    GlTexture(GlTexture&& other) noexcept : _id(other._id) { other._id = 0; }
    GlTexture& operator=(GlTexture&& other) noexcept {
        // Without this check a self-move would delete the texture and leave the id at zero.
        if (this != &other) {
            if (_id != 0) glDeleteTextures(1, &_id);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

class GlFramebuffer {
public:
    GlFramebuffer() { glGenFramebuffers(1, &_id); }
    ~GlFramebuffer() {
        if (_id != 0) glDeleteFramebuffers(1, &_id);
    }
    GlFramebuffer(GlFramebuffer&& other) noexcept : _id(other._id) { other._id = 0; }
    GlFramebuffer& operator=(GlFramebuffer&&) = delete;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

// Deletion detaches the renderbuffer only from a framebuffer bound at that moment; any other keeps
// the storage alive while it stays attached.
class GlRenderbuffer {
public:
    GlRenderbuffer() { glGenRenderbuffers(1, &_id); }
    ~GlRenderbuffer() {
        if (_id != 0) glDeleteRenderbuffers(1, &_id);
    }
    GlRenderbuffer(GlRenderbuffer&& other) noexcept : _id(other._id) { other._id = 0; }
    GlRenderbuffer& operator=(GlRenderbuffer&&) = delete;
    GlRenderbuffer(const GlRenderbuffer&) = delete;
    GlRenderbuffer& operator=(const GlRenderbuffer&) = delete;

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

}  // namespace Engine
