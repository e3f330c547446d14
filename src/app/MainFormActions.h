#pragma once
// The main window's actions: object name, caption, shortcut and state at start, as one table.

#include <span>

struct TMainFormActionDef {
    const char* Name;
    const char* Caption; // translated in the context "TLevra2_MainForm"
    const char* Shortcut;
    bool Enabled;
    bool Visible;
    bool Checkable;
    bool Checked;
};

std::span<const TMainFormActionDef> MainFormActionDefs();
