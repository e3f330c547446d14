/*
 * Fills the status window's two bit lists with translated texts and colours. The error colours and
 * both text sets come from the GOB900 table, the status colours from the rule shared by the
 * models. Texts and colours are matched by position, so their order must stay the same.
 */
#include "models/gob900/TVtlGOB900DeviceStatusANDErrorForm.h"

#include "devicewindows/TBitCheckList.h"
#include "models/common/rules/ModelWindowRules.h"
#include "models/gob900/rules/GOB900StatusTable.h"

#include <QCoreApplication>

namespace {

// Free functions have no tr(), so the lookup names its translation context itself; the texts must
// be filed under exactly this name.
constexpr const char* GOB900StatusContext = "TVtlGOB900DeviceStatusANDErrorForm";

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
    const TModelStatusTable& table = GOB900StatusTable();
    // The colours are kept in the members as well as given to the lists, so both hold the same
    // set.
    FDeviceStatusArrayColor = ModelStatusBitColors();
    FDeviceErrorArrayColor = table.ErrorColors;
    // Both list boxes must already exist under these object names when this runs.
    findChild<TBitCheckList*>(QStringLiteral("StatusCheckListBox"))
        ->SetEntries(
            gob900StatusTexts(table.StatusTexts), { FDeviceStatusArrayColor.begin(), FDeviceStatusArrayColor.end() });
    findChild<TBitCheckList*>(QStringLiteral("ErrorCheckListBox"))
        ->SetEntries(
            gob900StatusTexts(table.ErrorTexts), { FDeviceErrorArrayColor.begin(), FDeviceErrorArrayColor.end() });
}
