#pragma once

#include <cstdint>

/// The first bytes of a fuzzer input: what is done to the file that the other bytes make up.
struct Script {
    enum class Action : uint8_t { None, SetText, SetList, SetBinary, RemoveKey, RemoveIndex, Count };
    enum class Fault : uint8_t { None, ShortWrite, FullDisk, NoTruncation, LostSeek, Count };

    struct Edit {
        Action action;
        /// An item's index; beyond the items, the value also serves as the key.
        uint8_t item;
        uint8_t valueSize;
        char value[13];
    };

    Edit edits[3];
    Fault fault;
    uint8_t faultAt;
};
