/*
 * One plain variable, without locking, holds the setting for both functions.
 */
#include "hart/FastPageSetting.h"

namespace {
bool ProgramFastPageRWMode = true;
} // namespace

bool ProgramFastPageRWModeEnabled()
{
    return ProgramFastPageRWMode;
}

void SetProgramFastPageRWModeEnabled(bool Value)
{
    ProgramFastPageRWMode = Value;
}
