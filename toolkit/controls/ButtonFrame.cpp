#include "toolkit/controls/ButtonFrame.h"

ButtonFrame ChooseButtonFrame(VisualState state, int frameCount) {
    const int frame = static_cast<int>(state);
    if (frame < frameCount) return {.frame = frame, .dimmed = false};
    if (state == VisualState::Disabled || frameCount <= 0) return {.frame = 0, .dimmed = true};
    return {.frame = frameCount - 1, .dimmed = true};
}
