#pragma once
// An XML document of the program's file formats, over pugixml (which keeps attributes in the order they
// were written; the formats and their checksums depend on that order).
//
// Saving writes UTF-8 with the declaration <?xml version="1.0" encoding="UTF-8"?> and two-space
// indentation. A carriage return inside element text is written as "&#13;": a raw one would come back as a
// line feed, because an XML parser turns every CR LF and lone CR into LF, and texts such as Base64 blocks
// with CR LF line breaks or checksummed texts must come back unchanged. Attribute values already get their
// CR, LF and TAB written as character references. Saving to a file is atomic (see AtomicFile.h).
//
// Loading never throws: on bad input it returns false, leaves the document empty and LastError says what
// went wrong (a missing file, or the parser's message with the offset, line and column of the fault).

#include "platform/TXmlNode.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

class TXmlDocument {
public:
    TXmlDocument() = default;
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    bool LoadFromFile(const QString& FileName);
    // Data may start with a byte-order mark; without one it is read as UTF-8 unless its declaration says
    // otherwise.
    bool LoadFromBytes(const QByteArray& Data);
    bool LoadFromString(const QString& Text);
    // Replaces FileName atomically; false with LastError when it cannot be written (the old file stays).
    bool SaveToFile(const QString& FileName);
    QByteArray SaveToBytes() const;
    QString SaveToString() const { return QString::fromUtf8(SaveToBytes()); }

    // The reason the last load or save failed; empty after a success.
    const QString& LastError() const { return FLastError; }

    // The root element; a null handle for an empty document.
    TXmlNode DocumentElement() const;
    // Empties the document and gives it a new root element called Name.
    TXmlNode CreateDocumentElement(const QString& Name);
    void Clear();
    bool IsEmpty() const { return DocumentElement().IsNull(); }

    pugi::xml_document& Document() { return FDocument; }
    const pugi::xml_document& Document() const { return FDocument; }

private:
    bool Parse(const void* Data, size_t Size, pugi::xml_encoding Encoding, const QString& Source,
        const QByteArray& Utf8ForPosition);
    pugi::xml_document FDocument;
    QString FLastError;
};
