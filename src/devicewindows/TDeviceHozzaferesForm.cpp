/*
 * Builds the wait dialog from its generated layout and keeps its text, progress, size and place
 * current while a batch runs. Message updates pass through SetMessageStr, where a pending
 * one-cycle message wins over the text given. Progress updates are ignored while the bar is
 * hidden, so SetProgressBarState has to show it first.
 */
#include "devicewindows/TDeviceHozzaferesForm.h"
#include "ui_TDeviceHozzaferesForm.h"

#include "controls/WindowPlacement.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int DeviceHozzaferesFormWidth = 380;
}

TDeviceHozzaferesForm::TDeviceHozzaferesForm(QWidget* Owner)
    : TWaitDialogBase(Owner)
{
    setObjectName(QStringLiteral("TDeviceHozzaferesForm"));
    // The layout object may go at the end of the constructor: the widgets it made are children of
    // the dialog, which keeps them alive for the stored pointers.
    Ui::TDeviceHozzaferesForm ui;
    ui.setupUi(this);
    MessageTitleLabel = ui.MessageTitleLabel;
    WaitLabel = ui.WaitLabel;
    ProgressBar = ui.ProgressBar;
    MessageLabel = ui.MessageLabel;
    CancelGomb = ui.CancelGomb;
    connect(CancelGomb, &QPushButton::clicked, this, [this] { RequestAbort(); });

    setFixedWidth(DeviceHozzaferesFormWidth);
    SetCancelAbortGombVisible(false);
}

void TDeviceHozzaferesForm::SetMessageTitle(const QString& Text)
{
    MessageTitleLabel->setText(Text.isEmpty() ? tr("Device read / write in progress...") : Text);
}

void TDeviceHozzaferesForm::SetMessageStr(const QString& Text)
{
    // With "A" pending, a call with "B" shows "A" and drops "B"; the next call with "C" shows "C".
    MessageLabel->setText(FixMessageStr.isEmpty() ? Text : FixMessageStr);
    FixMessageStr.clear();
}

QString TDeviceHozzaferesForm::GetMessageStr() const
{
    return MessageLabel->text();
}

void TDeviceHozzaferesForm::Show()
{
    ProgressBar->setValue(0);
    // The pending message is shown but not used up here, so it also replaces the first message
    // that follows.
    if (!FixMessageStr.isEmpty())
        MessageLabel->setText(FixMessageStr);
    QDialog::show();
}

QWidget* TDeviceHozzaferesForm::OwnerForm() const
{
    QWidget* owner = parentWidget();
    return owner && owner->isWindow() ? owner : nullptr;
}

void TDeviceHozzaferesForm::ShowInOwnerFormPoz()
{
    QWidget* owner = OwnerForm();
    if (!owner)
        return;
    Show();
    FormRepozToOwnerFormPoz(owner, FOwnerFormPoz);
}

void TDeviceHozzaferesForm::SetProgressBarState(int Maximum, bool Visible)
{
    ProgressBar->setMaximum(Maximum);
    ProgressBar->setValue(0);
    ProgressBar->setVisible(Visible);
}

void TDeviceHozzaferesForm::UpdateForm(const QString& Message, int Position, int Maximum)
{
    SetMessageStr(Message);
    UpdateProgressBar(Maximum, Position);
    repaint();
}

void TDeviceHozzaferesForm::UpdateForm(const QString& Message, int Position)
{
    SetMessageStr(Message);
    // isVisibleTo ignores whether the dialog itself is on screen, so progress set before Show is
    // not lost for that reason.
    if (ProgressBar->isVisibleTo(this))
        ProgressBar->setValue(Position);
}

void TDeviceHozzaferesForm::UpdateProgressbarMax(int Maximum)
{
    if (ProgressBar->isVisibleTo(this))
        ProgressBar->setMaximum(Maximum);
}

void TDeviceHozzaferesForm::UpdateProgressBar(int Maximum, int Position)
{
    if (!ProgressBar->isVisibleTo(this))
        return;
    // The maximum goes first because QProgressBar ignores a value outside its range: moving from
    // 10 to 20 steps at position 15, the reverse order would drop the 15.
    ProgressBar->setMaximum(Maximum);
    ProgressBar->setValue(Position);
}

void TDeviceHozzaferesForm::SetCancelAbortGombVisible(bool Value)
{
    FCancelGombEnabled = Value;
    CancelGomb->setVisible(Value);
    setFixedHeight(Value ? HeightWithCancel : HeightWithoutCancel);
}

void TDeviceHozzaferesForm::SetOwnerFormPozSettings(TFormPozType Value)
{
    if (Value == FOwnerFormPoz)
        return;
    FOwnerFormPoz = Value;
    // While the dialog is hidden the setting is only stored; ShowInOwnerFormPoz applies it later.
    if (QWidget* owner = OwnerForm(); owner && isVisible())
        FormRepozToOwnerFormPoz(owner, FOwnerFormPoz);
}

void TDeviceHozzaferesForm::FormRepozToOwnerFormPoz(QWidget* Owner, TFormPozType Position)
{
    const QRect dialog = frameGeometry();
    const QRect owner = Owner && Owner->isWindow() ? Owner->frameGeometry() : dialog;
    // When the rule yields no position, the dialog stays where it is but is still focused and
    // repainted.
    if (const std::optional<QPoint> topLeft = FormRepozTopLeft(dialog, owner, Position))
        PlaceWindowOnScreen(*this, *topLeft);
    if (isVisible() && !hasFocus())
        setFocus();
    // Painted now, without running the event loop (a reply must not be handled inside this call).
    repaint();
}
