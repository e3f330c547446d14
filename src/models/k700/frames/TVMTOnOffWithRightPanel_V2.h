#pragma once
// The on/off table editor with its right panel: "File" ("Load", "Save") and the table's device actions
// ("Get", "Send", "Del All"). Send, Save and Del All start disabled; their states follow the table
// (VMTRightPanelButtons).

#include "models/k700/frames/TVMTOnOff_Frame_V2.h"
#include "models/k700/rules/K700FrameRules.h"

#include <memory>

namespace Ui {
class TVMTRightPanel_V2;
}

class QPushButton;

class TVMTOnOffWithRightPanel_V2 : public TVMTOnOff_Frame_V2 {
    Q_OBJECT
public:
    explicit TVMTOnOffWithRightPanel_V2(QWidget* Parent = nullptr);
    ~TVMTOnOffWithRightPanel_V2() override;

    void UpdateSendAndSaveButtons(bool HasItems) override;
    void UpdateDelAllButton(bool Asked) override;
    void UpdateAllButtons(bool Value) override;

    QPushButton* GetButton() const;
    QPushButton* SendButton() const;
    QPushButton* DelAllButton() const;
    QPushButton* LoadButton() const;
    QPushButton* SaveButton() const;

private:
    void Apply(const TVMTRightPanelButtons& Buttons, bool SendAndSave, bool DelAll, bool GetAndLoad);
    TVMTRightPanelButtons Decide(bool On, bool HasItems, bool DelAllAsked) const;
    bool HasItems() const;

    std::unique_ptr<Ui::TVMTRightPanel_V2> FUi;
    QWidget* FPanel;
};
