#pragma once
// Item with a value-valid flag, nested update brackets and change time stamps.
//
// Construction: items are made by their collection (Add/Insert), never with new alone. The item class
// runs the C++ constructor, then the collection calls Create(Collection), which calls the virtual Init
// first, so a subclass's Init (calling the inherited Init first) sets its defaults before the item joins
// the collection and observers see it. Defaults belong in Init: it overwrites what the constructor set.
//
// Destruction: free an item through its collection (Delete, Clear, the collection's own end) or with
// FreeObject; then DoDestroy runs while the item is still whole and still in its collection.
//
// Notification: Changed, ValueChanged and ValidChanged record what changed and when (the clock of
// platform/Clock.h); outside an update bracket they pass the change to the collection at once, inside
// one the outermost EndUpdate passes one change (ValueChanged when the value changed, else Changed).

#include "foundation/TMyCollectionItem.h"
#include "platform/TDateTime.h"
#include "platform/TUpdateCount.h"

#include <QString>

class TBaseItem : public TMyCollectionItem {
public:
    void Create(TCollection* Collection) override;
    void BeforeDestruction() override;

    void AssignTo(TPersistent* Dest) override;
    // "Item_00", "Item_03", "Item_100" after the index; "Item_xx" outside a collection.
    QString GetDisplayName() const override;
    void Changed(bool AllItems) override;

    virtual void SetValueOkValid(bool Value);
    virtual bool GetValueOkValid() const { return FValueOkValid; }

    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool UpdateInProgress() const { return FUpdate.Active(); }

    TDateTime GetLastChangedTimeStamp() const { return FLastChangedTimeStamp; }
    TDateTime GetLastValueChangedTimeStamp() const { return FLastValueChangedTimeStamp; }
    // Plain stores, for items rebuilt from stored data.
    void SetLastChangedTimeStamp(TDateTime Value) { FLastChangedTimeStamp = Value; }
    void SetLastValueChangedTimeStamp(TDateTime Value) { FLastValueChangedTimeStamp = Value; }

protected:
    // Stores a changed field and reports the change of the item (Changed); an equal value changes nothing.
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed(false);
    }

    // Defaults of the item; runs before the item joins its collection.
    virtual void Init();
    // Tear-down hook; runs before the item leaves its collection.
    virtual void DoDestroy() { }
    // The item's value changed: records it and stamps both time stamps.
    virtual void ValueChanged();
    virtual void ValidChanged();
    virtual void DoBeginUpdate() { }
    virtual void DoEndUpdate() { }

private:
    TUpdateCount FUpdate;
    bool FValueChanged = false;
    bool FValidChanged = false;
    bool FValueOkValid = false;
    TDateTime FLastChangedTimeStamp = 0;
    TDateTime FLastValueChangedTimeStamp = 0;
};
