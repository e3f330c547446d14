#pragma once
// Whether a model-bound list shows a value that is not valid, or a replacement text in its place. One
// object per list, owned by it; a real change repaints the list.

#include "platform/TObject.h"

#include <QString>

class IValueValidSettingsOwner {
public:
    virtual void ValueValidSettingsChanged() = 0;

protected:
    ~IValueValidSettingsOwner() = default;
};

class TCustomShowValueValidSettings : public TPersistent {
public:
    explicit TCustomShowValueValidSettings(IValueValidSettingsOwner* Owner)
        : FOwner(Owner)
    {
        Init();
    }

    IValueValidSettingsOwner* GetListOwner() const { return FOwner; }
    void ClearListOwner() { FOwner = nullptr; }

    virtual bool GetShowNotValidValue() const { return FShowNotValidValue; }
    void SetShowNotValidValue(bool Value);
    const QString& GetNotValidValueReplacmentText() const { return FNotValidValueReplacmentText; }
    void SetNotValidValueReplacmentText(const QString& Value);

    // The text a cell shows for Text, given whether its value is valid.
    QString DisplayText(const QString& Text, bool Valid) const;

    void Assign(TPersistent* Source) override;

protected:
    void Init();
    void Changed();
    // Only settings of the same class copy into each other.
    virtual bool SameKind(const TCustomShowValueValidSettings& Other) const = 0;

private:
    IValueValidSettingsOwner* FOwner;
    bool FShowNotValidValue = false;
    QString FNotValidValueReplacmentText;
};

template <class Self, class Base = TCustomShowValueValidSettings> class TShowValueValidSettingsKind : public Base {
public:
    using Base::Base;

protected:
    bool SameKind(const TCustomShowValueValidSettings& Other) const override
    {
        return dynamic_cast<const Self*>(&Other) != nullptr;
    }
};

class TCustomBaseThSetLVShowValueValidSettings
    : public TShowValueValidSettingsKind<TCustomBaseThSetLVShowValueValidSettings> {
public:
    using TShowValueValidSettingsKind::TShowValueValidSettingsKind;
};

class TCustomBaseTLVShowValueValidSettings : public TShowValueValidSettingsKind<TCustomBaseTLVShowValueValidSettings> {
public:
    using TShowValueValidSettingsKind::TShowValueValidSettingsKind;
};

class TCustomBaseEIPLVShowValueValidSettings
    : public TShowValueValidSettingsKind<TCustomBaseEIPLVShowValueValidSettings> {
public:
    using TShowValueValidSettingsKind::TShowValueValidSettingsKind;
};

// The echo list hides distance and amplitude separately; the general switch shows a value only when one
// of the two does as well.
class TEchoListTLVShowValueValidSettings
    : public TShowValueValidSettingsKind<TEchoListTLVShowValueValidSettings, TCustomBaseTLVShowValueValidSettings> {
public:
    using TShowValueValidSettingsKind::TShowValueValidSettingsKind;

    bool GetShowNotValidValue() const override;
    bool GetShowNotValidDistanceValue() const { return FShowNotValidDistanceValue; }
    void SetShowNotValidDistanceValue(bool Value);
    bool GetShowNotValidAmplitudeValue() const { return FShowNotValidAmplitudeValue; }
    void SetShowNotValidAmplitudeValue(bool Value);

    void Assign(TPersistent* Source) override;

private:
    bool FShowNotValidDistanceValue = false;
    bool FShowNotValidAmplitudeValue = false;
};
