#pragma once
// Whether the desktop is a Wayland session: there the compositor places windows, never
// tells a window that it is minimized, and takes no request to give it back.

bool OnWayland();
