#pragma once
// An owning pointer that frees its object with FreeObject, so the object's BeforeDestruction runs.

#include "platform/TObject.h"

#include <memory>

struct TFreeObjectDeleter {
    void operator()(TObject* Object) const { FreeObject(Object); }
};

template <class T> using TOwnedObject = std::unique_ptr<T, TFreeObjectDeleter>;

template <class T, class... Args> TOwnedObject<T> MakeOwnedObject(Args&&... args)
{
    return TOwnedObject<T>(NewObject<T>(std::forward<Args>(args)...));
}
