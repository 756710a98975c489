#include "desktops/qt/web_context.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "desktops/qt/web/request_router.h"
#include "desktops/qt/web/web_engine.h"

namespace {

constexpr std::chrono::milliseconds kDefaultReadTimeout{2000};

}  // namespace

struct QtWebContext::Impl {
  RequestRouter router;
  // Made without a storage name, the profile keeps nothing on disk; every engine shares it,
  // and with it the session's cookies.
  QWebEngineProfile profile;
  std::chrono::milliseconds read_timeout = kDefaultReadTimeout;
};

QtWebContext::QtWebContext() : impl_(std::make_unique<Impl>()) {
  QWebEngineSettings& settings = *impl_->profile.settings();
  // Pages that declare no charset are the service's own, written in code page 936.
  settings.setDefaultTextEncoding(QStringLiteral("GBK"));
  // A page that cannot be had must read as empty, not as the engine's own error page.
  settings.setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  impl_->profile.setUrlRequestInterceptor(&impl_->router);
}

QtWebContext::~QtWebContext() = default;

void QtWebContext::Route(const std::string& host, const std::string& target) {
  impl_->router.Route(QString::fromStdString(host), QString::fromStdString(target));
}

void QtWebContext::SetReadTimeout(std::chrono::milliseconds timeout) { impl_->read_timeout = timeout; }

std::unique_ptr<QtBrowserEngine> QtWebContext::CreateEngine(TMessageLoop& loop, BrowserEngine::Listener& listener) {
  return std::make_unique<QtWebEngine>(impl_->profile, impl_->router, impl_->read_timeout, loop, listener);
}
