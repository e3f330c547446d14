#include "devicewindows/PackedASCIIEdit.h"

#include "hart/HARTTypes.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace {

class TPackedASCIIValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& Input, int&) const override
    {
        const std::optional<QString> packed = PackedASCIIInput(Input);
        if (!packed)
            return Invalid;
        Input = *packed;
        return Acceptable;
    }
};

// The width a field needs to show Length characters of the set whole: the mean width of its capitals and
// digits, plus the field's own frame and margins (what its size hint adds to its 17 'x').
int packedFieldWidth(const QLineEdit* Edit, int Length)
{
    const QFontMetrics metrics(Edit->font());
    const QString set = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const int text = (metrics.horizontalAdvance(set) * Length + set.size() - 1) / static_cast<int>(set.size());
    const int chrome = Edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return text + chrome;
}

} // namespace

void MakePackedASCIIEdit(QLineEdit* Edit)
{
    Edit->setValidator(new TPackedASCIIValidator(Edit));
    // Never narrower than a whole value of the field's length, so that what the device keeps is read whole
    // on every model's identity page.
    // (Packed fields hold 32 characters at most; a field left at Qt's default limit counts as 32.)
    Edit->setMinimumWidth(packedFieldWidth(Edit, std::min(Edit->maxLength(), 32)));
    QObject::connect(Edit, &QLineEdit::inputRejected, Edit, [Edit] {
        // A refusal for length is the field's plain limit, not a character it cannot hold.
        if (Edit->text().size() >= Edit->maxLength())
            return;
        Edit->setToolTip(PackedASCIIRefusedText());
        QToolTip::showText(Edit->mapToGlobal(Edit->rect().bottomLeft()), Edit->toolTip(), Edit);
    });
}
