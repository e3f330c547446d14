#pragma once
// How the Integer and Byte limits read their stored Double bounds: truncated toward zero; a value that
// no integer holds (NaN, out of range) reads as 0 instead of being undefined.

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t LimitToInteger(double Value)
{
    if (!(Value > double(std::numeric_limits<int32_t>::min()) - 1
            && Value < double(std::numeric_limits<int32_t>::max()) + 1))
        return 0;
    return static_cast<int32_t>(std::trunc(Value));
}

inline uint8_t LimitToByte(double Value)
{
    if (!(Value > -9.2e18 && Value < 9.2e18))
        return 0;
    return static_cast<uint8_t>(static_cast<int64_t>(std::trunc(Value)));
}
