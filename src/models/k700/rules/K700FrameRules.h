#pragma once
// Decisions of the K700 parameter frames that need no widget: which picture a tank shape, a relay setting
// or an open-channel flume shows, the buttons of the table editor's right panel, when the linearisation
// message shows, and the lists and texts the K700 programming windows give the frames in place of the
// parameter table's own.

#include "params/ParamItemTypes.h"

#include <QString>
#include <QStringList>

// The digit code of a binding table row (see TFrameBinding) for the slot Slot of a parameter of type
// Type: a slot spans the digits its parameter's segmentation gives it (slot A of a "DC_BA" parameter is
// digits 1 and 2, its slot C digits 3 and 4), a slot of an unsegmented parameter is its own digit.
int K700BindingDigit(TRParamType Type, TParamDigitSType Slot);

// The shape code of the two shape combos: 10 x the shape's value, plus the bottom's value when one is
// chosen (0 or more).
int TankShapeCode(int aShapeValue, int aBottomValue);
// The picture of a shape code in the tank/silo frame (codes 10 to 50) and in its newer twin (codes 0 to
// 40); empty for a code without a picture.
QString TankShapePictureName(int aCode);
QString Dx900ProTankShapePictureName(int aCode);

// The relay diagram of the Outputs page from the relay mode's item index, the relay function's item index
// and the energised (EN) and de-energised (DEN) values; empty for no picture. EN > DEN, or either not a
// number, draws the rising form.
QString K700RelayPictureName(int aModeIndex, int aFunctionIndex, double aEnergised, double aDeEnergised);

// The flume picture of an open-channel flow method value; empty for a method without one.
QString K700FlumePictureName(int aMethod);

// The five buttons of the table editor's right panel.
struct TVMTRightPanelButtons {
    bool Get = false;
    bool Send = false;
    bool DelAll = false;
    bool Load = false;
    bool Save = false;
    bool operator==(const TVMTRightPanelButtons&) const = default;
};
// Buttons off: all five off. On: Get and Load; Send when the table has items and is enabled; Save when it
// has items; Del All when asked for and the table is enabled.
TVMTRightPanelButtons VMTRightPanelButtons(bool aButtonsOn, bool aHasItems, bool aTableEnabled, bool aDelAllAsked);

// The linearisation message shows when the table is in use (the hidden box checked) and the frame lets
// it show.
inline bool VMTMessageVisible(bool aTableInUse, bool aMsgLabelVisible)
{
    return aTableInUse && aMsgLabelVisible;
}

// "caption=value" lines the K700 windows give their combo boxes.
QStringList K700OperatingModeLines();
QStringList K700EngineeringUnitLines();
QStringList K700CalculationModeLines();
// Six calculation systems for the K700 variant, the first two for the KR700 variant.
QStringList K700CalculationSystemLines(bool aKR700);
QStringList K700FlumeLines();

// The messages of the linearisation frames.
QString TankSiloVMTMessage();
QString VMTOnOffMessage();
QString K700VMTOnOffMessage();
