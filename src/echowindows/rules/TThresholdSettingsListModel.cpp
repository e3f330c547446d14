/*
 * Presents the points of a threshold settings holder as list rows, with text, image and check mark
 * taken from the point at the same position. Reads pass through ShownPoint, which also hides the
 * points of an invalid holder, while writing a check mark uses PointAt directly. Nothing is
 * cached, so each request reads the holder's current state. The holder is a plain pointer that
 * this model does not own; it must be replaced or cleared before it is freed.
 */
#include "echowindows/rules/TThresholdSettingsListModel.h"

#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {
constexpr int ListMaskGroupID = 2;
}

TThresholdSettingsListModel::TThresholdSettingsListModel(QObject* Parent)
    : TTaggedListModel(Parent)
{
}

void TThresholdSettingsListModel::SetHolder(TThresholdSettings* Holder)
{
    // Sends no signal and leaves the row count alone; the caller follows up with SetRowCount.
    FHolder = Holder;
}

TThresholdSettingsItems* TThresholdSettingsListModel::Points() const
{
    return FHolder ? FHolder->GetThresholdSettingsItems() : nullptr;
}

TThresholdSettingsItem* TThresholdSettingsListModel::PointAt(int Row) const
{
    TThresholdSettingsItems* points = Points();
    // Checked against the live point count, since the row count set on the model may be out of
    // step with it.
    return points && Row >= 0 && Row < points->Count() ? points->GetItem(Row) : nullptr;
}

TThresholdSettingsItem* TThresholdSettingsListModel::ShownPoint(int Row) const
{
    // Unless ShowNotValid is set, an invalid holder makes its rows look as if they had no point:
    // empty texts, no image and no check mark.
    if (!ShowNotValid && FHolder && !FHolder->GetValid())
        return nullptr;
    return PointAt(Row);
}

QString TThresholdSettingsListModel::Number(double Value) const
{
    return Format(FormatSettings, { Value });
}

QString TThresholdSettingsListModel::RowCaption(int Row) const
{
    const TThresholdSettingsItem* point = ShownPoint(Row);
    if (!point)
        return {};
    // The precision of 2 pads the number, so row 0 reads "No.: 01 - " and then the caption name. A
    // translation must keep the integer placeholder before the string one, because the arguments
    // are passed in that order.
    return QString::asprintf(
        QCoreApplication::translate("TThresholdSettingsListView", "No.: %0.2d - %s").toUtf8().constData(), Row + 1,
        point->GetCaptionName().toUtf8().constData());
}

QString TThresholdSettingsListModel::CellText(int Row, int Tag) const
{
    const TThresholdSettingsItem* point = ShownPoint(Row);
    if (!point)
        return {};
    if (Tag == ThresholdColumn::Name)
        return RowCaption(Row);
    if (Tag == ThresholdColumn::Enabled)
        return point->GetEnabled() ? EnabledValueStr : DisabledValueStr;
    // The name and enabled columns are answered above, so this column filter does not affect them.
    if (!ThresholdColumnShown(Tag, ShowColumnsSettings))
        return {};
    const bool mask = point->GetThGroupID() == ListMaskGroupID;
    using S = TShowColumnsSetting;
    // These two settings limit a width column to points of the mask group. With the setting on, a
    // point of group 1 shows "-" even if its value is valid, while one of group 2 goes on to the
    // number.
    if ((Tag == ThresholdColumn::WidthCoarse && ShowColumnsSettings.Contains(S::SColSet_WidthCoarseIfTypeIsMaskThItem)
            && !mask)
        || (Tag == ThresholdColumn::DistanceWidth
            && ShowColumnsSettings.Contains(S::SColSet_DistanceWidthIfTypeIsMaskThItem) && !mask))
        return QStringLiteral("-");
    // Units are answered before the validity check and so stay visible beside a replacement text.
    if (Tag == ThresholdColumn::AmplitudeUnit)
        return point->GetAmplValueUnitStr();
    if (Tag == ThresholdColumn::DistanceUnit)
        return point->GetDistValueUnitStr();
    const bool showValue = point->GetValueOkValid() || (NotValidSettings && NotValidSettings->GetShowNotValidValue());
    if (!showValue)
        return NotValidSettings ? NotValidSettings->GetNotValidValueReplacmentText() : QStringLiteral("-");
    switch (Tag) {
    case ThresholdColumn::ADCValue:
        return QString::number(point->GetADCValue());
    case ThresholdColumn::Amplitude:
        return Number(point->GetAmplValue());
    case ThresholdColumn::DistCoarse:
        return QString::number(point->GetDistCoarse());
    case ThresholdColumn::WidthCoarse:
        return QString::number(point->GetWidthCoarse());
    case ThresholdColumn::Distance:
        return Number(point->GetDistValue());
    case ThresholdColumn::DistanceWidth:
        return Number(point->GetDistWidthValue());
    default:
        return {};
    }
}

int TThresholdSettingsListModel::RowImageIndex(int Row) const
{
    const TThresholdSettingsItem* point = ShownPoint(Row);
    if (!point)
        return -1;
    // The order sets the priority: a wrong value hides a modification, and a modification hides
    // the downloaded state.
    if (!point->GetValueOkValid())
        return Images.ItemValueWrong;
    if (point->GetModified())
        return Images.ItemValueChanged;
    if (point->GetDownloadedOk())
        return Images.ItemValueOkDownloaded;
    return Images.ItemValueOk;
}

std::optional<bool> TThresholdSettingsListModel::RowChecked(int Row) const
{
    const TThresholdSettingsItem* point = ShownPoint(Row);
    if (!point)
        return std::nullopt;
    return point->GetEnabled();
}

bool TThresholdSettingsListModel::SetRowChecked(int Row, bool Value)
{
    // PointAt is used instead of ShownPoint, so the mark can be written even while the row's
    // contents are hidden.
    TThresholdSettingsItem* point = PointAt(Row);
    if (!point)
        return false;
    // BeginUpdate and EndUpdate must stay paired around the change.
    point->BeginUpdate();
    point->SetEnabled(Value);
    point->EndUpdate();
    return true;
}
