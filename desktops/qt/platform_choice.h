#pragma once
// The Qt platform the client asks for where the person has chosen none.

#include <functional>

// Reads an environment variable; null where it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// "xcb" in a KDE Plasma Wayland session that has XWayland, else null (Qt's own choice).
// KWin draws the title bar of a Wayland window itself, and its minimize never reaches the
// window; through XWayland the window manager's minimize does, and the client can go to
// the tray and watch for messages as it does on any X desktop.
const char* PlatformForSession(const EnvironmentReader& environment);

// Sets QT_QPA_PLATFORM to PlatformForSession's choice, if it makes one.
void ChoosePlatformForSession();
