#include "models/gob900/TVtlGOB900DeviceStatusANDErrorForm.h"

#include "devicewindows/TBitCheckList.h"
#include "models/common/rules/ModelWindowRules.h"

#include <QCoreApplication>

namespace {

constexpr const char* GOB900StatusContext = "TVtlGOB900DeviceStatusANDErrorForm";

const TStatusBitTexts GOB900ErrorBitTexts = {
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "No input signal"),
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Memory error"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Value error"),
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Temp error"),
    "-",
    "-",
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calibration error"),
};

const TStatusBitTexts GOB900StatusBitTexts = {
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calc. Mode 0"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calc. Mode 1"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Calc. Mode 2"),
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Remote programming mode"),
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Simulation mode is active"),
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    "-",
    QT_TRANSLATE_NOOP("TVtlGOB900DeviceStatusANDErrorForm", "Device is in Calibration mode"),
    "-",
    "-",
};

constexpr TWinColor R = TWinColor::clRed;
constexpr TWinColor Y = TWinColor::clYellow;
constexpr TWinColor N = TWinColor::clNone;
const TDevErrorStatusColorArrayTypes GOB900ErrorBitColors = { R, R, R, Y, R, R, R, R, Y, Y, N, Y, Y, Y, Y, R };

QStringList gob900StatusTexts(const TStatusBitTexts& Texts)
{
    QStringList out;
    for (const char* text : Texts)
        out << QCoreApplication::translate(GOB900StatusContext, text);
    return out;
}

} // namespace

TVtlGOB900DeviceStatusANDErrorForm::TVtlGOB900DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorWithAStatusHV5Form(AOwner, aNodeID, aDeviceID)
{
    setObjectName(QStringLiteral("TVtlGOB900DeviceStatusANDErrorForm"));
}

void TVtlGOB900DeviceStatusANDErrorForm::InitBitColors()
{
    FDeviceStatusArrayColor = ModelStatusBitColors();
    FDeviceErrorArrayColor = GOB900ErrorBitColors;
    findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"))
        ->SetEntries(gob900StatusTexts(GOB900StatusBitTexts),
            { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"))
        ->SetEntries(
            gob900StatusTexts(GOB900ErrorBitTexts), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}
