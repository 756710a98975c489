// The files that hold the saved account: readable by their owner only after every save,
// cleared of what killed saves left on every save, and not read at all when far too large.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/inifile.h"
#include "desktops/linux/file_hive.h"
#include "tests/settings/account_scenario.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDigest = "0cc175b9c0f1b6a831c399e269772661";

enum class StoreKind { skSettingsFile, skRegistryFile };

class StoreFiles : public AccountScenario {
 protected:
  void TearDown() override {
    AccountScenario::TearDown();
    desktop.SetRegistry(nullptr);
  }

  // The file of the store; the registry file is read once, when its hive is made, so the
  // hive is made once the file is as the test wants it.
  [[nodiscard]] fs::path StoreFile(StoreKind store) const {
    return store == StoreKind::skSettingsFile ? ConfigFile() : folder_ / "registry";
  }
  void UseStore(StoreKind store) {
    if (store == StoreKind::skSettingsFile) {
      desktop.Hive().SetDenied(true);
      return;
    }
    hive_ = std::make_unique<FileHive>(StoreFile(store).string());
    desktop.SetRegistry(hive_.get());
  }

  // The password value as the file holds it now, read afresh.
  [[nodiscard]] std::string PasswordOnDisk(StoreKind store) const {
    if (store == StoreKind::skSettingsFile) {
      return TIniFile(AnsiString(ConfigFile().string())).ReadString("ACCOUNT", "Password", "").bytes();
    }
    FileHive hive(StoreFile(store).string());
    const std::optional<RegValue> value = hive.ReadValue(HKEY_LOCAL_MACHINE, kKey, "Password");
    return value ? value->bytes : std::string();
  }
  static void WriteText(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  [[nodiscard]] static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  [[nodiscard]] std::vector<std::string> Entries(const fs::path& where) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  [[nodiscard]] static mode_t ModeOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 07777;
  }

  std::unique_ptr<FileHive> hive_;
};

struct LooseCase {
  const char* name;
  StoreKind store;
  bool linked;  // the store's file is a link to the file that holds the account
};

void PrintTo(const LooseCase& c, std::ostream* out) { *out << c.name; }

class LooseStoreFile : public StoreFiles, public ::testing::WithParamInterface<LooseCase> {};

TEST_P(LooseStoreFile, SaveOfTheDigestLeavesItForItsOwnerOnly) {
  const fs::path store = StoreFile(GetParam().store);
  const fs::path held = GetParam().linked ? folder_ / "synced" / store.filename() : store;
  fs::create_directory(folder_ / "synced");
  WriteText(held, "");
  ASSERT_EQ(::chmod(held.c_str(), 0644), 0);
  if (GetParam().linked) fs::create_symlink(fs::path("synced") / store.filename(), store);
  UseStore(GetParam().store);
  StartCurrent();

  Inspect().SaveAccount("42", kDigest, "1");
  EXPECT_EQ(ModeOf(held), 0600u);
  EXPECT_EQ(fs::is_symlink(store), GetParam().linked);
  EXPECT_EQ(PasswordOnDisk(GetParam().store), kDigest);
}

INSTANTIATE_TEST_SUITE_P(Stores, LooseStoreFile,
                         ::testing::Values(LooseCase{"SettingsFile", StoreKind::skSettingsFile, false},
                                           LooseCase{"LinkedSettingsFile", StoreKind::skSettingsFile, true},
                                           LooseCase{"RegistryFile", StoreKind::skRegistryFile, false},
                                           LooseCase{"LinkedRegistryFile", StoreKind::skRegistryFile, true}),
                         ByCaseName());

struct StoreCase {
  const char* name;
  StoreKind store;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class EachStore : public StoreFiles, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(EachStore, SaveThatChangesNothingStillRemovesLeftovers) {
  const fs::path store = StoreFile(GetParam().store);
  UseStore(GetParam().store);
  StartCurrent();
  Inspect().SaveAccount("42", kDigest, "1");
  const std::string saved = ReadText(store);
  // What a save killed before its rename leaves: a copy of the store, open to everyone.
  const fs::path leftover = store.string() + ".saving-Ab3dE9";
  WriteText(leftover, saved);
  ASSERT_EQ(::chmod(leftover.c_str(), 0644), 0);

  Inspect().SaveAccount("42", kDigest, "1");
  EXPECT_EQ(ReadText(store), saved);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{store.filename().string()});
}

INSTANTIATE_TEST_SUITE_P(Stores, EachStore,
                         ::testing::Values(StoreCase{"SettingsFile", StoreKind::skSettingsFile},
                                           StoreCase{"RegistryFile", StoreKind::skRegistryFile}),
                         ByCaseName());

// A store file of 100 MB that begins as a whole store would: an account with automatic
// login. The rest is a sparse stretch, so the file costs neither disk nor time to make.
constexpr off_t kHugeStore = 100'000'000;

TEST_F(StoreFiles, SettingsFileOfAHundredMegabytesLoadsNothingAndRefusesTheSave) {
  WriteConfig("[ACCOUNT]\r\nUserId=42\r\nPassword=" + std::string(kDigest) + "\r\nAutoRun=1\r\n");
  ASSERT_EQ(::truncate(ConfigFile().c_str(), kHugeStore), 0);
  UseStore(StoreKind::skSettingsFile);
  StartCurrent();
  EXPECT_EQ(form->sEdit1->Text, "");
  EXPECT_EQ(Inspect().FAutoRun(), "0");
  EXPECT_EQ(Navigations(2), 0);

  Type("43", "pw");
  form->sCheckBox1->Checked = true;
  Answer(IDOK);
  ClickLogin();
  EXPECT_EQ(CountEvents("error", {{"text", "Unable to write to " + ConfigFile().string()}}), 1);
  EXPECT_EQ(Navigations(2), 0);
  EXPECT_EQ(fs::file_size(ConfigFile()), static_cast<std::uintmax_t>(kHugeStore));
}

// The registry key cannot be opened from a file that cannot be read, so the settings file
// stands in for it, at the load and at the save.
TEST_F(StoreFiles, RegistryFileOfAHundredMegabytesLeavesTheAccountToTheSettingsFile) {
  const fs::path registry = StoreFile(StoreKind::skRegistryFile);
  WriteText(registry, "80000002\tSoftware\\xiangling\n80000002\tSoftware\\xiangling\tUserId\tREG_SZ\t3432\n");
  ASSERT_EQ(::truncate(registry.c_str(), kHugeStore), 0);
  WriteConfig("[ACCOUNT]\r\nUserId=7\r\n");
  UseStore(StoreKind::skRegistryFile);
  StartCurrent();
  EXPECT_EQ(form->sEdit1->Text, "7");

  Inspect().SaveAccount("43", "", "0");
  EXPECT_EQ(ReadConfig(), "[ACCOUNT]\r\nUserId=43\r\nPassword=\r\nAutoRun=0\r\n");
  EXPECT_EQ(fs::file_size(registry), static_cast<std::uintmax_t>(kHugeStore));
}

}  // namespace
