#pragma once
// Ordered, owning item lists. A collection owns its items in index order; every item knows its
// collection, its position (Index) and an ID unique within the collection taken from a counter that only
// grows.

#include "platform/TObject.h"
#include "platform/TUpdateCount.h"

#include <vector>

class TCollection;

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
public:
    TCollectionItem() = default;
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    // Second construction phase: joins the collection (at its end). Collections create items only
    // through their item class, which calls this after the object exists, so overrides run.
    virtual void Create(TCollection* Collection);
    // Leaves the collection while the item is still whole, so the collection's Notify sees the real item.
    // Collections free their items with FreeObject; free a single item the same way.
    void BeforeDestruction() override;

    TCollection* GetCollection() const { return FCollection; }
    void SetCollection(TCollection* Value);
    // Position in the collection, -1 without one. Writing moves the item, shifting those in between.
    int GetIndex() const;
    virtual void SetIndex(int Value);
    int GetID() const { return FID; }
    virtual QString GetDisplayName() const { return ClassName(); }
    TPersistent* GetOwner() const override;
    QString GetNamePath() const override;

    // Passes a change to the collection (Update with this item, or with none for AllItems) unless the
    // collection's own update counter is raised.
    virtual void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
    // Position in FCollection's list, kept by the collection so that GetIndex needs no search (a table
    // of thousands of items asks for it on every change of every item).
    int FIndex = -1;
};

// Creates an unbound item of a class; the collection then calls its Create(Collection).
using TCollectionItemClass = TCollectionItem* (*)();

template <class T> TCollectionItem* ItemClassOf()
{
    return new T();
}

class TCollection : public TPersistent {
public:
    explicit TCollection(TCollectionItemClass ItemClass);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TCollectionItem* Add();
    void Clear();
    // Deletes the item at Index; raises EListError when out of range.
    void Delete(int Index);
    int Count() const { return static_cast<int>(FItems.size()); }
    // The item at Index; raises EListError when out of range.
    TCollectionItem* GetItem(int Index) const;
    // Replaces the item at Index by assigning Value to it.
    void SetItem(int Index, TCollectionItem* Value);
    TCollectionItem* FindItemID(int ID) const;
    TCollectionItemClass ItemClass() const { return FItemClass; }

    void Assign(TPersistent* Source) override;
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int PlatformUpdateCount() const { return FPlatformUpdate.Depth(); }

    // Called with the changed item, or with none when several or the list itself changed.
    virtual void Update(TCollectionItem* Item) { }
    TPersistent* GetOwner() const override { return nullptr; }

protected:
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action) { }
    virtual void Added(TCollectionItem* Item) { }
    void Changed();
    [[noreturn]] void RaiseListError(const QString& Msg, int Data) const;

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void MoveItem(int CurIndex, int NewIndex);
    // Writes their positions into the items from First to Last (inclusive).
    void Renumber(int First, int Last);

    TCollectionItemClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
    TUpdateCount FPlatformUpdate;
    bool FDestroying = false;
};
