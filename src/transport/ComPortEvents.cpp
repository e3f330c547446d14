/*
 * Turns a port fault's kind into its fixed message through a small constant table.
 */
#include "transport/ComPortEvents.h"

#include <array>

namespace {

struct TComExceptionText {
    TComExceptions Kind;
    const char* Text;
};

constexpr std::array<TComExceptionText, 5> ComExceptionTexts { {
    { TComExceptions::CE_OpenFailed, "Unable to open com port" },
    { TComExceptions::CE_WriteFailed, "WriteFile function failed" },
    { TComExceptions::CE_ReadFailed, "ReadFile function failed" },
    { TComExceptions::CE_PurgeFailed, "PurgeComm function failed" },
    { TComExceptions::CE_SetStateFailed, "SetCommState function failed" },
} };

} // namespace

QString ComExceptionMessage(TComExceptions Kind)
{
    // The search goes by Kind and not by position, so the table need not follow the enum's order;
    // a kind without an entry gives a null QString.
    for (const TComExceptionText& entry : ComExceptionTexts)
        if (entry.Kind == Kind)
            return QString::fromLatin1(entry.Text);
    return QString();
}
