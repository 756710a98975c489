#pragma once
// The user's own login: the number and the password typed into the login window, and the
// login button clicked.

#include <string>

#include "app/Unit1.h"

inline void TypeAccount(TForm1& form, const std::string& userId, const std::string& password) {
  form.sEdit1->Text = userId;
  form.sEdit2->Text = password;
}

// The click goes through the application's dispatch, as the platform delivers it, so that
// an error it raises ends in the standard error box as it would for the user.
inline void PressLogin(TApplication& application, TForm1& form) {
  application.Dispatch([&form] { form.sBitBtn1->Click(); });
}

inline void LogInByHand(TApplication& application, TForm1& form, const std::string& userId,
                        const std::string& password) {
  TypeAccount(form, userId, password);
  PressLogin(application, form);
}
