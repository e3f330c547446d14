#pragma once
// The right-hand buttons of the table editors ("Get", "Send", "Del All", "Load", "Save") and their common
// enabling. The buttons are a form (TVMTButtonPanel.ui), placed beside the frame's list at run time.

class QPushButton;
class TVMTList_Frame;

struct TVMTButtonPanel {
    QPushButton* Get = nullptr;
    QPushButton* Send = nullptr;
    QPushButton* DelAll = nullptr;
    QPushButton* Load = nullptr;
    QPushButton* Save = nullptr;
};

// Puts the panel to the right of Frame's list and binds the buttons to its device and file actions.
TVMTButtonPanel AddVMTButtonPanel(TVMTList_Frame* Frame);
// Value true: "Get" and "Load" on, "Del All" by the frame's delete-all setting, "Send"/"Save" by the
// list; false: all five off.
void UpdateVMTButtonPanel(TVMTList_Frame* Frame, const TVMTButtonPanel& Panel, bool Value);
