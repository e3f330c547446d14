#include "models/common/rules/EditionModels.h"

#include <QCoreApplication>

namespace {

constexpr TEditionModelRow Rows[] = {
    { TModelCode::DR600, "DR600", "PYL-8" },
    { TModelCode::DJ600, "DJ600", "PYL-3" },
    { TModelCode::FL900, "FL900", "PQZ" },
    { TModelCode::K400, "K400", "PHX" },
    { TModelCode::HZ800, "HZ800", "PWR" },
    { TModelCode::GOB900, "GOB900", "PQT" },
    // The K700 windows carry their edition texts themselves.
    { TModelCode::K700, "K700", "" },
};

const TEditionModelRow& RowOf(TModelCode Model)
{
    for (const TEditionModelRow& row : Rows)
        if (row.Model == Model)
            return row;
    return Rows[0]; // every enumerator has a row
}

} // namespace

std::span<const TEditionModelRow> EditionModelRows()
{
    return Rows;
}

QString ModelCodeText(TModelCode Model)
{
    return QString::fromLatin1(RowOf(Model).Code);
}

std::optional<QString> EditionModelName(TModelCode Model)
{
    const char* name = RowOf(Model).EditionName;
    if (!*name)
        return std::nullopt;
    return QString::fromLatin1(name);
}

QString EditionWindowCaption(const QString& EditionModel)
{
    return QStringLiteral("Pelkor - ") + EditionModel;
}

QString EditionDeviceTabCaption(const QString& EditionModel)
{
    return QCoreApplication::translate("EditionModels", "Device (%1)").arg(EditionModel);
}
