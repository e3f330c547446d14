#pragma once
// The threshold point's fields in the controls of the point editors (the dialog and the list window's
// frame): both forms name the check boxes and spin edits alike, so one pair of helpers moves the values.
// The caption has its own control in each (an edit in the dialog, a label in the frame) and stays with
// the form.

#include "echowindows/rules/ThresholdItemEditRules.h"

// Shows Fields in the form's check boxes and value edits (Ui: the form's generated class).
template <class Ui> void ShowThresholdItemFields(const Ui& Form, const TThresholdItemFields& Fields)
{
    Form.EnabledCheckBox->setChecked(Fields.Enabled);
    Form.LockedOnCheckBox->setChecked(Fields.Locked);
    Form.DistCoarseValueSPE->setValue(static_cast<int>(Fields.DistCoarse));
    Form.ADCValueSPE->setValue(static_cast<int>(Fields.ADCValue));
    Form.WithCoarseValueSPE->setValue(static_cast<int>(Fields.WidthCoarse));
    Form.DistanceSPE->setValue(Fields.DistValue);
    Form.AmplitudeSPE->setValue(Fields.AmplValue);
    Form.DistWidthSPE->setValue(Fields.DistWidthValue);
}

// The fields the form's check boxes and value edits hold (the caption left empty).
template <class Ui> TThresholdItemFields ThresholdItemFieldsShown(const Ui& Form)
{
    TThresholdItemFields fields;
    fields.Enabled = Form.EnabledCheckBox->isChecked();
    fields.Locked = Form.LockedOnCheckBox->isChecked();
    fields.DistCoarse = Form.DistCoarseValueSPE->value();
    fields.ADCValue = Form.ADCValueSPE->value();
    fields.WidthCoarse = Form.WithCoarseValueSPE->value();
    fields.DistValue = Form.DistanceSPE->value();
    fields.AmplValue = Form.AmplitudeSPE->value();
    fields.DistWidthValue = Form.DistWidthSPE->value();
    return fields;
}
