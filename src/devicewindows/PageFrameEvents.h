#pragma once
// The change event of the parameter page frames: (Sender, parameter number, digit code, new value). Digit
// code 0 is the whole value, 1 to 4 one decimal digit counted from the right, 11 digits 1 and 2, 1100
// digits 3 and 4.

#include <functional>

class TObject;

using TChange_Event = std::function<void(TObject* Sender, int pszam, int digit_num, double pvalue)>;
