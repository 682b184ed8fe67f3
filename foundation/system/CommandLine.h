#pragma once

#include "foundation/text/VTString.h"
#include "foundation/text/VTStringArray.h"

/// Replaces `out` by the arguments of a command line. Blanks separate them except inside quotes, and a closing quote
/// always ends one. Backslashes are kept; an odd number of them makes the following quote an ordinary character.
void SplitCommandLine(const VTString& commandLine, VTStringArray& out);
