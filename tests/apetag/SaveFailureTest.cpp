/*
 * Checks that a save that goes wrong leaves the file byte for byte as it was. Each test runs for a
 * file without a tag, one whose tag has to grow and one whose tags have to shrink. `SaveAfter`
 * arms its fault once the title is set, so the fault strikes the save. The tests that need a fault
 * before the tag is opened, or a change behind its back, build their own file.
 */
#include <gtest/gtest.h>

#include "apetag/Tag.h"
#include "tests/apetag/MemoryFile.h"
#include "tests/apetag/TagBytes.h"

namespace {

using APE::Result;

/// A file whose title is about to become "New title".
struct Change {
    const char* name;
    // The bytes behind the audio, empty for a file without a tag.
    std::string oldTail;
};

const std::string kAudio(200, '\xA5');
constexpr int64_t kReaderPosition = 7;
const std::string kNewTag = APETag({Item("Title", "New title")});
const Change kFirst = {"First", ""};
// 81 bytes that become 87: the item grows from 17 to 23, with 64 for header and footer.
const Change kGrowing = {"Growing", APETag({Item("Title", "Old")})};
// 92 bytes of APE tag and 128 of ID3v1 become 87, so the file has to be cut.
const Change kShrinking = {"Shrinking", APETag({Item("Title", "A longer title")}) + ID3v1Tag({})};

class SaveFailure : public testing::TestWithParam<Change> {
protected:
    /// Saves the change after `arm` has prepared a fault. The file must then be the old one or the new one.
    template <class Arm>
    static Result SaveAfter(Arm arm) {
        MemoryFile file(kAudio + GetParam().oldTail);
        APE::Tag tag(file);
        tag.SetFieldString(L"Title", L"New title");
        arm(file);
        const Result result = tag.Save();
        EXPECT_EQ(file.bytes, kAudio + (result == Result::Success ? kNewTag : GetParam().oldTail));
        return result;
    }
};

TEST_P(SaveFailure, AWriteThatStopsAtAnyByteLeavesTheFileAsItWas) {
    for (int64_t count = 0; count <= std::ssize(kNewTag); ++count) {
        SCOPED_TRACE(count);
        // Only when all 87 bytes fit before the fault does the save succeed; every smaller count
        // has to fail.
        const Result expected = APE::SuccessIf(count == std::ssize(kNewTag));
        EXPECT_EQ(SaveAfter([&](MemoryFile& file) { file.writeFailsOnceAfter = count; }), expected);
        // Unlike the fault above, this one persists: bytes before the offset can be put back,
        // while those from it on were never changed.
        EXPECT_EQ(SaveAfter([&](MemoryFile& file) { file.writesFailFrom = std::ssize(kAudio) + count; }), expected);
    }
}

TEST_P(SaveFailure, AFailedTruncationLeavesTheFileAsItWas) {
    // Only a shorter tag needs the truncation, so the other two files are saved in spite of the
    // fault.
    const bool shrinks = GetParam().oldTail.size() > kNewTag.size();
    EXPECT_EQ(SaveAfter([](MemoryFile& file) { file.truncationFails = true; }), APE::SuccessIf(!shrinks));
}

TEST_P(SaveFailure, ASeekThatIsLostNeverMisplacesAWrite) {
    int failures = 0;
    for (int seeks = 0; seeks < 8; ++seeks) {
        failures += SaveAfter([&](MemoryFile& file) { file.seekIsLostAfter = seeks; }) == Result::Failure;
    }
    // A seek past the last one made is never lost, and `SaveAfter` checks the file in any case.
    // The bound proves that the fault struck at all.
    EXPECT_GE(failures, 2);
}

TEST_P(SaveFailure, ATagThatCouldNotBeReadIsNotReplaced) {
    // The last fault lets one read pass and fails the next; for the file without a tag it repeats
    // the one before.
    void (*const faults[])(MemoryFile&) = {
        [](MemoryFile& file) { file.sizeIsKnown = false; },
        [](MemoryFile& file) { file.seekIsLostAfter = 0; },
        [](MemoryFile& file) { file.readFailsAfter = 0; },
        [](MemoryFile& file) { file.readFailsAfter = GetParam().oldTail.empty() ? 0 : 1; },
    };
    for (const auto arm : faults) {
        MemoryFile file(kAudio + GetParam().oldTail);
        // Anywhere but where the tag is read from, so that a seek that is lost cannot happen to land there.
        file.position = kReaderPosition;
        arm(file);
        APE::Tag tag(file);
        // The size is known again, so the save has to refuse because of what went wrong earlier
        // and not because of a new failure.
        file.sizeIsKnown = true;
        tag.SetFieldString(L"Title", L"New title");
        EXPECT_EQ(tag.Save(), Result::Failure);
        EXPECT_EQ(file.bytes, kAudio + GetParam().oldTail);
    }
}

TEST_P(SaveFailure, SomebodyElsesChangeIsNotOverwritten) {
    // The first change moves the tag back by 200 bytes. The second replaces it, and for the
    // growing case with a tag of the same 81 bytes, so the file's size alone would not give the
    // change away.
    for (const std::string& changed : {kAudio + kAudio + GetParam().oldTail, kAudio + APETag({Item("Album", "New")})}) {
        MemoryFile file(kAudio + GetParam().oldTail);
        APE::Tag tag(file);
        tag.SetFieldString(L"Title", L"New title");
        file.bytes = changed;
        EXPECT_EQ(tag.Save(), Result::Failure);
        EXPECT_EQ(file.bytes, changed);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, SaveFailure, testing::Values(kFirst, kGrowing, kShrinking),
                         [](const auto& change) { return change.param.name; });

}  // namespace
