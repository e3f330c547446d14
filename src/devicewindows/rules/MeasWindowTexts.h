#pragma once
// What the measurement windows show, worked out from the device's identity and measurement block without
// any widget: the windows only put these texts into their labels.

#include "devicewindows/rules/DeviceWindowColors.h"
#include "platform/TDateTime.h"

#include <QString>

class TDeviceIdentData;
class THART_GenericMeasBlock;
class THART_VtlGenericMeasBlock;

// "Node [02] - [97.0C.012345] TAG".
QString MeasWindowCaption(int NodeID, const TDeviceIdentData& Identity, const QString& Tag);

// The texts of the device box.
struct TMeasDeviceBoxTexts {
    QString DeviceID; // six hex digits
    QString FactoryID; // four hex digits
    QString DeviceType; // four hex digits
    QString Tag;
    QString Descriptor;
};
TMeasDeviceBoxTexts MeasDeviceBoxTexts(const TDeviceIdentData& Identity, const QString& Tag, const QString& Descriptor);

// The LED's colour for a polling state: 1 yellow, 2 green, 3 lime, 5 and 6 red, any other off.
TWinColor PollingStateLedColor(int PollingState);

// Any HART device: the dynamic variables, the loop current and percent of range.
struct THARTGenericMeasTexts {
    QString LastUpdate; // "hh:nn:ss"
    QString PV;
    QString Current; // "%f mA, %f %%"
    QString SV;
    QString TV;
    QString QV;
};
THARTGenericMeasTexts HARTGenericMeasTexts(const THART_GenericMeasBlock& Block, TDateTime Now);

// The maker's generic family: level, level percent with its bar and range triangles, totalisers, mode,
// status and relay.
struct THARTVtlGenericMeasTexts {
    QString LastUpdate;
    QString PV;
    QString Current; // "%f mA"
    QString Level; // "%0.4f %s; %f%%"
    int LevelBarPosition = 0; // the level percent rounded; 0 when it is not a number
    QString LevelBarText; // "%0.2f%%"
    bool Over100On = false; // on unless the level percent is 100 or less
    bool Less0On = false; // on unless it is 0 or more
    QString Totalisers;
    QString Status; // also the status text's hint
    QString Mode;
    bool RelayPresent = false;
    QString Relay;
};
THARTVtlGenericMeasTexts HARTVtlGenericMeasTexts(const THART_VtlGenericMeasBlock& Block, TDateTime Now);
