/*
 * Looks up binding rows by control name and tells which value form fills them.
 */
#include "devicewindows/rules/FrameBindings.h"

#include <QLatin1StringView>

const TFrameBinding* FindFrameBinding(std::span<const TFrameBinding> Rows, QStringView Name)
{
    // The first match wins; the pointer refers into the caller's table.
    for (const TFrameBinding& row : Rows)
        if (Name == QLatin1StringView(row.ObjectName))
            return &row;
    return nullptr;
}

bool FrameBindingFillsNumber(const TFrameBinding& Row)
{
    return Row.Kind == TBindingKind::Number || (Row.Kind == TBindingKind::Whole && Row.Digit == 0);
}
