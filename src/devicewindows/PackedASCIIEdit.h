#pragma once
// Packed ASCII fields (tag, descriptor, message): what the user types is what the device will keep.
// Lower-case letters turn upper-case as they are typed; a character the set cannot hold is refused and
// the field says why in its tool tip. The field is at least wide enough for a value of its maximum length
// (set before the call).

class QLineEdit;

void MakePackedASCIIEdit(QLineEdit* Edit);
