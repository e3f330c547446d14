// The device object's life cycle, its parameter list and texts, the routing of the engine's replies to
// the windows, the network state and the hidden message window. The window operations are in
// TDev_HartGenericWindows.cpp.

#include "devicewindows/TDev_HartGeneric.h"

#include "devicewindows/LocalizationPack.h"
#include "devicewindows/rules/UserSecurityLevels.h"
#include "hart/TBaseHARTNetwork.h"
#include "hart/THART_VtlGeneric.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "platform/SysUtils.h"

namespace {

// The windows that need the engine's OnChange; the status window alone does not.
constexpr TUpdateOptions OptionsNeedingEngineEvents
    = { TUpdateOption::uAutoUpdateProgWinFields, TUpdateOption::uAutoUpdateMeasWinFields,
          TUpdateOption::uAutoUpdateCalWinFields, TUpdateOption::uAutoUpdateTrendWinFields };

} // namespace

// Makes only the observer link and the parameter holder. Steps that depend on virtual functions
// wait for AfterConstruction, since a virtual call from here would not reach a model's override.
TDev_HartGeneric::TDev_HartGeneric(TComponent* AOwner, int DevID, int NodeID)
    : THARTDeviceObject(AOwner, DevID, NodeID)
    , FHARTNetworkEventsLinks(std::make_unique<THARTNetworkEventLinks>())
{
    FHARTNetworkEventsLinks->SetOnSystemStateChanged(
        [this](TObject* Sender, int SystemStatus) { DoSystemStateChanged(Sender, SystemStatus); });
    FDeviceParametersData.reset(new TParameterHolder(this));
}

void TDev_HartGeneric::AfterConstruction()
{
    // The engine, with the network (not this object) as its owner.
    THARTDeviceObject::AfterConstruction();
    // An owner that is no network, as in offline editing, gives null here, and the object then
    // follows no network state.
    if (TBaseHARTNetwork* network = OwnerNetwork())
        network->RegisterLink(FHARTNetworkEventsLinks.get());
    FMyHandle = std::make_unique<TDeviceMessageWindow>(
        [this](uint32_t Msg, intptr_t WParam, intptr_t LParam) { return DevWndProc(Msg, WParam, LParam); });
    // Must come after the base call above, which makes the engine: without an engine the options
    // are stored but OnChange is not bound.
    SetUpdateSettingOptions(DefaultUpdateSettingOptions);
    LoadParametersFromResource();
    SetUserSecurityLevel(UserSecurityLevels::NormalUser);
}

TDev_HartGeneric::~TDev_HartGeneric()
{
    Destroying();
    // Windows go first: the programming window works on the parameter holder and has the engine as
    // its owner, so neither may vanish beneath it.
    FreeWindowsAtDestroy();
    // The engine, then the parameter holder.
    FDeviceHARTEngine.reset();
    FDeviceParametersData.reset();
    // The network was given a bare pointer to the link, so it is withdrawn before the link is
    // freed.
    if (TBaseHARTNetwork* network = OwnerNetwork())
        network->UnRegisterLink(FHARTNetworkEventsLinks.get());
    FHARTNetworkEventsLinks.reset();
    FMyHandle.reset();
}

TBaseHARTNetwork* TDev_HartGeneric::OwnerNetwork() const
{
    return dynamic_cast<TBaseHARTNetwork*>(Owner());
}

QList<TParameterItem*> TDev_HartGeneric::TakeFailedSettingsDownload()
{
    // Without an engine of this family, or without a holder, there is no session to ask about, and
    // the list is empty.
    auto* engine = dynamic_cast<THART_VtlGeneric*>(DeviceHARTEngine());
    if (!engine || !DeviceParameterHolder())
        return {};
    TParameterItems& items = *DeviceParameterHolder()->GetParameters();
    // The transfer's result is needed first: the model's hook on the next line decides by it which
    // substituted rows to give back.
    const QList<TParameterItem*> notKept = TParameterTransfer(*engine, items).TakeFailedWrite();
    SettingsDownloadNotKept(items, notKept);
    return notKept;
}

// ---- Properties ----

void TDev_HartGeneric::SetUpdateSettingOptions(TUpdateOptions Value)
{
    FUpdateFieldsOption = Value;
    THART_Generic* engine = DeviceHARTEngine();
    if (!engine)
        return;
    // The intersection decides. The default set, 1 + 8, shares the programming window with the
    // mask, so OnChange is bound; the status window alone, 8, shares nothing, so it is cleared.
    if (!(Value * OptionsNeedingEngineEvents).Empty())
        engine->OnChange = [this](TObject* Sender, uint8_t Cmdcode) { DoUpdateFields(Sender, Cmdcode); };
    else if (engine->OnChange)
        engine->OnChange = nullptr;
}

