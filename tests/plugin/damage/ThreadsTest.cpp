/*
 * Checks that the plug-in's objects share no state that shows when several threads use them at
 * once. One thread first plays, seeks, reads, edits and saves a set of files held in memory, and
 * writes what it hears into a transcript. Eight threads then do the same together, each on its own
 * copy of the files and with its own objects, and must give that transcript byte for byte. The
 * workers only record, and the checks run in the main thread before they start and after they have
 * been joined.
 */
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "tests/plugin/damage/Exports.h"
#include "tests/plugin/fileinfo/MemoryFiles.h"
#include "tests/plugin/playback/Decoding.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3;

struct Stream {
    const wchar_t* file;
    const wchar_t* dsdMode;
};
// The DSD file comes three times, once for each mode, so within a round its second and third plays
// read a file that has already been saved.
constexpr Stream kStreams[] = {
    {L"blocks16.wv", L"0"},  {L"blockshybrid.wv", L"0"}, {L"blocksdsd.wv", L"1"},
    {L"blocksdsd.wv", L"2"}, {L"blocksdsd.wv", L"0"},    {L"blocksfloat.wv", L"0"},
    {L"blocks6.wv", L"0"},   {L"pcm24.wv", L"0"},        {L"longtagged.wv", L"0"},
};
// The correction file is listed here but not among the streams, because it is only found by way of
// its `.wv` file.
constexpr const wchar_t* kFiles[] = {L"blocks16.wv",    L"blockshybrid.wv", L"blockshybrid.wvc", L"blocksdsd.wv",
                                     L"blocksfloat.wv", L"blocks6.wv",      L"pcm24.wv",         L"longtagged.wv"};

// Copies the raw UTF-16 units, so no conversion can hide a difference; "ab" adds four bytes and
// the newline that parts it from the next answer.
void Append(std::string& transcript, const std::wstring& text) {
    transcript.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)).append(1, '\n');
}

/// Every byte up to the end, and the last answer of `Read`. GoogleTest is built without threads here, so nothing in
/// a worker thread may use its checks.
void AppendStream(std::string& transcript, IVTAudioInput& source) {
    std::vector<char> buffer(*std::begin(kHostReadSizes));
    int answer = 0;
    while ((answer = source.Read(buffer.data(), std::ssize(buffer))) > 0) transcript.append(buffer.data(), answer);
    // The last answer tells a clean end, 0, from a failed read, which is negative.
    transcript += "end " + std::to_string(answer) + "\n";
}

/// Everything that a host hears of each stream and file: the decoded bytes before and after a seek, the stream's
/// answers, the fields and the information text, also after a save.
std::string Transcript(MemoryFiles& files) {
    std::string transcript;
    for (int round = 0; round < kRounds; ++round) {
        for (const Stream& stream : kStreams) {
            const VTOwned<IVTAudioInput> source(GetInputSource(&files));
            source->SetInfo(InputOption::DsdMode, stream.dsdMode);
            transcript += "play " + std::to_string(source->Open(stream.file)) + "\n";
            for (const InputInfo code : kStreamInfo) Append(transcript, Info(*source, code));
            AppendStream(transcript, *source);
            transcript += "seek " + std::to_string(source->SetInfo(InputOption::PositionMs, L"20")) + "\n";
            AppendStream(transcript, *source);

            const VTOwned<IVTAudioFileInfo> info = MakeFileInfo(files);
            transcript += "info " + std::to_string(info->Open(stream.file)) + "\n";
            for (const wchar_t* name : kHostFields) Append(transcript, FieldText(*info, name));
            Append(transcript, InformationText(*info));
            // The name changes with the round, so every round has something new to save, and later
            // rounds open files whose tags an earlier one wrote.
            info->SetField(L"Name", (L"Round " + std::to_wstring(round)).c_str());
            info->SetField(L"Artist", L"One; Two");
            transcript += "saved " + std::to_string(info->Close()) + "\n";
            transcript += "info " + std::to_string(info->Open(stream.file)) + "\n";
            Append(transcript, FieldText(*info, L"Name"));
            Append(transcript, InformationText(*info));
        }
    }
    return transcript;
}

MemoryFiles LoadFiles() {
    MemoryFiles files;
    for (const wchar_t* name : kFiles) files.files[name] = FileBytes(name);
    return files;
}

TEST(Threads, EachWithItsOwnObjectsGiveTheBytesOfOne) {
    MemoryFiles alone = LoadFiles();
    const std::string expected = Transcript(alone);
    // Equal transcripts prove little if the same call failed in all of them, so the single run
    // must first be free of failures.
    for (const char* failure : {"play -1", "info 0", "seek -1", "end -1", "saved 0"}) {
        ASSERT_EQ(expected.find(failure), std::string::npos) << failure;
    }

    std::vector<MemoryFiles> files(kThreads, LoadFiles());
    std::vector<std::string> transcripts(kThreads);
    // Holds the threads back until the last has arrived, so that their work overlaps. The count
    // must equal the number of threads started, or they would wait forever.
    std::latch start(kThreads);
    {
        // Leaving this block joins the threads, so the transcripts are complete when they are
        // compared. The vector was sized beforehand, and each thread writes only its own element.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                transcripts[i] = Transcript(files[i]);
            });
        }
    }
    for (int i = 0; i < kThreads; ++i) {
        // Compared inside `EXPECT_TRUE` so that a mismatch reports two sizes rather than printing
        // whole decoded streams.
        EXPECT_TRUE(transcripts[i] == expected)
            << "thread " << i << " gave " << transcripts[i].size() << " bytes, not " << expected.size();
    }
}

}  // namespace
