#pragma once
// Selection list bound to one parameter item whose values have names: its lines come from the item's
// selected value-name list ("Off=0", entries sharing a caption joined as "On=1;2"), the line carrying the
// item's value is selected, and the value of a line the user chooses is written back (at once, or on
// leaving when ImmediatelyRefreshFromEdit is off and the user chose a line).

#include "controls/TMyBaseCustomComboBox.h"
#include "controls/TParamBoundControl.h"

class TValueNameList;

// The caption-value lines of a value-name list; entries sharing a caption are joined with
// MultiSeparator (when it is not empty), an entry without a caption shows a blank.
QStringList ValueNameListLines(const TValueNameList& List, QChar Separator, const QString& MultiSeparator);

class TPHCustomComboBox : public TParamBoundControl<TMyBaseCustomComboBox> {
    Q_OBJECT
public:
    explicit TPHCustomComboBox(QWidget* Parent = nullptr);
    ~TPHCustomComboBox() override;

    bool GetUseValueNameList() const { return FUseValueNameList; }
    void SetUseValueNameList(bool Value);
    // Whether the lines must be rebuilt from the item's selected value-name list.
    bool ValueNameListReloadNeeded() const;
    void LoadItemsFromValueNameList();

    void Loaded() override;
    virtual void RefreshFromParameterItem();
    void WriteToParameterItem();

protected:
    void Change() override;
    void FocusSet() override;
    void FocusKilled() override;

private:
    bool WriteImmediately() const;

    bool FUseValueNameList = true;
    int32_t FLoadedValueNameListIndex = -1;
};

class TMyPHComboBox : public TPHCustomComboBox {
    Q_OBJECT
public:
    using TPHCustomComboBox::TPHCustomComboBox;
};

// The value part of the composite combo row: it uses the row's settings by reference.
class TValueComboBox : public TPHCustomComboBox {
    Q_OBJECT
public:
    explicit TValueComboBox(QWidget* Parent = nullptr);
    QString GetTextOut() const { return currentText(); }
};
