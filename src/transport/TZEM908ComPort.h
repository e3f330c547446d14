#pragma once
// The modem port as programs use it: TCustomComportZEM908 with every property public. It adds no
// behaviour of its own.

#include "transport/TCustomComportZEM908.h"

class TZEM908ComPort : public TCustomComportZEM908 {
public:
    using TCustomComportZEM908::TCustomComportZEM908;
};
