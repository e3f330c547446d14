#pragma once
// One colour set of an owner-drawn list: background, text, border and text style. Owned by one list,
// which is told of every real change before the set's own OnChanged fires, so the list can recolour
// itself before anyone else reacts.

#include "devicewindows/ChartColors.h"
#include "platform/Events.h"
#include "platform/TObject.h"

#include <functional>

// System colours of the selection bar and of disabled text, as the settings file stores them.
constexpr TColor clActiveCaption = SystemColor(0x02);
constexpr TColor clCaptionText = SystemColor(0x09);
constexpr TColor clGrayText = SystemColor(0x11);

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum class TBaseStyleChangedFlag { tbsColor, tbsTextColor, tbsBorderColor, tbsTextStyle };

class TBaseStyleColorSettings;
using TBaseStyleChangedEvent = std::function<void(TObject* Sender, TBaseStyleChangedFlag ChangedFlag)>;

// What a style set tells the list that owns it.
class IStyleColorSettingsOwner {
public:
    virtual void StyleColorSettingsChanged(TBaseStyleColorSettings* Settings, TBaseStyleChangedFlag Which) = 0;
    virtual void StyleTextStyleChanged(TBaseStyleColorSettings* Settings) = 0;

protected:
    ~IStyleColorSettingsOwner() = default;
};

class TBaseStyleColorSettings : public TPersistent {
public:
    explicit TBaseStyleColorSettings(IStyleColorSettingsOwner* ListView)
        : FListView(ListView)
    {
    }

    IStyleColorSettingsOwner* GetListView() const { return FListView; }
    // The owning list clears the back reference while it is being destroyed.
    void ClearListView() { FListView = nullptr; }

    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    TColor GetTextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    TColor GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TFontStyles GetTextStyle() const { return FTextStyle; }
    void SetTextStyle(TFontStyles Value);

    void SetOnChanged(TBaseStyleChangedEvent Value) { FOnChanged = std::move(Value); }

    void Assign(TPersistent* Source) override;

private:
    void ColorChanged(TColor& Field, TColor Value, TBaseStyleChangedFlag Flag);

    IStyleColorSettingsOwner* FListView;
    TColor FColor = clWindow;
    TColor FTextColor = clWindowText;
    TColor FBorderColor = clNone;
    TFontStyles FTextStyle;
    TBaseStyleChangedEvent FOnChanged;
};

// The sets differ only in which properties a settings file or designer shows.
class TStyleGeneralColorSettings : public TBaseStyleColorSettings {
public:
    using TBaseStyleColorSettings::TBaseStyleColorSettings;
};

class TStyleEnabledDisabledColorSettings : public TBaseStyleColorSettings {
public:
    using TBaseStyleColorSettings::TBaseStyleColorSettings;
};
