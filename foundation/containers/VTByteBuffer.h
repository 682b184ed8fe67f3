#pragma once

#include <cstdint>
#include <memory>
#include <span>

/// A growable block of bytes. Growing never throws: when memory runs out it fails and leaves the buffer as it was.
class VTByteBuffer {
public:
    VTByteBuffer() = default;
    VTByteBuffer(VTByteBuffer&& other) noexcept;
    VTByteBuffer& operator=(VTByteBuffer&& other) noexcept;

    /// Null while there is no storage.
    uint8_t* GetData() { return m_data.get(); }
    const uint8_t* GetData() const { return m_data.get(); }
    int64_t GetSize() const { return m_size; }
    int64_t GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_size == 0; }

    /// The bytes in use.
    std::span<uint8_t> Bytes() { return {GetData(), static_cast<size_t>(m_size)}; }
    std::span<const uint8_t> Bytes() const { return {GetData(), static_cast<size_t>(m_size)}; }

    /// Makes room for `extra` more bytes and returns the first of them, or null when there is no storage for them.
    /// New storage is at least `growBy` larger than the old. Without `setSize` the room is only reserved.
    uint8_t* Grow(int64_t extra, bool zeroFill = false, int64_t growBy = 0, bool setSize = true);

    /// Shrinking keeps the storage; added bytes are not cleared. False when memory ran out.
    bool SetSize(int64_t size);

    /// The offset of the pattern's first occurrence, or -1. An empty pattern occurs nowhere.
    int64_t FindBytes(const uint8_t* pattern, int64_t length) const;

    void Free();

private:
    bool Reallocate(int64_t capacity);

    std::unique_ptr<uint8_t[]> m_data;
    int64_t m_size = 0;
    int64_t m_capacity = 0;
};
