#pragma once
// The DJ600's outputs page: the Dx600 outputs page with the fixed output current (P08, in mA) in the
// current-output group (the base shows and reports it).

#include "devicewindows/TOutputsFrame_Dx600.h"

class TOutputsFrame_DVDJ : public TOutputsFrame_Dx600 {
    Q_OBJECT
public:
    explicit TOutputsFrame_DVDJ(QWidget* Parent = nullptr);
};
