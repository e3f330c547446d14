#include "echowindows/TK700EchoListMapFrame.h"

#include "echowindows/TK700EchoListMapWForm.h"

TK700EchoListMapFrame::TK700EchoListMapFrame(QWidget* Parent)
    : TEchoListMapFrame(Parent)
{
    setObjectName(QStringLiteral("K700EchoListMapFrame"));
}

TK700EchoListMapWForm* TK700EchoListMapFrame::K700EchoListMapDiagramForm() const
{
    return qobject_cast<TK700EchoListMapWForm*>(GetEchoListMapDiagramForm());
}

void TK700EchoListMapFrame::Relay(const TNotifyEvent& Event, TObject* Sender)
{
    if (Event)
        Event(Sender);
}

TBaseListMapWForm* TK700EchoListMapFrame::CreateEchoListMapDiagramForm()
{
    // Owned by the frame, whose save/load interface becomes the window's file host.
    auto* form = new TK700EchoListMapWForm(this);
    form->SetUserSecurityLevel(GetUserSecurityLevel());
    form->OnApplyThresholdSettingsToDevice
        = [this](TObject* Sender) { Relay(OnApplyThresholdSettingsToDevice, Sender); };
    form->OnReadThresholdSettingsFromDevice
        = [this](TObject* Sender) { Relay(OnReadThreshodSettingsFromDevice, Sender); };
    form->OnResetThresholdSettingsFromDevice
        = [this](TObject* Sender) { Relay(OnResetThresholdSettingsFromDevice, Sender); };
    form->OnWriteEchoInfoParamsToDevice = [this](TObject* Sender) { Relay(OnWriteEchoInfoParamsToDevice, Sender); };
    return form;
}

void TK700EchoListMapFrame::UserSecurityLevelChanged(uint8_t Level)
{
    TEchoListMapFrame::UserSecurityLevelChanged(Level);
    if (TBaseListMapWForm* form = GetEchoListMapDiagramForm())
        form->SetUserSecurityLevel(Level);
}
