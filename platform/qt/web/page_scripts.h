#pragma once
// The scripts the engine runs in the page, in its own script world. Each read of the page
// is one call that answers everything the program's walk will ask, so that a walk costs one
// round trip to the page rather than one per property.

#include <QString>
#include <cstdint>

// Installed in every frame's document: a frame reports its own load on the console with
// the marker and the engine's navigation number, so that reports of an older page can be
// told apart from those of the page being loaded.
[[nodiscard]] QString FrameReportScript(std::uint64_t navigation);
// The prefix of a frame's report; the navigation number and the frame's address follow.
[[nodiscard]] QString FrameReportMarker();

// The document's content type and whether it has a body, as a JSON array.
[[nodiscard]] QString PageKindScript();
// Every element in document order as a flat JSON array of three entries each: the tag name
// in upper case, the id attribute, and the value for an INPUT (null otherwise).
[[nodiscard]] QString SnapshotScript();
// The body's text as laid out; empty without a body.
[[nodiscard]] QString BodyTextScript();
// Sets the value of the INPUT at index with id to value only if it still holds expected,
// and answers the value it holds afterwards (null when the element is no longer there).
[[nodiscard]] QString CompareAndSetScript(int index, const QString& id, const QString& expected, const QString& value);
// The text of the element at index, or null when it is no longer there.
[[nodiscard]] QString ElementTextScript(int index);
