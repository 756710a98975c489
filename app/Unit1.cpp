#include "app/Unit1.h"
#include "app/protocol_values.h"

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  ReadLayout();
  CppWebBrowser2->Width = 0;
  sLabel3->Caption = "系统初始化中...";
  sBitBtn1->Enabled = false;
  // Integer division truncates toward zero, so a window wider than the screen by an odd
  // number of pixels sits half a pixel further left.
  Left = (App().Screen().Width() - Width()) / 2;
  Top = (App().Screen().Height() - Height()) / 2;
  FCloseMode = kCloseAsk;
  FNonce = "";
  FSavedUserId = "";
  FSavedPassword = "";
  FAutoRun = kFlagNo;
  FVersion = "1.00";
  TrayIcon1->SetHide(true);
  TrayIcon1->SetVisible(true);
  RequestParameters();
  RequestAdvertisement();
}

TForm1::~TForm1() {
  // The components go while the handlers they point to still exist.
  DestroyComponents();
}

void TForm1::FormCreate(TObject*) { (void)App().Api().OleInitialize(nullptr); }

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  if (FCloseMode == kCloseQuiet) {
    CanClose = true;
    return;
  }
  CanClose = App().Api().MessageBoxA(App().Handle(), "\n你确定要退出吗？\n", "系统退出提醒", MB_YESNO) == IDYES;
}
