#pragma once
// The parts of a caption-value-unit row: the caption and unit labels, the state icon and the image list
// that maps value states to icons. Each part reports a change of its settings (OnSettingsChanged) so the
// row lays itself out again.

#include "controls/ComposedRowLayout.h"
#include "controls/TMyCustomLabelEx.h"
#include "controls/TMyGraphicControlEx.h"

#include <QPixmap>

class TMyBoundLabelCustom : public TMyBaseLabel {
    Q_OBJECT
public:
    explicit TMyBoundLabelCustom(QWidget* Parent = nullptr);
    void SetLabelHeight(int Value);
    void SetLabelWidth(int Value);
    void SetOnSettingsChanged(TNotifyEvent Value) { FOnSettingsChanged = std::move(Value); }

protected:
    virtual void SettingsChanged() { CallEvent(FOnSettingsChanged, this); }

private:
    TNotifyEvent FOnSettingsChanged;
};

class TCaptionLabelCustom : public TMyBoundLabelCustom {
    Q_OBJECT
public:
    explicit TCaptionLabelCustom(QWidget* Parent = nullptr);

    int GetSpace() const { return FCaptionLabelSpace; }
    void SetSpace(int Value) { Store(FCaptionLabelSpace, Value); }
    // The stored positions while floating, the current ones otherwise.
    int GetFloatLeft() const;
    int GetFloatTop() const;
    // Only while floating.
    void SetFloatLeft(int Value);
    void SetFloatTop(int Value);
    TBoundLabelPosition GetPosition() const { return FCaptionLabelPosition; }
    void SetPosition(TBoundLabelPosition Value) { Store(FCaptionLabelPosition, Value); }
    bool GetAlignTo() const { return FCaptionLabelAlignToValue; }
    void SetAlignTo(bool Value) { Store(FCaptionLabelAlignToValue, Value); }
    bool GetUsedParamItemCaption() const { return FUsedParamItemCaption; }
    void SetUsedParamItemCaption(bool Value) { Store(FUsedParamItemCaption, Value); }
    bool GetForcedEnabledPropertyOn() const { return FForcedEnabledPropertyOn; }
    void SetForcedEnabledPropertyOn(bool Value);
    bool GetForcedEnabledState() const { return FForcedEnabledState; }
    void SetForcedEnabledState(bool Value);

    QString GetCaption() const { return text(); }
    // Ignored while the caption comes from the parameter item.
    void SetCaptionText(const QString& Value);
    // Always sets the text.
    void SetCaption(const QString& Value);

private:
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field != Value) {
            Field = Value;
            SettingsChanged();
        }
    }
    void ApplyForcedEnabled();

    int FCaptionLabelSpace = 3;
    int FCaptionLabelFloatLeft = 0;
    int FCaptionLabelFloatTop = 0;
    TBoundLabelPosition FCaptionLabelPosition = TBoundLabelPosition::blpLeft;
    bool FCaptionLabelAlignToValue = true;
    bool FUsedParamItemCaption = false;
    bool FForcedEnabledPropertyOn = false;
    bool FForcedEnabledState = true;
};

class TCaptionLabel : public TCaptionLabelCustom {
    Q_OBJECT
public:
    using TCaptionLabelCustom::TCaptionLabelCustom;
};

// Bold, sized to its text.
class TUnitLabelCustom : public TMyBoundLabelCustom {
    Q_OBJECT
public:
    explicit TUnitLabelCustom(QWidget* Parent = nullptr);
    int GetSpace() const { return FUnitLabelSpace; }
    void SetSpace(int Value);
    // Sets the text and fits the label to it.
    void SetUnitText(const QString& Value);

private:
    int FUnitLabelSpace = 3;
};

class TUnitLabel : public TUnitLabelCustom {
    Q_OBJECT
public:
    using TUnitLabelCustom::TUnitLabelCustom;
};

// A picture drawn at its own size from the top-left corner.
class TMyCustomImage : public TMyGraphicControlEx {
    Q_OBJECT
public:
    explicit TMyCustomImage(QWidget* Parent = nullptr);
    const QPixmap& GetPicture() const { return FPicture; }
    void SetPicture(const QPixmap& Value);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPixmap FPicture;
};

class TMyCustomStateImage : public TMyCustomImage {
    Q_OBJECT
public:
    explicit TMyCustomStateImage(QWidget* Parent = nullptr);
    int GetSpace() const { return FStateImageSpace; }
    void SetSpace(int Value);
    TStateImageVertPoz GetVerticalPoz() const { return FStateImageVerticalPoz; }
    void SetVerticalPoz(TStateImageVertPoz Value);
    void SetOnSettingsChanged(TNotifyEvent Value) { FOnSettingsChanged = std::move(Value); }

protected:
    virtual void SettingsChanged() { CallEvent(FOnSettingsChanged, this); }

private:
    int FStateImageSpace = 3;
    TStateImageVertPoz FStateImageVerticalPoz = TStateImageVertPoz::stImgVPoz_Center;
    TNotifyEvent FOnSettingsChanged;
};

class TMyStateImage : public TMyCustomStateImage {
    Q_OBJECT
public:
    using TMyCustomStateImage::TMyCustomStateImage;
};

enum class TMyImageIndexType { tmi_Empty, tmi_Valid, tmi_NotValid, tmi_Changed, tmi_Insecure };

// Icons for the value states; the default set is drawn: empty, valid, not valid, changed, insecure.
class TMyCustomImageList {
public:
    TMyCustomImageList();
    virtual ~TMyCustomImageList() = default;

    int32_t GetImageIndexEmpty() const { return FIndex[0]; }
    void SetImageIndexEmpty(int32_t Value) { FIndex[0] = Value; }
    int32_t GetImageIndexValid() const { return FIndex[1]; }
    void SetImageIndexValid(int32_t Value) { FIndex[1] = Value; }
    int32_t GetImageIndexNotValid() const { return FIndex[2]; }
    void SetImageIndexNotValid(int32_t Value) { FIndex[2] = Value; }
    int32_t GetImageIndexChanged() const { return FIndex[3]; }
    void SetImageIndexChanged(int32_t Value) { FIndex[3] = Value; }
    int32_t GetImageIndexInsecure() const { return FIndex[4]; }
    void SetImageIndexInsecure(int32_t Value) { FIndex[4] = Value; }

    int Count() const { return static_cast<int>(FImages.size()); }
    void Add(const QPixmap& Image) { FImages.push_back(Image); }
    void Clear() { FImages.clear(); }
    QPixmap GetImage(int Index) const;
    // The icon of a state through its mapped index; false (Icon untouched) when there is none.
    bool GetIcon(TMyImageIndexType State, QPixmap& Icon) const;

private:
    int32_t FIndex[5] = { 0, 1, 2, 3, 4 };
    std::vector<QPixmap> FImages;
};

class TMyImageList : public TMyCustomImageList { };
