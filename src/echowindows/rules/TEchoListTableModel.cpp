/*
 * Turns an echo row into cell text, choosing by column tag. The distance, amplitude and unit tags
 * are answered here; other tags, and rows whose item is not a TEchoListItem, go to the base model.
 * Both value columns run through ValueText, which first decides between number and replacement
 * text and then picks the format.
 */
#include "echowindows/rules/TEchoListTableModel.h"

#include "echo/TEchoListItem.h"
#include "echo/TEchoListItems.h"
#include "platform/SysUtils.h"

TEchoListTableModel::TEchoListTableModel(QObject* Parent)
    : TBaseTableListModel(Parent)
{
}

TEchoListItem* TEchoListTableModel::EchoAt(int Row) const
{
    return dynamic_cast<TEchoListItem*>(ItemAt(Row));
}

QString TEchoListTableModel::ValueText(const TEchoListItem& Echo, bool Distance) const
{
    const double value = Distance ? Echo.GetDistValue() : Echo.GetAmplValue();
    const bool ownValid = Distance ? Echo.GetDistValueValid() : Echo.GetAmplValueValid();
    bool show = true;
    // The value's own valid flag counts only when the echo as a whole is not ok. With that check
    // failed, no settings set, a valid distance and an invalid amplitude, the distance is still
    // printed and the amplitude shows "-".
    if (!Echo.GetValueOkValid()) {
        const bool showAnyway = NotValidSettings && NotValidSettings->GetShowNotValidValue()
            && (Distance ? NotValidSettings->GetShowNotValidDistanceValue()
                         : NotValidSettings->GetShowNotValidAmplitudeValue());
        show = showAnyway || ownValid;
    }
    if (!show)
        return NotValidSettings ? NotValidSettings->GetNotValidValueReplacmentText() : QStringLiteral("-");
    const QString& format
        = DifferentFormatSettings ? (Distance ? DistanceFormatSettings : AmplitudeFormatSettings) : FormatSettings;
    // In the user's number format, as every list of the screen.
    return Format(format, { value });
}

QString TEchoListTableModel::CellText(int Row, int Tag) const
{
    const TEchoListItem* echo = EchoAt(Row);
    if (!echo)
        return TBaseTableListModel::CellText(Row, Tag);
    switch (Tag) {
    case EchoListColumn::Distance:
        return ValueText(*echo, true);
    case EchoListColumn::DistanceUnit:
        return echo->GetDistUnitStr();
    case EchoListColumn::Amplitude:
        return ValueText(*echo, false);
    case EchoListColumn::AmplitudeUnit:
        return echo->GetAmplUnitStr();
    default:
        return TBaseTableListModel::CellText(Row, Tag);
    }
}

int TEchoListTableModel::RowStateImage(int Row) const
{
    // A row without an echo gets -1, the same as an unselected one.
    const TEchoListItem* echo = EchoAt(Row);
    return echo && echo->IsSelectedPeak() ? EchoListSelectedPeakStateImage : -1;
}
