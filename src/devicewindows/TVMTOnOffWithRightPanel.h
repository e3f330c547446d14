#pragma once
// The table editor with the linearisation selector and the right panel of buttons; the buttons that need
// the table work only while the table is in use.

#include "devicewindows/TVMTButtonPanel.h"
#include "devicewindows/TVMTOnOffList_Frame.h"

class TVMTOnOffWithRightPanel : public TVMTOnOffList_Frame {
    Q_OBJECT
public:
    explicit TVMTOnOffWithRightPanel(QWidget* Parent = nullptr);

    void UpdateSendAndSaveButtons(bool Value) override;
    void UpdateDelAllButton(bool Value) override;
    void UpdateAllButtons(bool Value) override;

protected:
    TVMTButtonPanel FPanel;
};
