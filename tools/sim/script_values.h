#pragma once
// Reading the values of a scenario line that several commands share.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

class ScriptLine;
class TForm1;
class TMenuItem;

// Word index as a whole number within [min, max].
[[nodiscard]] std::int64_t Int64Argument(const ScriptLine& line, std::size_t index, std::int64_t min, std::int64_t max);
// Word index as an int within [min, max].
[[nodiscard]] int IntArgument(const ScriptLine& line, std::size_t index, int min, int max);
// Word index, which must be one of the given choices; returns its position among them.
[[nodiscard]] std::size_t Choice(const ScriptLine& line, std::size_t index, std::initializer_list<const char*> choices);
// Word index as ADDRESS:PORT, the port from 1 to 65535.
[[nodiscard]] const std::string& AddressArgument(const ScriptLine& line, std::size_t index);

// An `answer yes|no|ok [after MS]` line: the button, and how long the box stays open.
struct AnswerLine {
  int button = 0;
  std::int64_t after_ms = 0;
};
[[nodiscard]] AnswerLine ReadAnswer(const ScriptLine& line);

// The tray menu's item that word index names by its name or its caption.
[[nodiscard]] TMenuItem& TrayMenuItem(TForm1& form, const ScriptLine& line, std::size_t index);
