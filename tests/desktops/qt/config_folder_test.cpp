// Where the account lives on a real desktop: the user's configuration folder, private to
// its owner, and a program that starts even where that folder cannot be made.

#include <sys/stat.h>

#include <ostream>

#include <QLabel>

#include "platform/registry.h"
#include "tests/desktops/qt/qt_program.h"
#include "tests/support/case_name.h"

namespace {

struct FolderCase {
  const char* name;
  const char* xdg_config_home;
  const char* home;
  const char* folder;
};

const FolderCase kFolders[] = {
    {"XdgConfigHome", "/x/cfg", "/home/u", "/x/cfg/vor/"},
    {"XdgConfigHomeWithSlash", "/x/cfg/", "/home/u", "/x/cfg/vor/"},
    {"NoXdgConfigHome", nullptr, "/home/u", "/home/u/.config/vor/"},
    {"EmptyXdgConfigHome", "", "/home/u", "/home/u/.config/vor/"},
    {"RelativeXdgConfigHomeIsIgnored", "cfg", "/home/u", "/home/u/.config/vor/"},
};

// The row as its test name reads, so that ctest shows no dump of its bytes.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class ConfigFolderPaths : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ConfigFolderPaths, FolderComesFromTheEnvironment) {
  EXPECT_EQ(ConfigFolderPath(GetParam().xdg_config_home, GetParam().home), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(QtDesktop, ConfigFolderPaths, ::testing::ValuesIn(kFolders),
                         ByCaseName());

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class ConfigFolder : public QtProgram {};

TEST_F(ConfigFolder, FolderIsPrivateAndTheRegistryFileBesideTheSettingsFile) {
  EXPECT_EQ(ModeOf(config), 0700u);
  EXPECT_EQ(desktop->SettingsDir(), config);
  Start();
  FormInspector(*form).SaveAccount("10001", "digest", "1");
  EXPECT_EQ(ModeOf(config + "registry"), 0600u);
  TRegistry registry(desktop->Registry());
  registry.RootKey = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(registry.OpenKey("\\Software\\xiangling", false));
  EXPECT_EQ(registry.ReadString("AutoRun"), "1");
}

TEST_F(ConfigFolder, ProgramStartsWhereTheFolderCannotBeMade) {
  WriteText(folder / "file", "not a folder");
  const std::string blocked = (folder / "file").string() + "/vor/";
  EXPECT_FALSE(PrepareConfigFolder(blocked));
  application.reset();
  desktop = std::make_unique<QtDesktop>(blocked);
  Start();
  EXPECT_TRUE(Window().isVisible());
  // Nothing can be stored, and the program reads its defaults.
  FormInspector inspector(*form);
  inspector.LoadAccount();
  EXPECT_EQ(inspector.FAutoRun(), "0");
  EXPECT_EQ(form->sEdit1->Text, "");
  EXPECT_FALSE(desktop->Registry().OpenKey(HKEY_LOCAL_MACHINE, "Software\\xiangling", true));
}

}  // namespace
