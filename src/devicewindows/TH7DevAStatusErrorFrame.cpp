/*
 * Shows one status byte in each roll-out, as hex text and, where its bits have names, as a check
 * list. The constructor builds the roll-outs from the status table and records their widgets in
 * FViews; the later methods search FViews by byte index, not by position. FBinding decides when
 * the display changes: a holder change leads to FillFrame, the loss of the holder to ClearFrame.
 * The same FillFrame also runs after new bit names are set.
 */
#include "devicewindows/TH7DevAStatusErrorFrame.h"
#include "ui_TH7DevAStatusErrorFrame.h"

#include "devicewindows/TBitCheckList.h"
#include "devicewindows/TRollOutGroup.h"
#include "devicewindows/rules/StatusBitTables.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TH7DevAStatusErrorFrame::TH7DevAStatusErrorFrame(QWidget* Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("TH7DevAStatusErrorFrame"));
    Ui::TH7DevAStatusErrorFrame ui;
    ui.setupUi(this);
    QVBoxLayout* rollOuts = ui.RollOutsLayout;
    for (const TH7StatusRollOutRow& row : H7StatusRollOutRows()) {
        auto* content = new QWidget;
        auto* contentLayout = new QHBoxLayout(content);
        contentLayout->setContentsMargins(12, 0, 0, 4);
        auto* value = new QLabel(QStringLiteral("-"));
        value->setObjectName(QStringLiteral("ValueText%1").arg(row.ByteIndex));
        value->setMinimumWidth(28);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        contentLayout->addWidget(value);
        TBitCheckList* bits = nullptr;
        if (!row.BitTexts.empty()) {
            bits = new TBitCheckList;
            bits->setObjectName(QStringLiteral("CheckList%1").arg(row.ByteIndex));
            QStringList texts;
            for (const char* text : row.BitTexts)
                texts << QCoreApplication::translate("StatusBitTables", text);
            bits->SetEntries(texts);
            contentLayout->addWidget(bits, 1);
        } else {
            contentLayout->addStretch(1);
        }
        auto* rollOut = new TRollOutGroup(QCoreApplication::translate("StatusBitTables", row.Caption));
        rollOut->SetContent(content);
        // Above the closing stretch.
        rollOuts->insertWidget(rollOuts->count() - 1, rollOut);
        // The layout is kept with the view because SetByteBitTexts may later have to swap the
        // closing stretch for a check list.
        FViews.push_back({ row.ByteIndex, value, bits, contentLayout });
    }
    // Wide enough for the widest roll-out beside the vertical scroll bar.
    ui.ScrollBox->setMinimumSize(ui.ScrollContents->sizeHint().width() + 24, 420);

    // SetDeviceErrorAndStatus only hands the holder to the binding, so without these two callbacks
    // the frame would never follow it.
    FBinding.OnHolderChanged = [this] { FillFrame(); };
    FBinding.OnHolderGone = [this] { ClearFrame(); };
    ClearFrame();
}

void TH7DevAStatusErrorFrame::SetDeviceErrorAndStatus(TBaseStatusAndErrorHolder* Value)
{
    FBinding.ShowHolder(Value);
}

QLabel* TH7DevAStatusErrorFrame::ValueText(int ByteIndex) const
{
    for (const TByteView& view : FViews)
        if (view.Tag == ByteIndex)
            return view.Value;
    return nullptr;
}

TBitCheckList* TH7DevAStatusErrorFrame::CheckList(int ByteIndex) const
{
    for (const TByteView& view : FViews)
        if (view.Tag == ByteIndex)
            return view.Bits;
    return nullptr;
}

bool TH7DevAStatusErrorFrame::SetByteBitTexts(int ByteIndex, const QStringList& Texts)
{
    // By reference, not by copy: a newly made check list has to be stored in the view, or
    // FillFrame and CheckList would not find it.
    for (TByteView& view : FViews) {
        if (view.Tag != ByteIndex)
            continue;
        if (!view.Bits) {
            // The byte's row ends in a stretch; the check list takes its place.
            delete view.Layout->takeAt(view.Layout->count() - 1);
            view.Bits = new TBitCheckList;
            view.Bits->setObjectName(QStringLiteral("CheckList%1").arg(ByteIndex));
            view.Layout->addWidget(view.Bits, 1);
        }
        view.Bits->SetEntries(Texts);
        // The new entries take their bits from the current holder at once; without a holder they
        // end up unchecked and disabled.
        FillFrame();
        return true;
    }
    return false;
}

void TH7DevAStatusErrorFrame::ClearFrame()
{
    for (const TByteView& view : FViews) {
        view.Value->setText(QStringLiteral("-"));
        if (view.Bits) {
            view.Bits->SetBits(0, 8);
            view.Bits->SetEntriesEnabled(false);
        }
    }
}

void TH7DevAStatusErrorFrame::FillFrame()
{
    // Clearing first makes a byte that the holder does not give show "-" instead of the value of
    // the previous fill.
    ClearFrame();
    const TBaseStatusAndErrorHolder* holder = FBinding.Holder();
    if (!holder)
        return;
    for (const TByteView& view : FViews) {
        uint8_t byte = 0;
        // A negative tag is never asked of the holder; such a row stays as ClearFrame left it.
        if (view.Tag < 0 || !holder->GetValue(view.Tag, byte))
            continue;
        // Two digits at least, so byte 5 reads "05".
        view.Value->setText(Format(QStringLiteral("%0.2x"), { byte }));
        view.Value->setEnabled(holder->GetUsedOnEnabledValue(view.Tag));
        if (view.Bits)
            view.Bits->SetBits(byte, 8);
    }
}
