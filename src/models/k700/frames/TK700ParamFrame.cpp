#include "models/k700/frames/TK700ParamFrame.h"

#include "controls/MyPHControlsForDTM.h"

void TK700ParamFrame::Bind(TParameterHolderV3* Holder, TMyImageList* Icons)
{
    FHolder = Holder;
    BindK700Rows(this, Rows(), Holder, Icons);
    DoBound();
}

std::span<const TFrameBinding> TK700ParamFrame::Bindings() const
{
    if (FBindings.empty())
        for (const TK700BoundRow& r : Rows()) {
            // The digit selector's slot A is the units digit (code 1); an unsegmented item is the whole value.
            const int digit = static_cast<int>(r.Digit);
            const QObject* control = findChild<QObject*>(QString::fromLatin1(r.Name));
            const TBindingKind kind = qobject_cast<const TMyPHComboBoxForDTMCustom*>(control) ? TBindingKind::Choice
                : qobject_cast<const TMyPHSpinEditForDTMCustom*>(control)                     ? TBindingKind::Number
                                                                                              : TBindingKind::Checked;
            FBindings.push_back({ r.Name, r.Parameter, digit, kind });
        }
    return FBindings;
}
