#pragma once
// A started login window whose version check has passed, with helpers to press the login
// button the way the platform delivers a click and to read the requests it sent.

#include <string>

#include "tests/login/signing_token.h"
#include "tests/support/log_in_by_hand.h"
#include "tests/support/program_fixture.h"

class LoginScenario : public ProgramFixture {
 protected:
  void StartCurrent() {
    ServeEndpoint("client_get_param", "1.00|http://u/x|60");
    ServeEndpoint("client_login_ad", "<p>ad</p>");
    Start();
  }
  void ClickLogin() {
    PressLogin(*application, *form);
    Settle();
  }
  void Type(const std::string& userId, const std::string& password) { TypeAccount(*form, userId, password); }
  [[nodiscard]] static std::string Base() { return AnsiToUtf8(ServiceBase()); }
  // Navigations of CppWebBrowser1 to exactly this address, with this stage.
  [[nodiscard]] int Navigations(const std::string& url, int stage) const {
    return CountEvents("navigate", {{"browser", "CppWebBrowser1"}, {"url", url}, {"stage", stage}});
  }
  [[nodiscard]] int Navigations(int stage) const {
    return CountEvents("navigate", {{"browser", "CppWebBrowser1"}, {"stage", stage}});
  }
};
