/*
 * Runs the entry of one source and output pair. The widgets are the storage: setters write into
 * them and getters read them back, with no copy kept beside them. A caller therefore loads the
 * fields before each opening and reads them after an accepted one. The event filter leads Enter
 * from field to field.
 */
#include "devicewindows/TVMTEditForm.h"
#include "ui_TVMTEditForm.h"

#include "controls/SmallControlRoutines.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TVMTEditForm::TVMTEditForm(QWidget* Owner)
    : QDialog(Owner)
{
    setObjectName(QStringLiteral("TVMTEditForm"));
    Ui::TVMTEditForm ui;
    ui.setupUi(this);
    SourceGroupBox = ui.SourceGroupBox;
    OutputGroupBox = ui.OutputGroupBox;
    SourceValueEdit = ui.SourceValueEdit;
    OutputValueEdit = ui.OutputValueEdit;
    SourceDimLabel = ui.SourceDimLabel;
    OutputDimLabel = ui.OutputDimLabel;
    ValuesPairNameLabel = ui.ValuesPairNameLabel;
    OkGomb = ui.OkGomb;
    CancelGomb = ui.CancelGomb;

    // Enter moves from the source to the output and from there to "Ok"; only "Ok" accepts (no button is
    // the form's default).
    SourceValueEdit->installEventFilter(this);
    // Both fields share one filter, which tells them apart by the watched object.
    OutputValueEdit->installEventFilter(this);
    connect(OkGomb, &QPushButton::clicked, this, &QDialog::accept);
    // Cancelling restores nothing: the edited values stay in the fields, so the caller must look
    // at the dialog's result before reading them.
    connect(CancelGomb, &QPushButton::clicked, this, &QDialog::reject);
}

bool TVMTEditForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (IsEnterKeyPress(Event)) {
        if (Watched == SourceValueEdit)
            OutputValueEdit->setFocus();
        else
            OkGomb->setFocus();
        // The key is swallowed here, so neither the spin box nor the dialog acts on it as well.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TVMTEditForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Done at each showing, because a reused dialog would otherwise open on the control that had
    // the focus last. With the text selected, typing replaces the old value.
    SourceValueEdit->setFocus();
    SourceValueEdit->selectAll();
}

QString TVMTEditForm::GetSourceName() const
{
    return SourceGroupBox->title();
}
void TVMTEditForm::SetSourceName(const QString& Value)
{
    SourceGroupBox->setTitle(Value);
}
QString TVMTEditForm::GetOutputName() const
{
    return OutputGroupBox->title();
}
void TVMTEditForm::SetOutputName(const QString& Value)
{
    OutputGroupBox->setTitle(Value);
}
float TVMTEditForm::GetSourceValue() const
{
    return static_cast<float>(SourceValueEdit->value());
}
void TVMTEditForm::SetSourceValue(float Value)
{
    // The spin box rounds to its decimals and clamps to its range, so GetSourceValue can return
    // something other than what was set here. The output value behaves the same.
    SourceValueEdit->setValue(Value);
}
float TVMTEditForm::GetOutputValue() const
{
    return static_cast<float>(OutputValueEdit->value());
}
void TVMTEditForm::SetOutputValue(float Value)
{
    OutputValueEdit->setValue(Value);
}
QString TVMTEditForm::GetSourceDim() const
{
    return SourceDimLabel->text();
}
void TVMTEditForm::SetSourceDim(const QString& Value)
{
    SourceDimLabel->setText(Value);
}
QString TVMTEditForm::GetOutputDim() const
{
    return OutputDimLabel->text();
}
void TVMTEditForm::SetOutputDim(const QString& Value)
{
    OutputDimLabel->setText(Value);
}
QString TVMTEditForm::GetValuesPairName() const
{
    return ValuesPairNameLabel->text();
}
void TVMTEditForm::SetValuesPairName(const QString& Value)
{
    ValuesPairNameLabel->setText(Value);
}
