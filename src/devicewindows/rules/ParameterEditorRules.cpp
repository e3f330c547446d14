/*
 * Decides what is said and done when a parameter set is loaded or saved. On the loading side, an
 * identity's manufacturer goes through ModelManufacturerID before any type lookup, and the results
 * feed the type texts, the match test and the mismatch question. On the saving side,
 * DeviceListRows filters the list, DeviceSavePick sorts the rows into taken, left out and unsent,
 * and the two save texts describe the last two groups for use as the closing report's notes. The
 * functions keep no state between calls and hand back item pointers without owning them.
 */
#include "devicewindows/rules/ParameterEditorRules.h"

#include "devicewindows/rules/GenericPrgWindowRules.h"
#include "hart/HARTTypes.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/DeviceIdentLookups.h"
#include "params/SettingsFileTypes.h"
#include "params/TDeviceIdentData.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <functional>

namespace {

QString ParameterEditorRulesTr(const char* Text)
{
    return QCoreApplication::translate("ParameterEditorRules", Text);
}

// The model a reported identity stands for, as (manufacturer, type).
std::pair<uint16_t, uint16_t> ParameterEditorModelOf(const TDeviceIdentData& Identity)
{
    // The edition's identifier is replaced first, so EffectiveManufacturerID is asked about the
    // maker's identifier together with the type, which it needs to recognise a private-label
    // model.
    const int manufacturer
        = EffectiveManufacturerID(ModelManufacturerID(Identity.GetFactoryID()), Identity.GetTypeID());
    return { static_cast<uint16_t>(manufacturer), Identity.GetTypeID() };
}

// The name a loaded identity is shown by: the model's name for a type the program knows, else the name the
// file gives its type, so that no message names an unknown type by an empty text.
QString LoadedTypeName(const TDeviceIdentData& Loaded, int Type, int Manufacturer)
{
    const QString name = GetDeviceTypeName(Type, Manufacturer);
    return name.isEmpty() ? Loaded.GetTypeName() : name;
}

QString UnknownTypeText(const QString& Name, int Type)
{
    return Format(ParameterEditorRulesTr("Unknown (%s, TypID=%d)"), { Name, Type });
}

} // namespace

uint16_t ModelManufacturerID(uint16_t ManufacturerID)
{
    return ManufacturerID == EditionManufacturerID ? MakerManufacturerID : ManufacturerID;
}

// Without an identity the dash counts as known, so an editor with nothing loaded is not coloured
// as a problem. The name and the known test use the same mapped manufacturer and therefore speak
// of the same model.
TLoadedTypeText EditorLoadedTypeText(const TDeviceIdentData* Loaded)
{
    if (!Loaded)
        return { QStringLiteral("-"), true };
    const int type = Loaded->GetTypeID();
    const int manufacturer = ModelManufacturerID(Loaded->GetFactoryID());
    const QString name = LoadedTypeName(*Loaded, type, manufacturer);
    if (IsKnownDeviceType(type, manufacturer))
        return { name, true };
    return { UnknownTypeText(name, type), false };
}

// Differs from the editor's text in two ways: it asks IsKnownDeviceTypeID instead of
// IsKnownDeviceType, and it shows the name stored in the identity even for a known type.
TLoadedTypeText ViewerLoadedTypeText(const TDeviceIdentData* Loaded)
{
    if (!Loaded)
        return { QStringLiteral("-"), true };
    if (IsKnownDeviceTypeID(Loaded->GetTypeID(), ModelManufacturerID(Loaded->GetFactoryID())))
        return { Loaded->GetTypeName(), true };
    return { UnknownTypeText(Loaded->GetTypeName(), Loaded->GetTypeID()), false };
}

bool ParameterSetIdentitiesMatch(const TDeviceIdentData& Selected, const TDeviceIdentData& Loaded)
{
    // Compares the (manufacturer, type) pairs: 211 and 151 with the same type are equal, while two
    // different types do not match under any manufacturer.
    return ParameterEditorModelOf(Selected) == ParameterEditorModelOf(Loaded);
}

