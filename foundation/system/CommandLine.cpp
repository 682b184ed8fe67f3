#include "foundation/system/CommandLine.h"

void SplitCommandLine(const VTString& commandLine, VTStringArray& out) {
    VTStringArray arguments;
    VTString argument;
    const auto endArgument = [&](bool keepEmpty) {
        if (keepEmpty || !argument.IsEmpty()) arguments.Add(argument);
        argument.Empty();
    };

    bool quoted = false;
    bool escaped = false;
    for (const wchar_t unit : commandLine.View()) {
        if (unit == L'"' && !escaped) {
            if (quoted) endArgument(/*keepEmpty=*/true);
            quoted = !quoted;
        } else if (unit == L' ' && !quoted) {
            endArgument(/*keepEmpty=*/false);
        } else {
            argument += unit;
        }
        escaped = unit == L'\\' && !escaped;
    }
    endArgument(/*keepEmpty=*/false);
    out = arguments;
}
