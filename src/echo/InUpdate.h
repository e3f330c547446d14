#pragma once
// Runs a body between an object's BeginUpdate and EndUpdate; the bracket is closed also when the body
// raises (an observer's handler may), so the object never stays stuck inside an open bracket.

template <class Target, class Body> void InUpdate(Target& target, Body&& body)
{
    target.BeginUpdate();
    try {
        body();
    } catch (...) {
        target.EndUpdate();
        throw;
    }
    target.EndUpdate();
}
