#pragma once
// The decisions of the offline parameter-set editor and its viewer, without widgets: which model a file's
// identity stands for, the loaded-type text and its colour, the identity check, the device-type question,
// the wait dialog's title and the viewer's model list.
//
// This edition's devices report manufacturer 211 as well as the maker's 151; both name the same models, so
// 211 counts as 151 wherever a model is chosen or an identity compared.

#include "hart/HARTNetworkTypes.h"
#include "platform/UserDialogs.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TDeviceIdentData;
class TParameterItem;
class TParameterItems;

// 211 → 151; any other identifier unchanged.
uint16_t ModelManufacturerID(uint16_t ManufacturerID);

// The loaded-type text: Known shows it on the button face, otherwise on yellow.
struct TLoadedTypeText {
    QString Text;
    bool Known = true;
};
// The editor's: "-" without an identity; the model name of the HART type tables for a type they know;
// otherwise "Unknown (%s, TypID=%d)".
TLoadedTypeText EditorLoadedTypeText(const TDeviceIdentData* Loaded);
// The viewer's: "-" without an identity; the identity's own type name when the maker's type table knows
// the type; otherwise "Unknown (%s, TypID=%d)" with the identity's type name.
TLoadedTypeText ViewerLoadedTypeText(const TDeviceIdentData* Loaded);

// A file's identity fits the selected one: the same model (manufacturer 211 as 151, and the private-label
// type 236 of manufacturer 69 as the maker's) and the same type.
bool ParameterSetIdentitiesMatch(const TDeviceIdentData& Selected, const TDeviceIdentData& Loaded);
// The question when they do not fit, for a known or an unknown loaded type.
QString DeviceTypeMismatchQuestion(const TDeviceIdentData& Selected, const TDeviceIdentData& Loaded);

// A load's error code that still needs "The parameters failed to load!": every failure except the ones
// already told on their own path (unknown kind, bad header: their own text; device mismatch: the user
// said no; a failed apply check: the check's own warning; a file changed outside the program: loaded, with
// its own warning).
bool ParameterLoadFailed(int32_t ErrorCode);

// The wait dialog's title for a batch in that state; empty: the dialog's default.
QString ParameterEditorWaitTitle(TSystemStatus Status);

// The viewer's model choice: "Automatic device model selection=-1", then "name=type" for each row of the
// maker's device-type table.
QStringList ViewerDeviceTypeLines();

// A save of the device's own list (what a settings file of the device holds: used, writable, user and
// information parameters), after the read that precedes it. Takes: the rows it writes, those that hold the
// device's value (TParameterTransfer::IsDeviceValue). LeftOut: the rest, which hold no value of the
// device's (not read: refused, failed or never reached; an edit not sent), in list order. Unsent: the rows
// of Takes whose value is not the device's (a save of held values writes the user's edits too), in order.
struct TDeviceSavePick {
    QList<TParameterItem*> Takes;
    QList<const TParameterItem*> LeftOut;
    QList<const TParameterItem*> Unsent;
};
TDeviceSavePick DeviceSavePick(TParameterItems& Items);
// The rows of such a list: used, writable, user and information parameters, in list order.
QList<TParameterItem*> DeviceListRows(TParameterItems& Items);
// What a save takes of its rows: the device's values only (a file of the device's settings), or every value
// the rows hold (a programming window's own save, which writes what the window holds: the device's values and
// the user's edits; a row not read holds none and is left out).
enum class TSavePickTakes { DeviceValues, HeldValues };
// The same over the rows a save was asked for, in their order.
TDeviceSavePick DeviceSavePick(const QList<TParameterItem*>& Rows, TSavePickTakes Takes);
// What the save's message adds about the rows left out: how many, and each row's number with why (its
// status: the device's refusal, "Not read", an edit's outcome), at most a dozen named. Empty when none.
QString DeviceSaveLeftOutText(const QList<const TParameterItem*>& LeftOut);
// What the save's message adds about the rows it wrote with a value the device does not hold (an edit not
// sent, one a failed session handed back): how many, and each row's number (with its outcome where it has
// one), at most a dozen named. Empty when none.
QString DeviceSaveUnsentText(const QList<const TParameterItem*>& Unsent);

// The message a save of parameters ends with, and its kind.
struct TParameterSaveReport {
    QString Text;
    TMsgDlgType Type = TMsgDlgType::mtInformation;
};
// After a save that wrote Saved parameters: "The parameters saved successfully done! (Saved num: %0.2d)",
// or "Error while save parameters! ..." when it Failed; Notes (DeviceSaveUnsentText, DeviceSaveLeftOutText)
// below it, which make a good save a warning.
TParameterSaveReport ParameterSaveReport(int32_t Saved, bool Failed, const QString& Notes);
// A save that found no row holding the device's value: it writes no file, and says so and what it left out.
TParameterSaveReport NothingToSaveReport(const QString& LeftOut);
