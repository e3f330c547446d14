#pragma once
// The built-in per-model parameter lists: holder files carried as resources named
// "DEVVTL" + model + "_PARAMETERLIST" at the resource root, some with a UTF-8 byte-order mark.

#include <QStringList>

// Registers the lists with the resource system; safe to call more than once. TParameterHolder's
// LoadFromResource calls it; code that reads the lists by path calls it first.
void InitParameterListResources();

// The resource names of the built-in lists: the generic family's first, then each model package's (the
// build writes them from the package folders).
QStringList ParameterListResourceNames();
