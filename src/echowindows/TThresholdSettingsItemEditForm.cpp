/*
 * Modal-style editor for one threshold item that the caller keeps owning. Setting an item copies
 * its fields into the widgets; nothing goes back to it until Apply, which closes the dialog as
 * accepted only when the write succeeds. Cancel and Escape reject and leave the item as it was.
 */
#include "echowindows/TThresholdSettingsItemEditForm.h"

#include "ui_TThresholdSettingsItemEditForm.h"

#include "devicewindows/CentreOnOwner.h"
#include "echo/TThresholdSettingsItem.h"
#include "echowindows/ThresholdItemEdits.h"

#include <QKeyEvent>

TThresholdSettingsItemEditForm::TThresholdSettingsItemEditForm(QWidget* Parent)
    : QDialog(Parent)
    , FUi(std::make_unique<Ui::TThresholdSettingsItemEditForm>())
{
    FUi->setupUi(this);
    // Ties the window to its layout's size hint, so hiding or showing TopPanel3 resizes the dialog
    // and the user cannot.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(FUi->ApplyGomb, &QPushButton::clicked, this, &TThresholdSettingsItemEditForm::ApplyGombClick);
    connect(FUi->CancelGomb, &QPushButton::clicked, this, &TThresholdSettingsItemEditForm::CancelGombClick);
    SetEditAllFieldsEnabled(false);
}

TThresholdSettingsItemEditForm::~TThresholdSettingsItemEditForm()
{
    // Only drops the pointer; the item is not deleted here.
    SetThresholdSettingsItem(nullptr);
}

void TThresholdSettingsItemEditForm::SetEditAllFieldsEnabled(bool Value)
{
    FEditAllFieldsEnabled = Value;
    FUi->TopPanel2->setVisible(true);
    FUi->TopPanel3->setVisible(Value);
}

void TThresholdSettingsItemEditForm::SetThresholdSettingsItem(TThresholdSettingsItem* Value)
{
    // Setting the same item again does not reload it, so edits in the widgets stay; to reread a
    // changed item, pass nullptr first.
    if (FThresholdSettingsItem == Value)
        return;
    FThresholdSettingsItem = Value;
    if (Value)
        LoadItemFields();
}

void TThresholdSettingsItemEditForm::LoadItemFields()
{
    const TThresholdSettingsItem& point = *FThresholdSettingsItem;
    const TThresholdItemFields fields = ReadThresholdItemFields(point);
    ShowThresholdItemFields(*FUi, fields);
    FUi->NameValueEdit->setText(fields.CaptionName);
    FUi->DistanceUnitLabel->setText(point.GetDistValueUnitStr());
    FUi->DistWidthUnitLabel->setText(point.GetDistValueUnitStr());
    FUi->AmplitudeUnitLabel->setText(point.GetAmplValueUnitStr());
    // An item without a width keeps its width fields visible but greyed.
    const bool width = ThresholdItemHasWidth(&point);
    FUi->WithCoarseValueLabel->setEnabled(width);
    FUi->DistWidthLabel->setEnabled(width);
    FUi->WithCoarseValueSPE->setEnabled(width);
    FUi->DistWidthSPE->setEnabled(width);
}

bool TThresholdSettingsItemEditForm::WriteItemFields()
{
    // An edit still being typed in counts with what it shows.
    for (QAbstractSpinBox* edit : findChildren<QAbstractSpinBox*>())
        edit->interpretText();
    TThresholdItemFields fields = ThresholdItemFieldsShown(*FUi);
    fields.CaptionName = FUi->NameValueEdit->text();
    return WriteThresholdItemFields(FThresholdSettingsItem, fields, true);
}

void TThresholdSettingsItemEditForm::ApplyGombClick()
{
    // When the write returns false the dialog stays open with the typed values.
    if (WriteItemFields())
        accept();
}

void TThresholdSettingsItemEditForm::CancelGombClick()
{
    reject();
}

void TThresholdSettingsItemEditForm::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        // Goes through the button, so Escape and a mouse click share one cancel path.
        FUi->CancelGomb->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TThresholdSettingsItemEditForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    CentreOnOwner(*this);
    FUi->EnabledCheckBox->setFocus();
}
