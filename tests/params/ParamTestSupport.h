#pragma once
// Shared pieces of the parameter-model tests: a collection of items with its owner, items made by class,
// a recording link and a number-format guard.

#include "params/TBaseMaxMinEqLimitItems.h"
#include "params/TBaseParamItemDependenceSettings.h"
#include "params/TByteParamItem.h"
#include "params/TFloatParamItem.h"
#include "params/TIntegerParamItem.h"
#include "params/TParameterItemsPHV3.h"
#include "params/TStringParamItem.h"
#include "platform/FormatSettings.h"

#include <QStringList>

#include <memory>

// HART unit codes the tests give items.
inline constexpr uint8_t kFeet = 44;
inline constexpr uint8_t kMetres = 45;

// A parameter collection with typed item makers.
class TParamFixture {
public:
    TParamFixture()
        : Items(std::make_unique<TParameterItemsPHV3>(nullptr))
    {
    }
    template <class T> T* Add(int32_t aParamID)
    {
        return static_cast<T*>(Items->AddItemOfClass(ParamItemClassOf<T>, aParamID));
    }
    TFloatParamItem* Float(int32_t id) { return Add<TFloatParamItem>(id); }
    TIntegerParamItem* Integer(int32_t id) { return Add<TIntegerParamItem>(id); }
    TByteParamItem* Byte(int32_t id) { return Add<TByteParamItem>(id); }
    TStringParamItem* String(int32_t id) { return Add<TStringParamItem>(id); }

    std::unique_ptr<TParameterItemsPHV3> Items;
};

// A free-standing item, freed with the holder.
template <class T> struct TFreeItem {
    TFreeItem()
        : Item(static_cast<T*>(NewParamItem(ParamItemClassOf<T>, nullptr, 1)))
    {
    }
    ~TFreeItem() { FreeObject(Item); }
    T* operator->() const { return Item; }
    T* Item;
};

// A link that writes down what reaches it, as "Changed", "Value", "Valid", "Unit", "Enabled", ...
class TRecordingLink : public TParamItemEventLink {
public:
    explicit TRecordingLink(TBaseParamItem* aItem = nullptr)
        : TParamItemEventLink(nullptr)
    {
        SetOnChanged([this](TObject*) { Events << QStringLiteral("Changed"); });
        SetOnValueChanged([this](TObject*) { Events << QStringLiteral("Value"); });
        SetOnValidChanged([this](TObject*) { Events << QStringLiteral("Valid"); });
        SetOnValueUnitChanged([this](TObject*) { Events << QStringLiteral("Unit"); });
        SetOnEnabledStateChanged([this](TObject*) { Events << QStringLiteral("Enabled"); });
        SetOnSelectedChanged([this](TObject*) { Events << QStringLiteral("Selected"); });
        SetOnBeginUpdate([this](TObject*) { Events << QStringLiteral("Begin"); });
        SetOnEndUpdate([this](TObject*) { Events << QStringLiteral("End"); });
        SetOnBeforeDestroy([this](TObject*) { Events << QStringLiteral("Destroy"); });
        if (aItem)
            aItem->RegisterLink(this);
    }
    int Count(const QString& aEvent) const { return Events.count(aEvent); }
    QStringList Events;
};

// Sets the program's number format for one test and restores it afterwards.
class TDecimalSeparatorGuard {
public:
    explicit TDecimalSeparatorGuard(QChar aSeparator)
        : FSaved(DefaultFormatSettings())
    {
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = aSeparator;
        settings.ThousandSeparator = aSeparator == u',' ? u'.' : u',';
        SetDefaultFormatSettings(settings);
    }
    ~TDecimalSeparatorGuard() { SetDefaultFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};
