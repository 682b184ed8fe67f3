/*
 * Loads local files and resources from a test server into memory, and checks the bytes, the
 * limits, cancelling and the reports made on the way. LoaderTest owns a loader, a scratch folder
 * and an output buffer, and WebLoaderTest adds the server. Options are plain fields of the loader
 * that stay set from one load to the next, so many tests change one field and load again.
 * RecordingProgress and RecordingUIServices stand at the receiving end of the reports. The last
 * test runs the same loads twice and looks for memory that the second round leaves behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/CFileLoader.h"
#include "foundation/files/VTFileSystem.h"
#include "foundation/text/FormatString.h"
#include "tests/foundation/filesystem/StandInTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/web/GzipData.h"
#include "tests/support/web/TestServer.h"

namespace {

// Builds the string from pointer and size, so zero bytes in the data do not end it early.
std::string Text(const VTByteBuffer& buffer) {
    return {reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize())};
}

// Joins the entries with a bar, so that one comparison covers their number, order and content.
VTString Joined(const VTStringArray& pieces) {
    VTString text;
    pieces.Join(text, L"|");
    return text;
}

VTFileName Name(const std::wstring& text) {
    return VTFileName(VTString(text.c_str()));
}

/// Records the fractions, and cancels once it has seen `cancelAfter` of them.
class RecordingProgress final : public IVTLoadProgress {
public:
    // Compares with the number of fractions seen so far. With `cancelAfter` at 1 the answer turns
    // true after the first report; the default SIZE_MAX is out of reach.
    bool IsCancelled() override { return fractions.size() >= cancelAfter; }
    void SetProgress(float fraction) override {
        fractions.push_back(fraction);
        // Runs after the fraction is stored and inside the load that reports it, which lets a test
        // act in the middle of a load.
        if (onProgress) onProgress();
    }

    std::vector<float> fractions;
    size_t cancelAfter = SIZE_MAX;
    std::function<void()> onProgress;
};

class LoaderTest : public testing::Test {
protected:
    LoaderTest() { StandInTools(); }

    VTString WriteFile(const wchar_t* name, const std::string& bytes) {
        const VTString path = scratch / name;
        WriteTestFile(path, bytes);
        return path;
    }

    ScratchFolder scratch;
    CFileLoader loader;
    VTByteBuffer out;
};

TEST_F(LoaderTest, ReadsALocalFileThroughTheReaderModuleAndDirectly) {
    // 3 MB is more than one pass of 1 MB, so the pieces must also be joined in the right order.
    const std::string bytes = SampleText(3 << 20);
    const VTString path = WriteFile(L"file.bin", bytes);
    EXPECT_TRUE(LoadFileToBuffer(&out, VTFileName(path)));
    EXPECT_EQ(Text(out), bytes);

    loader.useReaderModule = false;
    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
    EXPECT_EQ(Text(out), bytes);
}

TEST_F(LoaderTest, AMissingFileFailsWithAnEmptyBuffer) {
    for (const bool useReaderModule : {true, false}) {
        loader.useReaderModule = useReaderModule;
        // The buffer is not fresh when the load starts; whatever it holds must be gone after the
        // failure.
        out.Grow(10);
        EXPECT_FALSE(loader.Load(VTFileName(scratch / L"missing"), &out)) << useReaderModule;
        EXPECT_TRUE(out.IsEmpty());
    }
}

TEST_F(LoaderTest, MaxBytesCutsTheDataOrFailsTheLoad) {
    const std::string bytes = SampleText(1000);
    const VTString path = WriteFile(L"file.bin", bytes);
    for (const bool useReaderModule : {true, false}) {
        loader.useReaderModule = useReaderModule;
        loader.maxBytes = 100;
        // The file has 1000 bytes and the limit is 100. Without `failIfLarger` the load succeeds
        // with the first 100; with it the load fails and hands over nothing.
        loader.failIfLarger = false;
        EXPECT_TRUE(loader.Load(VTFileName(path), &out));
        EXPECT_EQ(Text(out), bytes.substr(0, 100));
        loader.failIfLarger = true;
        EXPECT_FALSE(loader.Load(VTFileName(path), &out));
        EXPECT_TRUE(out.IsEmpty());
    }
}

TEST_F(LoaderTest, StartOffsetSkipsAndIsCutToTheSize) {
    const std::string bytes = SampleText(1000);
    const VTString path = WriteFile(L"file.bin", bytes);
    for (const bool useReaderModule : {true, false}) {
        loader.useReaderModule = useReaderModule;
        loader.startOffset = 990;
        EXPECT_TRUE(loader.Load(VTFileName(path), &out));
        EXPECT_EQ(Text(out), bytes.substr(990));
        // An offset past the end is no error: the load succeeds with no bytes and writes the size,
        // 1000, back into `startOffset`. Whoever uses the loader again must set the offset anew.
        loader.startOffset = 5000;
        EXPECT_TRUE(loader.Load(VTFileName(path), &out));
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_EQ(loader.startOffset, 1000u);
    }
}

TEST_F(LoaderTest, RefusesTheInternetWhenItIsNotAllowedAndALoadInsideALoad) {
    loader.allowInternet = false;
    EXPECT_FALSE(loader.Load(VTFileName(L"http://127.0.0.1:1/a.jpg"), &out));
    loader.allowInternet = true;

    const VTString path = WriteFile(L"file.bin", "data");
    RecordingProgress progress;
    // Starts as true, so the test also fails if the progress hook is never run.
    bool innerLoad = true;
    progress.onProgress = [&] {
        VTByteBuffer inner;
        // Calls the very loader that is busy with the outer load. The inner call must be refused
        // without touching the outer one's data.
        innerLoad = loader.Load(VTFileName(path), &inner);
    };
    loader.progress = &progress;
    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
    EXPECT_FALSE(innerLoad);
    EXPECT_EQ(Text(out), "data");
}

TEST_F(LoaderTest, ReportsProgressInStepsUpToTheWhole) {
    const VTString path = WriteFile(L"file.bin", SampleText(5 << 20));
    RecordingProgress progress;
    loader.progress = &progress;
    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
    // Stops the test here if too little was reported, because front() and back() need a vector
    // that is not empty.
    ASSERT_GE(progress.fractions.size(), 2u);
    EXPECT_EQ(progress.fractions.front(), 0.2f) << "the first pass reads 1 MB of 5";
    EXPECT_EQ(progress.fractions.back(), 1.0f);
    // The comparison is strict: a fraction may neither fall nor be reported twice.
    for (size_t i = 1; i < progress.fractions.size(); ++i) EXPECT_GT(progress.fractions[i], progress.fractions[i - 1]);
}

TEST_F(LoaderTest, CancellingThroughTheProgressObjectFailsTheLoad) {
    const VTString path = WriteFile(L"file.bin", SampleText(5 << 20));
    RecordingProgress progress;
    // The first report, 0.2, is stored, and the next question whether to cancel is answered with
    // yes while most of the file is still unread.
    progress.cancelAfter = 1;
    loader.progress = &progress;
    EXPECT_FALSE(loader.Load(VTFileName(path), &out));
    EXPECT_TRUE(out.IsEmpty());
    // A cancel that comes from the progress object is also noted in the cancel state.
    EXPECT_TRUE(loader.cancelState->cancelled);

    // A new load starts uncancelled.
    loader.progress = nullptr;
    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
}

TEST_F(LoaderTest, ASharedStateThatIsCancelledStopsTheLoadAtOnce) {
    const VTString path = WriteFile(L"file.bin", "data");
    VTCancelState shared;
    // The flag is set before the load begins. A load must not clear a state that was handed to it,
    // or a cancel made just before the start would be lost.
    shared.cancelled = true;
    // The loader keeps this pointer after the load, so `shared` has to live for as long as the
    // loader is used with it.
    loader.cancelState = &shared;
    EXPECT_FALSE(loader.Load(VTFileName(path), &out));
    shared.cancelled = false;
    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
    // The loads leave no callback behind in the shared state, which may live longer than they do.
    EXPECT_EQ(shared.callback, nullptr);
}

TEST_F(LoaderTest, TheFirstPartMustHoldTheMarker) {
    const VTString path = WriteFile(L"file.txt", "<html>" + SampleText(100000));
    loader.checkAfterBytes = 1000;
    loader.requiredMarker = L"<html>";
    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
    // The file itself reads well, but the marker is missing, so the load fails and the part
    // already read is dropped.
    loader.requiredMarker = L"<body>";
    EXPECT_FALSE(loader.Load(VTFileName(path), &out));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(LoaderHeaders, DropBlankAndRepeatedLinesAndAlwaysAcceptGzip) {
    CFileLoader loader;
    // Entry 0 is the key and entry 1 holds the header lines, separated by line feeds. The gzip
    // line is there before any header is set.
    EXPECT_EQ(Joined(loader.infoPairs), L"INFO_HEADERS|Accept-Encoding: gzip");
    // Lines are compared without regard to case and the first one stays, so `x: 1` goes. The
    // caller's own `accept-encoding` line, in whatever case, keeps the standard one from being
    // added.
    EXPECT_TRUE(loader.SetHeaders({L"X: 1", L"", L"x: 1", L"accept-encoding: GZIP"}));
    EXPECT_EQ(Joined(loader.infoPairs), L"INFO_HEADERS|X: 1\naccept-encoding: GZIP");

    VTStringArray many;
    // Makes 40 lines of which 20 differ: `Header-0: 0` comes at 0 and again at 20. The order of
    // first appearance must be kept.
    for (int i = 0; i < 40; ++i) many.Add(Format(L"Header-%d: %d", i % 20, i % 20));
    loader.SetHeaders(many);
    VTString expected;
    for (int i = 0; i < 20; ++i) AppendFormat(expected, L"Header-%d: %d\n", i, i);
    EXPECT_EQ(loader.infoPairs[1], expected + L"Accept-Encoding: gzip");
}

class WebLoaderTest : public LoaderTest {
protected:
    TestServer server;
};

TEST_F(WebLoaderTest, LoadsPlainAndGzipEncodedResources) {
    const std::string picture = SampleText(200000);
    server.Serve("/plain.jpg", {.headers = {}, .body = picture});
    server.Serve("/packed.jpg", {.headers = {"Content-Encoding: gzip"}, .body = Gzip(picture)});
    // Without a length the loader cannot know the size beforehand and has to read until the server
    // ends the answer.
    server.Serve("/unsized.jpg", {.headers = {}, .body = picture, .sendLength = false});

    for (const char* path : {"/plain.jpg", "/packed.jpg", "/unsized.jpg"}) {
        EXPECT_TRUE(LoadFileToBuffer(&out, Name(server.Url(path)))) << path;
        EXPECT_EQ(Text(out), picture) << path;
    }
    for (const std::string& request : server.Requests()) {
        EXPECT_NE(request.find("\r\nAccept-Encoding: gzip\r\n"), std::string::npos) << request;
    }
    EXPECT_EQ(Name(server.Url("/plain.jpg")).GetFileSize(/*allowNetwork=*/true), 200000);
    // The size is asked for with HEAD, so no body is sent. This request comes after the loop
    // above, which therefore checks the loads alone.
    EXPECT_TRUE(server.Requests().back().starts_with("HEAD /plain.jpg "));
}

