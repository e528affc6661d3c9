/*
 * Hands out consecutive slices of one GL vertex buffer. Init must run before the first Write, as
 * it creates the buffer name; each Write then starts at or after cursor_, and moves it past the
 * bytes just copied. When a slice does not fit, new storage is taken and the cursor restarts at 0.
 */
#include "platform/desktop/StreamBuffer.h"

#include <cstring>

#include "platform/desktop/Gl.h"

namespace zd {

StreamBuffer::~StreamBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::Init(std::size_t bytes) {
    if (!buffer_) glGenBuffers(1, &buffer_);
    capacity_ = bytes;
    cursor_ = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

std::size_t StreamBuffer::Write(const void* data, std::size_t bytes, std::size_t stride) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Rounds up to a whole number of strides, which need not be a power of two: cursor 100 with
    // stride 24 gives 123 / 24 * 24 = 120.
    std::size_t offset = stride ? (cursor_ + stride - 1) / stride * stride : cursor_;
    if (offset + bytes > capacity_) {
        // Full: fresh storage (the draws still reading the old one keep it),
        // big enough for this write with room to spare.
        while (capacity_ < bytes) capacity_ = capacity_ ? capacity_ * 2 : 4096;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        ++orphanings_;
        offset = 0;
    }
    if (bytes > 0) {
#ifdef __EMSCRIPTEN__
        // WebGL 2 maps no buffers: the browser copies the data in.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
#else
        // Unsynchronized mapping skips the wait for the GPU. That holds because the range lies
        // past everything written since this storage was taken, so no pending draw reads it.
        void* target =
            glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                             GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        if (target) {
            std::memcpy(target, data, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                            data);
        }
#endif
    }
    cursor_ = offset + bytes;
    return offset;
}

}  // namespace zd
