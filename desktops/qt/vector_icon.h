#pragma once
// Icons drawn from a vector picture, sharp at whatever size and screen scale they are
// shown.

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// The icon of the SVG picture in svg_file. sizes are the sizes it names as its own: a
// D-Bus tray and the window manager take an icon as pictures of those sizes, while
// anything that paints it draws the vectors at the device's resolution.
[[nodiscard]] QIcon VectorIcon(const QString& svg_file, QList<QSize> sizes);
