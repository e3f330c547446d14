#pragma once
// A translator that marks every text it is asked for with its context ("[Context] text"), installed for the
// life of the object: a text shown without the mark was never asked to be translated.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

class TMarkingTranslator : public QTranslator {
public:
    TMarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~TMarkingTranslator() override { QCoreApplication::removeTranslator(this); }
    TMarkingTranslator(const TMarkingTranslator&) = delete;
    TMarkingTranslator& operator=(const TMarkingTranslator&) = delete;

    bool isEmpty() const override { return false; }
    QString translate(const char* Context, const char* Source, const char*, int) const override
    {
        return Marked(QString::fromUtf8(Context), QString::fromUtf8(Source));
    }
    static QString Marked(const QString& Context, const QString& Text)
    {
        return QStringLiteral("[%1] %2").arg(Context, Text);
    }
};
