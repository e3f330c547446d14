#pragma once
// The five values that make up a serial line's framing (baud rate, custom baud rate, parity, stop bits,
// data bits), copied in one order between a port and a line-settings holder: anything with the matching
// Get/Set pairs, in either direction. The caller opens the target's update bracket around the copy, so
// the target reports (or reopens its line) once.

#include <QString>

template <class TTarget, class TSource> void CopyLineFraming(TTarget& Target, const TSource& Source)
{
    Target.SetBaudRate(Source.GetBaudRate());
    Target.SetCustomBaudRate(Source.GetCustomBaudRate());
    Target.SetParity(Source.GetParity());
    Target.SetStopBits(Source.GetStopBits());
    Target.SetDataBits(Source.GetDataBits());
}

// Sets a port's line from a line-settings holder inside the port's update bracket, and the port name too
// when the holder applies it by itself (GetPortAutoApplyOn), so the port reopens its line once.
template <class TPort, class TSettings> void ApplyLineSettingsToPort(TPort& Port, const TSettings& Settings)
{
    Port.BeginUpdate();
    CopyLineFraming(Port, Settings);
    if (Settings.GetPortAutoApplyOn())
        Port.SetPort(Settings.GetPort());
    Port.EndUpdate();
}

// Sets only the port name, inside the port's update bracket.
template <class TPort> void ApplyPortNameToPort(TPort& Port, const QString& Name)
{
    Port.BeginUpdate();
    Port.SetPort(Name);
    Port.EndUpdate();
}
