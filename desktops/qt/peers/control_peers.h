#pragma once
// The peers of the controls the window holds, one kind per control class.

#include <memory>

#include "platform/browser.h"
#include "desktops/qt/peers/widget_peer.h"

class PictureView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The peer for control inside form_window, or none for a control the desktop does not show.
[[nodiscard]] std::unique_ptr<QtPeer> MakeControlPeer(TControl& control, QWidget* form_window);

class LabelPeer final : public WidgetPeer {
 public:
  LabelPeer(TsLabel& label, QWidget* form_window);

 private:
  void SyncOwn() override;
  TsLabel& label_;
  QLabel* widget_;
  Shadow<AnsiString> caption_;
  Shadow<TColor> color_;
  Shadow<QWidget*> names_;  // the widget of the control it names
};

class ImagePeer final : public WidgetPeer {
 public:
  ImagePeer(TImage& image, QWidget* form_window);

 private:
  void SyncOwn() override;
  TImage& image_;
  PictureView* widget_;
  Shadow<HICON> picture_;
};

class EditPeer final : public WidgetPeer {
 public:
  EditPeer(TsEdit& edit, QWidget* form_window);

 private:
  void SyncOwn() override;
  [[nodiscard]] QString EditStyleSheet() const;
  TsEdit& edit_;
  QLineEdit* widget_;
  Shadow<AnsiString> text_;
  Shadow<char> password_char_;
  Shadow<TColor> color_;
};

class CheckBoxPeer final : public WidgetPeer {
 public:
  CheckBoxPeer(TsCheckBox& check_box, QWidget* form_window);

 private:
  void SyncOwn() override;
  TsCheckBox& check_box_;
  QCheckBox* widget_;
  Shadow<AnsiString> caption_;
  Shadow<bool> checked_;
};

class ButtonPeer final : public WidgetPeer {
 public:
  ButtonPeer(TsBitBtn& button, QWidget* form_window);

 private:
  void SyncOwn() override;
  TsBitBtn& button_;
  QPushButton* widget_;
  Shadow<AnsiString> caption_;
  Shadow<bool> default_;
};

// The page engine's own view, put into the form where the control sits.
class BrowserPeer final : public WidgetPeer {
 public:
  BrowserPeer(TCppWebBrowser& browser, QWidget* view, QWidget* form_window);

 private:
  void SyncOwn() override {}
};
