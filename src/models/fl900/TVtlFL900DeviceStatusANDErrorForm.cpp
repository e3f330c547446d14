#include "models/fl900/TVtlFL900DeviceStatusANDErrorForm.h"

#include "devicewindows/TBitCheckList.h"
#include "models/common/ModelWindowRules.h"
#include "models/fl900/FL900WindowRules.h"

#include <QCoreApplication>

namespace {

QStringList FL900StatusFormTexts(const TStatusBitTexts& Texts)
{
    QStringList out;
    for (const char* text : Texts)
        out << QCoreApplication::translate("StatusBitTables", text);
    return out;
}

} // namespace

TVtlFL900DeviceStatusANDErrorForm::TVtlFL900DeviceStatusANDErrorForm(TComponent* AOwner, int aNodeID, int aDeviceID)
    : TVtlGenDeviceStatusANDErrorForm(AOwner, aNodeID, aDeviceID)
{
    setObjectName(QStringLiteral("TVtlFL900DeviceStatusANDErrorForm"));
}

void TVtlFL900DeviceStatusANDErrorForm::InitBitColors()
{
    FDeviceStatusArrayColor = ModelStatusBitColors();
    FDeviceErrorArrayColor = FL900ErrorBitColors;
    // The lists are the family window's; the FL900 gives them its own texts.
    if (auto* status = findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox")))
        status->SetEntries(FL900StatusFormTexts(FL900StatusBitTexts),
            { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    if (auto* errors = findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox")))
        errors->SetEntries(
            FL900StatusFormTexts(FL900ErrorBitTexts), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}
