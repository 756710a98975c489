#pragma once
// The pictures stored with the program, drawn for the handles the program passes around.

#include <QIcon>

#include "platform/windows.h"

// The icon of a picture handle, drawn from vectors at whatever size and screen scale it is
// shown; a null icon for a handle that names no picture.
[[nodiscard]] QIcon PictureIcon(HICON picture);
