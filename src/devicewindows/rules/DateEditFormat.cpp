/*
 * Rewrites a short date pattern character by character into Qt's syntax, tracking whether it
 * stands inside quoted text.
 */
#include "devicewindows/rules/DateEditFormat.h"

QString DateEditDisplayFormat(const QString& ShortDateFormat, QChar DateSeparator)
{
    QString out;
    QChar quote;
    for (const QChar c : ShortDateFormat) {
        if (!quote.isNull()) {
            // Quoted text stays literal; the editor quotes with single quotes only.
            if (c == quote)
                quote = QChar();
            out += c == u'"' ? QChar(u'\'') : c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            out += QChar(u'\'');
        } else if (c == u'm' || c == u'M') {
            // Qt reads a lower-case m as minutes, so both cases become the month letter.
            out += QChar(u'M');
        } else if (c == u'D' || c == u'Y') {
            // Qt knows day and year only as lower-case letters.
            out += c.toLower();
        } else if (c == u'/') {
            out += DateSeparator;
        } else {
            out += c;
        }
    }
    return out;
}