TEST_F(WebLoaderTest, OffsetAndLimitApplyToWebResourcesOfEitherSize) {
    const std::string bytes = SampleText(200000);
    server.Serve("/sized.bin", {.headers = {}, .body = bytes});
    server.Serve("/unsized.bin", {.headers = {}, .body = bytes, .sendLength = false});
    for (const char* path : {"/sized.bin", "/unsized.bin"}) {
        // Set again for each resource, because a load may write `startOffset` back. The expected
        // bytes run from 150000 up to 180000.
        loader.startOffset = 150000;
        loader.maxBytes = 30000;
        EXPECT_TRUE(loader.Load(Name(server.Url(path)), &out)) << path;
        EXPECT_EQ(Text(out), bytes.substr(150000, 30000)) << path;
    }
    loader.startOffset = 0;
    // `maxBytes` is still 30000. The sized resource is refused because 200000 is known to be more;
    // the unsized one is cut at 30000 and counts as a success, so the flag alone does not promise
    // a whole resource.
    loader.failIfLarger = true;
    EXPECT_FALSE(loader.Load(Name(server.Url("/sized.bin")), &out)) << "the size is known to be larger";
    EXPECT_TRUE(loader.Load(Name(server.Url("/unsized.bin")), &out)) << "the size is not known";
    EXPECT_EQ(Text(out), bytes.substr(0, 30000));
}

