#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Spoils the bytes of WavPack files and their tags in the ways that disks, downloads and careless writers do, each
// choice taken from a seeded generator so that a case can be made again from its number.

/// The numbers that a damaged header is most likely to break a reader with.
inline constexpr uint32_t kAbsurdNumbers[] = {
    0, 1, 2, 31, 32, 33, 0x7FFF, 0xFFFF, 0x10000, 0xFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFFE, 0xFFFFFFFF};

/// Where each number of a WavPack block's 32-byte header lies, with its width.
struct HeaderField {
    size_t offset;
    size_t width;
};
inline constexpr HeaderField kBlockHeaderFields[] = {
    {4, 4} /* block size */,
    {8, 2} /* version */,
    {10, 1} /* high byte of the index */,
    {11, 1} /* high byte of the total */,
    {12, 4} /* total samples */,
    {16, 4} /* block index */,
    {20, 4} /* samples in the block */,
    {24, 4} /* flags */,
    {28, 4} /* check sum */,
};
inline constexpr size_t kBlockHeaderSize = 32;
inline constexpr std::string_view kBlockSignature = "wvpk";

/// Of an APE tag's header and footer: version, size, item count and flags.
inline constexpr size_t kTagDescriptorFields[] = {8, 12, 16, 20};
inline constexpr size_t kTagDescriptorSize = 32;
inline constexpr std::string_view kTagSignature = "APETAGEX";

/// A metadata sub-block's identifier: this bit says that its size takes three bytes, not one.
inline constexpr uint8_t kLargeSubBlock = 0x80;

inline void PutNumber(std::string& bytes, size_t offset, size_t width, uint32_t value) {
    for (size_t i = 0; i < width && offset + i < bytes.size(); ++i)
        bytes[offset + i] = static_cast<char>(value >> 8 * i);
}

inline uint32_t GetNumber(std::string_view bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && offset + i < bytes.size(); ++i) {
        value |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << 8 * i;
    }
    return value;
}

/// Every place where `signature` begins.
inline std::vector<size_t> FindAll(std::string_view bytes, std::string_view signature) {
    std::vector<size_t> places;
    for (size_t at = bytes.find(signature); at != bytes.npos; at = bytes.find(signature, at + 1)) places.push_back(at);
    return places;
}

class Damager {
public:
    enum class Kind {
        FlipBits,
        Truncate,
        ZeroRegion,
        RepeatRegion,
        SwapRegions,
        AbsurdBlockHeader,
        AbsurdSubBlock,
        AbsurdTagDescriptor,
        LyingItemSize,
        Count
    };

    explicit Damager(uint32_t seed) : m_random(seed) {}

    size_t Below(size_t limit) { return limit == 0 ? 0 : m_random() % limit; }
    uint32_t AbsurdNumber() { return Below(4) == 0 ? m_random() : kAbsurdNumbers[Below(std::size(kAbsurdNumbers))]; }

    Kind AnyKind() { return static_cast<Kind>(Below(static_cast<size_t>(Kind::Count))); }

    /// Applies one damage of `kind`; one that finds nothing to work on in `bytes` flips bits instead. Returns what it
    /// did.
    std::string Apply(Kind kind, std::string& bytes) {
        switch (kind) {
            case Kind::Truncate: return Truncate(bytes);
            case Kind::ZeroRegion: return ZeroRegion(bytes);
            case Kind::RepeatRegion: return RepeatRegion(bytes);
            case Kind::SwapRegions: return SwapRegions(bytes);
            case Kind::AbsurdBlockHeader: return AbsurdBlockHeader(bytes);
            case Kind::AbsurdSubBlock: return AbsurdSubBlock(bytes);
            case Kind::AbsurdTagDescriptor: return AbsurdTagDescriptor(bytes);
            case Kind::LyingItemSize: return LyingItemSize(bytes);
            default: return FlipBits(bytes);
        }
    }

private:
    /// A length of up to a quarter of the file, mostly short.
    size_t RegionLength(size_t size) {
        const size_t limit = Below(3) == 0 ? size / 4 + 1 : 64;
        return 1 + Below(limit);
    }

    std::string FlipBits(std::string& bytes) {
        if (bytes.empty()) return "nothing to flip";
        std::string what = "flipped";
        for (size_t left = 1 + Below(8); left > 0; --left) {
            const size_t at = Below(bytes.size());
            const int bit = static_cast<int>(Below(8));
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
            what += " " + std::to_string(at) + ":" + std::to_string(bit);
        }
        return what;
    }

    /// Often just before or after a block's start, where readers decide what follows.
    std::string Truncate(std::string& bytes) {
        const std::vector<size_t> blocks = FindAll(bytes, kBlockSignature);
        size_t at = Below(bytes.size() + 1);
        if (!blocks.empty() && Below(2)) {
            at = std::min(bytes.size(), blocks[Below(blocks.size())] + Below(2 * kBlockHeaderSize + 2));
        }
        bytes.resize(at);
        return "cut at " + std::to_string(at);
    }

    std::string ZeroRegion(std::string& bytes) {
        const size_t at = Below(bytes.size() + 1);
        const size_t length = std::min(RegionLength(bytes.size()), bytes.size() - at);
        std::fill_n(bytes.begin() + at, length, Below(4) == 0 ? '\xFF' : '\0');
        return "filled " + std::to_string(length) + " at " + std::to_string(at);
    }

