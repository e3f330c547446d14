/*
 * Exercises the list of communication ports and its entries: how AddNewItem classifies a port by
 * its device name, and how the flags on an entry steer the lookups, visibility filters and bulk
 * deletions of the list. Each fixture test starts with an empty list, fills it through AddModem,
 * AddNewItem or Add, and sets flags through the returned pointers. Lookups hand back those same
 * pointers, so results are compared by identity. The last test drives a separate list type, which
 * keeps duplicates where the first one refuses a second entry for a port name.
 */
#include "transport/TCommunicationPortListItem.h"
#include "transport/TZEM908BTPortListItem.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using Item = TCommunicationPortListItem;

struct PortItemsFixture : ::testing::Test {
    TCommunicationPortListItems Items { nullptr };

    // AddNewItem returns nullptr for a port name already in the list and the result is
    // dereferenced at once, so a test has to use each name once. The device name ftdi_sio counts
    // as neither a real serial port nor Bluetooth, which leaves the kind function to decide what
    // the entry is.
    Item* AddModem(const QString& port, void (*kind)(Item&))
    {
        Item* item = Items.AddNewItem(port, "ftdi_sio");
        kind(*item);
        return item;
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Items.Count(); ++i)
            names << Items.GetItem(i)->GetComportNev();
        return names;
    }
};

void Usb(Item& i)
{
    i.SetVtlUSBModem(true);
}
void Bt(Item& i)
{
    i.SetVtlBTModem(true);
}
void Ble(Item& i)
{
    i.SetVtlBLEModem(true);
}
void Plain(Item&) { }

} // namespace

TEST_F(PortItemsFixture, NewEntryDefaults)
{
    Item* item = Items.Add();
    EXPECT_TRUE(item->GetItemIsNew());
    EXPECT_TRUE(item->GetVisible());
    EXPECT_EQ(item->GetTypeID(), -1);
    EXPECT_EQ(item->GetSubTypeID(), -1);
    EXPECT_EQ(item->GetVtlSpecInterfaceType(), -1);
    EXPECT_EQ(item->GetGroupID(), 0);
    EXPECT_FALSE(item->GetUsed() || item->GetOutUsed() || item->GetDisabled() || item->GetRealComport());
}

TEST_F(PortItemsFixture, AddNewItemClassifiesByDeviceName)
{
    struct Case {
        QString device;
        QString caption;
        bool real, bluetooth;
    };
    const Case cases[] = {
        { "\\Device\\Serial0", "COM1 [serial port]", true, false },
        { "\\Device\\BthModem3", "COM1 [\\Device\\BthModem3]", false, true },
        { "ftdi_sio", "COM1 [ftdi_sio]", false, false },
    };
    for (const Case& c : cases) {
        // A fresh list for each case, because all three use COM1 and a second entry for it is
        // refused.
        TCommunicationPortListItems items(nullptr);
        Item* item = items.AddNewItem("COM1", c.device, "short");
        ASSERT_NE(item, nullptr) << c.device.toStdString();
        EXPECT_EQ(item->GetCaption(), c.caption);
        EXPECT_EQ(item->GetRealComport(), c.real);
        EXPECT_EQ(item->GetBluetoothModem(), c.bluetooth);
        EXPECT_EQ(item->GetShortCaption(), "short");
        EXPECT_EQ(items.AddNewItem("COM1", c.device), nullptr) << "second entry for the same port";
    }
    EXPECT_EQ(Items.AddNewItem("", "\\Device\\Serial0"), nullptr);
    EXPECT_EQ(Items.AddNewItem("COM2", ""), nullptr);
    EXPECT_EQ(Items.Count(), 0);
}

TEST_F(PortItemsFixture, SettersNotifyOnlyOnChange)
{
    // Every notified change clears the collection's sorted mark.
    Item* item = Items.Add();
    Items.Sort();
    // Both calls repeat what a new entry already holds, so nothing is notified and the mark set by
    // Sort stays.
    item->SetUsed(false);
    item->SetCaption("");
    EXPECT_TRUE(Items.IsLastStateSorted());
    item->SetUsed(true);
    EXPECT_FALSE(Items.IsLastStateSorted());
}

