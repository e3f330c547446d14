/*
 * Finds the available translations, switches between them and remembers the choice in the
 * registry. The constructor builds the language list; start-up goes through ApplyStoredLanguage
 * and a menu choice through SelectLanguage, and both rely on Install, the one place that changes
 * the active translator and FCurrentExt. An empty extension stands for the built-in English, which
 * has no translator.
 */
#include "app/TLevraLocalizationPack.h"

#include "platform/TRegistry.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

namespace {

const QString levraLocTranslationDir = QStringLiteral(":/translations");
const QString levraLocValueName = QStringLiteral("LocalizerExt");

// Windows language identifiers of the languages a translation may come in.
int levraLocLocaleId(QLocale::Language Language)
{
    switch (Language) {
    case QLocale::Hungarian:
        return 1038;
    case QLocale::German:
        return 1031;
    case QLocale::French:
        return 1036;
    case QLocale::Italian:
        return 1040;
    case QLocale::Polish:
        return 1045;
    case QLocale::Russian:
        return 1049;
    case QLocale::Spanish:
        return 3082;
    // Any other language is still listed and can be chosen, but reports the English identifier.
    default:
        return NativeLocaleEnglish;
    }
}

} // namespace

TLevraLocalizationPack::TLevraLocalizationPack(const QString& RegistryRoot)
    : FRegistryRoot(RegistryRoot)
{
    // English comes first and needs no file, so Install with an empty extension has an entry to
    // find.
    FLanguages.append({ QString(), QStringLiteral("English"), NativeLocaleEnglish });
    const QStringList files
        = QDir(levraLocTranslationDir).entryList({ QStringLiteral("levra_*.qm") }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Cuts off "levra_" (6 characters) and ".qm" (3): "levra_hu.qm" has 11 characters, so
        // mid(6, 2) gives "hu".
        const QString ext = file.mid(6, file.size() - 9);
        const QLocale locale(ext);
        FLanguages.append({ ext, QLocale::languageToString(locale.language()), levraLocLocaleId(locale.language()) });
    }
}

TLevraLocalizationPack::~TLevraLocalizationPack()
{
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator.get());
}

int TLevraLocalizationPack::CurrentLocale() const
{
    for (const TLanguage& language : FLanguages)
        if (language.Ext == FCurrentExt)
            return language.Locale;
    return NativeLocaleEnglish;
}

QString TLevraLocalizationPack::Translate(const QString& Key) const
{
    // The result is empty for the built-in English and also for a key the translator does not
    // know.
    if (!FTranslator)
        return {};
    return FTranslator->translate("Levra", Key.toUtf8().constData());
}

void TLevraLocalizationPack::ApplyStoredLanguage()
{
    TRegistry registry;
    QString ext;
    try {
        if (registry.OpenKey(FRegistryRoot, false) && registry.ValueExists(levraLocValueName))
            ext = registry.ReadString(levraLocValueName);
    } catch (const Exception&) {
        ext.clear();
    }
    // Install is used rather than SelectLanguage, so falling back to English leaves the stored
    // choice untouched.
    if (!Install(ext))
        Install(QString());
}

bool TLevraLocalizationPack::SelectLanguage(const QString& Ext)
{
    // Installing comes first, so a language that cannot be loaded is never stored.
    if (!Install(Ext))
        return false;
    try {
        TRegistry registry;
        if (registry.OpenKey(FRegistryRoot, true))
            registry.WriteString(levraLocValueName, Ext);
    } catch (const Exception&) {
        // The language is switched; only the choice is not kept for the next start.
    }
    return true;
}

bool TLevraLocalizationPack::Install(const QString& Ext)
{
    const auto known
        = std::find_if(FLanguages.begin(), FLanguages.end(), [&](const TLanguage& l) { return l.Ext == Ext; });
    if (known == FLanguages.end())
        return false;
    std::unique_ptr<QTranslator> translator;
    // The new file is loaded before the old translator is removed, so a failure leaves the current
    // language working.
    if (!Ext.isEmpty()) {
        translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral("levra_") + Ext, levraLocTranslationDir))
            return false;
    }
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator.get());
    FTranslator = std::move(translator);
    if (FTranslator)
        QCoreApplication::installTranslator(FTranslator.get());
    FCurrentExt = Ext;
    return true;
}

// The ticks are taken from FCurrentExt at this moment, so the stored language should be applied
// beforehand. The entries call back into this object, which therefore has to outlive the menu.
void TLevraLocalizationPack::FillLanguageMenu(QMenu* Menu)
{
    auto* group = new QActionGroup(Menu);
    for (const TLanguage& language : FLanguages) {
        QAction* action = Menu->addAction(language.EnglishName);
        action->setCheckable(true);
        action->setChecked(language.Ext == FCurrentExt);
        action->setObjectName(
            QStringLiteral("Language_") + (language.Ext.isEmpty() ? QStringLiteral("en") : language.Ext));
        group->addAction(action);
        const QString ext = language.Ext;
        QObject::connect(action, &QAction::triggered, Menu, [this, ext] { SelectLanguage(ext); });
    }
}
