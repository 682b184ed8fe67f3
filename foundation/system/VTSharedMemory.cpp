#include "foundation/system/VTSharedMemory.h"

VTSharedMemory::VTSharedMemory(const VTString& name, DWORD bytes)
    : m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bytes, name.GetText())),
      m_view(m_mapping ? MapViewOfFile(m_mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, bytes) : nullptr) {}

VTSharedMemory::~VTSharedMemory() {
    if (m_view) UnmapViewOfFile(m_view);
}
