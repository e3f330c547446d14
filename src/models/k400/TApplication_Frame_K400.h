#pragma once
// The K400's application page: operating mode (P00 thousands digit), calculation system (P00 hundreds
// digit) and engineering unit (P00 tens digit), as the family's application page shows them; it has no
// state of its own.

#include "devicewindows/TApplication_Frame.h"
#include "models/k400/rules/K400WindowRules.h"

class TApplication_Frame_K400 : public TApplication_Frame {
    Q_OBJECT
public:
    explicit TApplication_Frame_K400(QWidget* Parent = nullptr)
        : TApplication_Frame(Parent)
    {
        setObjectName(QStringLiteral("TApplication_Frame_K400"));
        SetBindings(K400Bindings(TK400Frame::Application));
    }
};
