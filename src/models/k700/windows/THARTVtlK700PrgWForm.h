#pragma once
// The K700 programming window in its two variants: the K700 window (KJx700 sub-type) and the KR700 window
// (every other sub-type). The edition form shows the edition firm's texts: caption "Pelkor - PHW-3" or
// "Pelkor - PHW-8", first page "Device (PHW-3)" or "Device (PHW-8)", device name and factory name in the
// information box. It works on the family window's pages and Send logic.
//
// Construction: NewObject<THARTVtlK700PrgWForm>(Engine, ParameterHolder, Variant, Edition).

#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "models/k700/K700DeviceRules.h"

class THARTVtlK700PrgWForm : public THARTVtlGenericPrgWForm {
    Q_OBJECT
public:
    THARTVtlK700PrgWForm(
        THART_VtlGeneric* AOwner, TParameterHolder* aParameterHolder, TK700ProgWindowVariant aVariant, bool aEdition);

    TK700ProgWindowVariant Variant() const { return FVariant; }
    bool Edition() const { return FEdition; }
    // The caption of the device page (the root of the page tree).
    QString DevicePageCaption() const;

private:
    void ApplyFormTexts();

    TK700ProgWindowVariant FVariant;
    bool FEdition;
};
