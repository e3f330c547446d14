#pragma once
// The measurement window of the maker's generic family: PV, measurement mode, loop current, level, the
// level percent as a bar with the "Over 100%" and "Less 0%" indicators, the totalisers, the measurement
// status and, for devices with a relay, the relay state. The rows are added in code (AddMeasRow); the
// level-percent row's bar and indicators are the form THARTVtlGenericMeasWForm.ui.

#include "devicewindows/THARTVtlMeasWFormBase.h"

class QProgressBar;
class TTriangle;

class THARTVtlGenericMeasWForm : public THARTVtlMeasWFormBase {
    Q_OBJECT
public:
    THARTVtlGenericMeasWForm(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    void UpdateMeasValueInWindow() override;

protected:
    // Shows Texts in every row, the bar and its indicators; windows that compute the texts their own way
    // show them with this.
    void ShowMeasTexts(const THARTVtlGenericMeasTexts& Texts);

    QLabel* LevelStaticText = nullptr;
    QProgressBar* LevelProgressBar = nullptr;
    TTriangle* Over100Triangle = nullptr;
    TTriangle* Less0Triangle = nullptr;
    QLabel* TotaliserStaticText = nullptr;
};
