/*
 * Copies the model's bit colours and translated bit texts from its table into the two check lists
 * of the status window, which are found by object name and skipped when absent.
 */
#include "models/common/TVtlModelDeviceStatusForm.h"

#include "devicewindows/TBitCheckList.h"
#include "models/common/rules/ModelWindowRules.h"

#include <QCoreApplication>

namespace {

// The texts keep the table's order, because SetEntries takes them beside a separate list of
// colours.
QStringList ModelStatusTexts(const TStatusBitTexts& Texts)
{
    QStringList out;
    for (const char* text : Texts)
        out << QCoreApplication::translate("ModelStatusTable", text);
    return out;
}

} // namespace

TVtlModelDeviceStatusForm::TVtlModelDeviceStatusForm(
    TComponent* AOwner, int aNodeID, int aDeviceID, const TModelStatusTable& Table)
    : TVtlGenDeviceStatusANDErrorForm(AOwner, aNodeID, aDeviceID)
    , FTable(Table)
{
}

void TVtlModelDeviceStatusForm::InitBitColors()
{
    // Both colour arrays are set first, since the lists below are built from them.
    FDeviceStatusArrayColor = ModelStatusBitColors();
    FDeviceErrorArrayColor = FTable.ErrorColors;
    if (auto* list = findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox")))
        list->SetEntries(
            ModelStatusTexts(FTable.StatusTexts), { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    if (auto* list = findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox")))
        list->SetEntries(
            ModelStatusTexts(FTable.ErrorTexts), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}
