#pragma once
// What every measurement window of the maker's devices shares: the rows "Primary value:", "Measurement
// mode:" and "Current:" at the top, "Status:" at the bottom, and how the common texts fill them, the last
// update and the relay box. A concrete window adds its own rows between the current and the status, then
// calls AddStatusRow.

#include "devicewindows/TGenericMeasWFormGenGraphic.h"

struct THARTVtlGenericMeasTexts;

class THARTVtlMeasWFormBase : public TGenericMeasWFormGenGraphic {
    Q_OBJECT
protected:
    // Adds the primary value, measurement mode and current rows.
    THARTVtlMeasWFormBase(
        THART_Generic* AOwner, int MyNodeID, int MyDevID, int mwLeft, int mwTop, int mwWidth, int mwHeight);

    // Adds the status row below the rows added so far.
    void AddStatusRow();
    // Shows the last update, the primary value, the current, the mode, the status (also as its hint) and
    // the relay (the relay box only when the device has one).
    void ShowCommonMeasTexts(const THARTVtlGenericMeasTexts& Texts);

    QLabel* PrimaryValueStaticText = nullptr;
    QLabel* MeasModeStaticText = nullptr;
    QLabel* CurrentStaticText = nullptr;
    QLabel* StatusStaticText = nullptr;
};
