#pragma once
// The program's localisation: English built in, further languages from the translation files in the
// resources (":/translations/levra_<language>.qm"). The chosen language is kept in the registry under
// "Software\Pelkor" as "LocalizerExt" and applied at start; switching installs the translator at run
// time, and every window re-applies its texts on the language-change event.

#include "devicewindows/LocalizationPack.h"

#include <QList>
#include <QString>

#include <memory>

class QMenu;
class QTranslator;

class TLevraLocalizationPack : public ILocalizationPack {
public:
    struct TLanguage {
        QString Ext; // "" for the built-in English, else the translation file's language part ("hu")
        QString EnglishName;
        int Locale = NativeLocaleEnglish;
    };

    // RegistryRoot: the key the chosen language is kept under.
    explicit TLevraLocalizationPack(const QString& RegistryRoot);
    ~TLevraLocalizationPack() override;

    int NativeLocale() const override { return NativeLocaleEnglish; }
    int CurrentLocale() const override;
    QString Translate(const QString& Key) const override;

    const QList<TLanguage>& Languages() const { return FLanguages; }
    const QString& CurrentExt() const { return FCurrentExt; }
    // Applies the stored choice (English when none or when its file is gone).
    void ApplyStoredLanguage();
    // Switches to a language of Languages(); stores the choice. False for an unknown one.
    bool SelectLanguage(const QString& Ext);
    // One checkable entry per language; choosing one switches to it.
    void FillLanguageMenu(QMenu* Menu);

private:
    bool Install(const QString& Ext);

    QString FRegistryRoot;
    QList<TLanguage> FLanguages;
    QString FCurrentExt;
    std::unique_ptr<QTranslator> FTranslator;
};
