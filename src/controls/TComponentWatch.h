#pragma once
// Lets a widget, which is no component, hold a component it does not own: the watch asks the component
// for its free notification and calls OnRemoved (and forgets it) when it goes.

#include "platform/TComponent.h"

#include <functional>

template <class T> class TComponentWatch : public TComponent {
public:
    explicit TComponentWatch(std::function<void()> OnRemoved)
        : TComponent(nullptr)
        , FOnRemoved(std::move(OnRemoved))
    {
    }
    ~TComponentWatch() override { Set(nullptr); }

    T* Get() const { return FWatched; }
    void Set(T* Value) { ReplaceWatched(FWatched, Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && AComponent == FWatched) {
            FWatched = nullptr;
            if (FOnRemoved)
                FOnRemoved();
        }
    }

private:
    T* FWatched = nullptr;
    std::function<void()> FOnRemoved;
};
