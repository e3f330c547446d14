#pragma once
// Base of the settings-file components of one table holder (the level-to-volume table, the echo map): the
// holder saved (and loaded into), watched and forgotten when it goes away; the format's settings object and
// the item CRC generator, both owned as components of the loader. Which rows are saved is the format's
// ItemQualifiesForSave.

#include "params/TCRC_Generator.h"
#include "params/TSaveAndLoader.h"

template <class Holder, class Row, class Settings> class TTableSaveAndLoader : public TSaveAndLoader {
public:
    TDeviceFajlSaveLoadSettings* GetSaveAndLoadSettings() const override { return FSettings.get(); }

protected:
    explicit TTableSaveAndLoader(TComponent* AOwner)
        : TSaveAndLoader(AOwner)
        , FCrcGenerator(MakeOwnedObject<TCRC_Generator>(this))
        , FSettings(MakeOwnedObject<Settings>(this))
    {
    }

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TSaveAndLoader::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && AComponent == FSource)
            FSource = nullptr;
    }

    // The holder; not owned.
    Holder* Source() const { return FSource; }
    void SetSource(Holder* Value) { ReplaceWatched(FSource, Value); }

    bool HasSaveSource() const override { return FSource != nullptr; }
    int32_t SourceItemCount() const override { return FSource ? FSource->GetTableSize() : 0; }
    int32_t CountItemsToSave() const override
    {
        return CountQualifyingItems(FSource, [this](const Row* Item) { return ItemQualifiesForSave(Item); });
    }
    virtual bool ItemQualifiesForSave(const Row* Item) const = 0;

private:
    Holder* FSource = nullptr;

protected:
    // Components of the loader (Owner() names it). Declared last, so they go first, while the loader's
    // Notification still finds everything it reads.
    const TOwnedObject<TCRC_Generator> FCrcGenerator;
    const TOwnedObject<Settings> FSettings;
};
