#pragma once
// Keeps an object (an item, a device parameter, a collection) inside one BeginUpdate/EndUpdate bracket
// for the guard's lifetime, so the bracket closes also when an error leaves the block.

template <class T> class TUpdateBracket {
public:
    explicit TUpdateBracket(T* aObject)
        : FObject(aObject)
    {
        FObject->BeginUpdate();
    }
    ~TUpdateBracket() { FObject->EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    T* FObject;
};
