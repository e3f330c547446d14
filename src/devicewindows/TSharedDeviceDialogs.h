#pragma once
// The process-wide dialogs the device windows reach through one reference each and never create or free:
// the waiting dialog, the pair editor of the level-to-volume tables and the date dialog. The
// application makes them at start-up with its main window as owner and installs them here; it frees them
// with the main window. Where none was installed (tests, tools) the first use makes one, which lives until
// the program ends or another is installed.

class TDeviceWaitingParameterForm;
class TVMTEditForm;
class TDateSettingsForm;

namespace TSharedDeviceDialogs {
TDeviceWaitingParameterForm* DeviceWaitingParameterForm();
// Installs the application's dialog (not owned); null goes back to a lazily made one.
void SetDeviceWaitingParameterForm(TDeviceWaitingParameterForm* Form);
// The pair editor of the level-to-volume table editors.
TVMTEditForm* VMTEditForm();
void SetVMTEditForm(TVMTEditForm* Form);
// The date dialog of the logger page and other windows.
TDateSettingsForm* DateSettingsForm();
void SetDateSettingsForm(TDateSettingsForm* Form);
} // namespace TSharedDeviceDialogs