void TDev_HartGeneric::SetUserSecurityLevel(uint8_t Value)
{
    if (Value == FUserSecurityLevel)
        return;
    // Stored before the hook runs, so an override that reads GetUserSecurityLevel already sees the
    // new level.
    FUserSecurityLevel = Value;
    UserSecurityLevelChanged(Value);
}

// ---- Parameter list and texts ----

void TDev_HartGeneric::LoadParametersFromResource()
{
    const QString name = GetParametersResourceName();
    if (name.isEmpty())
        return;
    // Raises "Parameters data Resource not found!" for a name the program does not carry.
    FDeviceParametersData->LoadFromResource(name);
    FNativeParameterTexts.clear();
    TParameterItems* items = FDeviceParametersData->GetParameters();
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        // The definitions' values are defaults, not the device's: until a read gives it, a row holds no value
        // of the device's, in every view (the lists, the pages, the saves), also one no read ever asks for.
        item->SetValueKnown(false);
        TParameterTransfer::MarkNotRead(*item);
        // For a repeated number the first row's texts are kept. Rows numbered -1 may land here
        // too, but TranslateParameterTexts skips them.
        if (!FNativeParameterTexts.contains(item->GetParameterNumberID()))
            FNativeParameterTexts.insert(item->GetParameterNumberID(), { item->GetName(), item->GetDescription() });
    }
    const ILocalizationPack& pack = LocalizationPack();
    // The list's texts are already in the current language.
    if (pack.NativeLocale() == pack.CurrentLocale())
        FLoadedLanguageID = pack.CurrentLocale();
    // Returns at once if the list was just marked as being in the current language.
    TranslateParameterTexts();
}

void TDev_HartGeneric::TranslateParameterTexts()
{
    const ILocalizationPack& pack = LocalizationPack();
    const QString name = GetParametersResourceName();
    if (FLoadedLanguageID == pack.CurrentLocale() || name.isEmpty())
        return;
    FLoadedLanguageID = pack.CurrentLocale();
    const bool backToNative = pack.CurrentLocale() == pack.NativeLocale();
    TParameterItems* items = FDeviceParametersData->GetParameters();
    for (int i = 0; i < items->Count(); ++i) {
        TParameterItem* item = items->GetItem(i);
        const int32_t number = item->GetParameterNumberID();
        // The text keys are built from the number, so a row with -1 keeps the texts it was loaded
        // with.
        if (number == -1)
            continue;
        // The number is padded to two digits: for a resource named Model, parameter 7 is looked up
        // as Model.P07_Name and 123 as Model.P123_Name.
        const QString prefix = Format(QStringLiteral("%s.P%0.2d_"), { name, number });
        QString itemName = pack.Translate(prefix + QStringLiteral("Name"));
        QString description = pack.Translate(prefix + QStringLiteral("Description"));
        // Without a translation of the native language, a list switched back to it takes its own texts
        // again (empty ones too); otherwise the names of the language left would stay.
        const bool restore = backToNative && FNativeParameterTexts.contains(number);
        if (restore) {
            const auto& native = FNativeParameterTexts[number];
            if (itemName.isEmpty())
                itemName = native.first;
            if (description.isEmpty())
                description = native.second;
        } else if (itemName.isEmpty() && description.isEmpty()) {
            // Neither text is translated, so the row keeps what it shows and is not touched.
            continue;
        }
        item->BeginUpdate();
        // Outside a restore an empty translation must not wipe a text: if only the name is
        // translated, the description stays.
        if (restore || !itemName.isEmpty())
            item->SetName(itemName);
        if (restore || !description.isEmpty())
            item->SetDescription(description);
        item->EndUpdate();
    }
}

bool TDev_HartGeneric::IsDevicePossibleSaveANDLoadSettings() const
{
    return FDeviceParametersData && FDeviceParametersData->GetParameters()->Count() > 0;
}

// ---- Routing the engine's replies ----

void TDev_HartGeneric::DoUpdateFields(TObject*, uint8_t)
{
    // The updaters read the command of the last reply from the engine themselves.
    if (FUpdateFieldsOption.Contains(TUpdateOption::uAutoUpdateStatusWinFields))
        UpdateDevStatusWinFields();
    // An option may be on while its window is closed; each updater checks its own window pointer.
    if (FUpdateFieldsOption.Contains(TUpdateOption::uAutoUpdateProgWinFields))
        UpdateDevProgWinFields();
    if (FUpdateFieldsOption.Contains(TUpdateOption::uAutoUpdateMeasWinFields))
        UpdateDevMeasWinFields();
    if (FUpdateFieldsOption.Contains(TUpdateOption::uAutoUpdateTrendWinFields))
        UpdateDevTrendWinFields();
}

TReplyChanges TDev_HartGeneric::LastReplyChanges() const
{
    const THART_Generic* engine = DeviceHARTEngine();
    return engine ? engine->ReplyChanges() : TReplyChanges {};
}

