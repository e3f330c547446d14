/*
 * Keeps the header values of a loaded file and funnels each setter through one path: compare,
 * store, mark valid, then notify.
 */
#include "params/TLoadedFileInfo.h"

TBaseLoadedFileInfo::TBaseLoadedFileInfo(TComponent* AOwner)
    : TComponent(AOwner)
{
    // Virtual dispatch inside a constructor stops at this class, so an InitValues override in a
    // derived class does not run here; the qualified name makes that plain.
    TBaseLoadedFileInfo::InitValues();
}

void TBaseLoadedFileInfo::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TBaseLoadedFileInfo*>(Dest);
    if (!dest) {
        TComponent::AssignTo(Dest);
        return;
    }
    // The fields are written directly, not through the setters, so FValidOk is copied as it is
    // instead of being forced to true.
    dest->FTitle = FTitle;
    dest->FVersionNum = FVersionNum;
    dest->FModuleVersionNum = FModuleVersionNum;
    dest->FCreateDateTime = FCreateDateTime;
    dest->FValidOk = FValidOk;
}

void TBaseLoadedFileInfo::InitValues()
{
    FTitle.clear();
    FVersionNum.clear();
    FModuleVersionNum.clear();
    FCreateDateTime = 0;
    FValidOk = false;
}

void TBaseLoadedFileInfo::Changed()
{
    // Set before the event so that a handler already sees the new value and ValidOk true.
    FValidOk = true;
    CallEvent(FOnChanged, this);
}

void TBaseLoadedFileInfo::SetText(QString& Field, const QString& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TBaseLoadedFileInfo::SetTitle(const QString& Value)
{
    SetText(FTitle, Value);
}

void TBaseLoadedFileInfo::SetVersionNumber(const QString& Value)
{
    SetText(FVersionNum, Value);
}

void TBaseLoadedFileInfo::SetModuleVersionNumber(const QString& Value)
{
    SetText(FModuleVersionNum, Value);
}

void TBaseLoadedFileInfo::SetCreateDate(TDateTime Value)
{
    if (FCreateDateTime == Value)
        return;
    FCreateDateTime = Value;
    Changed();
}
