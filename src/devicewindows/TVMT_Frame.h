#pragma once
// The table editor with a right panel of buttons: "Get", "Send", "Del All", "Load", "Save".

#include "devicewindows/TVMTButtonPanel.h"
#include "devicewindows/TVMTList_Frame.h"

class TVMT_Frame : public TVMTList_Frame {
    Q_OBJECT
public:
    explicit TVMT_Frame(QWidget* Parent = nullptr);

    void UpdateSendAndSaveButtons(bool Value) override;
    void UpdateDelAllButton(bool Value) override;
    void UpdateAllButtons(bool Value) override;

protected:
    TVMTButtonPanel FPanel;
};
