#pragma once
// Keyboard mnemonics for a group of captions that share one keyboard scope (the titles of a menu bar, the
// entries of one menu, the buttons of one window). The visible text stays as it is: only an '&' is put
// before the chosen character.
//
// A caption that already marks its mnemonic keeps it while no earlier caption of the group holds that
// character; otherwise its mark is dropped and it gets a free one. A free character is taken, in this
// order, from the start of a word, then from anywhere in the caption; letters and digits only, compared
// without case. A caption with no free character (or none at all) gets no mark. "&&" (a literal '&')
// stays as it is.

#include <QString>
#include <QStringList>

// The captions with their marks, in the same order. Reserved characters (lower case) are held by captions
// outside the group (a menu bar's titles when the buttons of its window are marked).
QStringList WithMnemonics(const QStringList& Captions, const QString& Reserved = QString());

// The character a caption marks, in lower case; a null QChar when it marks none.
QChar MnemonicOf(const QString& Caption);

// The caption without its mark ("&&" becomes "&").
QString WithoutMnemonic(const QString& Caption);
