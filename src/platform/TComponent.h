#pragma once
// Owner-based lifetime: a component frees the components it owns, and tells the components that asked
// for it (FreeNotification) that it goes away.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <vector>

enum class TOperation { opInsert, opRemove };
enum class TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }
    QString GetNamePath() const override { return FName; }

    const QString& GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    // AComponent is told (Notification with opRemove) when this component is destroyed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    const TComponentState& ComponentState() const { return FComponentState; }
    bool IsDestroying() const { return FComponentState.Contains(TComponentStateFlag::csDestroying); }
    // Marks the component as being destroyed; subclass destructors call it first so that events that
    // fire while they tear down can see it.
    void Destroying() { FComponentState.Include(TComponentStateFlag::csDestroying); }

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Points Slot at Value and asks Value to tell this component when it goes away (Notification then
    // clears the slot); the component Slot pointed at before is no longer watched.
    template <class T> void ReplaceWatched(T*& Slot, T* Value)
    {
        if (Value == Slot)
            return;
        if (Slot)
            RemoveFreeNotification(Slot);
        Slot = Value;
        if (Value)
            FreeNotification(Value);
    }
    TComponentState FComponentState;

private:
    void DestroyComponents();
    TComponent* FOwner = nullptr;
    QString FName;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};
