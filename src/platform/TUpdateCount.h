#pragma once
// The nesting count of BeginUpdate/EndUpdate brackets and the mark that something changed inside them.
// Objects that report changes hold one and keep their own rule for what the outermost end does (fire
// an event, fire only when marked, apply settings) in a line or two on top of it.

#include <utility>

class TUpdateCount {
public:
    // Opens a bracket: true when it is the outermost one, which forgets what the last bracket marked.
    bool Begin()
    {
        if (FDepth++ > 0)
            return false;
        FChanged = false;
        return true;
    }
    // Closes a bracket: true when it was the outermost one. An end without a begin changes nothing and is
    // not the last end.
    bool End() { return FDepth > 0 && --FDepth == 0; }
    // Something changed.
    void Mark() { FChanged = true; }
    // Whether something was marked since the outermost bracket opened (or since the last take), and
    // forgets it.
    bool TakeChanged() { return std::exchange(FChanged, false); }
    bool Changed() const { return FChanged; }
    // A bracket is open.
    bool Active() const { return FDepth > 0; }
    int Depth() const { return FDepth; }
    // No bracket open and nothing marked.
    void Reset()
    {
        FDepth = 0;
        FChanged = false;
    }

private:
    int FDepth = 0;
    bool FChanged = false;
};
