#pragma once
// The additional device status of a device below HART revision 7 (command 48), as hexadecimal value
// texts: the two operating modes, the analog outputs saturated and fixed, and the device-specific status
// bytes 0 to 16. Bound to the engine's holder; refilled at the end of each of its updates. A value the
// device did not deliver shows "-", disabled. The note and the grid are the form
// THARTV5AdditionalStatusErrorFrame.ui; the value rows come from the status table, in code.

#include "devicewindows/TStatusHolderBinding.h"

#include <QWidget>

#include <vector>

class QLabel;
class TAdditionalTransmitterStatusAndError;

class THARTV5AdditionalStatusErrorFrame : public QWidget {
    Q_OBJECT
public:
    explicit THARTV5AdditionalStatusErrorFrame(QWidget* Parent = nullptr);

    TAdditionalTransmitterStatusAndError* GetDeviceErrorAndStatus() const;
    void SetDeviceErrorAndStatus(TAdditionalTransmitterStatusAndError* Value);

    // The value text with that tag (a device-specific status byte number, or a V5StatusTags field).
    QLabel* ValueText(int Tag) const;
    // The narrowest and the widest the frame wants (collapsed / expanded window).
    int MinimumFrameWidth() const;
    int MaximumFrameWidth() const;

    void ClearFrame();
    void FillFrame();

private:
    // The value of the text with Tag as hex digits, or nothing when the device did not deliver it.
    std::optional<QString> ValueOf(const TAdditionalTransmitterStatusAndError& Holder, int Tag) const;

    struct TValueView {
        int Tag;
        QLabel* Value;
    };
    std::vector<TValueView> FViews;
    QLabel* FNote = nullptr;
    TStatusHolderBinding FBinding;
};
