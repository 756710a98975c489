#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "desktops/linux/file_hive.h"
#include "platform/registry.h"
#include "tests/support/memory_store.h"
#include "tests/support/temp_folder_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const AnsiString kKey = "\\Software\\xiangling";

class FileHiveTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(folder / "store");
    path = (folder / "store" / "registry.txt").string();
  }

  std::string path;
};

TEST_F(FileHiveTest, MissingFileIsAnEmptyHiveAndReadingCreatesNoFile) {
  FileHive hive(path);
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, false));
  EXPECT_FALSE(hive.ReadValue(HKEY_LOCAL_MACHINE, kKey, "UserId").has_value());
  EXPECT_FALSE(hive.Values(HKEY_LOCAL_MACHINE, kKey).has_value());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(FileHiveTest, EveryKindOfValueSurvivesAReload) {
  const std::vector<NamedValue> values{
      {"UserId", {TRegDataType::rdString, "42"}},
      {"Name", {TRegDataType::rdString, "张三"}},
      {"Awkward\tName%20\n", {TRegDataType::rdString, "tab\tline\r\nnul\0%"s}},
      {"Empty", {TRegDataType::rdString, ""}},
      {"Home", {TRegDataType::rdExpandString, "%APPDATA%"}},
      {"AutoRun", {TRegDataType::rdInteger, {}, -7}},
      {"Blob", {TRegDataType::rdBinary, "\xFF\x00\x0A"s}},
      {"Untyped", {TRegDataType::rdUnknown, "x"}},
  };
  {
    FileHive hive(path);
    ASSERT_TRUE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
    ASSERT_TRUE(hive.OpenKey(HKEY_CURRENT_USER, "\\Empty\\Key", true));
    for (const NamedValue& named : values) ASSERT_TRUE(hive.WriteValue(HKEY_LOCAL_MACHINE, kKey, named.name, named.value));
  }
  FileHive reloaded(path);
  EXPECT_EQ(reloaded.Values(HKEY_LOCAL_MACHINE, "software\\XIANGLING"), values);
  EXPECT_EQ(reloaded.Values(HKEY_CURRENT_USER, "Empty\\Key"), std::vector<NamedValue>{});
  EXPECT_FALSE(reloaded.Values(HKEY_LOCAL_MACHINE, "Empty\\Key").has_value());
}

TEST_F(FileHiveTest, RegistryClassReadsWhatAnEarlierRunWrote) {
  {
    FileHive hive(path);
    TRegistry reg(hive);
    reg.RootKey = HKEY_LOCAL_MACHINE;
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    reg.WriteString("UserId", "42");
    reg.WriteString("AutoRun", "1");
    reg.WriteString("userid", "43");
  }
  FileHive hive(path);
  TRegistry reg(hive);
  reg.RootKey = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(reg.OpenKey(kKey, false));
  EXPECT_EQ(reg.ReadString("UserID"), "43");
  EXPECT_EQ(reg.ReadString("AutoRun"), "1");
}

TEST_F(FileHiveTest, DeletedKeyStaysDeletedAfterAReload) {
  {
    FileHive hive(path);
    ASSERT_TRUE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
    ASSERT_TRUE(hive.OpenKey(HKEY_LOCAL_MACHINE, "\\Software\\other", true));
    ASSERT_TRUE(hive.WriteValue(HKEY_LOCAL_MACHINE, kKey, "UserId", {TRegDataType::rdString, "42"}));
    EXPECT_TRUE(hive.DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\XIANGLING"));
    EXPECT_FALSE(hive.DeleteKey(HKEY_LOCAL_MACHINE, kKey));
  }
  FileHive hive(path);
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, false));
  EXPECT_TRUE(hive.OpenKey(HKEY_LOCAL_MACHINE, "\\Software\\other", false));
}

TEST_F(FileHiveTest, WritesLeaveNoTemporaryFilesBehind) {
  FileHive hive(path);
  ASSERT_TRUE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
  for (const char* value : {"1", "2", "3"}) {
    ASSERT_TRUE(hive.WriteValue(HKEY_LOCAL_MACHINE, kKey, "UserId", {TRegDataType::rdString, value}));
  }
  const auto entries = std::distance(fs::directory_iterator(folder / "store"), fs::directory_iterator());
  EXPECT_EQ(entries, 1);
}

