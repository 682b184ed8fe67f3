// A command-line stand-in for the player: it loads the plug-in beside it and drives it through its exports only.

#include <string_view>

#include "standins/host/parts/Console.h"
#include "standins/host/program/Verbs.h"

namespace {

struct Verb {
    const wchar_t* name;
    int (*run)(VerbArguments);
};

constexpr Verb kVerbs[] = {
    {L"load", RunLoad}, {L"decode", RunDecode}, {L"info", RunInfo}, {L"get", RunGet}, {L"set", RunSet},
};

constexpr wchar_t kUsage[] =
    L"usage: corvel-host load N\n"
    L"       corvel-host decode IN.wv OUT [--seek MS] [--dsd MODE] [--dsd-limit RATE]\n"
    L"       corvel-host info FILE.wv\n"
    L"       corvel-host get FILE.wv FIELD\n"
    L"       corvel-host set FILE.wv FIELD VALUE";

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2) {
        for (const Verb& verb : kVerbs) {
            if (std::wstring_view(argv[1]) == verb.name) return verb.run(VerbArguments(argv + 2, argv + argc));
        }
    }
    PrintError(argc >= 2 ? L"unknown verb " + std::wstring(argv[1]) : L"no verb given");
    PrintLine(kUsage);
    return kExitUsage;
}
