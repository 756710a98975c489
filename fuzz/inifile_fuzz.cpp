// The ini file: the input is the file. A key written reads back as written, and writing it
// leaves what another key reads as it was.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/vor-inifile-fuzz-" + std::to_string(getpid()) + ".ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  TIniFile file(path.c_str());
  const AnsiString other = file.ReadString("Other", "Key", "<none>");
  file.WriteString("Fuzz", "Key", "value 1");
  FUZZ_CHECK(file.ReadString("Fuzz", "Key", "<none>") == "value 1");
  FUZZ_CHECK(file.ReadString("Other", "Key", "<none>") == other);
  std::remove(path.c_str());
  return 0;
}
