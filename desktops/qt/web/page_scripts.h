#pragma once
// The scripts the engine puts into the page, in its own script world, besides the mirror
// script (mirror_script.h).

#include <QString>
#include <cstdint>

// Installed in every frame's document: a frame reports its own load on the console with
// the marker and the engine's navigation number, so that reports of an older page can be
// told apart from those of the page being loaded.
[[nodiscard]] QString FrameReportScript(std::uint64_t navigation);
// The prefix of a frame's report; the navigation number and the frame's address follow.
[[nodiscard]] QString FrameReportMarker();
