/*
 * Builds one caption and value label per entry of the V5 status table and keeps the value labels
 * in FViews, keyed by the entry's tag. The binding drives the rest: a changed holder runs
 * FillFrame, which asks ValueOf for each tag's text, and a lost holder runs ClearFrame. The frame
 * stores no status values itself, so each fill reads them afresh from the holder.
 */
#include "devicewindows/THARTV5AdditionalStatusErrorFrame.h"
#include "ui_THARTV5AdditionalStatusErrorFrame.h"

#include "devicewindows/rules/StatusBitTables.h"
#include "hart/TAdditionalTransmitterStatusAndError.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

THARTV5AdditionalStatusErrorFrame::THARTV5AdditionalStatusErrorFrame(QWidget* Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("THARTV5AdditionalStatusErrorFrame"));
    // Only this struct of pointers is local: setupUi gives the widgets to the frame, so FNote
    // stays valid after the constructor returns.
    Ui::THARTV5AdditionalStatusErrorFrame ui;
    ui.setupUi(this);
    FNote = ui.NoteLabel;
    QGridLayout* grid = ui.ValuesGrid;
    int row = 1;
    for (const TV5StatusValueRow& entry : V5StatusValueRows()) {
        grid->addWidget(
            new QLabel(QCoreApplication::translate("StatusBitTables", entry.Caption) + QLatin1Char(':'), this), row, 0);
        auto* value = new QLabel(QStringLiteral("-"), this);
        value->setObjectName(QStringLiteral("StatusValue%1").arg(entry.Tag));
        grid->addWidget(value, row, 1);
        FViews.push_back({ entry.Tag, value });
        ++row;
    }
    FBinding.OnHolderChanged = [this] { FillFrame(); };
    FBinding.OnHolderGone = [this] { ClearFrame(); };
    // The labels already read "-" but are created enabled; this disables them, so an unbound frame
    // looks the same as one whose holder has gone.
    ClearFrame();
}

TAdditionalTransmitterStatusAndError* THARTV5AdditionalStatusErrorFrame::GetDeviceErrorAndStatus() const
{
    // Null both when nothing is bound and when the bound holder is of another type; FillFrame then
    // leaves the frame cleared.
    return dynamic_cast<TAdditionalTransmitterStatusAndError*>(FBinding.Holder());
}

void THARTV5AdditionalStatusErrorFrame::SetDeviceErrorAndStatus(TAdditionalTransmitterStatusAndError* Value)
{
    FBinding.ShowHolder(Value);
}

QLabel* THARTV5AdditionalStatusErrorFrame::ValueText(int Tag) const
{
    for (const TValueView& view : FViews)
        if (view.Tag == Tag)
            return view.Value;
    return nullptr;
}

int THARTV5AdditionalStatusErrorFrame::MinimumFrameWidth() const
{
    return FNote->sizeHint().width();
}

int THARTV5AdditionalStatusErrorFrame::MaximumFrameWidth() const
{
    // Never below the minimum: with a size hint of 300 and a note 420 wide, both widths are 420.
    return std::max(sizeHint().width(), MinimumFrameWidth());
}

void THARTV5AdditionalStatusErrorFrame::ClearFrame()
{
    for (const TValueView& view : FViews) {
        view.Value->setText(QStringLiteral("-"));
        view.Value->setEnabled(false);
    }
}

std::optional<QString> THARTV5AdditionalStatusErrorFrame::ValueOf(
    const TAdditionalTransmitterStatusAndError& Holder, int Tag) const
{
    switch (Tag) {
    case V5StatusTags::OperatingMode1:
        return Holder.UseEnabledOperatingMode1()
            ? std::optional(Format(QStringLiteral("%0.2x"), { Holder.OperatingMode1() }))
            : std::nullopt;
    case V5StatusTags::OperatingMode2:
        return Holder.UseEnabledOperatingMode2()
            ? std::optional(Format(QStringLiteral("%0.2x"), { Holder.OperatingMode2() }))
            : std::nullopt;
    case V5StatusTags::AnalogOutputSaturated:
        return Holder.UseEnabledAnalogOutputSaturated()
            ? std::optional(Format(QStringLiteral("%0.6x"), { Holder.AnalogOutputSaturated() }))
            : std::nullopt;
    case V5StatusTags::AnalogOutputFixed:
        return Holder.UseEnabledAnalogOutputFixed()
            ? std::optional(Format(QStringLiteral("%0.6x"), { Holder.AnalogOutputFixed() }))
            : std::nullopt;
    default:
        break;
    }
    // Other tags are used directly as status byte numbers, so a negative one must be turned away
    // before it reaches the holder as an index.
    if (Tag < 0 || !Holder.GetStatusByteUseEnabled(Tag))
        return std::nullopt;
    return Format(QStringLiteral("%0.2x"), { Holder.GetStatusByteIndex(Tag) });
}

void THARTV5AdditionalStatusErrorFrame::FillFrame()
{
    // Clearing first keeps a value that is no longer enabled from staying on show with its old
    // text.
    ClearFrame();
    const TAdditionalTransmitterStatusAndError* holder = GetDeviceErrorAndStatus();
    if (!holder)
        return;
    for (const TValueView& view : FViews) {
        if (const std::optional<QString> text = ValueOf(*holder, view.Tag)) {
            view.Value->setText(*text);
            view.Value->setEnabled(true);
        }
    }
}
