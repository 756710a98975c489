#pragma once
// The settings file beside the program, as a scenario writes it and the driver shows it.
// The driver must never wait on it: opening a FIFO blocks until its other end opens, so a
// name that is not a regular file is a script error.

#include <optional>
#include <string>

// The file's bytes; nothing when there is no file to read.
[[nodiscard]] std::optional<std::string> ReadSettingsFile(const std::string& path);
// Replaces the file's bytes with bytes.
void WriteSettingsFile(const std::string& path, const std::string& bytes);
