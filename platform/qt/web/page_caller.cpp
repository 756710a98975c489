#include "platform/qt/web/page_caller.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>
#include <string>

#include "platform/exceptions.h"

namespace {

// What a late answer finds: the loop that waited for it may be gone by then.
struct Pending {
  bool answered = false;
  QVariant result;
  QEventLoop* waiting = nullptr;
};

}  // namespace

PageCaller::PageCaller(QWebEnginePage& page, std::chrono::milliseconds timeout) : page_(page), timeout_(timeout) {}

QVariant PageCaller::Call(const QString& script) {
  if (renderer_ended_) throw EOleException("The page cannot answer: its renderer has ended");
  auto pending = std::make_shared<Pending>();
  page_.runJavaScript(script, QWebEngineScript::ApplicationWorld, [pending](const QVariant& result) {
    pending->answered = true;
    pending->result = result;
    if (pending->waiting) pending->waiting->quit();
  });
  if (!pending->answered) {
    QEventLoop waiting;
    pending->waiting = &waiting;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &waiting, &QEventLoop::quit);
    const QMetaObject::Connection ended =
        QObject::connect(&page_, &QWebEnginePage::renderProcessTerminated, &waiting, [this, &waiting] {
          renderer_ended_ = true;
          waiting.quit();
        });
    deadline.start(timeout_);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    QObject::disconnect(ended);
    pending->waiting = nullptr;
  }
  if (!pending->answered) {
    if (renderer_ended_) throw EOleException("The page cannot answer: its renderer has ended");
    throw EOleException(AnsiString("The page did not answer within ") + IntToStr(timeout_.count()) + " ms");
  }
  return pending->result;
}

QString PageCaller::CallForText(const QString& script) {
  const QVariant result = Call(script);
  if (result.typeId() != QMetaType::QString) throw EOleException("The page cannot answer");
  return result.toString();
}
