#include "devicewindows/rules/ParameterRows.h"

#include "params/ParameterContainerTypes.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterItem.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString ParameterRowsTr(const char* Text)
{
    return QCoreApplication::translate("ParameterRows", Text);
}

} // namespace

QString ParameterGroupCaption(TParamItemBesorolasType Class)
{
    switch (Class) {
    case TParamItemBesorolasType::pt_Normal:
        return ParameterRowsTr("Parameters");
    case TParamItemBesorolasType::pt_Info:
        return ParameterRowsTr("Info parameters (Read only!)");
    case TParamItemBesorolasType::pt_Calibrate:
        return ParameterRowsTr("Calibration parameters");
    case TParamItemBesorolasType::pt_Service:
        return ParameterRowsTr("Service parameters");
    default:
        return ParameterRowsTr("Other...");
    }
}

bool ParameterRowIsReadOnly(const TParameterItem& Item, uint8_t UserLevel)
{
    return Item.GetSecurityLevel() != 0 && (Item.GetReadOnlyParameter() || !Item.IsEditableMe(UserLevel));
}

TParameterRow ParameterRowOf(const TParameterItem& Item, uint8_t UserLevel)
{
    TParameterRow row;
    row.Caption = Item.GetName().isEmpty() ? Item.GetNumStr() : Item.GetNumStr() + QLatin1Char(' ') + Item.GetName();
    if (Item.GetValueNotRead()) {
        // The device gave no value: the cell holds none (the status says why), never what the list held.
        row.Value = QString();
    } else if (Item.GetValueType() == TParameterItem::TParamValueType::t_pvalue_integer) {
        // The whole part with at least four digits (12345.5 shows 12345); a value no integer stands for
        // shows none.
        const float value = Item.GetValue();
        row.Value = std::isfinite(value) ? Format(QStringLiteral("%0.4d"), { static_cast<int64_t>(std::trunc(value)) })
                                         : QString();
    } else {
        row.Value = Item.GetValueInStr();
    }
    // Nor a unit: what the item keeps is the unit of a value the device no longer vouches for.
    row.Unit = Item.GetValueNotRead() ? QString() : Item.GetValueUnitDim();
    row.Status = Item.GetStatus();
    row.ReadOnly = ParameterRowIsReadOnly(Item, UserLevel) ? QStringLiteral("RDO") : QString();
    // The mark follows what the item holds, never its status text: a typed value in a row that still reads
    // an earlier "OK!" shows as changed.
    row.Changed = Item.GetValueChanged() ? QStringLiteral("*") : QString();
    row.Key = QString::number(Item.GetParameterNumberID());
    row.Group = ParameterGroupCaption(Item.GetParamGroup());
    return row;
}

bool ParameterRowListed(const TParameterItem& Item, uint8_t UserLevel)
{
    if (!Item.GetUsed())
        return false;
    // The check's verdict against an item of a loaded set stays in sight, whatever its level or group:
    // the user must see what was refused and why.
    const int32_t status = Item.GetStatusIndex();
    const bool refused = status >= 0 && status != static_cast<int32_t>(TParamStatusIndexek::pstOk)
        && status != static_cast<int32_t>(TParamStatusIndexek::pstValidated)
        && status != static_cast<int32_t>(TParamStatusIndexek::pstSavedOk);
    return refused || (Item.IsVisibleMe(UserLevel) && Item.GetParamGroup() != TParamItemBesorolasType::pt_Hidden);
}

bool ParameterRowCheckable(const TParameterItem& Item)
{
    return !LoadedStatusRefusedForGood(Item.GetStatusIndex());
}

int ParameterRowNumber(const QString& Key)
{
    bool ok = false;
    // The whole number: a byte would find another item for numbers above 255.
    const int number = Key.toInt(&ok);
    return ok ? number : -1;
}

TParameterListStatus ParameterListStatusOf(int StatusIndex, const QString& ItemStatusText)
{
    switch (StatusIndex) {
    case 0:
        return { ParameterRowsTr("Ok"), 2 };
    case 1:
        return { ParameterRowsTr("This type of device does not have this parameter"), 3 };
    case 2:
        return { ParameterRowsTr("The parameter is outside the allowable range, the value is too small"), 5 };
    case 3:
        return { ParameterRowsTr("The parameter is outside the allowable range, the value is too large"), 5 };
    case 4:
        return { ParameterRowsTr("The parameter is incorrect"), 5 };
    case 5:
        return { ParameterRowsTr("The parameter type is not correct"), 5 };
    case 6:
        return { ParameterRowsTr("The parameter class classification is incorrect"), 5 };
    case 7:
        return { ParameterRowsTr("The parameter is read only"), 7 };
    case 10:
        return { ParameterRowsTr("Your access level does not allow writing this parameter"), 7 };
    case 8:
        return { ItemStatusText, 1 };
    case 9:
        return { ItemStatusText, 8 };
    default:
        return { ItemStatusText, 0 };
    }
}

QString ParameterNotEditableText(const TParameterItem& Item)
{
    if (Item.GetReadOnlyParameter())
        return Format(
            ParameterRowsTr("The selected parameter (P%0.2d) is read only!"), { Item.GetParameterNumberID() });
    return Format(
        ParameterRowsTr("The selected parameters (P% 0.2d) can not be edited!\r\nCheck your eligibility level!"),
        { Item.GetParameterNumberID() });
}
