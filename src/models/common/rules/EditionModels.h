#pragma once
// The edition firm's names of the maker's models. The edition programming window is the model's window
// with these texts: its caption, the device tab and the device-information box.

#include <QString>

#include <optional>
#include <span>

enum class TModelCode { DR600, DJ600, FL900, K400, HZ800, GOB900, K700 };

struct TEditionModelRow {
    TModelCode Model;
    const char* Code; // the maker's model code ("DR600")
    const char* EditionName; // the edition firm's model name ("PYL-8"); empty: no edition name
};

std::span<const TEditionModelRow> EditionModelRows();

// The maker's model code ("DR600").
QString ModelCodeText(TModelCode Model);
// The edition model name; none for a model without one.
std::optional<QString> EditionModelName(TModelCode Model);

inline QString EditionFactoryName()
{
    return QStringLiteral("Pelkor");
}
// "Pelkor - " + the edition model.
QString EditionWindowCaption(const QString& EditionModel);
// "Device (" + the edition model + ")".
QString EditionDeviceTabCaption(const QString& EditionModel);
