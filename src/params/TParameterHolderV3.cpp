/*
 * Keeps the state around a device window's parameter table: the user's access level, the firmware
 * version that applies and the helper components the items share. A table read goes through
 * ReadParametersData, which loads the document and then runs Loaded, so that dependences are wired
 * before the version binding looks for its item. A change in the binding comes back through
 * VersionChanged, which passes it on to the collection and the holder's event. The version checks
 * leave the decision to the items.
 */
#include "params/TParameterHolderV3.h"

#include "params/FormDataResources.h"
#include "params/TBaseParamItem.h"
#include "params/TRealParamItem.h"
#include "platform/TResourceStream.h"

#include <QStringList>

// The collection must exist before the binding: the binding's constructor takes this holder as its
// own and at once looks for its item through GetParameters(). The declaration order of the two
// members, not this list, fixes that.
TParameterHolderV3::TParameterHolderV3(TComponent* AOwner)
    : TComponent(AOwner)
    , FParameters(new TParameterItemsPHV3(this))
    , FVersionCInfoCompPHSettings(new TParameterHolderCompPHSettings(this))
{
    FVersionCInfoCompPHSettings->OnChanged = [this](TObject*) { VersionChanged(); };
}

TParameterHolderV3::~TParameterHolderV3()
{
    Destroying();
    // The handles clear themselves before they free, so a notification from either finds it gone.
    FParameters.reset();
    FVersionCInfoCompPHSettings.reset();
}

uint16_t TParameterHolderV3::SecurityCodeOf(TUserTypeAccessLevel aLevel)
{
    switch (aLevel) {
    case TUserTypeAccessLevel::uALev_NUser:
        return 0xC003;
    case TUserTypeAccessLevel::uALev_SUser:
        return 0xC00C;
    case TUserTypeAccessLevel::uALev_CalUser:
        return 0xC030;
    case TUserTypeAccessLevel::uALev_ServiceUser:
        return 0xC0C0;
    case TUserTypeAccessLevel::uALev_Special:
        break;
    }
    // uALev_Special has no fixed code; SetActualUserTypeAccessLevel does not ask for one then, so
    // this 0 does not replace the stored code.
    return 0;
}

// Format versions --------------------------------------------------------------------------------------------

QString PHVersionText(const TPHVersionType& aVersion)
{
    return QStringLiteral("%1.%2.%3").arg(aVersion.MajorVer).arg(aVersion.MinorVer).arg(aVersion.ReleaseVer);
}

std::optional<TPHVersionType> ParsePHVersionText(const QString& aText)
{
    const QStringList parts = aText.trimmed().split(u'.');
    if (parts.size() < 3 || parts.size() > 4)
        return std::nullopt;
    // Starts at zero, so a text with three parts gets build 0: "4.7.0" gives 4, 7, 0, 0. "4.7" is
    // refused above for its length, "4..0" below because an empty part is no number, and
    // "4.70000.0" because 70000 does not fit 16 bits.
    uint16_t numbers[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 0xFFFF)
            return std::nullopt;
        numbers[i] = static_cast<uint16_t>(value);
    }
    return TPHVersionType { numbers[0], numbers[1], numbers[2], numbers[3] };
}

TPHVersionType TParameterHolderV3::GetPHModuleVersion() const
{
    return TPHVersionType { 4, 7, 0, 0 };
}

QString TParameterHolderV3::GetPHModuleVersionStr() const
{
    return PHVersionText(GetPHModuleVersion());
}

QString TParameterHolderV3::GetLastLoadedPHModuleVersionStr() const
{
    return PHVersionText(FLastLoadedPHModuleVersion);
}

// Table and components ------------------------------------------------------------------------------------------

void TParameterHolderV3::SetParameters(TParameterItemsPHV3* Value)
{
    if (Value && Value != FParameters.get())
        FParameters->Assign(Value);
}

void TParameterHolderV3::SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value)
{
    // The old table is asked for before the collection takes the new one; afterwards its free
    // notification could no longer be cancelled.
    if (TCustomUnitCodeTableComp* old = FParameters->GetUnitCodeTableComp(); old && old != Value)
        RemoveFreeNotification(old);
    FParameters->SetUnitCodeTableComp(Value);
    if (Value)
        FreeNotification(Value);
}

void TParameterHolderV3::SetValueConverterComp(THARTValueConverter* Value)
{
    if (THARTValueConverter* old = FParameters->GetValueConverterComp(); old && old != Value)
        RemoveFreeNotification(old);
    FParameters->SetValueConverterComp(Value);
    if (Value)
        FreeNotification(Value);
}

void TParameterHolderV3::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || !FParameters)
        return;
    // The table reads null already (it is held weakly); the collection is told so that every item lets go.
    if (AComponent && AComponent == static_cast<TComponent*>(FParameters->GetValueConverterComp()))
        FParameters->SetValueConverterComp(nullptr);
    else if (!FParameters->GetUnitCodeTableComp())
        FParameters->SetUnitCodeTableComp(nullptr);
}

// User access level -----------------------------------------------------------------------------------------------

void TParameterHolderV3::SecurityLevelChanged()
{
    FParameters->FireUserSecurityLevelChanged();
    CallEvent(OnUserSecurityLevelChanged, this);
}

void TParameterHolderV3::SetActualUserTypeAccessLevel(TUserTypeAccessLevel Value)
{
    if (Value == FActualUserTypeAccessLevel)
        return;
    FActualUserTypeAccessLevel = Value;
    // Switching to uALev_Special keeps the code of the level before: after uALev_SUser it stays
    // 0xC00C until SetActualUserSecurityLevel sets another.
    if (Value != TUserTypeAccessLevel::uALev_Special)
        FActualUserSecurityLevel = SecurityCodeOf(Value);
    SecurityLevelChanged();
}

