/*
 * Ties component lifetimes together through two lists: owned components, freed with their owner,
 * and free-notification links, recorded on both sides so that either end can undo them.
 * Destruction marks the component, tells the linked ones, frees what it owns and finally leaves
 * its owner.
 */
#include "platform/TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // Walk a copy: a notified component may remove itself (or others) from the list.
    const std::vector<TComponent*> notifies = FFreeNotifies;
    FFreeNotifies.clear();
    for (TComponent* other : notifies) {
        // The link back is cut before the call, so the other component no longer lists this one
        // when it is told.
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, TOperation::opRemove);
    }
    // Derived parts are already gone here, so Notification calls on this object reach only
    // TComponent's own version.
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FComponents[static_cast<size_t>(Index)];
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // Leaving the old owner first keeps the component in a single list, so it is not freed twice.
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    // A component not owned here causes no notification.
    if (it == FComponents.end())
        return;
    FComponents.erase(it);
    AComponent->FOwner = nullptr;
    Notification(AComponent, TOperation::opRemove);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Repeated requests add no second entry, so one removal call ends the link.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this)
        == AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
    auto& back = AComponent->FFreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // A component that owns others passes removals on, so that owned components can drop references.
    if (Operation == TOperation::opRemove && AComponent)
        RemoveFreeNotification(AComponent);
}

void TComponent::DestroyComponents()
{
    // Owned components are freed last-created first; each removes itself from the list.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Detached before it is freed: Notification still gets a whole object, and the component's
        // destructor finds no owner to leave.
        RemoveComponent(last);
        FreeObject(last);
    }
}
