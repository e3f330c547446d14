/*
 * Turns a generator mode into the group of edits it opens, with no answer for modes other than 0
 * and 1.
 */
#include "models/gob900/GOB900FrameRules.h"

std::optional<TCurrentGeneratorEnables> CurrentGeneratorModeEnables(int Mode)
{
    if (Mode == 0)
        return TCurrentGeneratorEnables { true, false };
    if (Mode == 1)
        return TCurrentGeneratorEnables { false, true };
    return std::nullopt;
}
