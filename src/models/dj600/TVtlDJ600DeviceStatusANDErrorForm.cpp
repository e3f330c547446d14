#include "models/dj600/TVtlDJ600DeviceStatusANDErrorForm.h"

#include "devicewindows/TBitCheckList.h"
#include "models/common/rules/ModelWindowRules.h"

#include <QCoreApplication>

namespace {

constexpr const char* DJ600StatusContext = "TVtlDJ600DeviceStatusANDErrorForm";

const TStatusBitTexts DJ600ErrorBitTexts = {
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "No Echo"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Hardware failure (EEPROM Com. Err.)"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Incorrect checksum (EEPROM CRC Err.)"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "VMT Input Error"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "VMT Output Error"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "VMT Size Error"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "VMT Input over range"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Hardware failure (AC COM. Err.)"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Signal in F.D.B."),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Signal in N.D.B. (Level in the dead band)"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Sub0"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Pt. Error (Break in the temperature sensor circuit)"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Overflow"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Range adjustment failure"),
    "-",
    "-",
};

// The Dx600 family's status word, as the DR600 shows it.
const TStatusBitTexts DJ600StatusBitTexts = {
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Calc. Mode 0"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Calc. Mode 1"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Calc. Mode 2"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Manual Programming mode"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Remote Programming mode"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Simulation mode is active"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "User Secret Code is present"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Relay state"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Device is locked by USC"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Factory Locked"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "QDU detected"),
    "-",
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "On board logger open for read"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Device is in Calibration mode"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Measured value stable"),
    QT_TRANSLATE_NOOP("TVtlDJ600DeviceStatusANDErrorForm", "Com mode3 is active"),
};

constexpr TWinColor R = TWinColor::clRed;
constexpr TWinColor Y = TWinColor::clYellow;
constexpr TWinColor N = TWinColor::clNone;
const TDevErrorStatusColorArrayTypes DJ600ErrorBitColors = { R, R, R, R, R, R, R, R, Y, Y, Y, Y, Y, Y, N, N };

QStringList dj600StatusTexts(const TStatusBitTexts& Texts)
{
    QStringList out;
    for (const char* text : Texts)
        out << QCoreApplication::translate(DJ600StatusContext, text);
    return out;
}

} // namespace

TVtlDJ600DeviceStatusANDErrorForm::TVtlDJ600DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorForm(AOwner, aNodeID, aDeviceID)
{
    setObjectName(QStringLiteral("TVtlDJ600DeviceStatusANDErrorForm"));
}

void TVtlDJ600DeviceStatusANDErrorForm::InitBitColors()
{
    FDeviceStatusArrayColor = ModelStatusBitColors();
    FDeviceErrorArrayColor = DJ600ErrorBitColors;
    findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"))
        ->SetEntries(
            dj600StatusTexts(DJ600StatusBitTexts), { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"))
        ->SetEntries(
            dj600StatusTexts(DJ600ErrorBitTexts), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}
