#include "devicewindows/PackedASCIIEdit.h"

#include "hart/HARTTypes.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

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

} // namespace

void MakePackedASCIIEdit(QLineEdit* Edit)
{
    Edit->setValidator(new TPackedASCIIValidator(Edit));
    QObject::connect(Edit, &QLineEdit::inputRejected, Edit, [Edit] {
        // A refusal for length is the field's plain limit, not a character it cannot hold.
        if (Edit->text().size() >= Edit->maxLength())
            return;
        Edit->setToolTip(PackedASCIIRefusedText());
        QToolTip::showText(Edit->mapToGlobal(Edit->rect().bottomLeft()), Edit->toolTip(), Edit);
    });
}
