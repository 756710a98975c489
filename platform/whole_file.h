#pragma once
// Whole-file reads and replacements for the small stores of the program (the settings file
// and the registry's file). Paths are file-system paths (UTF-8).

#include <optional>
#include <string>
#include <string_view>

// The bytes of the file: empty when it does not exist, none when it exists but cannot be
// read (not a regular file, no rights, an I/O error, or larger than 1 MiB, which no store
// of the program's grows to).
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file so that it is always either the old one or the new one, even after a
// crash: the bytes go to a temporary file in the same folder, which is flushed to disk and
// then renamed over the old file. A symbolic link is followed, and its target is the file
// replaced. The file is readable by its owner only afterwards, whatever the old one's
// permissions were; a file that is not a regular file of the user's own is not replaced.
// Temporary files that an earlier replacement left behind when its process died are
// removed first, whatever comes of the replacement. False, with the old file untouched,
// when any step fails.
[[nodiscard]] bool ReplaceWholeFile(const std::string& path, std::string_view bytes);