bool TDev_HartGeneric::FollowsReply(TUpdateOption Option) const
{
    // With the option off, DoUpdateFields does not call the updater, so the call comes from
    // elsewhere, such as polling, and is obeyed. With it on, a call follows every reply, and those
    // that brought no measurement, such as a tag read, are filtered out.
    return !FUpdateFieldsOption.Contains(Option) || LastReplyChanges().Contains(TReplyChange::Measurement);
}

void TDev_HartGeneric::UpdateDevProgWinFields()
{
    if (!FProgWindow)
        return;
    // Done whatever the reply changed, because every HART reply carries status bytes.
    FProgWindow->UpdateDeviceStatusPanelFromHART_ErrANDStat();
    const TReplyChanges changes = LastReplyChanges();
    // The tests are independent, not alternatives: one reply can change several groups, and each
    // has its fields refreshed.
    if (changes.Contains(TReplyChange::Message))
        FProgWindow->UpdateMessageFields();
    if (changes.Contains(TReplyChange::TagDescriptorDate) || changes.Contains(TReplyChange::LongTag))
        FProgWindow->UpdateTagAndDateFields();
    if (changes.Contains(TReplyChange::SensorInfo))
        FProgWindow->UpdateSensorInfoFields();
    if (changes.Contains(TReplyChange::Range))
        FProgWindow->UpdateOutputAndPVFields();
    if (changes.Contains(TReplyChange::FixedCurrent))
        FProgWindow->UpdateCalibrationFields();
}

void TDev_HartGeneric::UpdateDevMeasWinFields()
{
    if (FMeasWindow && FollowsReply(TUpdateOption::uAutoUpdateMeasWinFields))
        FMeasWindow->UpdateMeasValueInWindow();
}

void TDev_HartGeneric::UpdateDevTrendWinFields()
{
    if (FTrendWindow && FollowsReply(TUpdateOption::uAutoUpdateTrendWinFields))
        FTrendWindow->UpdateMeasValues();
}

void TDev_HartGeneric::UpdateDevStatusWinFields()
{
    const THART_Generic* engine = DeviceHARTEngine();
    // The cast gives null both when no status window is open and when the open one does not show
    // additional status.
    if (auto* window = dynamic_cast<IAdditionalStatusWindow*>(FStatusWindow.get()); window && engine)
        window->SetAdditionalStatusHolder(engine->GetAdditionalTransmitterStatusAndError());
}

// ---- The network ----

void TDev_HartGeneric::DoSystemStateChanged(TObject*, int SystemStatus)
{
    const bool idle = SystemStatus == static_cast<int>(TSystemStatus::sys_stat_IDLE);
    if (FStatusWindow)
        FStatusWindow->SetRefreshEnabled(idle);
    // The echo map window gets polling as a separate flag: during polling, running or paused, idle
    // is false and the second argument true, whereas the status window's Refresh is simply
    // disabled.
    if (FEchoMapWindow)
        FEchoMapWindow->SetRefreshEnabledWhilePolling(idle,
            SystemStatus == static_cast<int>(TSystemStatus::sys_stat_NetworkPolling)
                || SystemStatus == static_cast<int>(TSystemStatus::sys_stat_NetworkPollingIsPaused));
}

void TDev_HartGeneric::RefreshDevStatus()
{
    TBaseHARTNetwork* network = OwnerNetwork();
    THART_Generic* engine = DeviceHARTEngine();
    // A request made while the network is busy is dropped, not queued.
    if (!network || !engine || network->GetSystemStatus() != TSystemStatus::sys_stat_IDLE)
        return;
    // The engine's batch must be ready before the network starts it; the network finds the engine
    // by its index.
    engine->PrepareGetDeviceStatusBatch();
    network->StartSingleBatchCommandList(engine->GetIndex(), TSystemStatus::sys_stat_GetDevSTATUS);
}

bool TDev_HartGeneric::IsDeviceHasStatusWindow() const
{
    const THART_Generic* engine = DeviceHARTEngine();
    return engine && engine->DeviceIdentData()->GetDeviceHARTRev() > 6;
}

// ---- Hidden message window ----

intptr_t TDev_HartGeneric::DevWndProc(uint32_t Msg, intptr_t WParam, intptr_t)
{
    switch (Msg) {
    case WindowMessages::ShowStatusWindow:
        // 1 shows the window and 0 closes it; other values do nothing. The result is 0 in each
        // case, so it tells the sender nothing about success.
        if (WParam == 1)
            ShowDevStatusWin(false);
        else if (WParam == 0)
            CloseDevStatusWin();
        return 0;
    case WindowMessages::QueryStatusWindow:
        // A window that exists but is not showing answers 0, the same as none.
        return FStatusWindow && FStatusWindow->IsShowing() ? 1 : 0;
    default:
        return 0;
    }
}
