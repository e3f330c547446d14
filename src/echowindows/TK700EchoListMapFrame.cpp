/*
 * Creates the K700 chart window for the echo list frame and keeps the two in step: security level
 * and repeat state are copied in at creation, and later changes are passed on while a window
 * exists.
 */
#include "echowindows/TK700EchoListMapFrame.h"

#include "echowindows/TK700EchoListMapWForm.h"

TK700EchoListMapFrame::TK700EchoListMapFrame(QWidget* Parent)
    : TEchoListMapFrame(Parent)
{
    setObjectName(QStringLiteral("K700EchoListMapFrame"));
}

TK700EchoListMapWForm* TK700EchoListMapFrame::K700EchoListMapDiagramForm() const
{
    // Gives null both before a window exists and when it is of another type, so callers must test
    // the result.
    return qobject_cast<TK700EchoListMapWForm*>(GetEchoListMapDiagramForm());
}

void TK700EchoListMapFrame::Relay(const TNotifyEvent& Event)
{
    // A request whose handler is unassigned ends here without effect.
    if (Event)
        Event(this);
}

TBaseListMapWForm* TK700EchoListMapFrame::CreateEchoListMapDiagramForm()
{
    // Owned by the frame, whose save/load interface becomes the window's file host.
    auto* form = new TK700EchoListMapWForm(this);
    form->SetUserSecurityLevel(GetUserSecurityLevel());
    form->SetAutoRefreshOn(IsRepeating());
    // Each lambda looks up the frame's handler when the request fires, so one assigned after the
    // window was built still takes effect.
    form->OnApplyThresholdSettingsToDevice = [this](TObject*) { Relay(OnApplyThresholdSettingsToDevice); };
    form->OnReadThresholdSettingsFromDevice = [this](TObject*) { Relay(OnReadThreshodSettingsFromDevice); };
    form->OnResetThresholdSettingsFromDevice = [this](TObject*) { Relay(OnResetThresholdSettingsFromDevice); };
    form->OnWriteEchoInfoParamsToDevice = [this](TObject*) { Relay(OnWriteEchoInfoParamsToDevice); };
    return form;
}

void TK700EchoListMapFrame::UserSecurityLevelChanged(uint8_t Level)
{
    TEchoListMapFrame::UserSecurityLevelChanged(Level);
    if (TBaseListMapWForm* form = GetEchoListMapDiagramForm())
        form->SetUserSecurityLevel(Level);
}

void TK700EchoListMapFrame::RepeatingChanged(bool On)
{
    if (TK700EchoListMapWForm* form = K700EchoListMapDiagramForm())
        form->SetAutoRefreshOn(On);
}
