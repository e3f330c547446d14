#pragma once
// The "Echo Map" page of the K700 and KR700 programming windows: the echo list frame whose chart window is
// the K700 echo diagram window. The window's four device requests come out of the frame as its own events,
// with the frame as sender, which the programming window answers.

#include "echowindows/TEchoListMapFrame.h"

class TK700EchoListMapWForm;

class TK700EchoListMapFrame : public TEchoListMapFrame {
    Q_OBJECT
public:
    explicit TK700EchoListMapFrame(QWidget* Parent = nullptr);

    // The chart window once shown, or none.
    TK700EchoListMapWForm* K700EchoListMapDiagramForm() const;

    TNotifyEvent OnApplyThresholdSettingsToDevice;
    TNotifyEvent OnReadThreshodSettingsFromDevice;
    TNotifyEvent OnResetThresholdSettingsFromDevice;
    TNotifyEvent OnWriteEchoInfoParamsToDevice;

protected:
    TBaseListMapWForm* CreateEchoListMapDiagramForm() override;
    void UserSecurityLevelChanged(uint8_t Level) override;
    void RepeatingChanged(bool On) override;

private:
    void Relay(const TNotifyEvent& Event);
};