TEST_F(WebLoaderTest, TheLimitAlsoBoundsWhatGzipContentDecodesTo) {
    const std::string picture = SampleText(1 << 20);
    const std::string packed = Gzip(picture);
    server.Serve("/packed.jpg", {.headers = {"Content-Encoding: gzip"}, .body = packed});

    // The packed body fits into this limit, but its content does not: 1 MB of sample text packs to
    // less than a fiftieth, so twice the packed size is below a twenty-fifth of the text.
    loader.maxBytes = static_cast<int64_t>(packed.size()) * 2;
    EXPECT_FALSE(loader.Load(Name(server.Url("/packed.jpg")), &out));
    EXPECT_TRUE(out.IsEmpty());

    // A limit equal to the decoded size is still enough.
    loader.maxBytes = static_cast<int64_t>(picture.size());
    EXPECT_TRUE(loader.Load(Name(server.Url("/packed.jpg")), &out));
    EXPECT_EQ(Text(out), picture);
}

TEST_F(WebLoaderTest, FailuresOfTheServerOrTheDataLeaveNothing) {
    const std::string packed = Gzip(SampleText(100000));
    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    server.Serve("/damaged.jpg", {.headers = {"Content-Encoding: gzip"}, .body = damaged});
    // The missing 10 bytes are the 8 of the gzip trailer and the last 2 of the compressed data. No
    // length is sent, so only the decoder can notice the loss.
    server.Serve(
        "/cut.jpg",
        {.headers = {"Content-Encoding: gzip"}, .body = packed.substr(0, packed.size() - 10), .sendLength = false});
    // The connection ends after 50000 of the 100000 bytes that were announced.
    server.Serve("/short.jpg", {.headers = {}, .body = SampleText(100000), .holdAfter = 50000, .cut = true});

    for (const char* path : {"/missing.jpg", "/damaged.jpg", "/cut.jpg", "/short.jpg"}) {
        out.Grow(10);
        EXPECT_FALSE(loader.Load(Name(server.Url(path)), &out)) << path;
        EXPECT_TRUE(out.IsEmpty()) << path;
    }
    // The last resource failed while its body was being read, yet the status is that of a good
    // answer. Success must be judged by the return value, not by `statusCode`.
    EXPECT_EQ(loader.statusCode, L"200");
}

