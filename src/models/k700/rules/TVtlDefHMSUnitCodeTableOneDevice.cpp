#include "models/k700/rules/TVtlDefHMSUnitCodeTableOneDevice.h"

#include "params/THMSUnitCodeTItems.h"

#include <QFile>

namespace {

struct TVtlDefUnit {
    uint16_t Code;
    const char* Text;
};

// Unit texts are the device's own symbols: they are shown as the device reports them, never translated.
constexpr TVtlDefUnit VtlDefUnits[] = {
    { 240, "liter/day" },
    { 241, "kg/m3" },
    { 242, "msec" },
    { 243, "ft/hour" },
    { 244, "dB" },
    { 245, "m/s2" },
    { 246, "ft/s2" },
};

} // namespace

// The resource must be registered from outside every namespace (Q_INIT_RESOURCE declares a function).
static void vtlDefInitUnitTableResources()
{
    Q_INIT_RESOURCE(K700FormData);
}

TVtlDefHMSUnitCodeTableOneDevice::TVtlDefHMSUnitCodeTableOneDevice(TComponent* AOwner)
    : THMSUnitCodeTableOneDevice(AOwner)
{
    if (GetUnitCodeTable()->GetTableItems()->Count() == 0)
        FillDefaults();
}

void TVtlDefHMSUnitCodeTableOneDevice::FillDefaults()
{
    THMSUnitCodeTableItem* table = GetUnitCodeTable();
    THMSUnitCodeTItems* units = table->GetTableItems();
    units->Clear();
    table->SetDevManufactoryID(DefaultManufactoryID);
    for (const TVtlDefUnit& unit : VtlDefUnits)
        units->AddNew(unit.Code, QString::fromLatin1(unit.Text), QString(), QString());
}

int32_t LoadVtlK700FormUnitCodeTable(THMSUnitCodeTableOneDevice& aTable)
{
    vtlDefInitUnitTableResources();
    QFile stored(QStringLiteral(":/formdata/THARTVtlK700PrgWForm.HMSUnitCodeTableOneDev"));
    if (!stored.open(QIODevice::ReadOnly))
        return 0;
    return aTable.LoadFromStream(&stored);
}
