#pragma once

#include "foundation/text/VTString.h"

/// The player names one track of a file as "Song.wv;3". Gives the path up to and including ".wv" and the number
/// behind the ";" (0 when no digits follow), and true; without that suffix, `path` is `text` and `track` stays as
/// it was. The suffix is written in lower case only, and its first occurrence counts.
bool SplitTrackSuffix(const VTString& text, VTString& path, int& track);
