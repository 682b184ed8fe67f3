#pragma once

#include "toolkit/controls/VTButtonBase.h"

/// The frame of a skin image that a button shows.
struct ButtonFrame {
    int frame = 0;
    /// The image has no frame for the look, so another one is shown faintly.
    bool dimmed = false;
};

/// A disabled button whose image lacks that frame shows its first one, any other look the last one.
ButtonFrame ChooseButtonFrame(VisualState state, int frameCount);