TEST_F(WebLoaderTest, SkipsAResourceThatIsNoNewerThanTheLocalCopy) {
    const std::string picture = SampleText(5000);
    server.Serve("/picture.jpg", {.headers = {"Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT"}, .body = picture});
    const VTString copy = WriteFile(L"copy.jpg", picture);
    const VTFileName url = Name(server.Url("/picture.jpg"));

    // The server's date, 6 November 1994, is day 34644 and a fraction. 34645 lies after it, so the
    // local copy counts as current; 34643 below lies before it, so the resource is loaded.
    const double later = 34645;
    bool prepare = false;
    EXPECT_FALSE(loader.Load(url, &out, nullptr, VTFileName(copy), &prepare, &later));
    // Skipping also returns false. The status 304 is what tells it from a failure.
    EXPECT_EQ(loader.statusCode, L"304");
    EXPECT_TRUE(out.IsEmpty());

    const double earlier = 34643;
    EXPECT_TRUE(loader.Load(url, &out, nullptr, VTFileName(copy), &prepare, &earlier));
    EXPECT_EQ(Text(out), picture);
    EXPECT_EQ(loader.statusCode, L"200");
    EXPECT_NE(loader.allHeaders.View().find(L"Last-Modified: Sun, 06 Nov 1994"), std::wstring_view::npos);

    // The copy now has 12 bytes instead of 5000. A size that differs forces a load even though the
    // local date is the later one.
    WriteTestFile(copy, "another size");
    EXPECT_TRUE(loader.Load(url, &out, nullptr, VTFileName(copy), &prepare, &later));
}

TEST_F(WebLoaderTest, ACancelEndsAReadThatWaitsForTheServer) {
    server.Serve("/slow.jpg", {.headers = {}, .body = SampleText(300000), .holdAfter = 100000});
    std::thread canceller([&] {
        // Waits until the server has sent 100000 bytes and stalls, so the cancel arrives while the
        // load is waiting for more.
        if (server.WaitUntilHolding()) loader.SetCancelled(true);
    });
    // Two minutes, so that the load is ended by the cancel and not by its own timeout.
    loader.timeoutMs = 120000;
    EXPECT_FALSE(loader.Load(Name(server.Url("/slow.jpg")), &out));
    EXPECT_TRUE(out.IsEmpty());
    // Comes only after the load has returned: the server was still holding back the rest when the
    // cancel took effect.
    server.Release();
    canceller.join();
}

}  // namespace