// Makes no comparison itself: the text states a mismatch whatever it is given, so call it only
// after ParameterSetIdentitiesMatch has returned false. Whether the loaded type is known picks the
// wording; the unknown case leaves out the selected name and gives the type number instead.
QString DeviceTypeMismatchQuestion(const TDeviceIdentData& Selected, const TDeviceIdentData& Loaded)
{
    const int type = Loaded.GetTypeID();
    const int manufacturer = ModelManufacturerID(Loaded.GetFactoryID());
    const QString loadedName = LoadedTypeName(Loaded, type, manufacturer);
    if (IsKnownDeviceType(type, manufacturer)) {
        const QString selectedName
            = GetDeviceTypeName(Selected.GetTypeID(), ModelManufacturerID(Selected.GetFactoryID()));
        return Format(ParameterEditorRulesTr("Error when checking the device type!\r\nDoes not equal to the selected "
                                             "type (%s) and the loaded (%s)!"),
                   { selectedName, loadedName })
            + QStringLiteral("\r\n")
            + ParameterEditorRulesTr("Are you sure you want to continue loading the data from the file?");
    }
    return Format(ParameterEditorRulesTr("Error when checking the device type!\r\nUnknown type! (%s, TypID=%d)"),
               { loadedName, type })
        + QStringLiteral("\r\n")
        + ParameterEditorRulesTr(
            "Are you sure you want to continue loading the data from the file? May result in malfunction!");
}

QString ParameterEditorWaitTitle(TSystemStatus Status)
{
    // The editor only ever downloads parameters; the programming windows' title speaks of uploading.
    if (Status == TSystemStatus::sys_stat_SendParams)
        return ParameterEditorRulesTr("Downloading the device settings...");
    return WaitDialogTitleForStatus(Status);
}

QStringList ViewerDeviceTypeLines()
{
    // The first line carries -1 in the place where the table rows carry their type number, so the
    // choice of automatic selection can be told from a model by its value.
    QStringList lines { ParameterEditorRulesTr("Automatic device model selection") + QStringLiteral("=-1") };
    for (const TDeviceTypeRow& row : MakerDeviceTypeTable())
        lines << QStringLiteral("%1=%2").arg(QString::fromUtf8(row.Name)).arg(row.TypeID);
    return lines;
}

bool ParameterLoadFailed(int32_t ErrorCode)
{
    using namespace SettingsFileError;
    // Works by exclusion: a code not listed here, including one added later, counts as a failed
    // load and gets the general message.
    return ErrorCode != None && ErrorCode != UnknownFileKind && ErrorCode != BadHeader && ErrorCode != DeviceMismatch
        && ErrorCode != ApplyCheckFailed && ErrorCode != CRCMismatch;
}

QList<TParameterItem*> DeviceListRows(TParameterItems& Items)
{
    // Holds the items' own pointers, not copies, so the result is usable only as long as Items
    // keeps those items.
    QList<TParameterItem*> rows;
    for (int i = 0; i < Items.Count(); ++i) {
        TParameterItem* item = Items.GetItem(i);
        const TParamItemBesorolasType group = item->GetParamGroup();
        if (item->GetUsed() && !item->GetReadOnlyParameter()
            && (group == TParamItemBesorolasType::pt_Normal || group == TParamItemBesorolasType::pt_Info))
            rows.append(item);
    }
    return rows;
}

TDeviceSavePick DeviceSavePick(TParameterItems& Items)
{
    // With DeviceValues the pick's Unsent stays empty, because a row is taken by the very test
    // that would otherwise put it there.
    return DeviceSavePick(DeviceListRows(Items), TSavePickTakes::DeviceValues);
}

TDeviceSavePick DeviceSavePick(const QList<TParameterItem*>& Rows, TSavePickTakes Takes)
{
    TDeviceSavePick pick;
    // A row never read holds the list's default, which is no more the device's than a refused one; a row
    // not read holds no value at all, which not even the window's own save can write.
    const auto takes = [Takes](const TParameterItem& Item) {
        return Takes == TSavePickTakes::DeviceValues ? TParameterTransfer::IsDeviceValue(Item) : Item.GetValueKnown();
    };
    // Each row lands in either Takes or LeftOut, and Unsent repeats some of Takes. Given one
    // device value, one known value that is not the device's and one unread row, HeldValues takes
    // two, marks one unsent and leaves out one; DeviceValues takes one and leaves out two.
    for (TParameterItem* item : Rows)
        if (!takes(*item))
            pick.LeftOut.append(item);
        else if (pick.Takes.append(item); !TParameterTransfer::IsDeviceValue(*item))
            pick.Unsent.append(item);
    return pick;
}

