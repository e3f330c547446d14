#pragma once
// The five values that make up a serial line's framing (baud rate, custom baud rate, parity, stop bits,
// data bits), copied in one order between a port and a line-settings holder: anything with the matching
// Get/Set pairs, in either direction. The caller opens the target's update bracket around the copy, so
// the target reports (or reopens its line) once.

template <class TTarget, class TSource> void CopyLineFraming(TTarget& Target, const TSource& Source)
{
    Target.SetBaudRate(Source.GetBaudRate());
    Target.SetCustomBaudRate(Source.GetCustomBaudRate());
    Target.SetParity(Source.GetParity());
    Target.SetStopBits(Source.GetStopBits());
    Target.SetDataBits(Source.GetDataBits());
}
