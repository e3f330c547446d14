#pragma once
// The units a device manufacturer defines in the HART unit-code range 240 to 249: one unit
// (THMSUnitCodeTItem) and the units of one device's table (THMSUnitCodeTItems), with their XML form.

#include "foundation/BaseTableTypes.h"
#include "foundation/TBaseItems.h"
#include "params/THARTValueUnitClassType.h"
#include "platform/Events.h"
#include "platform/TXmlNode.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

// Whether a list takes a second entry with the same key (TDuplicates, shared with the device tables) is
// stored as its position (0, 1, 2).

class THMSUnitCodeTItem : public TBaseItem {
public:
    uint16_t GetUnitCode() const { return FUnitCode; }
    // Codes of 256 and above are refused: the unit keeps its code.
    void SetUnitCode(uint16_t Value);
    const QString& GetUnitStr() const { return FUnitStr; }
    void SetUnitStr(const QString& Value);
    const QString& GetLongName() const { return FUnitLongName; }
    void SetLongName(const QString& Value);
    const QString& GetDescription() const { return FUnitDescription; }
    void SetDescription(const QString& Value);
    THARTValueUnitClassType GetUnitClassType() const { return FUnitClassType; }

    // "UCItem_" and the code in decimal.
    QString GetDisplayName() const override;
    // Another unit receives code and the three texts, then what every item copies.
    void AssignTo(TPersistent* Dest) override;

protected:
    // Code 0, empty texts, manufacturer-specific class.
    void Init() override;

private:
    uint16_t FUnitCode = 0;
    QString FUnitStr;
    QString FUnitLongName;
    QString FUnitDescription;
    THARTValueUnitClassType FUnitClassType = THARTValueUnitClassType::hvucType_ManufacturerSpecific;
};

class THMSUnitCodeTItems : public TBaseItems {
public:
    explicit THMSUnitCodeTItems(TPersistent* AOwner);

    int32_t GetMaxItemsNum() const { return FMaxItemsNum; }
    // The most units the collection takes; below 1 means no limit.
    void SetMaxItemsNum(int32_t Value) { FMaxItemsNum = Value; }
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    // A new unit filled inside one item update; none when the code is taken (unless duplicates are
    // accepted) or the collection is full.
    THMSUnitCodeTItem* AddNew(
        uint16_t aUnitCode, const QString& aUnitStr, const QString& aUnitLongName, const QString& aUnitDescription);
    // As AddNew, the unit placed at Index (an index outside the list puts it at the nearest end).
    THMSUnitCodeTItem* InsertNew(int Index, uint16_t aUnitCode, const QString& aUnitStr, const QString& aUnitLongName,
        const QString& aUnitDescription);
    // Adds a copy of another unit under the same rules; false for none, another class or a refusal.
    bool AddFromOtherItem(TCollectionItem* aOtherItem);

    THMSUnitCodeTItem* FindItemByUnitCode(uint16_t aUnitCode) const;
    // The lowest code from 240 to 249 that no unit uses, 0 when all ten are taken.
    uint16_t GetNextFreeUnitCode() const;

    // The unit at Index, none outside the list.
    THMSUnitCodeTItem* Items(int Index) const { return static_cast<THMSUnitCodeTItem*>(GetItem(Index)); }
    THMSUnitCodeTItem* FirstItem() const { return Items(0); }
    THMSUnitCodeTItem* LastItem() const { return Items(Count() - 1); }
    // Moves the unit at Index to NewItemPoz; false for an index outside the list or no move.
    bool MoveItem(int Index, int NewItemPoz) { return MoveIndexTo(Index, NewItemPoz); }

    // From another unit collection, in one update: its limit, its duplicate rule and a copy of each unit
    // the rules take. Anything else as every collection assigns.
    void Assign(TPersistent* Source) override;

    // One line per unit: "text<separator>code" in caption-value mode, otherwise "text(Code: code)".
    // False without a list; otherwise whether the list holds any line.
    bool GetAndFillUnitCodeListTo(QStringList* aStrings, bool aCaptionValueModeOn, QChar aCaptionValueSeparator,
        bool aClearItemsBeforeFill) const;

    // Writes the units as attributes and "Item" children of aXmlRootItem. False without a node or when
    // none of several units could be written.
    bool GetValuesInXmlNode(TXmlNode aXmlRootItem) const;
    // Replaces the units by those of aXmlRootItem. False without a node, when the counts or rules cannot
    // be read (nothing changed then), when a child element is not a readable "Item" (loading stops
    // there), or when the number of units taken differs from the one the node announces.
    bool LoadValuesFromXmlNode(const TXmlNode& aXmlRootItem);

    TNotifyEvent OnChanged;

protected:
    void DoChanged() override;

private:
    bool MayAdd(uint16_t aUnitCode) const;

    int32_t FMaxItemsNum = 10;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
};
