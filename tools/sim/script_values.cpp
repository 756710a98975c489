#include "tools/sim/script_values.h"

#include <limits>

#include "app/Unit1.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_reader.h"

std::int64_t Int64Argument(const ScriptLine& line, std::size_t index, std::int64_t min, std::int64_t max) {
  const std::int64_t value = line.Integer(index);
  if (value < min || value > max) {
    throw ScriptError("malformed line: " + line.Word(index) + " is out of range " + std::to_string(min) + ".." +
                      std::to_string(max));
  }
  return value;
}

int IntArgument(const ScriptLine& line, std::size_t index, int min, int max) {
  return static_cast<int>(Int64Argument(line, index, min, max));
}

std::size_t Choice(const ScriptLine& line, std::size_t index, std::initializer_list<const char*> choices) {
  const std::string& word = line.Word(index);
  std::size_t position = 0;
  std::string expected;
  for (const char* choice : choices) {
    if (word == choice) return position;
    expected += (position++ == 0 ? "" : "|") + std::string(choice);
  }
  throw ScriptError("malformed line: '" + word + "' is not one of " + expected);
}

const std::string& AddressArgument(const ScriptLine& line, std::size_t index) {
  const std::string& address = line.Word(index);
  const std::size_t colon = address.rfind(':');
  const std::string port = colon == std::string::npos ? std::string() : address.substr(colon + 1);
  if (colon == 0 || port.empty() || port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 ||
      std::stoi(port) < 1 || std::stoi(port) > 65535) {
    throw ScriptError("malformed line: '" + address + "' is not ADDRESS:PORT");
  }
  return address;
}

AnswerLine ReadAnswer(const ScriptLine& line) {
  constexpr int kButtons[] = {IDYES, IDNO, IDOK};
  AnswerLine answer{kButtons[Choice(line, 1, {"yes", "no", "ok"})], 0};
  if (line.WordCount() == 4) {
    (void)Choice(line, 2, {"after"});
    answer.after_ms = IntArgument(line, 3, 0, std::numeric_limits<int>::max());
  } else if (line.WordCount() != 2) {
    throw ScriptError("malformed line: usage: answer yes|no|ok [after MS]");
  }
  return answer;
}

TMenuItem& TrayMenuItem(TForm1& form, const ScriptLine& line, std::size_t index) {
  const std::string item_text = line.Text(index);
  const AnsiString wanted = Utf8ToAnsi(item_text);
  TMenuItem* item = nullptr;
  for (TMenuItem* candidate : form.PopupMenu1->Items) {
    if (candidate->Name == wanted || candidate->Caption == wanted) item = candidate;
  }
  if (!item) throw ScriptError("the tray menu has no item '" + item_text + "'");
  return *item;
}
