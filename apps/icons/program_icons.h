#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

namespace apps {

// The sizes of the icon theme and of the windows' icons.
inline constexpr std::array<int, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The program's scalable icon ("grabbit", "lumora"), as an SVG document.
QByteArray scalableIcon(const QString& program);
// The icon drawn at that size, from its scalable picture.
QImage drawnIcon(const QString& program, int size);
// The icon at every size, for the program's windows.
QIcon windowIcon(const QString& program);

}  // namespace apps
