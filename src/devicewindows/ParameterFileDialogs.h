#pragma once
// The file dialogs of the parameter-set files, shared by the programming window's parameter list and the
// offline parameter-set editor.

#include <QString>

#include <optional>

// "Parameters list file|*.par|Parameters text list file|*.txt|*.csv file|*.csv".
QString ParameterSaveFilter();
// The save filter with "|Any file|*.*"; WithAllSupported puts "|All supported file|*.par;*.txt;*.csv" before it.
QString ParameterOpenFilter(bool WithAllSupported);

// The chosen save name: the dialog "Save parameters to file..." repeats until it is cancelled (empty
// optional) or a name is accepted. The extension is replaced by ".par", ".txt" or ".csv" after the chosen
// filter; an existing file asks "The file already exists!\r\nOverwrite?" (Yes or Cancel; Cancel shows the
// dialog again). OverWrite tells whether the user allowed replacing an existing file.
struct TParameterSaveName {
    QString FileName;
    bool OverWrite = false;
};
std::optional<TParameterSaveName> AskParameterSaveFileName();