    /// A region copied in again elsewhere, as a download that resumed at the wrong place gives.
    std::string RepeatRegion(std::string& bytes) {
        const size_t from = Below(bytes.size() + 1);
        const std::string region = bytes.substr(from, RegionLength(bytes.size()));
        const size_t to = Below(bytes.size() + 1);
        if (Below(2)) {
            bytes.insert(to, region);
        } else {
            bytes.replace(to, region.size(), region);
        }
        return "repeated " + std::to_string(region.size()) + " from " + std::to_string(from) + " at " +
               std::to_string(to);
    }

    std::string SwapRegions(std::string& bytes) {
        const size_t length = std::min(RegionLength(bytes.size()), bytes.size() / 2);
        const size_t first = Below(bytes.size() - 2 * length + 1);
        const size_t second = first + length + Below(bytes.size() - first - 2 * length + 1);
        std::swap_ranges(bytes.begin() + first, bytes.begin() + first + length, bytes.begin() + second);
        return "swapped " + std::to_string(length) + " at " + std::to_string(first) + " and " + std::to_string(second);
    }

    std::string AbsurdBlockHeader(std::string& bytes) {
        const std::vector<size_t> blocks = FindAll(bytes, kBlockSignature);
        if (blocks.empty()) return FlipBits(bytes);
        const size_t block = blocks[Below(blocks.size())];
        const HeaderField field = kBlockHeaderFields[Below(std::size(kBlockHeaderFields))];
        const uint32_t value = AbsurdNumber();
        PutNumber(bytes, block + field.offset, field.width, value);
        return "block at " + std::to_string(block) + ", field " + std::to_string(field.offset) + " = " +
               std::to_string(value);
    }

    /// The size or identifier of one of a block's metadata sub-blocks.
    std::string AbsurdSubBlock(std::string& bytes) {
        const std::vector<size_t> blocks = FindAll(bytes, kBlockSignature);
        if (blocks.empty()) return FlipBits(bytes);
        const size_t block = blocks[Below(blocks.size())];
        const size_t end = std::min<size_t>(bytes.size(), block + 8 + GetNumber(bytes, block + 4, 4));
        std::vector<size_t> subBlocks;
        for (size_t at = block + kBlockHeaderSize; at + 2 <= end;) {
            subBlocks.push_back(at);
            const bool large = static_cast<uint8_t>(bytes[at]) & kLargeSubBlock;
            const size_t words = large ? GetNumber(bytes, at + 1, 3) : GetNumber(bytes, at + 1, 1);
            at += (large ? 4 : 2) + 2 * words;
        }
        if (subBlocks.empty()) return FlipBits(bytes);
        const size_t at = subBlocks[Below(subBlocks.size())];
        const bool large = static_cast<uint8_t>(bytes[at]) & kLargeSubBlock;
        const uint32_t value = AbsurdNumber();
        if (Below(3) == 0) {
            bytes[at] = static_cast<char>(value);
            return "sub-block at " + std::to_string(at) + " has the identifier " + std::to_string(value & 0xFF);
        }
        PutNumber(bytes, at + 1, large ? 3 : 1, value);
        return "sub-block at " + std::to_string(at) + " has the size " + std::to_string(value);
    }

    std::string AbsurdTagDescriptor(std::string& bytes) {
        const std::vector<size_t> descriptors = FindAll(bytes, kTagSignature);
        if (descriptors.empty()) return FlipBits(bytes);
        const size_t at = descriptors[Below(descriptors.size())];
        const size_t field = kTagDescriptorFields[Below(std::size(kTagDescriptorFields))];
        const uint32_t value = AbsurdNumber();
        PutNumber(bytes, at + field, 4, value);
        return "tag descriptor at " + std::to_string(at) + ", field " + std::to_string(field) + " = " +
               std::to_string(value);
    }

    /// The value size of one item of the first tag that has a header, which then claims more or less than it holds.
    std::string LyingItemSize(std::string& bytes) {
        const std::vector<size_t> descriptors = FindAll(bytes, kTagSignature);
        if (descriptors.size() < 2) return FlipBits(bytes);
        const size_t itemsEnd = descriptors[1];
        std::vector<size_t> items;
        for (size_t at = descriptors[0] + kTagDescriptorSize; at + 8 < itemsEnd;) {
            items.push_back(at);
            const size_t keyEnd = bytes.find('\0', at + 8);
            if (keyEnd == bytes.npos) break;
            at = keyEnd + 1 + GetNumber(bytes, at, 4);
        }
        if (items.empty()) return FlipBits(bytes);
        const size_t item = items[Below(items.size())];
        const uint32_t truth = GetNumber(bytes, item, 4);
        const uint32_t lie = Below(2) ? AbsurdNumber() : truth + static_cast<uint32_t>(Below(9)) - 4;
        PutNumber(bytes, item, 4, lie);
        return "item at " + std::to_string(item) + " claims " + std::to_string(lie) + " bytes, not " +
               std::to_string(truth);
    }

    std::mt19937 m_random;
};
