#pragma once
// The table editor with a "Linearization:" selector above the list (off / on). Switching it shows or hides
// the list and puts the table in or out of use (as DisabledSetings says) and reports the change as
// parameter 47. The selector's group is a form, put above the inherited list at run time.

#include "devicewindows/PageFrameEvents.h"
#include "devicewindows/TVMTList_Frame.h"

class QComboBox;
class QGroupBox;

enum class TDisabledSetting { dset_Visible, dset_Enabled };
using TDisabledSettings = TSet<TDisabledSetting>;
using TLinItemChange_Event = std::function<void(TObject* Sender, int aktLinItem)>;

class TVMTOnOffList_Frame : public TVMTList_Frame {
    Q_OBJECT
public:
    // The device parameter the selector writes.
    static constexpr int LinearizationParameter = 47;

    explicit TVMTOnOffList_Frame(QWidget* Parent = nullptr);

    TDisabledSettings DisabledSetings { TDisabledSetting::dset_Visible, TDisabledSetting::dset_Enabled };
    int GetLinearizalas_ItemIndex() const;
    // Selects the item without the parameter event, applies it and fires OnChangeLinItemIndex.
    void SetLinearizalas_ItemIndex(int Value);
    bool GetLinearizalas_Enabled() const;
    void SetLinearizalas_Enabled(bool Value);

    TChange_Event OnChangeParamValue;
    TLinItemChange_Event OnChangeLinItemIndex;

protected:
    QGroupBox* LinearizationGroupBox;
    QComboBox* LinearizalasEnabled_Combobox;

private:
    void ApplyIndex(int Index);
    bool FParamEventHeld = false;
};
