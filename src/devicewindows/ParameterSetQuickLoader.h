#pragma once
// Loading a parameter-set file into a device's parameters without the user operating a window: the
// offline parameter-set editor does it in its quick mode (it shows itself only when loaded values need
// correcting). The programming windows ask for one through the factory the editor registers, so that
// they need not know the editor's class.

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TDev_HartGeneric;

class IParameterSetQuickLoader {
public:
    virtual ~IParameterSetQuickLoader() = default;
    // Closes with OK once "Apply" succeeded.
    virtual void SetExitOnApply(bool Value) = 0;
    // Loads FileName (empty: asks for one) into the device's parameters; 1 when a set was accepted and no
    // check error is left (otherwise the editor's modal result, or 0 when it was not shown).
    virtual int LoadFromFile(bool DownloadMode, const QString& FileName) = 0;
};

using TParameterSetQuickLoaderFactory
    = std::function<std::unique_ptr<IParameterSetQuickLoader>(QWidget* Owner, TDev_HartGeneric* Device)>;

// Installs the factory (empty: none).
void SetParameterSetQuickLoaderFactory(TParameterSetQuickLoaderFactory Factory);
// A loader for Device from the installed factory; null when none is installed.
std::unique_ptr<IParameterSetQuickLoader> NewParameterSetQuickLoader(QWidget* Owner, TDev_HartGeneric* Device);
