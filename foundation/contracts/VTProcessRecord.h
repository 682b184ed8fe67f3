#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

/// What all of the player's modules in one process must agree on. It lies in named shared memory; the first module to
/// open it fills it, and the others only read.
struct VTProcessRecord {
    /// A terminated text. Folders end with a backslash.
    struct Path {
        wchar_t text[260];
        wchar_t padding;
    };

    uint8_t filled;
    Path executable;
    Path installFolder;
    /// The folder that holds "Data".
    Path dataBaseFolder;
    /// Where sibling modules are loaded from.
    Path moduleFolder;
    Path appDataFolder;
    uint32_t unused2612;
    uint32_t mainThreadId;
    int64_t hostValue2624;
    uint8_t portable;
    uint8_t unused2633[535];
    /// From 0 to 9999 while the player has its own use for the Space key; -1 at first.
    int64_t spaceKeyCommand;
    std::atomic<int32_t> hostValue3176;
};
static_assert(sizeof(VTProcessRecord) == 3184);
static_assert(offsetof(VTProcessRecord, executable) == 2 && offsetof(VTProcessRecord, installFolder) == 524);
static_assert(offsetof(VTProcessRecord, dataBaseFolder) == 1046 && offsetof(VTProcessRecord, moduleFolder) == 1568);
static_assert(offsetof(VTProcessRecord, appDataFolder) == 2090 && offsetof(VTProcessRecord, mainThreadId) == 2616);
static_assert(offsetof(VTProcessRecord, hostValue2624) == 2624 && offsetof(VTProcessRecord, portable) == 2632);
static_assert(offsetof(VTProcessRecord, spaceKeyCommand) == 3168 && offsetof(VTProcessRecord, hostValue3176) == 3176);
