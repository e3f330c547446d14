#pragma once
// The shell's pictures, drawn at run time: the splash and about picture (a tank with a level transmitter
// on top) and the three images of the network tree (computer, network, device).

#include <QIcon>
#include <QPixmap>

namespace ShellPictures {
QPixmap SplashPicture();
QIcon TreeRootIcon();
QIcon TreeNetworkIcon();
QIcon TreeDeviceIcon();
} // namespace ShellPictures
