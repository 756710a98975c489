#pragma once
// The script of ours that keeps the client's copy of a page up to date, and the requests
// the client sends it. It runs in the engine's own script world, where the page's scripts
// cannot reach its state or its console, and reports on the console with a secret prefix
// that the page cannot know, so that no page can forge what the client reads.
//
// What it reports, each a JSON object after the prefix, all carrying the page's random
// document name "d", a running number "s" and the number "a" of the last request it
// answered:
// - a snapshot "e": every element in document order as three entries, the tag name, the id
//   and, for an INPUT, its value (null otherwise); with "l", "t" and "b" it is the page's
//   load report: the load it answers (0 when the page sent it itself at its load event),
//   the content type and the body's text (null without a body);
// - the changes "v": pairs of element index and new value.
// A value is a text when whole, or an array holding its first kTextBound characters when
// it is longer and its id is not watched. Tags and ids are cut to kTextBound characters.
// Each value's version is the running number of the report that last carried it.

#include <QString>
#include <QStringList>
#include <cstdint>

// The longest text a report carries of a value the client does not watch, of a tag or of
// an id. Markers are far shorter, and a page's other fields can be as large as it likes.
inline constexpr int kTextBound = 256;

// How often the script looks for values changed by the page; a script that sets a value
// raises no event. Each walk also asks for what changed, so this only keeps the copy fresh
// between the program's ticks, which are seconds apart; a shorter period costs every hidden
// page wake-ups in the tray.
inline constexpr int kCheckPeriodMs = 500;

// The script, reporting after prefix (which holds the secret), with the ids whose values
// the client reads in full.
[[nodiscard]] QString MirrorScript(const QString& prefix, const QStringList& watched);

// Requests, each numbered so that the answer tells the client the page is alive. Each
// makes the script report what changed, or at least its answer.
// The load report, tagged with load.
[[nodiscard]] QString LoadReportRequest(std::uint64_t request, std::uint64_t load);
// Report what changed now.
[[nodiscard]] QString RefreshRequest(std::uint64_t request);
// Report the values of INPUTs with id in full from now on.
[[nodiscard]] QString WatchRequest(std::uint64_t request, const QString& id);
// Set the INPUT at index with id to value if it still holds the value of version.
[[nodiscard]] QString WriteRequest(std::uint64_t request, int index, const QString& id, std::uint64_t version,
                                   const QString& value);
