#include "foundation/text/NumberToText.h"

#include <atomic>
#include <charconv>
#include <cwchar>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

constexpr int kLeastRoom = 8;
constexpr int kMaxRadix = 36;

/// Writes into a buffer until only its last unit is left, which then takes a question mark.
class BoundedWriter {
public:
    BoundedWriter(wchar_t* buffer, int size, int& position) : m_buffer(buffer), m_size(size), m_position(position) {}

    bool IsFull() const { return m_position >= m_size; }

    void Put(wchar_t unit) {
        if (IsFull()) return;
        m_buffer[m_position] = m_position == m_size - 1 ? L'?' : unit;
        ++m_position;
    }

    void PutDigits(uint64_t value, int minDigits, int radix, int flags) {
        char storage[std::numeric_limits<uint64_t>::digits];
        const std::string_view digits(storage, std::to_chars(storage, std::end(storage), value, radix).ptr);

        for (int count = static_cast<int>(digits.size()); count < minDigits && !IsFull(); ++count) {
            Put(flags & kNumberPadWithBlanks ? L' ' : L'0');
        }
        const wchar_t firstLetter = flags & kNumberLowerCase ? L'a' : L'A';
        for (const unsigned char digit : digits) Put(digit < 'a' ? digit : firstLetter + (digit - 'a'));
    }

private:
    wchar_t* m_buffer;
    int m_size;
    int& m_position;
};

bool CanWrite(int bufferSize, int position, int radix) {
    return bufferSize - position >= kLeastRoom && radix >= 2 && radix <= kMaxRadix;
}

wchar_t ProbeDecimalSeparator() {
    constexpr double kSample = 1.1;
    wchar_t sample[kNumberBufferSize] = {};
    std::swprintf(sample, std::size(sample), L"%.1f", kSample);
    return sample[1] == L',' ? L',' : L'.';
}

}  // namespace

void FormatInt(wchar_t* buffer, int bufferSize, int& position, int64_t value, int minDigits, int radix, int flags) {
    if (!CanWrite(bufferSize, position, radix)) return;
    BoundedWriter writer(buffer, bufferSize, position);
    if (value < 0) writer.Put(L'-');
    const auto bits = static_cast<uint64_t>(value);
    writer.PutDigits(value < 0 ? 0 - bits : bits, minDigits, radix, flags);
}

void AppendUnsigned(wchar_t* buffer, int& position, uint64_t value, int minDigits, int radix, int flags) {
    if (!CanWrite(kNumberBufferSize, position, radix)) return;
    BoundedWriter writer(buffer, kNumberBufferSize, position);
    if (flags & kNumberPlusSign) writer.Put(L'+');
    if (flags & kNumberHexPrefix && radix == 16) {
        writer.Put(L'0');
        writer.Put(L'x');
    }
    writer.PutDigits(value, minDigits, radix, flags);
}

// Threads that race here find the same value, so an atomic does instead of a guarded static and its lock.
wchar_t GetDecimalSeparator() {
    static constinit std::atomic<wchar_t> separator = L'\0';
    if (separator == L'\0') separator = ProbeDecimalSeparator();
    return separator;
}
