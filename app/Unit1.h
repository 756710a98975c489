#pragma once
// The program's one window: the login layout, and after login the host of the service's
// web client. The handlers live with their subsystems (login/, settings/, monitor/); this
// header declares them all.

#include "platform/application.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "tray/trayicon.h"

class TForm1 final : public TForm {
 public:
  explicit TForm1(TComponent* Owner);
  ~TForm1() override;

  // Controls and components, created from the window's stored layout.
  TImage* Image1 = nullptr;
  TCppWebBrowser* CppWebBrowser2 = nullptr;
  TCppWebBrowser* CppWebBrowser1 = nullptr;
  TsLabel* sLabel1 = nullptr;
  TsEdit* sEdit1 = nullptr;
  TsLabel* sLabel2 = nullptr;
  TsEdit* sEdit2 = nullptr;
  TsCheckBox* sCheckBox1 = nullptr;
  TsCheckBox* sCheckBox2 = nullptr;
  TsLabel* sLabel3 = nullptr;
  TsBitBtn* sBitBtn1 = nullptr;
  TTrayIcon* TrayIcon1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* N2 = nullptr;
  TImageList* ImageList1 = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;
  TApplicationEvents* ApplicationEvents1 = nullptr;
  TsSkinManager* sSkinManager1 = nullptr;

  // Window (app/Unit1.cpp).
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  // Login sequence (login/).
  void CppWebBrowser1DocumentComplete(TObject* Sender, IDispatch* pDisp, const WideString& URL);
  void sBitBtn1Click(TObject* Sender);
  // Advertisement pane (monitor/).
  void CppWebBrowser2DocumentComplete(TObject* Sender, IDispatch* pDisp, const WideString& URL);
  // Notifier and exit watch (monitor/).
  void ApplicationEvents1Minimize(TObject* Sender);
  void TrayIcon1Minimize(TObject* Sender);
  void TrayIcon1Restore(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  // Tray menu: exit, About box, cancelling the automatic login (monitor/tray_menu.cpp).
  void N1Click(TObject* Sender);
  void N2Click(TObject* Sender);
  void N3Click(TObject* Sender);
  // Keyboard forwarding (monitor/).
  void ApplicationEvents1Message(MSG& Msg, bool& Handled);

 private:
  friend class FormInspector;  // the simulated desktop's driver reads the window's state

  // Builds the controls and components as the stored layout describes them.
  void ReadLayout();

  // Service requests (login/).
  void RequestParameters();
  void RequestNonce();
  void SendLoginRequest();
  // Login sequence (login/).
  [[nodiscard]] AnsiString GetPageText();
  void EnterClientMode();
  // Account store (settings/).
  void LoadAccount();
  void SaveAccount(const AnsiString& userId, const AnsiString& password, const AnsiString& autoRun);
  void ApplyAccount();
  // Advertisement pane (monitor/).
  void RequestAdvertisement();
  // Page fields (monitor/).
  [[nodiscard]] AnsiString AccessPageField(TCppWebBrowser* browser, const AnsiString& fieldId,
                                           const AnsiString& newValue);

  // The state the handlers share. Each field names who writes it and who reads it; a new
  // writer belongs in this list before it belongs in the code. The constructor sets every
  // field first, and FormInspector reads them all (and sets some) for the scripted driver.

  // The client's own version. Written: the constructor only. Read: CppWebBrowser1DocumentComplete
  // (the version check, login/login_sequence.cpp), N2Click (the About box, monitor/tray_menu.cpp).
  AnsiString FVersion;
  // The service's reply to the nonce request. Written: CppWebBrowser1DocumentComplete at the
  // nonce stage (login/login_sequence.cpp). Read: SendLoginRequest (login/service_requests.cpp).
  AnsiString FNonce;
  // The saved account's user number. Written: LoadAccount (settings/account_store.cpp).
  // Read: ApplyAccount (settings/account_store.cpp).
  AnsiString FSavedUserId;
  // The saved account's password value. Written: LoadAccount (settings/account_store.cpp).
  // Read: SendLoginRequest, in an automatic login (login/service_requests.cpp).
  AnsiString FSavedPassword;
  // The saved auto-login flag (kFlagYes/kFlagNo). Written: LoadAccount (settings/account_store.cpp),
  // sBitBtn1Click, which turns it off for a login by hand (login/login_button.cpp). Read:
  // ApplyAccount (settings/account_store.cpp), RequestNonce and SendLoginRequest
  // (login/service_requests.cpp).
  AnsiString FAutoRun;
  // How the next close request is taken (kCloseAsk, kCloseAskWebClient, kCloseQuiet).
  // Written: N1Click (monitor/tray_menu.cpp), CppWebBrowser1DocumentComplete on an outdated
  // version and on reaching the web client (login/login_sequence.cpp), Timer2Timer when the
  // page asks to quit (monitor/exit_watch.cpp). Read: FormCloseQuery (app/Unit1.cpp) only.
  int FCloseMode = 0;
  // The web client's in-place object, found once and kept. Written and read:
  // ApplicationEvents1Message (monitor/key_forwarding.cpp) only.
  IOleInPlaceActiveObject* FActiveObject = nullptr;
};
