/*
 * Returns a null QString; the QPushButton include is its own only tie to widgets.
 */
#include <QString>
#include <QtWidgets/QPushButton>

QString Header()
{
    return {};
}
