#pragma once
// The remote mode a failed single-device batch leaves: shared by the batch's error handling and its ends.

#include "hart/THART_VtlGeneric.h"

// A device of the maker (its own manufacturer code) last seen in a remote mode that the program cancels
// after a failure: every mode but factory calibration, which is never left unasked. Null otherwise.
inline THART_VtlGeneric* InRemoteModeToCancel(THART_Generic* Engine)
{
    auto* maker = dynamic_cast<THART_VtlGeneric*>(Engine);
    return maker && maker->RemoteModeCancelledOnFailure() ? maker : nullptr;
}
