#include "models/k700/frames/TK700ParamFrame.h"

#include "controls/MyPHControlsForDTM.h"
#include "models/k700/rules/K700FrameRules.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TRealParamItem.h"
#include "params/TRealParamItems.h"

void TK700ParamFrame::Bind(TParameterHolderV3* Holder, TMyImageList* Icons)
{
    FHolder = Holder;
    // The holder's parameters say how wide each slot is.
    FBindings.clear();
    BindK700Rows(this, Rows(), Holder, Icons);
    DoBound();
}

std::span<const TFrameBinding> TK700ParamFrame::Bindings() const
{
    if (FBindings.empty())
        for (const TK700BoundRow& r : Rows()) {
            // A slot covers the digits its parameter's segmentation gives it; without a holder the slot is
            // taken as one digit (slot A the units digit, code 1), an unsegmented item as the whole value.
            const TRealParamItem* item = FHolder
                ? FHolder->GetParameters()->GetRealParameterItems()->GetItemByParamNumberID(r.Parameter)
                : nullptr;
            const int digit = item ? K700BindingDigit(item->GetParameterType(), r.Digit) : static_cast<int>(r.Digit);
            const QObject* control = findChild<QObject*>(QString::fromLatin1(r.Name));
            const TBindingKind kind = qobject_cast<const TMyPHComboBoxForDTMCustom*>(control) ? TBindingKind::Choice
                : qobject_cast<const TMyPHSpinEditForDTMCustom*>(control)                     ? TBindingKind::Number
                                                                                              : TBindingKind::Checked;
            FBindings.push_back({ r.Name, r.Parameter, digit, kind });
        }
    return FBindings;
}
