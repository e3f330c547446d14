/*
 * Creates a parentless QWidget on the heap; the caller must delete it or give it a parent.
 */
#include <QWidget>

QWidget* NewBase()
{
    return new QWidget;
}
