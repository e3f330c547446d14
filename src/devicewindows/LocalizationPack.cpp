/*
 * Keeps one program-wide pointer to the installed service and falls back to an English one without
 * translations.
 */
#include "devicewindows/LocalizationPack.h"

namespace {

class THeadlessLocalizationPack : public ILocalizationPack {
public:
    int NativeLocale() const override { return NativeLocaleEnglish; }
    int CurrentLocale() const override { return NativeLocaleEnglish; }
    QString Translate(const QString&) const override { return {}; }
};

ILocalizationPack* current = nullptr;

} // namespace

ILocalizationPack& LocalizationPack()
{
    static THeadlessLocalizationPack headless;
    // The choice is made per call, so a reference obtained earlier does not follow a later
    // SetLocalizationPack.
    return current ? *current : headless;
}

void SetLocalizationPack(ILocalizationPack* Pack)
{
    current = Pack;
}
