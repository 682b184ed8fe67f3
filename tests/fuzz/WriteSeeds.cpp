// Writes the fuzzer's first inputs, each kind of tag with each kind of fault, into the folder that it is given.

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/apetag/TagBytes.h"
#include "tests/fuzz/Script.h"

int main(int argc, char** argv) {
    using namespace std::string_literals;
    // The folder has to exist already, as opening a stream creates files but no folders.
    if (argc != 2) return EXIT_FAILURE;

    // Covers multi-byte UTF-8, two values parted by a null, binary data behind a file name, and a
    // read-only item.
    const std::vector<std::string> items = {Item("Title", "Caf\xC3\xA9 \xF0\x9F\x8E\xB5"), Item("Artist", "A\0B"s),
                                            Item("Cover Art (front)", "a.png\0\x89PNG"s, kBinaryItem),
                                            Item("Track", "-1", kReadOnlyItem)};
    const std::string id3v1 = ID3v1Tag({.title = "Old", .year = "1999", .track = 3, .genre = 17});
    const std::string tails[] = {"",
                                 id3v1,
                                 APETag({}),
                                 APETag(items),
                                 APETag(items) + id3v1,
                                 APETag(items) + APETag({items[0]}),
                                 APETag(items, {.header = false}),
                                 APETag(items, {.version = 1000, .header = false})};

    // Item 9 lies beyond the four items, so "Notes" serves as both key and text there. The fault
    // is replaced in the loop.
    Script script = {.edits = {{Script::Action::SetList, 1, 4, "x; y"},
                               {Script::Action::RemoveKey, 2, 0, ""},
                               {Script::Action::SetText, 9, 5, "Notes"}},
                     .fault = {},
                     .faultAt = 2};
    int number = 0;
    for (const std::string& tail : tails) {
        // Eight tails with five faults give seed-0 to seed-39; the fourth tail with FullDisk, for
        // example, is 3 * 5 + 2 = 17.
        for (int fault = 0; fault < static_cast<int>(Script::Fault::Count); ++fault) {
            script.fault = static_cast<Script::Fault>(fault);
            std::ofstream seed(argv[1] + "/seed-"s + std::to_string(number++), std::ios::binary);
            // The raw script comes first, as the fuzzer reads it. The audio is left out because
            // the fuzzer puts it in front of the tail itself.
            seed.write(reinterpret_cast<const char*>(&script), sizeof script) << tail;
            if (!seed) return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
