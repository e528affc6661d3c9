#pragma once
// A vertex buffer that is written anew many times a frame (batched quads,
// mesh instances) without giving the driver new storage each time: writes
// go one after another into the same storage, mapped without waiting for the
// GPU, and only when it is full is the storage orphaned and started again.
// Orphaning on every write instead makes a software driver keep a copy of
// the whole buffer per write until the pipeline next flushes.

#include <cstddef>

namespace zd {

class StreamBuffer {
  public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Makes the GL buffer with room for `bytes`.
    void Init(std::size_t bytes);
    // Binds the buffer to GL_ARRAY_BUFFER, copies `bytes` of `data` into it
    // and returns the byte offset where they start, a multiple of `stride`.
    // Grows the storage when `bytes` do not fit at all.
    std::size_t Write(const void* data, std::size_t bytes, std::size_t stride);

    unsigned id() const { return buffer_; }
    std::size_t capacity() const { return capacity_; }
    int orphanings() const { return orphanings_; }  // times new storage was taken, since Init

  private:
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;  // bytes
    std::size_t cursor_ = 0;    // next free byte
    int orphanings_ = 0;
};

}  // namespace zd
