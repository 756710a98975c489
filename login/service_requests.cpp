// The requests of the login sequence: the parameters at start, then the two that depend
// on the user's input. Each one fixes the stage before it navigates, so that the reply's
// document completion finds the stage of its own request.

#include "app/Unit1.h"
#include "app/protocol_values.h"
#include "digest/md5hex.h"
#include "login/request_addresses.h"
#include "login/service_address.h"

void TForm1::RequestParameters() {
  CppWebBrowser1->Tag = kStageParameters;
  CppWebBrowser1->Navigate(AnsiToWide(ServiceBase() + "client_get_param"));
}

void TForm1::RequestNonce() {
  if (sEdit1->Text.IsEmpty()) return;
  // An automatic login has no password in the edit; the stored value stands in for it.
  if (sEdit2->Text.IsEmpty() && FAutoRun != kFlagYes) return;
  CppWebBrowser1->Tag = kStageNonce;
  CppWebBrowser1->Navigate(AnsiToWide(NonceAddress(sEdit1->Text)));
}

void TForm1::SendLoginRequest() {
  CppWebBrowser1->Tag = kStageLogin;
  const AnsiString password = FAutoRun == kFlagYes ? FSavedPassword : Md5Hex(Trim(sEdit2->Text));
  // The clock is read once, so the address carries exactly the time that was signed.
  const LoginValues values{Trim(sEdit1->Text), password, IntToStr(App().Api().time()), FNonce};
  CppWebBrowser1->Navigate(AnsiToWide(LoginAddress(values)));
}
