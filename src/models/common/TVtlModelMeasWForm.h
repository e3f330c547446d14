#pragma once
// The measurement window of the models without level bar or totaliser (K400, HZ800): primary value,
// measurement mode, loop current, one row of the model's own (its sensor temperature) and the status.
// The model window names that row and says what it shows.

#include "devicewindows/THARTVtlMeasWFormBase.h"

#include <optional>

class THART_VtlGenericMeasBlock;

class TVtlModelMeasWForm : public THARTVtlMeasWFormBase {
    Q_OBJECT
public:
    void UpdateMeasValueInWindow() override;

protected:
    // The model's row is added between the current and the status as Caption, its label named Name.
    TVtlModelMeasWForm(THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth,
        int mwHeight, const QString& ModelRowCaption, const QString& ModelRowName);
    // The text of the model's row; none when Block is not the model's block (the window then shows nothing
    // new).
    virtual std::optional<QString> ModelRowText(const THART_VtlGenericMeasBlock& Block) const = 0;

private:
    QLabel* ModelRowStaticText;
};