TEST_F(PortItemsFixture, AssignToCopiesEveryField)
{
    Item* src = Items.AddNewItem("COM7", "\\Device\\BthModem1", "COM7 [ZEM-908-BT]");
    src->SetAliasName("alias");
    src->SetUsed(true);
    src->SetVtlBTModem(true);
    src->SetTypeID(101);
    src->SetSubTypeID(2000);
    src->SetGroupID(1000);
    src->SetSiblingComportNev("COM5");
    src->SetBLEIdentifier("id");
    src->SetVisible(false);
    src->SetItemIsNew(false);
    // Both entries sit in one list, so after Assign the name COM7 occurs twice: the duplicate
    // check of AddNewItem does not apply here. Visible and ItemIsNew were set to the opposite of
    // their defaults, so leaving either out of the copy would show.
    Item* dst = Items.Add();
    dst->Assign(src);
    EXPECT_EQ(dst->GetComportNev(), "COM7");
    EXPECT_EQ(dst->GetCaption(), src->GetCaption());
    EXPECT_EQ(dst->GetShortCaption(), "COM7 [ZEM-908-BT]");
    EXPECT_EQ(dst->GetAliasName(), "alias");
    EXPECT_TRUE(dst->GetUsed() && dst->GetVtlBTModem() && dst->GetBluetoothModem());
    EXPECT_EQ(dst->GetTypeID(), 101);
    EXPECT_EQ(dst->GetSubTypeID(), 2000);
    EXPECT_EQ(dst->GetGroupID(), 1000);
    EXPECT_EQ(dst->GetSiblingComportNev(), "COM5");
    EXPECT_EQ(dst->GetBLEIdentifier(), "id");
    EXPECT_FALSE(dst->GetVisible());
    EXPECT_FALSE(dst->GetItemIsNew());
}

TEST_F(PortItemsFixture, FreeEntryLookupsSkipHiddenUsedAndDisabled)
{
    // Four entries, each ruled out by a different flag; COM5 is found as the first with none of
    // them set.
    AddModem("COM1", Usb)->SetVisible(false);
    AddModem("COM2", Usb)->SetUsed(true);
    AddModem("COM3", Usb)->SetOutUsed(true);
    AddModem("COM4", Usb)->SetDisabled(true);
    EXPECT_EQ(Items.GetFirstUnUsedModemItem(), nullptr);
    Item* free = AddModem("COM5", Usb);
    EXPECT_EQ(Items.GetFirstUnUsedModemItem(), free);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelModemItem(), free);
}

TEST_F(PortItemsFixture, VantrelModemPrefersLaterUsbOrBleToEarlierBluetoothSerial)
{
    // Bluetooth serial comes first in the list but is the last choice: COM5 (USB) wins over it,
    // and COM3 is returned once COM5 is used. The BLE entry, though added last, then takes
    // precedence again.
    Item* bt = AddModem("COM3", Bt);
    AddModem("COM4", Plain);
    Item* usb = AddModem("COM5", Usb);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelModemItem(), usb);
    usb->SetUsed(true);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelModemItem(), bt);
    Item* ble = AddModem("BLE-1", Ble);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelModemItem(), ble);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelBTModemItem(), bt);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelBLEModemItem(), ble);
    EXPECT_EQ(Items.GetFirstUnUsedVantrelSpecInterfaceItem(), nullptr);
    ble->SetSubTypeID(2001);
    EXPECT_EQ(Items.GetFirstUnUsedModemItemBySubTypeID(2001), ble);
}

TEST_F(PortItemsFixture, VisibilityFiltersHonourTheGroup)
{
    Item* serial = Items.AddNewItem("COM1", "\\Device\\Serial0");
    serial->SetGroupID(1000);
    Item* usb = AddModem("COM5", Usb);
    usb->SetGroupID(1000);
    Item* other = AddModem("COM6", Plain);
    other->SetGroupID(1000);
    Item* ble = AddModem("BLE-1", Ble);
    ble->SetGroupID(2000);
    auto visible = [&] {
        return QList<bool> { serial->GetVisible(), usb->GetVisible(), other->GetVisible(), ble->GetVisible() };
    };
    Items.SetVisibleOnAll(1000);
    EXPECT_EQ(visible(), QList<bool>({ true, true, true, false }));
    // A group of -1 lifts the group limit, so the BLE entry of group 2000 shows again. Each filter
    // sets the state afresh instead of narrowing the previous one. The real serial port passes
    // both this filter and the not-compatible one.
    Items.SetVisibleOnOnlyCompatible(-1);
    EXPECT_EQ(visible(), QList<bool>({ true, true, false, true }));
    Items.SetVisibleOnOnlyNotCompatible(-1);
    EXPECT_EQ(visible(), QList<bool>({ true, false, true, false }));
    Items.SetVisibleOnOnlyVtlCompatible(2000);
    EXPECT_EQ(visible(), QList<bool>({ false, false, false, true }));
    Items.SetAllItemVisibleState(false);
    EXPECT_EQ(visible(), QList<bool>({ false, false, false, false }));
}

