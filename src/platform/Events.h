#pragma once
// Single-cast events and small set types shared by every layer.

#include <cstdint>
#include <functional>
#include <initializer_list>

class TObject;

// A method-pointer event that receives its sender. Unset events are empty functions; callers test
// before calling.
using TNotifyEvent = std::function<void(TObject* Sender)>;

template <class Event, class... Args> inline void CallEvent(const Event& event, Args&&... args)
{
    if (event)
        event(std::forward<Args>(args)...);
}

// A set of enumeration values, one bit per value (values 0..63).
template <class Enum> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> values)
    {
        for (Enum v : values)
            FBits |= Bit(v);
    }
    constexpr bool Contains(Enum v) const { return (FBits & Bit(v)) != 0; }
    constexpr TSet& Include(Enum v)
    {
        FBits |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(Enum v)
    {
        FBits &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint64_t Bits() const { return FBits; }
    constexpr bool operator==(const TSet&) const = default;
    constexpr TSet operator+(const TSet& o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(const TSet& o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(const TSet& o) const { return FromBits(FBits & o.FBits); }
    static constexpr TSet FromBits(uint64_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }

private:
    static constexpr uint64_t Bit(Enum v) { return uint64_t { 1 } << static_cast<unsigned>(v); }
    uint64_t FBits = 0;
};