// A hive over a store in memory, which the test can make refuse every replacement.
class StoredHive : public ::testing::Test {
 protected:
  StoredHive() {
    auto owned = std::make_unique<MemoryStore>();
    store = owned.get();
    hive.emplace(std::move(owned));
  }

  MemoryStore* store = nullptr;
  std::optional<FileHive> hive;
};

TEST_F(StoredHive, RefusedReplacementChangesNeitherTheStoreNorTheHive) {
  ASSERT_TRUE(hive->OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
  ASSERT_TRUE(hive->WriteValue(HKEY_LOCAL_MACHINE, kKey, "UserId", {TRegDataType::rdString, "42"}));
  const std::optional<std::string> before = store->text;
  store->refuses = true;

  EXPECT_FALSE(hive->WriteValue(HKEY_LOCAL_MACHINE, kKey, "UserId", {TRegDataType::rdString, "43"}));
  EXPECT_FALSE(hive->WriteValue(HKEY_LOCAL_MACHINE, kKey, "Password", {TRegDataType::rdString, "x"}));
  EXPECT_FALSE(hive->DeleteKey(HKEY_LOCAL_MACHINE, kKey));
  EXPECT_FALSE(hive->OpenKey(HKEY_LOCAL_MACHINE, "\\Software\\other", true));
  EXPECT_TRUE(hive->OpenKey(HKEY_LOCAL_MACHINE, kKey, true));  // exists already: nothing to write
  EXPECT_EQ(hive->ReadValue(HKEY_LOCAL_MACHINE, kKey, "UserId")->bytes, "42");
  EXPECT_FALSE(hive->ValueExists(HKEY_LOCAL_MACHINE, kKey, "Password"));
  EXPECT_EQ(store->text, before);
}

TEST_F(FileHiveTest, RegistryUpdateIsWrittenOnceWithAllItsValues) {
  FileHive hive(path);
  TRegistry registry(hive);
  registry.RootKey = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  const std::string empty_key = ReadText(path);
  registry.BeginUpdate();
  registry.WriteString("UserId", "42");
  registry.WriteString("Password", "digest");
  EXPECT_EQ(ReadText(path), empty_key);
  EXPECT_EQ(registry.ReadString("UserId"), "42");
  registry.WriteString("AutoRun", "1");
  registry.EndUpdate();
  FileHive reloaded(path);
  EXPECT_EQ(reloaded.Values(HKEY_LOCAL_MACHINE, kKey),
            (std::vector<NamedValue>{{"UserId", {TRegDataType::rdString, "42"}},
                                     {"Password", {TRegDataType::rdString, "digest"}},
                                     {"AutoRun", {TRegDataType::rdString, "1"}}}));
}

TEST_F(FileHiveTest, RegistryUpdateDroppedWithItsObjectChangesNothing) {
  FileHive hive(path);
  {
    TRegistry registry(hive);
    ASSERT_TRUE(registry.OpenKey(kKey, true));
    registry.WriteString("UserId", "42");
    registry.BeginUpdate();
    registry.WriteString("UserId", "43");
    registry.WriteString("Password", "digest");
  }
  EXPECT_EQ(hive.ReadValue(HKEY_CURRENT_USER, kKey, "UserId")->bytes, "42");
  EXPECT_FALSE(hive.ValueExists(HKEY_CURRENT_USER, kKey, "Password"));
  EXPECT_EQ(FileHive(path).ReadValue(HKEY_CURRENT_USER, kKey, "UserId")->bytes, "42");
}

TEST_F(StoredHive, RegistryUpdateThatCannotBeStoredNamesItsFirstValueAndKeepsTheOldOnes) {
  TRegistry registry(*hive);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  registry.WriteString("UserId", "42");
  const std::optional<std::string> before = store->text;
  registry.BeginUpdate();
  registry.WriteString("UserId", "43");
  registry.WriteString("Password", "digest");
  store->refuses = true;
  try {
    registry.EndUpdate();
    FAIL() << "no exception";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(error.Message(), "Failed to set data for 'UserId'");
  }
  EXPECT_EQ(registry.ReadString("UserId"), "42");
  EXPECT_FALSE(registry.ValueExists("Password"));
  EXPECT_EQ(store->text, before);
}

TEST_F(FileHiveTest, NewStoreFileIsForItsOwnerOnly) {
  const mode_t saved = ::umask(0);
  FileHive hive(path);
  const bool opened = hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true);
  ::umask(saved);
  ASSERT_TRUE(opened);
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(FileHiveTest, MissingFolderRefusesToCreateKeys) {
  FileHive hive((folder / "absent" / "registry.txt").string());
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
  EXPECT_FALSE(hive.Values(HKEY_LOCAL_MACHINE, kKey).has_value());
}

TEST_F(FileHiveTest, OddLinesAreSkippedAndTheRestIsRead) {
  const std::string odd_lines[] = {
      "garbage",
      "",
      "\xFF\xFE\x00\x01"s,
      "zz\tSoftware\\xiangling\tUserId\tREG_SZ\t3939",              // root is not a number
      "80000002\tSoftware\\xiangling\tUserId\tREG_SZ\t3",           // odd number of hex digits
      "80000002\tSoftware\\xiangling\tUserId\tREG_SZ\tzz",          // not hex
      "80000002\tSoftware\\xiangling\tUserId\tREG_WEIRD\t39",       // unknown type
      "80000002\tSoftware\\xiangling\tAutoRun\tREG_DWORD\t12abc",   // not a number
      "80000002\tSoftware\\xiangling\tAutoRun\tREG_DWORD\t99999999999",
      "80000002\tSoftware\\xiangling\tAutoRun\tREG_DWORD\t",
      "80000002\tSoftware\\xiangling\tBad%4\tREG_SZ\t39",           // cut escape
      "80000002\tSoftware\\xiangling\tBad%G1\tREG_SZ\t39",          // bad escape
      "80000002\tSoftware\\xiangling\tUserId\tREG_SZ",              // four fields
      "80000002\tSoftware\\xiangling\tUserId\tREG_SZ\t39\textra",   // six fields
      "80000002\tSoftware\\other\tOnly\tREG_SZ\tzz",                // a bad value makes no key
  };
  std::string text = "80000002\tSoftware\\xiangling\tUserId\tREG_SZ\t3432\r\n";
  for (const std::string& line : odd_lines) text += line + "\n";
  text += "80000002\tSoftware\\xiangling\tAutoRun\tREG_DWORD\t1";  // last line without a line feed
  WriteText(path, text);

  FileHive hive(path);
  const std::vector<NamedValue> expected{{"UserId", {TRegDataType::rdString, "42"}},
                                         {"AutoRun", {TRegDataType::rdInteger, {}, 1}}};
  EXPECT_EQ(hive.Values(HKEY_LOCAL_MACHINE, kKey), expected);
  EXPECT_FALSE(hive.Values(HKEY_LOCAL_MACHINE, "Software\\other").has_value());
  ASSERT_TRUE(hive.WriteValue(HKEY_LOCAL_MACHINE, kKey, "Password", {TRegDataType::rdString, ""}));
  EXPECT_EQ(FileHive(path).Values(HKEY_LOCAL_MACHINE, kKey)->size(), 3u);
}

// Whatever the store could not read may still be there: no change may replace it.
TEST(UnreadableStore, IsNeverReplaced) {
  auto owned = std::make_unique<MemoryStore>();
  owned->text.reset();
  MemoryStore& store = *owned;
  FileHive hive(std::move(owned));
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, false));
  EXPECT_EQ(store.replacements, 0);
  EXPECT_FALSE(store.text.has_value());
}

// A pipe in the store's place can be renamed over, so only the hive's own refusal keeps it;
// reading it must not wait for a writer either.
TEST_F(FileHiveTest, StoreThatCannotBeReadIsNeverReplaced) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  FileHive hive(path);
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
  EXPECT_TRUE(fs::is_fifo(path));
}

// A file far beyond any store the program writes: a key line, then nothing but a sparse
// stretch to 100 MB. It is not read, so the key in it is not seen and nothing is written.
TEST_F(FileHiveTest, StoreOfAHundredMegabytesIsNeverReadNorReplaced) {
  const std::string key_line = "80000002\tSoftware\\xiangling\n";
  WriteText(path, key_line);
  ASSERT_EQ(::truncate(path.c_str(), 100'000'000), 0);
  FileHive hive(path);
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, false));
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, kKey, true));
  EXPECT_FALSE(hive.OpenKey(HKEY_LOCAL_MACHINE, "\\Software\\other", true));
  EXPECT_EQ(fs::file_size(path), 100'000'000u);
  std::ifstream file(path, std::ios::binary);
  std::string first_line;
  std::getline(file, first_line);
  EXPECT_EQ(first_line + "\n", key_line);
}

}  // namespace
