/*
 * Drives the buffering, opening and command handling of VTAudioInputBase through a small derived
 * input and a factory that records calls. CountingInput supplies a predictable byte sequence
 * through FillBuffer, so whatever Read hands out can be compared with Counting. The base class
 * asks for refills, and the derived class reports progress through the shared members m_fill and
 * m_atEnd. Files come from FileReaderFactory where only the data matters, and from NotingFactory
 * where the calls made on the reader matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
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
        // The count is limited by the refill size, by what is left of the total and by the free
        // room behind m_fill, so the write never runs past the buffer. With a refill size of 1000
        // and a total of 100000, the hundredth full refill sets m_atEnd.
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

/// An empty stream that notes what is asked of it, and can abort.
class NotingFactory final : public IVTReaderFactory {
public:
    IVTReader* Open(const wchar_t*, bool writable, int mode) override {
        opens.emplace_back(writable, mode);
        // Nothing here deletes the reader, so the caller has to take it over. It keeps a reference
        // to this factory, which must outlive it; the test therefore declares the factory before
        // the input.
        return new NotingReader(*this);
    }

    std::vector<std::pair<bool, int>> opens;
    std::vector<std::pair<std::wstring, std::wstring>> properties;
    int aborts = 0;

private:
    class NotingReader final : public TestReader {
    public:
        explicit NotingReader(NotingFactory& owner) : m_owner(owner) {}
        bool IsOpen() override { return true; }
        int Read(void*, int) override { return 0; }
        int Write(const void*, int) override { return -1; }
        int64_t GetSize() override { return 0; }
        int64_t GetPosition() override { return 0; }
        void Seek(int64_t, SeekOrigin) override {}
        bool Truncate() override { return false; }
        bool CanAbort() override { return true; }
        void Abort() override { ++m_owner.aborts; }
        void SetProperty(const wchar_t* name, const wchar_t* value) override {
            m_owner.properties.emplace_back(name, value);
        }

    private:
        NotingFactory& m_owner;
    };
};

Bytes Counting(int count) {
    Bytes bytes(count);
    // Values wrap after 255, as they do in FillBuffer: byte 256 is 0 again.
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

TEST(VTAudioInputBase, HandsOutWhatTheRefillsMakeAndThenEnds) {
    FileReaderFactory factory;
    CountingInput input(&factory, 1000, 100000);
    ASSERT_EQ(input.Open(L"pcm16.wv"), IVTAudioInput::kSuccess);
    const int sizes[] = {1, 999, 4096, 70000};
    EXPECT_EQ(ReadToEnd(input, sizes), Counting(100000));
    // At the end of the stream a zero-byte read gives 0, whereas the next test gets kFailure for
    // it while data may still come.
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
    // The first refill brings 100 bytes. Taking 70 leaves 30, exactly the reserve, and that
    // already triggers the second refill, before another read asks for data.
    EXPECT_EQ(input.Read(buffer.data(), 70), 70);
    EXPECT_EQ(input.refills, 2) << "refilled as soon as it was drained down to the reserve";
    buffer.resize(70);
    const int sizes[] = {33};
    const Bytes rest = ReadToEnd(input, sizes);
    buffer.insert(buffer.end(), rest.begin(), rest.end());
    // The reserve is held back even at the end, so 1000 bytes made give 1000 - 30 = 970 bytes
    // read.
    EXPECT_EQ(buffer, Counting(970)) << "the last 30 bytes stay behind";
}

TEST(VTAudioInputBase, GivesUpAfterAWhileWhenKeptWaitingForNothing) {
    FileReaderFactory factory;
    // With a refill size of 0, FillBuffer succeeds but neither adds a byte nor reaches the end.
    // Read must try more than once and still return instead of looping forever.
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
        // The input has a scope of its own so that it is gone before liveReaders is checked.
        // Neither failed Open may leave a reader behind.
        CountingInput input(&factory, 1, 1);
        EXPECT_EQ(input.Open(L"refused.wv"), IVTAudioInput::kFailure);
        EXPECT_EQ(input.Open(L"missing.wv"), IVTAudioInput::kFailure);
        EXPECT_EQ(Info(input, InputInfo::HasKnownSize), L"0");
        // With no open reader there is nothing to pass the abort to, so the command fails.
        EXPECT_EQ(input.Command(InputCommand::AbortTransfer), IVTAudioInput::kFailure);
        EXPECT_EQ(Info(input, InputInfo::PluginName), L"Unknown input plug-in");
        EXPECT_EQ(Info(input, InputInfo::SampleRate), L"-1");
        EXPECT_EQ(Info(input, InputInfo::PositionMs), L"(failed)");
    }
    EXPECT_EQ(factory.liveReaders, 0);
}

TEST(VTAudioInputBase, OpensReadOnlyInTheHostsModeAndPassesAnAbortOn) {
    NotingFactory factory;
    CountingInput input(&factory, 1, 1);
    EXPECT_EQ(input.SetInfo(InputOption::OpenMode, L"7"), IVTAudioInput::kSuccess);
    // CountingInput adds no options of its own, so this shows that the base class refuses DsdMode
    // while it accepts OpenMode.
    EXPECT_EQ(input.SetInfo(InputOption::DsdMode, L"1"), IVTAudioInput::kFailure);
    ASSERT_EQ(input.Open(L"any.wv"), IVTAudioInput::kSuccess);
    // The text L"7" arrives at the factory as the number 7, and the stream is not asked to be
    // writable.
    EXPECT_EQ(factory.opens, (std::vector<std::pair<bool, int>>{{false, 7}}));
    EXPECT_EQ(factory.properties, (std::vector<std::pair<std::wstring, std::wstring>>{
                                      {L"READ_ONLY", L"1"}, {L"Set Support ICY Metadata", L""}}));
    // A stream of unknown or no length.
    EXPECT_EQ(Info(input, InputInfo::HasKnownSize), L"0");
    EXPECT_EQ(Info(input, InputInfo::Is32BitInteger), L"0");
    EXPECT_EQ(Info(input, InputInfo::SpareFlag), L"0");
    EXPECT_EQ(Info(input, InputInfo::OutputFormat), L"(failed)");

    EXPECT_EQ(input.Command(InputCommand::AbortTransfer), IVTAudioInput::kSuccess);
    EXPECT_EQ(factory.aborts, 1);
    // An unknown command has to fail without reaching the reader, so the abort count stays at 1.
    EXPECT_EQ(input.Command(static_cast<InputCommand>(3)), IVTAudioInput::kFailure);
    EXPECT_EQ(factory.aborts, 1);
}

}  // namespace