namespace {

/// Keeps the texts of the wait messages that it makes.
class RecordingUIServices final : public IVTUIServices {
public:
    void InitMessageBox(VTMessageBoxInfo*, int, int, int) override {}
    int ShowMessageBox(VTMessageBoxInfo*, bool) override { return 0; }
    IVTWaitMessage* CreateWaitMessage(const wchar_t* text, uint32_t delayMs, int, bool cancelButton, int, int,
                                      IVTWaitMessageCallback* callback, int, int) override {
        // Puts the text, the delay and the cancel button, as 1 or 0, on one line for a single
        // comparison.
        created.push_back(Format(L"%s %d %d", text, static_cast<int>(delayMs), cancelButton ? 1 : 0));
        this->callback = callback;
        // The new message goes to the caller, who has to delete it. It writes into `texts` by
        // reference, so this object must outlive it.
        return new Message(texts);
    }

    std::vector<VTString> created;
    std::vector<VTString> texts;
    IVTWaitMessageCallback* callback = nullptr;

private:
    class Message final : public VTDeletable<IVTWaitMessage> {
    public:
        explicit Message(std::vector<VTString>& texts) : m_texts(texts) {}
        void SetText(const wchar_t* text, const wchar_t*) override { m_texts.push_back(text); }

    private:
        std::vector<VTString>& m_texts;
    };
};

TEST_F(WebLoaderTest, TheWaitMessageShowsTheBytesSoFarAndTheWhole) {
    const VTString path = WriteFile(L"file.bin", SampleText(3 << 20));
    server.Serve("/unsized.jpg", {.headers = {}, .body = SampleText(100000), .sendLength = false});
    RecordingUIServices ui;
    FakeTools tools;
    tools.uiServices = &ui;
    loader.showWaitMessage = true;

    EXPECT_TRUE(loader.Load(VTFileName(path), &out));
    EXPECT_EQ(ui.created, std::vector<VTString>{L"Working... 4000 1"});
    // One text for each pass of 1 MB, with the name that the loader fills in when none is set.
    EXPECT_EQ(ui.texts, (std::vector<VTString>{L"Reading 'Local resource'  (1 MB of 3 MB)",
                                               L"Reading 'Local resource'  (2 MB of 3 MB)",
                                               L"Reading 'Local resource'  (3 MB of 3 MB)"}));

    ui.texts.clear();
    // Emptied so that the next load fills in its own default name; a name that is already there
    // would be kept.
    loader.displayName.Empty();
    loader.hideNameInProgress = true;
    EXPECT_TRUE(loader.Load(Name(server.Url("/unsized.jpg")), &out));
    ASSERT_FALSE(ui.texts.empty());
    // 100000 / 1024 is 97.66, shown as 97.7. The part with the whole size is missing because the
    // server sent no length. Only the last text is fixed, as the number of reads depends on the
    // network.
    EXPECT_EQ(ui.texts.back(), L"Downloading  (97.7 KB)");
    // Hiding the name changes only the text; the field is filled in all the same.
    EXPECT_EQ(loader.displayName, L"Internet resource");
}

}  // namespace

#include "tests/support/LeakCheck.h"

namespace {

TEST_F(WebLoaderTest, LoadsThatSucceedOrFailLeaveNothingAllocated) {
    const VTString path = WriteFile(L"file.bin", SampleText(100000));
    server.Serve("/packed.jpg", {.headers = {"Content-Encoding: gzip"}, .body = Gzip(SampleText(100000))});
    // The first 500 bytes hold the whole header but not all of the data, so decoding starts and
    // then fails.
    server.Serve("/cut.jpg", {.headers = {"Content-Encoding: gzip"}, .body = Gzip(SampleText(100000)).substr(0, 500)});
    const auto loadAll = [&] {
        for (const VTFileName& name : {VTFileName(path), Name(server.Url("/packed.jpg")), Name(server.Url("/cut.jpg")),
                                       Name(server.Url("/x"))}) {
            // Lives for one load only, so the buffer's own memory is gone before the leak check
            // ends.
            VTByteBuffer buffer;
            LoadFileToBuffer(&buffer, name);
        }
    };
    // Stored requests would grow with each load and look like a leak.
    server.KeepRequests(false);
    // The first loads set up what lives as long as the program.
    loadAll();
    // The server works beside the test, so it must have finished before the check begins, and
    // again before it ends.
    ASSERT_TRUE(server.WaitUntilIdle());
    const LeakCheck leaks;
    loadAll();
    ASSERT_TRUE(server.WaitUntilIdle());
}

}  // namespace
