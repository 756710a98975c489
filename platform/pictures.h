#pragma once
// The pictures stored with the program, known to the platform by handle: the desktop
// draws them, the program only passes their handles around.

#include "platform/windows.h"

inline constexpr HICON kApplicationIcon = 0x1000;  // window, taskbar and balloon icon
inline constexpr HICON kTrayPicture = 0x2001;      // the 16 x 16 notification-area icon
inline constexpr HICON kBannerPicture = 0x3001;    // the login window's 289 x 97 banner
