#pragma once
// The pictures stored with the program, drawn for the handles the program passes around.

#include <QIcon>
#include <QPixmap>

#include "platform/windows.h"

// The icon of a picture handle; a null icon for a handle that names no picture.
[[nodiscard]] QIcon PictureIcon(HICON picture);
// The picture at its own size; a null pixmap for a handle that names no picture.
[[nodiscard]] QPixmap PicturePixmap(HICON picture);
