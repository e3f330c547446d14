#include "devicewindows/TSharedDeviceDialogs.h"

#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TDeviceWaitingParameterForm.h"
#include "devicewindows/TVMTEditForm.h"

#include <QPointer>

namespace {

// One slot per shared dialog: the installed one (watched, it is freed by its owner) or one made here.
template <class Form> class TSharedDialogSlot {
public:
    Form* Get()
    {
        if (FInstalled)
            return FInstalled;
        if (!FOwn)
            FOwn = new Form(nullptr);
        return FOwn;
    }
    void Install(Form* Value)
    {
        FInstalled = Value;
        if (Value && FOwn)
            FOwn->deleteLater();
    }

private:
    QPointer<Form> FInstalled;
    // Made on first use when none was installed; it stays until the program ends (a widget must not be
    // freed by a static destructor, after the application object is gone).
    QPointer<Form> FOwn;
};

TSharedDialogSlot<TDeviceWaitingParameterForm>& SharedDialogsWaitingSlot()
{
    static TSharedDialogSlot<TDeviceWaitingParameterForm> slot;
    return slot;
}

TSharedDialogSlot<TVMTEditForm>& SharedDialogsVMTSlot()
{
    static TSharedDialogSlot<TVMTEditForm> slot;
    return slot;
}

TSharedDialogSlot<TDateSettingsForm>& SharedDialogsDateSlot()
{
    static TSharedDialogSlot<TDateSettingsForm> slot;
    return slot;
}

} // namespace

TDeviceWaitingParameterForm* TSharedDeviceDialogs::DeviceWaitingParameterForm()
{
    return SharedDialogsWaitingSlot().Get();
}

void TSharedDeviceDialogs::SetDeviceWaitingParameterForm(TDeviceWaitingParameterForm* Form)
{
    SharedDialogsWaitingSlot().Install(Form);
}

TVMTEditForm* TSharedDeviceDialogs::VMTEditForm()
{
    return SharedDialogsVMTSlot().Get();
}

void TSharedDeviceDialogs::SetVMTEditForm(TVMTEditForm* Form)
{
    SharedDialogsVMTSlot().Install(Form);
}

TDateSettingsForm* TSharedDeviceDialogs::DateSettingsForm()
{
    return SharedDialogsDateSlot().Get();
}

void TSharedDeviceDialogs::SetDateSettingsForm(TDateSettingsForm* Form)
{
    SharedDialogsDateSlot().Install(Form);
}
