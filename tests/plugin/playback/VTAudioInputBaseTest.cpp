#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "plugin/playback/VTAudioInputBase.h"
#include "tests/plugin/playback/Decoding.h"
#include "tests/plugin/playback/FileReaders.h"

namespace {

/// Fills the buffer with a count of bytes per refill, and ends after `total` bytes.
class CountingInput final : public VTAudioInputBase {
public:
    CountingInput(IVTReaderFactory* factory, int refill, int total)
        : VTAudioInputBase(factory), m_refill(refill), m_total(total) {}

    void SetReserve(int bytes) { m_reserve = bytes; }
    void SetKeepWaiting() { m_keepWaiting = true; }

    int FillBuffer() override {
        ++refills;
        const int count = std::min({m_refill, m_total - m_made, m_bufferSize - m_fill});
        for (int i = 0; i < count; ++i) m_output[m_fill + i] = static_cast<uint8_t>(m_made + i);
        m_fill += count;
        m_made += count;
        if (m_made == m_total) m_atEnd = true;
        return kSuccess;
    }

    int refills = 0;

private:
    int m_refill;
    int m_total;
    int m_made = 0;
};

Bytes Counting(int count) {
    Bytes bytes(count);
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

TEST(VTAudioInputBase, HandsOutWhatTheRefillsMakeAndThenEnds) {
    FileReaderFactory factory;
    CountingInput input(&factory, 1000, 100000);
    ASSERT_EQ(input.Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    const int sizes[] = {1, 999, 4096, 70000};
    EXPECT_EQ(ReadToEnd(input, sizes), Counting(100000));
    EXPECT_EQ(input.Read(nullptr, 0), 0);
}

TEST(VTAudioInputBase, AnswersAZeroByteReadWithoutRefilling) {
    FileReaderFactory factory;
    CountingInput input(&factory, 1000, 1000);
    EXPECT_EQ(input.Read(nullptr, 0), IVTAudioInput::kFailure) << "before Open";
    ASSERT_EQ(input.Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    EXPECT_EQ(input.Read(nullptr, 0), IVTAudioInput::kFailure);
    EXPECT_EQ(input.refills, 0);
}

TEST(VTAudioInputBase, HoldsBackTheReserve) {
    FileReaderFactory factory;
    CountingInput input(&factory, 100, 1000);
    input.SetReserve(30);
    ASSERT_EQ(input.Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    Bytes buffer(1000);
    EXPECT_EQ(input.Read(buffer.data(), 70), 70);
    EXPECT_EQ(input.refills, 2) << "refilled as soon as it was drained down to the reserve";
    buffer.resize(70);
    const int sizes[] = {33};
    const Bytes rest = ReadToEnd(input, sizes);
    buffer.insert(buffer.end(), rest.begin(), rest.end());
    EXPECT_EQ(buffer, Counting(970)) << "the last 30 bytes stay behind";
}

TEST(VTAudioInputBase, GivesUpAfterAWhileWhenKeptWaitingForNothing) {
    FileReaderFactory factory;
    CountingInput input(&factory, 0, 1000);
    input.SetKeepWaiting();
    ASSERT_EQ(input.Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    char byte = 0;
    EXPECT_EQ(input.Read(&byte, 1), IVTAudioInput::kFailure);
    EXPECT_GT(input.refills, 1);
}

TEST(VTAudioInputBase, OpensTheReaderOrFails) {
    FileReaderFactory factory;
    factory.refused.insert(L"refused.wv");
    {
        CountingInput input(&factory, 1, 1);
        EXPECT_EQ(input.Open(L"refused.wv"), IVTAudioInput::kFailure);
        EXPECT_EQ(input.Open(L"missing.wv"), IVTAudioInput::kFailure);
        EXPECT_EQ(Info(input, InputInfo::HasKnownSize), L"0");
        EXPECT_EQ(input.Command(InputCommand::AbortTransfer), IVTAudioInput::kFailure);
        EXPECT_EQ(Info(input, InputInfo::PluginName), L"Unknown input plug-in");
        EXPECT_EQ(Info(input, InputInfo::SampleRate), L"-1");
        EXPECT_EQ(Info(input, InputInfo::PositionMs), L"(failed)");
    }
    EXPECT_EQ(factory.liveReaders, 0);
}

}  // namespace
