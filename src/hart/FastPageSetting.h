#pragma once
// The program's choice of the fast table page mode ("Setup" menu of the main window): one setting for the
// whole process. The main window writes it whenever its menu changes; a window that opens for a device
// hands it to the device's engine. It lives here, below the windows, so that no window has to reach the
// main window for it. On by default. Main thread only.

bool ProgramFastPageRWModeEnabled();
void SetProgramFastPageRWModeEnabled(bool Value);
