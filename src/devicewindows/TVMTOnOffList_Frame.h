#pragma once
// The table editor with a "Linearization:" selector above the list (off / on). Switching it shows or hides
// the list and puts the table in or out of use (as DisabledSetings says) and reports the change as the
// digit its binding row names. The selector's group is a form, put above the inherited list at run time.

#include "devicewindows/PageFrameEvents.h"
#include "devicewindows/TVMTList_Frame.h"
#include "devicewindows/rules/FrameBindings.h"

class QComboBox;
class QGroupBox;

enum class TDisabledSetting { dset_Visible, dset_Enabled };
using TDisabledSettings = TSet<TDisabledSetting>;
using TLinItemChange_Event = std::function<void(TObject* Sender, int aktLinItem)>;

class TVMTOnOffList_Frame : public TVMTList_Frame, public IFilledFrame {
    Q_OBJECT
public:
    explicit TVMTOnOffList_Frame(QWidget* Parent = nullptr);

    // The selector: P47 digit 1.
    std::span<const TFrameBinding> Bindings() const override;
    void FillBound(const TFrameBinding& Row, double Value) override;
    // The selector shows no item and the table is out of use, as for no selection.
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;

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
