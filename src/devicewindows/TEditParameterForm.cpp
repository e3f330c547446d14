#include "devicewindows/TEditParameterForm.h"
#include "ui_TEditParameterForm.h"

#include "controls/SmallControlRoutines.h"
#include "controls/SpinEditText.h"
#include "controls/TMyBaseSpinEdit.h"
#include "params/TParameterItem.h"
#include "platform/SysUtils.h"
#include "platform/UserDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

TEditParameterForm::TEditParameterForm(QWidget* Owner)
    : QDialog(Owner)
{
    setObjectName(QStringLiteral("TEditParameterForm"));
    Ui::TEditParameterForm ui;
    ui.setupUi(this);
    ParameterNameLabel = ui.ParameterNameLabel;
    ValuePages = ui.ValuePages;
    SingleValueEdit = ui.SingleValueEdit;
    SingleDimLabel = ui.SingleDimLabel;
    IntegerValueEdit = ui.IntegerValueEdit;
    IntegerDimLabel = ui.IntegerDimLabel;
    StringValueEdit = ui.StringValueEdit;
    OkGomb = ui.OkGomb;
    CancelGomb = ui.CancelGomb;
    SingleValueEdit->SetValueType(TValueType::vtFloat);
    IntegerValueEdit->SetValueType(TValueType::vtInteger);
    for (QWidget* field : { static_cast<QWidget*>(SingleValueEdit), static_cast<QWidget*>(IntegerValueEdit),
             static_cast<QWidget*>(StringValueEdit) })
        field->installEventFilter(this);
    connect(OkGomb, &QPushButton::clicked, this, [this] { OkPressed(); });
    connect(CancelGomb, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing else of the window is reached while a value is typed here; Esc and the close box cancel.
    setModal(true);
}

void TEditParameterForm::SetParameterItem(TParameterItem* Value)
{
    FItem = Value;
    if (!Value)
        return;
    ParameterNameLabel->setText(Value->GetNumStr() + QStringLiteral(" ="));
    SingleDimLabel->setText(Value->GetValueUnitDim());
    IntegerDimLabel->setText(Value->GetValueUnitDim());
    using T = TParameterItem::TParamValueType;
    const T type = Value->GetValueType();
    if (type == T::t_pvalue_single || type == T::t_pvalue_integer) {
        TMySpinEdit* edit = type == T::t_pvalue_single ? SingleValueEdit : IntegerValueEdit;
        edit->setToolTip(Value->GetName());
        if (type == T::t_pvalue_single)
            edit->SetDecimal(Value->GetValueDecimalNum());
        edit->SetMinValue(Value->GetMinValue());
        edit->SetMaxValue(Value->GetMaxValue());
        edit->SetCheckMinValue(Value->GetMinValueCheck());
        edit->SetCheckMaxValue(Value->GetMaxValueCheck());
        // Limits are told on Ok, never cropped while typing.
        edit->SetCheckOptions({});
        edit->SetValue(Value->GetValue());
        // An integer parameter holding a fraction (a file's value its check refused) has no whole number to
        // offer: rounding it would put a value in the box that neither the file nor the user gave.
        if (type == T::t_pvalue_integer && std::trunc(Value->GetValue()) != Value->GetValue())
            edit->setText(QString());
        ValuePages->setCurrentIndex(type == T::t_pvalue_single ? 0 : 1);
    } else {
        StringValueEdit->setMaxLength(Value->GetValueInStrMaxLength() > 0 ? Value->GetValueInStrMaxLength() : 4);
        StringValueEdit->setText(Value->GetValueInStr());
        ValuePages->setCurrentIndex(2);
    }
}

QWidget* TEditParameterForm::ActiveValueField() const
{
    switch (ValuePages->currentIndex()) {
    case 0:
        return SingleValueEdit;
    case 1:
        return IntegerValueEdit;
    default:
        return StringValueEdit;
    }
}

void TEditParameterForm::OkPressed()
{
    if (!FItem) {
        accept();
        return;
    }
    bool written = false;
    if (ValuePages->currentIndex() == 2) {
        if (StringValueEdit->text() != FItem->GetValueInStr()) {
            FItem->SetValueInStr(StringValueEdit->text());
            written = true;
        }
    } else {
        // Read from the text: the spin edit itself keeps a typed value inside the limits it shows.
        TMySpinEdit* edit = ValuePages->currentIndex() == 0 ? SingleValueEdit : IntegerValueEdit;
        // The text in the screen's number format, as the field shows and takes it ("2,4" or "2.4" under a
        // decimal comma).
        const std::optional<double> typed
            = SpinEditReadNumber(edit->text(), edit->GetValueType(), edit->GetThousands(), DefaultFormatSettings());
        // Only what the user typed, pasted or stepped is a value given: the item's value shown at its decimals
        // is none (Ok would write 2.4 over the file's 2.4004), nor is a text that says no number.
        if (!typed || !(edit->isModified() || edit->text() != FTextAtOpening)) {
            accept();
            return;
        }
        const bool ok = std::isfinite(static_cast<float>(*typed));
        const float value = ok ? static_cast<float>(*typed) : 0.0F;
        if (!ok || !FItem->ThisValueIsPossibleAssignIn(value)) {
            UserDialogs().MessageDlg(
                tr("The entered parameter value is not correct!"), TMsgDlgType::mtWarning, { TMsgDlgBtn::mbOK });
            edit->setFocus();
            return;
        }
        if (value != FItem->GetValue()) {
            FItem->SetValue(value);
            written = true;
        }
    }
    if (written)
        FItem->SetStatusIndex(-1);
    accept();
}

void TEditParameterForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    QWidget* field = ActiveValueField();
    field->setFocus();
    if (auto* edit = qobject_cast<TMySpinEdit*>(field)) {
        edit->setModified(false);
        FTextAtOpening = edit->text();
    }
}

bool TEditParameterForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (IsEnterKeyPress(Event)) {
        OkGomb->setFocus();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