TEST_F(PortItemsFixture, BulkDeletionAndLookups)
{
    AddModem("COM1", Plain)->SetToBeDeleted(true);
    Item* keep = AddModem("COM2", Plain);
    keep->SetSiblingComportNev("COM9");
    AddModem("COM3", Ble)->SetBLEPaired(true);
    AddModem("COM4", Plain)->SetUsed(true);
    EXPECT_EQ(Items.BLEPairedCount(), 1);
    Items.DelAllTorlendoItem();
    EXPECT_EQ(Names(), QStringList({ "COM2", "COM3", "COM4" }));
    Items.DelAllBLEItem();
    EXPECT_EQ(Names(), QStringList({ "COM2", "COM4" }));
    EXPECT_EQ(Items.FoundItemBySiblingComportNev("COM9"), keep);
    // COM4 was given no sibling name, and an empty search must not match it.
    EXPECT_EQ(Items.FoundItemBySiblingComportNev(""), nullptr);
    EXPECT_EQ(Items.FoundUsedItemByComportNev("COM2"), nullptr);
    EXPECT_NE(Items.FoundUsedItemByComportNev("COM4"), nullptr);
    EXPECT_EQ(Items.FoundItemByComportNev("com4"), nullptr) << "lookups are case-sensitive";
    EXPECT_TRUE(Items.DelItemByComportNev("COM4"));
    EXPECT_FALSE(Items.DelItemByComportNev("COM4"));
    // This just marks the entries; removal takes a call of DelAllTorlendoItem, so keep can still
    // be read.
    Items.SetAllItemTorlendoState(true);
    EXPECT_TRUE(keep->GetToBeDeleted());
}

TEST_F(PortItemsFixture, SortIsCaseInsensitivePlainText)
{
    AddModem("COM2", Plain);
    AddModem("com10", Plain);
    AddModem("COM1", Plain);
    // Names compare as text, not by number: 10 comes before 2, and com10 takes its place
    // regardless of case.
    Items.Sort();
    EXPECT_EQ(Names(), QStringList({ "COM1", "com10", "COM2" }));
}

TEST_F(PortItemsFixture, SiblingItemFollowsTheSiblingName)
{
    Item* usb = AddModem("COM5", Usb);
    Item* bt = AddModem("COM7", Bt);
    usb->SetSiblingComportNev("COM7");
    // The sibling is looked up by name at the time of the call, so deleting COM7 gives nullptr and
    // not a stale entry.
    EXPECT_EQ(usb->SiblingItem(), bt);
    Items.DelItemByComportNev("COM7");
    EXPECT_EQ(usb->SiblingItem(), nullptr);
    usb->SetSiblingComportNev("");
    EXPECT_EQ(usb->SiblingItem(), nullptr);
}

TEST(ZEM908BTPortListItems, NameByUserAndSelDel)
{
    TZEM908BTPortListItems items(nullptr);
    TZEM908BTPortListItem* a = items.AddNewItem("ZEM908-BT Tank 3", "1A7DDA7113", "COM7");
    TZEM908BTPortListItem* b = items.AddNewItem("Headset", "0011", "");
    items.AddNewItem("ZEM908-BT Tank 3", "1A7DDA7113", "COM8");
    // The user's part is what follows ZEM908-BT, leading space included; a name without that
    // prefix gives an empty string.
    EXPECT_EQ(a->GetBTNameByUser(), " Tank 3");
    EXPECT_EQ(b->GetBTNameByUser(), "");
    EXPECT_EQ(items.Count(), 3) << "duplicates are kept";
    EXPECT_EQ(items.FindItemByBTComportName("COM8"), items.GetItem(2));
    // Two entries share this address; the one added first is returned.
    EXPECT_EQ(items.FindItemByBTAssocBdAddr("1A7DDA7113"), a);
    EXPECT_EQ(items.FindItemByBTName("Headset"), b);
    items.SetAllItemSelDelState(true);
    // With all entries marked and b unmarked again, b alone survives the deletion.
    b->SetSelDel(false);
    items.DelAllSelDelItem();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.FirstItem(), b);
    TZEM908BTPortListItem* copy = items.Add();
    copy->Assign(b);
    EXPECT_EQ(copy->GetBTName(), "Headset");
}
