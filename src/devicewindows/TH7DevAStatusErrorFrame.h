#pragma once
// The additional device status of a HART 7 device (command 48): a scroll box of roll-outs, one per byte,
// each with the byte as two hex digits and, where the byte's bits have names, a check list of them.
// Bound to the engine's holder; refilled at the end of each of its updates. The scroll box is the form
// TH7DevAStatusErrorFrame.ui; the roll-outs come from the status table, in code.

#include "devicewindows/TStatusHolderBinding.h"

#include <QWidget>

#include <vector>

class QLabel;
class TBitCheckList;
class TRollOutGroup;

class TH7DevAStatusErrorFrame : public QWidget {
    Q_OBJECT
public:
    explicit TH7DevAStatusErrorFrame(QWidget* Parent = nullptr);

    TBaseStatusAndErrorHolder* GetDeviceErrorAndStatus() const { return FBinding.Holder(); }
    // A different holder: the frame is cleared (none) or filled and follows the holder's updates.
    void SetDeviceErrorAndStatus(TBaseStatusAndErrorHolder* Value);

    // The value text and check list that show command 48 byte ByteIndex (null when none does).
    QLabel* ValueText(int ByteIndex) const;
    TBitCheckList* CheckList(int ByteIndex) const;

    // Names the bits of byte ByteIndex (bit 0 first; "-" for an unused bit): a byte shown without names gets
    // a check list. False when the frame shows no such byte.
    bool SetByteBitTexts(int ByteIndex, const QStringList& Texts);

    // Every value text "-", every check-list entry unchecked and disabled.
    void ClearFrame();
    void FillFrame();

private:
    struct TByteView {
        int Tag;
        QLabel* Value;
        TBitCheckList* Bits; // null for a byte whose bits have no names here
        class QHBoxLayout* Layout;
    };
    std::vector<TByteView> FViews;
    TStatusHolderBinding FBinding;
};
