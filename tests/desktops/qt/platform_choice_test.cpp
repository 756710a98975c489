// Which Qt platform the client asks for, by the session it starts in.

#include "desktops/qt/platform_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct SessionCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* platform;  // null: Qt chooses
};

class PlatformChoice : public ::testing::TestWithParam<SessionCase> {};

TEST_P(PlatformChoice, XWaylandOnlyWhereTheCompositorDrawsTheTitleBar) {
  const SessionCase& session = GetParam();
  const char* chosen = PlatformForSession([&](const char* name) -> const char* {
    const auto found = session.environment.find(name);
    return found == session.environment.end() ? nullptr : found->second.c_str();
  });
  EXPECT_STREQ(chosen, session.platform);
}

const std::map<std::string, std::string> kPlasmaWayland = {
    {"XDG_CURRENT_DESKTOP", "KDE"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}};

std::map<std::string, std::string> With(std::map<std::string, std::string> environment, const std::string& name,
                                        const std::string& value) {
  environment[name] = value;
  return environment;
}

std::map<std::string, std::string> Without(std::map<std::string, std::string> environment, const std::string& name) {
  environment.erase(name);
  return environment;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoice,
    ::testing::Values(SessionCase{"PlasmaWayland", kPlasmaWayland, "xcb"},
                      SessionCase{"PlasmaInAList", With(kPlasmaWayland, "XDG_CURRENT_DESKTOP", "foo:KDE"), "xcb"},
                      SessionCase{"PersonChoseWayland", With(kPlasmaWayland, "QT_QPA_PLATFORM", "wayland"), nullptr},
                      SessionCase{"PlasmaWithoutXWayland", Without(kPlasmaWayland, "DISPLAY"), nullptr},
                      SessionCase{"PlasmaOnX11", Without(kPlasmaWayland, "WAYLAND_DISPLAY"), nullptr},
                      SessionCase{"GnomeWayland", With(kPlasmaWayland, "XDG_CURRENT_DESKTOP", "GNOME"), nullptr},
                      SessionCase{"NameThatOnlyStartsWithKde", With(kPlasmaWayland, "XDG_CURRENT_DESKTOP", "KDEish"),
                                  nullptr},
                      SessionCase{"NoDesktopNamed", Without(kPlasmaWayland, "XDG_CURRENT_DESKTOP"), nullptr}),
    ByCaseName{});

}  // namespace
