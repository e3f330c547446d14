/*
 * Shows how far a scan has got as a message, a bar and a row of text cells. The label's own text
 * is the only record of the cells: InitState lays out blank ones, and UpdateLabelsAndProgressBar
 * then overwrites them in place, so InitState must come first.
 */
#include "app/TScanningNetworkForm.h"
#include "ui_TScanningNetworkForm.h"

#include "devicewindows/CentreOnOwner.h"
#include "platform/SysUtils.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TScanningNetworkForm::TScanningNetworkForm(QWidget* AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ScanningNetworkForm"));
    // Only the wrapper is local; the widgets belong to the dialog, so the pointers kept below
    // outlive it.
    Ui::TScanningNetworkForm ui;
    ui.setupUi(this);
    FMessageLabel = ui.MessageLabel;
    FFoundLabel = ui.FoundDevicesLabel;
    FProgressBar = ui.ScanProgressBar;
    QPushButton* abort = ui.AbortButton;
    connect(abort, &QPushButton::clicked, this, [this] { reject(); });
}

void TScanningNetworkForm::InitState(int max_poz)
{
    QString cells;
    // The bound is the last position, not a count: 2 gives three cells, nine characters.
    for (int i = 0; i <= max_poz; ++i)
        cells += QStringLiteral("__ ");
    FFoundLabel->setText(cells);
    FProgressBar->setMaximum(std::max(0, max_poz));
    FProgressBar->setValue(0);
    if (isVisible())
        adjustSize();
}

void TScanningNetworkForm::UpdateLabelsAndProgressBar(
    const QString& message_label, int progress_pos, int found_device_state)
{
    FMessageLabel->setText(message_label);
    FProgressBar->setValue(progress_pos);
    QString cells = FFoundLabel->text();
    const int at = progress_pos * 3;
    // Of nine characters, position 2 takes 6 and 7; position 3 would start at 9, so its cell is
    // skipped, though message and bar have already changed.
    if (progress_pos < 0 || at + 2 > cells.size())
        return;
    QString cell = QStringLiteral("__");
    if (found_device_state == 1)
        cell = QStringLiteral("xx");
    else if (found_device_state == 2)
        cell = Format(QStringLiteral("%0.2d"), { progress_pos });
    cells.replace(at, 2, cell);
    FFoundLabel->setText(cells);
}

void TScanningNetworkForm::UpdateLabels(const QString& message_label)
{
    FMessageLabel->setText(message_label);
}

void TScanningNetworkForm::ShowFormCenterOnOwner()
{
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();
    CentreOnOwner(*this);
    if (wasVisible) {
        show();
        activateWindow();
    }
}

QString TScanningNetworkForm::FoundDevicesText() const
{
    return FFoundLabel->text();
}

QString TScanningNetworkForm::MessageText() const
{
    return FMessageLabel->text();
}

// The base reject() is not called, so the dialog stays open while the handler ends the scan.
void TScanningNetworkForm::reject()
{
    if (!OnAbortNetworkScanning)
        return;
    FMessageLabel->setText(tr("The aborting in progress..."));
    OnAbortNetworkScanning(this);
}
