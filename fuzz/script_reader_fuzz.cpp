// The scenario reader: every line it gives has a command, no word holds a blank or starts
// a comment, and reading numbers either gives one or fails with a script error.

#include <sstream>

#include "fuzz/fuzz_input.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(InputText(data, size))};
  ScriptReader reader(in);
  int last_line = 0;
  while (const auto line = reader.Next()) {
    FUZZ_CHECK(line->Line() > last_line);
    last_line = line->Line();
    FUZZ_CHECK(line->WordCount() > 0);
    for (std::size_t i = 0; i < line->WordCount(); ++i) {
      const std::string& word = line->Word(i);
      FUZZ_CHECK(!word.empty() && word.front() != '#');
      FUZZ_CHECK(word.find(' ') == std::string::npos && word.find('\t') == std::string::npos);
      (void)line->Text(i);
      try {
        (void)line->Integer(i);
      } catch (const ScriptError&) {
      }
    }
  }
  return 0;
}
