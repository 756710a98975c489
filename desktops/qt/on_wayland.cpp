#include "desktops/qt/on_wayland.h"

#include <QGuiApplication>

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
