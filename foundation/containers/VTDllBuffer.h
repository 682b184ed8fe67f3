#pragma once

#include "foundation/containers/VTByteBuffer.h"
#include "foundation/contracts/IVTDllBuffer.h"

/// Presents a byte buffer to another module for the length of one call.
class VTDllBuffer final : public IVTDllBuffer {
public:
    explicit VTDllBuffer(VTByteBuffer& target) : m_target(target) {}
    VTDllBuffer(const VTDllBuffer&) = delete;
    VTDllBuffer& operator=(const VTDllBuffer&) = delete;

    void SetSize(int64_t size) override { m_target.SetSize(size); }
    uint8_t* GetData() override { return m_target.GetData(); }
    int64_t GetSize() override { return m_target.GetSize(); }

private:
    VTByteBuffer& m_target;
};