namespace {

// Rows named for a save's message, a dozen at most, each by Name, and how many more.
QString NamedSaveRows(
    const QList<const TParameterItem*>& Rows, const std::function<QString(const TParameterItem&)>& Name)
{
    constexpr int named = 12;
    QStringList rows;
    // The minimum is needed because first() must not be asked for more rows than there are.
    for (const TParameterItem* item : Rows.first(std::min<qsizetype>(named, Rows.size())))
        rows << Name(*item);
    // Fifteen rows give twelve names and "and 3 more"; exactly twelve give no such ending.
    if (Rows.size() > named)
        rows << Format(ParameterEditorRulesTr("and %d more"), { static_cast<int>(Rows.size() - named) });
    return rows.join(QStringLiteral(", "));
}

} // namespace

QString DeviceSaveLeftOutText(const QList<const TParameterItem*>& LeftOut)
{
    if (LeftOut.isEmpty())
        return {};
    const QString rows = NamedSaveRows(LeftOut, [](const TParameterItem& Item) {
        // An edit says its outcome (not sent when it has none); a row the device never gave, why.
        const QString why = Item.GetValueChanged() && !Item.GetStatus().isEmpty() ? Item.GetStatus()
            : Item.GetValueChanged() ? WriteOutcomeText(TWriteOutcome::NotSent)
                                     : TParameterTransfer::NotReadReason(Item);
        // Both texts go in by one arg call, so a percent sign followed by a digit inside the
        // reason is not taken for a placeholder, as it could be with chained calls.
        return QStringLiteral("%1 (%2)").arg(Item.GetNumStr(), why);
    });
    // The count covers all the rows left out, including those the list only sums up as "more".
    return Format(ParameterEditorRulesTr("Not saved: %d parameter(s) hold no value the device gave: %s"),
        { static_cast<int>(LeftOut.size()), rows });
}

QString DeviceSaveUnsentText(const QList<const TParameterItem*>& Unsent)
{
    if (Unsent.isEmpty())
        return {};
    const QString rows = NamedSaveRows(Unsent, [](const TParameterItem& Item) {
        // A row a failed session handed back says what became of it; a plain edit is only named.
        return Item.GetStatus().isEmpty() ? Item.GetNumStr()
                                          : QStringLiteral("%1 (%2)").arg(Item.GetNumStr(), Item.GetStatus());
    });
    return Format(ParameterEditorRulesTr("Saved as edited, not sent to the device: %d parameter(s) hold a value "
                                         "the device does not hold: %s"),
        { static_cast<int>(Unsent.size()), rows });
}

TParameterSaveReport ParameterSaveReport(int32_t Saved, bool Failed, const QString& Notes)
{
    // The line break belongs to the note, so a report without notes does not end in an empty line.
    const QString note = Notes.isEmpty() ? QString() : QStringLiteral("\r\n") + Notes;
    // A failure outranks the notes: they are still appended, but the kind stays an error. The
    // number has at least two digits, so 7 saved reads "07".
    if (Failed)
        return { Format(ParameterEditorRulesTr("Error while save parameters! (Saved num: %0.2d)"), { Saved }) + note,
            TMsgDlgType::mtError };
    return { Format(ParameterEditorRulesTr("The parameters saved successfully done! (Saved num: %0.2d)"), { Saved })
            + note,
        Notes.isEmpty() ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning };
}

TParameterSaveReport NothingToSaveReport(const QString& LeftOut)
{
    // The kind is a warning even when nothing is listed as left out, since no file was written
    // either way.
    const QString note = LeftOut.isEmpty() ? QString() : QStringLiteral("\r\n") + LeftOut;
    return { ParameterEditorRulesTr("No parameter holds a value the device gave: nothing was saved.") + note,
        TMsgDlgType::mtWarning };
}
