#pragma once
// The small state pictures of the model-bound lists, by image list position: 0 written to the device,
// 1 valid, 2 wrong, 3 and 4 changed, 5 not yet read. Drawn, so no image files are needed.

#include <QPixmap>

QPixmap ListStateImage(int Index);