void TParameterHolderV3::SetActualUserSecurityLevel(uint16_t Value)
{
    // A code is silently ignored at the other levels, so a caller must select uALev_Special first
    // and set the code second.
    if (FActualUserTypeAccessLevel != TUserTypeAccessLevel::uALev_Special || Value == FActualUserSecurityLevel)
        return;
    FActualUserSecurityLevel = Value;
    SecurityLevelChanged();
}

void TParameterHolderV3::SetCheckOnUserSecurityLevel(bool Value)
{
    if (Value == FCheckOnUserSecurityLevel)
        return;
    FCheckOnUserSecurityLevel = Value;
    SecurityLevelChanged();
}

// Firmware version ------------------------------------------------------------------------------------------------

void TParameterHolderV3::VersionChanged()
{
    // The binding also reports while the holder is being torn down; nobody listens any more then.
    if (IsDestroying() || !FParameters)
        return;
    // The binding reports changes of its settings too, so the version may be the same as before; a
    // listener has to ask again, not assume a new number.
    FParameters->FireVersionCInfoChanged();
    CallEvent(OnActualVersionChanged, this);
}

void TParameterHolderV3::SetCheckOnActualVersion(bool Value)
{
    if (Value == FCheckOnVersionCInfo)
        return;
    FCheckOnVersionCInfo = Value;
    VersionChanged();
}

void TParameterHolderV3::SetActualVersionCPHSettings(TParameterHolderCompPHSettings* Value)
{
    if (Value && Value != FVersionCInfoCompPHSettings.get())
        FVersionCInfoCompPHSettings->Assign(Value);
}

bool TParameterHolderV3::GetVersionUseable(const TBaseParamItem* aParamItem) const
{
    return !aParamItem || !FCheckOnVersionCInfo || aParamItem->IsVersionVisibleMe(GetActualVersion());
}

bool TParameterHolderV3::GetVersionEditable(const TBaseParamItem* aParamItem) const
{
    return !aParamItem || !FCheckOnVersionCInfo || aParamItem->IsVersionEditableMe(GetActualVersion());
}

bool TParameterHolderV3::GetVersionUseAndEditable(const TBaseParamItem* aParamItem) const
{
    return !aParamItem || !FCheckOnVersionCInfo || aParamItem->IsVersionEditAndVisibleMe(GetActualVersion());
}

namespace {

// Stops at the first filled slot that fails the check. Empty slots are passed over, so with slots
// 0 and 2 filled only those two are asked, and a parameter with no filled slot passes.
template <class Check> bool EverySlot(const TRealParamItem* aRParamItem, Check&& aCheck)
{
    if (!aRParamItem)
        return true;
    for (int slot = 0; slot < 4; ++slot)
        if (const TBaseParamItem* item = aRParamItem->GetParamSubItem(slot); item && !aCheck(item))
            return false;
    return true;
}

} // namespace

bool TParameterHolderV3::GetVersionUseable(const TRealParamItem* aRParamItem) const
{
    return EverySlot(aRParamItem, [this](const TBaseParamItem* item) { return GetVersionUseable(item); });
}

bool TParameterHolderV3::GetVersionEditable(const TRealParamItem* aRParamItem) const
{
    return EverySlot(aRParamItem, [this](const TBaseParamItem* item) { return GetVersionEditable(item); });
}

bool TParameterHolderV3::GetVersionUseAndEditable(const TRealParamItem* aRParamItem) const
{
    return EverySlot(aRParamItem, [this](const TBaseParamItem* item) { return GetVersionUseAndEditable(item); });
}

// Window table ---------------------------------------------------------------------------------------------------

void TParameterHolderV3::Loaded()
{
    FParameters->ReBuildAllItemsDepencenceSettings();
    FParameters->ReRefreshAllParamsValuesFromDepencence();
    // Comes last because the binding looks up its item in the table just read and, with
    // InitAtLoad, takes the version from it after the dependences have been applied.
    FVersionCInfoCompPHSettings->Loaded();
}

int TParameterHolderV3::ReadParametersData(const QByteArray& aData)
{
    const int result = LoadDocument(aData);
    // Runs even when the document was refused and the old table is still in place; the count is
    // kept aside for the caller.
    Loaded();
    return result;
}

int TParameterHolderV3::LoadParametersDataFromResource(const QString& aResourceName)
{
    InitFormDataResources();
    const TResourceStream resource(aResourceName, QStringLiteral("Parameters data Resource not found!"));
    return ReadParametersData(resource.GetData());
}

void TParameterHolderV3::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TParameterHolderV3*>(Source);
    if (!source) {
        TComponent::Assign(Source);
        return;
    }
    FActualUserTypeAccessLevel = source->FActualUserTypeAccessLevel;
    FActualUserSecurityLevel = source->FActualUserSecurityLevel;
    FCheckOnUserSecurityLevel = source->FCheckOnUserSecurityLevel;
    FCheckOnVersionCInfo = source->FCheckOnVersionCInfo;
    FParameters->Assign(source->FParameters.get());
    // Comes after the table because the binding's change hook looks the item up by number and
    // digit in this holder's collection; the other way round it would search the old table.
    FVersionCInfoCompPHSettings->Assign(source->FVersionCInfoCompPHSettings.get());
}
