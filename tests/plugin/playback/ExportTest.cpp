/*
 * Decodes files through the function that the built plug-in exports, rather than through the class
 * linked into the test. The module handle is declared first and so destroyed last, which keeps the
 * plug-in's code loaded until the sources made by it are released; the reader factory outlives
 * them too.
 */
#include <gtest/gtest.h>

#include "foundation/contracts/IVTAudioInput.h"
#include "foundation/system/VTModuleHandle.h"
#include "tests/plugin/playback/Decoding.h"
#include "tests/plugin/playback/FileReaders.h"

namespace {

using GetInputSourceFunction = IVTAudioInput*(IVTReaderFactory*);

TEST(GetInputSource, DecodesThroughTheLoadedPlugin) {
    // Loaded as the host loads it, with the tools module beside it.
    VTModuleHandle plugin;
    ASSERT_TRUE(VTLoadLibrary(plugin, L"in_corvel.dll"));
    GetInputSourceFunction* getInputSource = plugin.Find<GetInputSourceFunction>("GetInputSource");
    ASSERT_NE(getInputSource, nullptr);
    FileReaderFactory factory;
    for (const char* name : {"pcm24", "hybrid", "tagged"}) {
        const VTOwned<IVTAudioInput> source(getInputSource(&factory));
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(source->Open(WavPackFile(name).c_str()), IVTAudioInput::kSuccess) << name;
        EXPECT_TRUE(ReadToEnd(*source) == ExpectedBytes(name)) << name;
    }

    const VTOwned<IVTAudioInput> dsd(getInputSource(&factory));
    dsd->SetInfo(InputOption::DsdMode, L"1");
    ASSERT_EQ(dsd->Open(L"dsd6.wv"), IVTAudioInput::kSuccess);
    EXPECT_EQ(Info(*dsd, InputInfo::OutputFormat).size(), 3816U);
    // At 2822400 bits per second each channel gives 352800 bytes a second, so 125 ms is frame
    // 44100. With one byte for each of 6 channels, 264600 bytes are skipped.
    ASSERT_EQ(dsd->SetInfo(InputOption::PositionMs, L"125"), IVTAudioInput::kSuccess);
    const Bytes expected = ExpectedBytes("dsd6");
    const Bytes rest = ReadToEnd(*dsd);
    EXPECT_TRUE(rest == Bytes(expected.end() - std::ssize(rest), expected.end()));
    EXPECT_EQ(rest.size(), expected.size() - 6 * 44100) << "from frame 44100 of 88201";
}

}  // namespace
