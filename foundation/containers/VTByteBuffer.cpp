#include "foundation/containers/VTByteBuffer.h"

#include <algorithm>
#include <new>
#include <utility>

VTByteBuffer::VTByteBuffer(VTByteBuffer&& other) noexcept {
    *this = std::move(other);
}

VTByteBuffer& VTByteBuffer::operator=(VTByteBuffer&& other) noexcept {
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
}

uint8_t* VTByteBuffer::Grow(int64_t extra, bool zeroFill, int64_t growBy, bool setSize) {
    extra = std::max<int64_t>(extra, 0);
    if (extra > INT64_MAX - m_size) return nullptr;
    const int64_t newSize = m_size + extra;
    if (newSize > m_capacity) {
        const int64_t stepped = m_capacity + std::min(growBy, INT64_MAX - m_capacity);
        if (!Reallocate(std::max(stepped, newSize))) return nullptr;
    }
    uint8_t* added = GetData() + m_size;
    if (setSize) m_size = newSize;
    if (zeroFill) std::fill_n(added, extra, uint8_t{0});
    return added;
}

bool VTByteBuffer::SetSize(int64_t size) {
    if (size > m_size) return Grow(size - m_size) != nullptr;
    m_size = std::max<int64_t>(size, 0);
    return true;
}

int64_t VTByteBuffer::FindBytes(const uint8_t* pattern, int64_t length) const {
    if (!pattern || length <= 0 || length > m_size) return -1;
    const uint8_t* end = GetData() + m_size;
    const uint8_t* found = std::search(GetData(), end, pattern, pattern + length);
    return found == end ? -1 : found - GetData();
}

void VTByteBuffer::Free() {
    *this = VTByteBuffer();
}

bool VTByteBuffer::Reallocate(int64_t capacity) {
    try {
        auto block = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        std::copy_n(GetData(), m_size, block.get());
        m_data = std::move(block);
        m_capacity = capacity;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
