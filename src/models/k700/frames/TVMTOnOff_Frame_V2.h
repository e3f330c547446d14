#pragma once
// The "OC-Table" page: the level-to-volume table editor with the "Calculation Mode:" combo on parameter
// 40, digit D above it. A hidden box follows the same digit (checked for the values 1 to 2, or 1 only in
// the K700 windows); while it is checked the table is in use, so the table is enabled and, when the frame
// lets it, the message that the tank shape is ignored shows. The table starts disabled.

#include "devicewindows/TVMTList_Frame.h"
#include "models/k700/frames/K700FrameRows.h"

#include <memory>

namespace Ui {
class TVMTOnOffPanel_V2;
}

class TVMTOnOff_Frame_V2 : public TVMTList_Frame {
    Q_OBJECT
public:
    explicit TVMTOnOff_Frame_V2(QWidget* Parent = nullptr);
    ~TVMTOnOff_Frame_V2() override;

    void Bind(TParameterHolderV3* Holder, TMyImageList* Icons = nullptr);

    // Whether the message may show (on at creation).
    bool FMsgLabelVisible = true;
    void SetMsgLabelVisible(bool Value);
    // The highest value of parameter 40, digit D that puts the table in use (2; the K700 windows 1).
    void SetVMTOnMaxValue(int Value);
    // The K700 windows' calculation modes and message (switched off there).
    void ApplyK700WindowOptions();

    TMyPHComboBoxForDTM* CalculationMode() const;
    TMyPHCheckBox* VMTOnStateCheckBox() const;
    QWidget* MessageGroup() const;
    QLabel* MessageLabel() const;

protected:
    void VMTStateChanged();

private:
    std::unique_ptr<Ui::TVMTOnOffPanel_V2> FUi;
    QWidget* FPanel;
};
