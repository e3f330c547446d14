#include "models/k400/TVtlK400DeviceStatusANDErrorForm.h"

#include "devicewindows/TBitCheckList.h"
#include "models/common/ModelWindowRules.h"
#include "models/k400/K400WindowRules.h"

#include <QCoreApplication>

namespace {

QStringList k400BitTexts(const TStatusBitTexts& Texts)
{
    QStringList out;
    for (const char* text : Texts)
        out << QCoreApplication::translate("K400WindowRules", text);
    return out;
}

} // namespace

void TVtlK400DeviceStatusANDErrorForm::InitBitColors()
{
    TVtlGenDeviceStatusANDErrorForm::InitBitColors();
    FDeviceStatusArrayColor = ModelStatusBitColors();
    FDeviceErrorArrayColor = K400ErrorBitColors;
    // The family's lists are found by name: the model names their entries anew.
    if (auto* status = findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox")))
        status->SetEntries(
            k400BitTexts(K400StatusBitTexts), { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    if (auto* errors = findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox")))
        errors->SetEntries(
            k400BitTexts(K400ErrorBitTexts), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}
