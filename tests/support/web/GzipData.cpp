/*
 * Makes compressed test bodies with zlib, and repeatable text to put in them.
 */
#include "tests/support/web/GzipData.h"

#include <zlib.h>

#include <stdexcept>

namespace {

// Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

}  // namespace

std::string Gzip(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("no deflate");
    }
    // deflateBound is an upper limit for the output, so a single call with Z_FINISH is enough.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Ends the stream before the result is checked, so the throw leaks nothing.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

std::string SampleText(size_t length) {
    std::string text;
    constexpr int kDistinctLines = 101;
    constexpr int kStep = 7;
    // 7 and 101 share no factor, so the numbers run 0, 7, ... 98, 4, ... through all 101 lines
    // before they repeat.
    for (int line = 0; text.size() < length; line = (line + kStep) % kDistinctLines) {
        text += "line " + std::to_string(line) + "\n";
    }
    text.resize(length);
    return text;
}
