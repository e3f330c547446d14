#pragma once
// What the header of the last loaded settings file said: title, program version, module (format) version
// and creation time. ValidOk turns true with the first value set after InitValues.

#include "platform/Events.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <QString>

class TBaseLoadedFileInfo : public TComponent {
public:
    explicit TBaseLoadedFileInfo(TComponent* AOwner);

    // Into another loaded-file info: the five values, no event. Anything else raises EConvertError.
    void AssignTo(TPersistent* Dest) override;
    // Empty texts, creation time 0, ValidOk false; no event.
    virtual void InitValues();

    const QString& GetTitle() const { return FTitle; }
    void SetTitle(const QString& Value);
    const QString& GetVersionNumber() const { return FVersionNum; }
    void SetVersionNumber(const QString& Value);
    const QString& GetModuleVersionNumber() const { return FModuleVersionNum; }
    void SetModuleVersionNumber(const QString& Value);
    TDateTime GetCreateDate() const { return FCreateDateTime; }
    // A NaN always counts as a change.
    void SetCreateDate(TDateTime Value);
    bool GetValidOk() const { return FValidOk; }

    const TNotifyEvent& GetOnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

protected:
    // ValidOk := true, then OnChanged(this).
    void Changed();

private:
    void SetText(QString& Field, const QString& Value);

    QString FTitle;
    QString FVersionNum;
    QString FModuleVersionNum;
    TDateTime FCreateDateTime = 0;
    bool FValidOk = false;
    TNotifyEvent FOnChanged;
};

class TLoadedFileInfo : public TBaseLoadedFileInfo {
public:
    using TBaseLoadedFileInfo::TBaseLoadedFileInfo;
};
