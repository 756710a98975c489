#include "desktops/qt/activation_token.h"

#include <utility>

#include <QGuiApplication>

namespace {

// Qt's Wayland shell reads the token from here when a window asks to be activated, and
// clears it once it has handed it to the compositor.
constexpr char kVariable[] = "XDG_ACTIVATION_TOKEN";

}  // namespace

void ActivationToken::Keep(const QString& token) {
  if (!token.isEmpty()) token_ = token;
}

void ActivationToken::KeepFromEnvironment() {
  Keep(qEnvironmentVariable(kVariable));
  qunsetenv(kVariable);
}

void ActivationToken::Raise(const std::function<void()>& raise) {
  const QString token = std::exchange(token_, QString());
  // Other desktops bring a window forward without a token, and a variable left set would
  // reach every program this one starts.
  const bool hand_over = !token.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland");
  if (hand_over) qputenv(kVariable, token.toUtf8());
  raise();
  // A compositor without the activation protocol leaves it unused, and it is spent anyway.
  if (hand_over) qunsetenv(kVariable);
}
