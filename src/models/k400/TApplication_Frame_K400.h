#pragma once
// The K400's application page: operating mode (P00 thousands digit), calculation system (P00 hundreds
// digit) and engineering unit (P00 tens digit), as the family's application page shows them; it has no
// state of its own.

#include "devicewindows/TApplication_Frame.h"

#include <QComboBox>

class TApplication_Frame_K400 : public TApplication_Frame {
    Q_OBJECT
public:
    explicit TApplication_Frame_K400(QWidget* Parent = nullptr)
        : TApplication_Frame(Parent)
    {
        setObjectName(QStringLiteral("TApplication_Frame_K400"));
        // The K400 keeps its operating mode in the thousands digit of P00.
        disconnect(OperatingMode_ComboBox, &QComboBox::activated, this, nullptr);
        connect(OperatingMode_ComboBox, &QComboBox::activated, this, [this](int Index) { DoChange(0, 4, Index); });
    }
};
