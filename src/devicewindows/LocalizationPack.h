#pragma once
// The localisation service as the device layer sees it: the language the program's built-in texts are
// written in (the native locale), the language the user chose (the current locale), and translations
// looked up by key. The application installs the real service; without one, a headless default keeps
// the native language and knows no translation.

#include <QString>

class ILocalizationPack {
public:
    virtual ~ILocalizationPack() = default;
    // Locale identifiers (Windows language identifiers, 1033 for English).
    virtual int NativeLocale() const = 0;
    virtual int CurrentLocale() const = 0;
    // The translation of Key into the current language; empty when there is none.
    virtual QString Translate(const QString& Key) const = 0;
};

// The language of the built-in texts.
constexpr int NativeLocaleEnglish = 1033;

// The service in use; never null.
ILocalizationPack& LocalizationPack();
// Installs a service (null restores the headless default); the caller keeps it alive while installed.
void SetLocalizationPack(ILocalizationPack* Pack);
