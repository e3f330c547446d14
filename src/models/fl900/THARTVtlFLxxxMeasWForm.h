#pragma once
// The measurement window of the FLxxx float-type transmitters: the maker's window showing the temperature
// and the sensor range where the others show level values, with the sensor range on the bar and no
// totaliser. THARTVtlFL900MeasWForm is the FL900's window, the same with its own name.

#include "devicewindows/THARTVtlGenericMeasWForm.h"

class THARTVtlFLxxxMeasWForm : public THARTVtlGenericMeasWForm {
    Q_OBJECT
public:
    THARTVtlFLxxxMeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;
};

class THARTVtlFL900MeasWForm : public THARTVtlFLxxxMeasWForm {
    Q_OBJECT
public:
    THARTVtlFL900MeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);
};
