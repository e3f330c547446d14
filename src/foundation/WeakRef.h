#pragma once
// Weak references to objects that someone else frees: a link a client owns, a unit-code table a window
// owns. The referring side holds a TWeakRef and finds null once the object is gone, instead of a
// dangling pointer.

#include <memory>

// Base of objects that can be referred to weakly. The token dies with the object; a class that wants its
// references to read null while its own destructor runs derives from this last, so the token goes
// first.
class TWeakReferable {
public:
    TWeakReferable() = default;
    TWeakReferable(const TWeakReferable&) = delete;
    TWeakReferable& operator=(const TWeakReferable&) = delete;

    std::weak_ptr<const void> WeakToken() const { return FToken; }

private:
    std::shared_ptr<const char> FToken = std::make_shared<const char>('\0');
};

template <class T> class TWeakRef {
public:
    TWeakRef() = default;
    explicit TWeakRef(T* Object) { Reset(Object); }

    // The object, or null when none was set or it has been freed.
    T* Get() const { return FToken.expired() ? nullptr : FObject; }
    // Whether this reference was made to Object, alive or not (for identity tests during teardown).
    bool RefersTo(const T* Object) const { return Object && FObject == Object; }
    // Whether this reference still stands for Object: null for null, or Object itself while it lives. A
    // reference to a freed object holds nothing, so setting null (or a new object at the same address)
    // counts as a change.
    bool Holds(const T* Object) const { return FObject == Object && (!Object || !FToken.expired()); }
    void Reset(T* Object = nullptr)
    {
        FObject = Object;
        FToken = Object ? Object->WeakToken() : std::weak_ptr<const void>();
    }

private:
    T* FObject = nullptr;
    std::weak_ptr<const void> FToken;
};
