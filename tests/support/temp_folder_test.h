#pragma once
// A test with a fresh folder of its own in the system's temporary directory, removed with
// everything in it afterwards, and whole files read and written as bytes. The folder is
// the driver's own kind, which the tests share rather than make another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/sim/temp_folder.h"

class TempFolderTest : public ::testing::Test {
 protected:
  static void WriteText(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  TempFolder temp_;  // made before the path below is taken from it, gone after the test

 protected:
  // The folder without the separator that TempFolder's path ends with.
  const std::filesystem::path folder = std::filesystem::path(temp_.Path()).parent_path();
};
