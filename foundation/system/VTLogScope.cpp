#include "foundation/system/VTLogScope.h"

VTLogScope::VTLogScope(int level, const VTString& source) : m_level(level), m_source(source) {
    Log("Start");
}

VTLogScope::~VTLogScope() {
    const auto milliseconds = static_cast<int64_t>(m_timer.GetElapsedMs());
    if (m_result) {
        Log("Finish (result: %d) (%d ms)", *m_result, milliseconds);
    } else {
        Log("Finish (%d ms)", milliseconds);
    }
}
