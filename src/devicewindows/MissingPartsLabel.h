#pragma once
// The line a page shows under its controls while a parameter it codes from several controls waits for the
// parts still unchosen (CodedParameterParts): the user sees why nothing was sent and what to choose.

class QString;
class QWidget;

// Shows Text on Frame (the label "MissingPartsLabel", made at the first use); an empty Text hides it.
void ShowMissingPartsText(QWidget* Frame, const QString& Text);
// The text Frame shows (empty when the label is hidden or not made).
QString MissingPartsShown(const QWidget* Frame);
// What the page calls Control: its own text (a check box), the label that names it (its buddy, or the label before it
// in its row), else the title of the group box holding it, else the control's name.
QString PageCaptionOf(const QWidget* Control);
// The title of the group box holding Control, else PageCaptionOf.
QString GroupCaptionOf(const QWidget* Control);
