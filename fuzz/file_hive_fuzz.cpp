// The registry file: the input is the file. Whatever the hive made of it, the file it
// writes back reads back as the same hive: writing the same change to the reread hive
// writes the same file.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_input.h"
#include "desktops/linux/file_hive.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/vor-hive-fuzz-" + std::to_string(getpid());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  const RegValue value{TRegDataType::rdString, "fuzz\t%\n", 0};
  FileHive first(path);
  if (first.WriteValue(HKEY_CURRENT_USER, "Software\\Fuzz", "Name", value)) {
    const std::string written = Contents(path);
    FileHive second(path);
    FUZZ_CHECK(second.ReadValue(HKEY_CURRENT_USER, "Software\\Fuzz", "Name") == value);
    FUZZ_CHECK(second.WriteValue(HKEY_CURRENT_USER, "Software\\Fuzz", "Name", value));
    FUZZ_CHECK(Contents(path) == written);
  }
  std::remove(path.c_str());
  return 0;
}
