#pragma once
// The interface pair through which an echo chart window owned by an echo list frame hands its file menu
// to the frame: the window routes "Load from file...", "Save to file..." and "Save full diagnostic" to
// the frame's settings interface and learns the frame's state changes through its event interface.

#include <cstdint>

#include <QString>

class IEchoListMapSaveLoadEventIntf {
public:
    virtual void SaveFullDiagnosticChanged(bool Checked) = 0;
    virtual void SaveEnabledChanged(bool Enabled) = 0;
    virtual void LoadEnabledChanged(bool Enabled) = 0;

protected:
    ~IEchoListMapSaveLoadEventIntf() = default;
};

class IEchoListMapSaveLoadSettingsIntf {
public:
    // Result codes as the frame's file routines answer them (1 done, 0 failed, -1 no file chosen, -2
    // refused, -3 not done, -1003 no echo store).
    virtual int32_t SaveEchoDataToFile(const QString& FileName, bool ShowMessages) = 0;
    virtual int32_t LoadEchoDataFromFile(const QString& FileName, bool ShowMessages) = 0;
    // The window's event interface, or none; replaces the previous one.
    virtual void SetSaveLoadEventIntf(IEchoListMapSaveLoadEventIntf* Value) = 0;
    virtual void SetSaveFullDiagnostic(bool Value) = 0;
    virtual bool GetSaveFullDiagnostic() const = 0;
    virtual void SetSaveEnabled(bool Value) = 0;
    virtual void SetLoadEnabled(bool Value) = 0;
    virtual bool GetSaveEnabled() const = 0;
    virtual bool GetLoadEnabled() const = 0;
    virtual bool GetSaveVisible() const = 0;
    virtual bool GetLoadVisible() const = 0;

protected:
    ~IEchoListMapSaveLoadSettingsIntf() = default;
};
