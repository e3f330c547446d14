#pragma once
// Component that owns one device table and passes the unit-code table, the enabled state and the links to
// it; subclasses that read or write table files report progress through its load and save events.
//
// Construction: make holders with NewObject<T>(owner). The table comes from the virtual CreateTableItems,
// which a C++ constructor cannot reach in a subclass; AfterConstruction (called by NewObject) creates it.
// A subclass's CreateTableItems returns new TSubTable(this); the holder takes it into its owning handle
// at once and frees it with FreeObject.

#include "foundation/BaseTableTypes.h"
#include "foundation/TBaseTableItems.h"
#include "foundation/TCustomUnitCodeTableComp.h"
#include "foundation/TMyBaseComponent.h"
#include "platform/OwnedObject.h"

class TCustomBaseTableHolder : public TMyComponent {
public:
    explicit TCustomBaseTableHolder(TComponent* AOwner)
        : TMyComponent(AOwner)
    {
    }
    ~TCustomBaseTableHolder() override;

    void AfterConstruction() override;

    // Gives the unit-code table to the table and watches it: when it is freed, the table's (and the rows')
    // unit-code table becomes null.
    virtual void SetUnitCodeTableComp(TCustomUnitCodeTableComp* Value);
    // The table's unit-code table; null without a table.
    TCustomUnitCodeTableComp* GetUnitCodeTableComp() const;
    // The table's Enabled; false without a table.
    virtual bool GetEnabled() const;
    virtual void SetEnabled(bool Value);
    virtual void RegisterLink(TBaseTableEventLinks* Link);
    virtual void UnRegisterLink(TBaseTableEventLinks* Link);

    // From another holder only Enabled; other sources as the platform's Assign.
    void Assign(TPersistent* Source) override;

    const TNotifyEvent& GetOnLoadStart() const { return FOnLoadStart; }
    void SetOnLoadStart(TNotifyEvent Value) { FOnLoadStart = std::move(Value); }
    const TBaseTableHolderProgressEvent& GetOnLoadProgressItems() const { return FOnLoadProgressItems; }
    void SetOnLoadProgressItems(TBaseTableHolderProgressEvent Value) { FOnLoadProgressItems = std::move(Value); }
    const TBaseTableHolderLoadSavedCompleteEvent& GetOnLoadComplete() const { return FOnLoadComplete; }
    void SetOnLoadComplete(TBaseTableHolderLoadSavedCompleteEvent Value) { FOnLoadComplete = std::move(Value); }
    const TNotifyEvent& GetOnSaveStart() const { return FOnSaveStart; }
    void SetOnSaveStart(TNotifyEvent Value) { FOnSaveStart = std::move(Value); }
    const TBaseTableHolderProgressEvent& GetOnSaveProgressItems() const { return FOnSaveProgressItems; }
    void SetOnSaveProgressItems(TBaseTableHolderProgressEvent Value) { FOnSaveProgressItems = std::move(Value); }
    const TBaseTableHolderLoadSavedCompleteEvent& GetOnSaveComplete() const { return FOnSaveComplete; }
    void SetOnSaveComplete(TBaseTableHolderLoadSavedCompleteEvent Value) { FOnSaveComplete = std::move(Value); }

protected:
    // The holder's table, made once at creation; null is allowed (the holder then does nothing).
    virtual TBaseTableItems* CreateTableItems() = 0;
    TBaseTableItems* TableItems() const { return FBaseTableItems.get(); }

    void Notification(TComponent* AComponent, TOperation Operation) override;

    void DoLoadStart();
    void DoLoadProgressItems(int32_t TotalSize, int32_t ProgressPoz);
    void DoLoadComplete(int32_t NumberOfItems);
    void DoSaveStart();
    void DoSaveProgressItems(int32_t TotalSize, int32_t ProgressPoz);
    void DoSaveComplete(int32_t NumberOfItems);

private:
    TOwnedObject<TBaseTableItems> FBaseTableItems;
    TComponent* FWatchedUnitCodeTable = nullptr; // the one asked for a free notification
    TNotifyEvent FOnLoadStart;
    TBaseTableHolderProgressEvent FOnLoadProgressItems;
    TBaseTableHolderLoadSavedCompleteEvent FOnLoadComplete;
    TNotifyEvent FOnSaveStart;
    TBaseTableHolderProgressEvent FOnSaveProgressItems;
    TBaseTableHolderLoadSavedCompleteEvent FOnSaveComplete;
};
