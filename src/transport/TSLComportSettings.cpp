/*
 * Holds a set of serial port settings and carries them from a port, to a port or into another
 * settings object. Changes made through the setters or inside the owned parity, buffer and flow
 * control objects meet in DoChanged, which fires OnChanged at once or, during an update, leaves it
 * to EndUpdate.
 */
#include "transport/TSLComportSettings.h"

#include "transport/ComPortLineFraming.h"
#include "transport/TCustomComPort.h"

TSLComportSettingsCustom::TSLComportSettingsCustom()
    : FParity(std::make_unique<TComParity>())
    , FBufferSizeSettings(std::make_unique<TComBuffer>())
    , FFlowControlSettings(std::make_unique<TComFlowControl>())
{
    // The handlers catch edits made directly on the owned objects, which do not pass through the
    // setters here. They capture this, so the objects must not outlive it.
    FParity->OnChange = [this](TObject*) { DoChanged(); };
    FBufferSizeSettings->OnChange = [this](TObject*) { DoChanged(); };
    FFlowControlSettings->OnChange = [this](TObject*) { DoChanged(); };
}

// The delegated constructor runs first, so the owned objects exist before the load fills them.
TSLComportSettingsCustom::TSLComportSettingsCustom(TCustomComPort* aComPort)
    : TSLComportSettingsCustom()
{
    FComPort = aComPort;
    LoadFromComport();
}

TSLComportSettingsCustom::~TSLComportSettingsCustom() = default;

TPersistent* TSLComportSettingsCustom::GetOwner() const
{
    return FComPort;
}

void TSLComportSettingsCustom::DoChanged()
{
    // Marked before the test, so that a change made during an update is remembered for EndUpdate.
    FUpdate.Mark();
    if (!FUpdate.Active())
        CallEvent(OnChanged, this);
}

void TSLComportSettingsCustom::SetBaudRate(TBaudRate Value)
{
    if (FBaudRate != Value) {
        FBaudRate = Value;
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetCustomBaudRate(int32_t Value)
{
    if (FCustomBaudRate != Value) {
        FCustomBaudRate = Value;
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetParity(TComParity* Value)
{
    // Null and the object already held are ignored. Any other object is copied, not kept, and
    // notifies even when its values are equal, unlike the plain value setters.
    if (Value && Value != FParity.get()) {
        FParity->Assign(Value);
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetStopBits(TStopBits Value)
{
    if (FStopBits != Value) {
        FStopBits = Value;
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetDataBits(TDataBits Value)
{
    if (FDataBits != Value) {
        FDataBits = Value;
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetBuffer(TComBuffer* Value)
{
    if (Value != FBufferSizeSettings.get()) {
        FBufferSizeSettings->Assign(Value);
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetFlowControl(TComFlowControl* Value)
{
    if (Value != FFlowControlSettings.get()) {
        FFlowControlSettings->Assign(Value);
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetEvents(TComEvents Value)
{
    if (FEvents != Value) {
        FEvents = Value;
        DoChanged();
    }
}

void TSLComportSettingsCustom::SetPort(const QString& Value)
{
    if (FPort != Value) {
        FPort = Value;
        DoChanged();
    }
}

void TSLComportSettingsCustom::BeginUpdate()
{
    FUpdate.Begin();
}

void TSLComportSettingsCustom::EndUpdate()
{
    // An inner EndUpdate of a nested pair stops here; the outermost one notifies.
    if (!FUpdate.End())
        return;
    if (FUpdate.Changed())
        DoChanged();
    // DoChanged sets the mark again, so the mark is taken after it and not before.
    FUpdate.TakeChanged();
}

bool TSLComportSettingsCustom::LoadFromComport(TCustomComPort* aComPort)
{
    if (!aComPort)
        return false;
    // The setters below would otherwise each notify, showing listeners a mixture of old and new
    // settings.
    BeginUpdate();
    CopyLineFraming(*this, *aComPort);
    SetBuffer(aComPort->GetBuffer());
    SetFlowControl(aComPort->GetFlowControl());
    SetEvents(aComPort->GetEvents());
    SetPort(aComPort->GetPort());
    // Marks a change even when the port's values equal the stored ones, so a successful load is
    // always announced.
    DoChanged();
    EndUpdate();
    return true;
}

int TSLComportSettingsCustom::ApplyToComport(TCustomComPort* aComPort)
{
    if (!aComPort)
        return 0;
    aComPort->BeginUpdate();
    CopyLineFraming(*aComPort, *this);
    aComPort->SetBuffer(FBufferSizeSettings.get());
    aComPort->SetFlowControl(FFlowControlSettings.get());
    aComPort->SetEvents(FEvents);
    // With auto-apply off the port keeps its name and takes only the other settings;
    // ApplyPortNameToComport can still set the name separately.
    if (FPortAutoApplyOn)
        ApplyPortNameToComport(aComPort);
    aComPort->EndUpdate();
    return 1;
}

int TSLComportSettingsCustom::ApplyPortNameToComport(TCustomComPort* aComport)
{
    if (!aComport)
        return 0;
    ApplyPortNameToPort(*aComport, FPort);
    return 1;
}

void TSLComportSettingsCustom::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TSLComportSettingsCustom*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // Plain values go straight into the fields, past the setters, while the owned objects are
    // assigned by content so that both sides keep their own. The target's port link and OnChanged
    // handler are not copied.
    dest->FBaudRate = FBaudRate;
    dest->FCustomBaudRate = FCustomBaudRate;
    dest->FParity->Assign(FParity.get());
    dest->FStopBits = FStopBits;
    dest->FDataBits = FDataBits;
    dest->FBufferSizeSettings->Assign(FBufferSizeSettings.get());
    dest->FFlowControlSettings->Assign(FFlowControlSettings.get());
    dest->FEvents = FEvents;
    dest->FPort = FPort;
    dest->FPortAutoApplyOn = FPortAutoApplyOn;
    // Notifies the target even when the copied values were the same.
    dest->DoChanged();
}
