#include "desktops/qt/web/mirror_channel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>
#include <utility>

#include "desktops/qt/web/mirror_script.h"
#include "desktops/qt/web/page_mirror.h"

namespace {

const QString kScriptName = QStringLiteral("vor-mirror");

QString NewSecret() {
  quint64 words[2];
  QRandomGenerator::system()->fillRange(words);
  return QString::number(words[0], 16) + QString::number(words[1], 16);
}

QString ToQString(const WideString& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MirrorChannel::MirrorChannel(QWebEnginePage& page, std::chrono::milliseconds answer_time)
    : page_(page), answer_time_(answer_time), prefix_(QStringLiteral("vor:mirror:") + NewSecret() + ' ') {
  InstallScript();
}

void MirrorChannel::InstallScript() {
  QWebEngineScriptCollection& scripts = page_.scripts();
  for (const QWebEngineScript& old : scripts.find(kScriptName)) scripts.remove(old);
  // Made with the document, before the page's own scripts, so that its load report is out
  // before anything the page runs at its load can hold the renderer.
  QWebEngineScript script;
  script.setName(kScriptName);
  script.setSourceCode(MirrorScript(prefix_, watched_));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  scripts.insert(script);
}

bool MirrorChannel::Take(const QString& message) {
  if (!message.startsWith(prefix_)) return false;
  characters_taken_ += static_cast<std::uint64_t>(message.size());
  const QJsonObject report = QJsonDocument::fromJson(message.mid(prefix_.size()).toUtf8()).object();
  answered_ = std::max(answered_, static_cast<std::uint64_t>(report.value("a").toInteger()));
  while (!unanswered_.empty() && unanswered_.front().first <= answered_) unanswered_.pop_front();

  if (report.contains("l") && loading_) {
    // The page reports its load by itself (0) or when asked; a report asked for an older
    // load is a stale answer.
    const auto load = static_cast<std::uint64_t>(report.value("l").toInteger());
    if (load == 0 || (load_ != 0 && load == load_)) {
      incoming_ = PageMirror::FromLoadReport(report);
      if (incoming_ && ready_) {
        loading_ = false;
        std::exchange(ready_, nullptr)(std::exchange(incoming_, nullptr));
      }
      return true;
    }
  }
  if (shown_ && report.value("d").toString() == shown_->Document()) shown_->Apply(report);
  return true;
}

void MirrorChannel::LoadStarted() {
  loading_ = true;
  load_ = 0;
  incoming_.reset();
  ready_ = nullptr;
  unanswered_.clear();
}

void MirrorChannel::RendererEnded() { unanswered_.clear(); }

void MirrorChannel::AwaitLoadReport(std::uint64_t load, std::function<void(std::shared_ptr<PageMirror>)> ready) {
  if (incoming_) {
    loading_ = false;
    ready(std::exchange(incoming_, nullptr));
    return;
  }
  loading_ = true;
  load_ = load;
  ready_ = std::move(ready);
  // A page whose load report did not come by itself (the script came too late for its
  // load event, or the document stayed the same) is asked for it, with the script along in
  // case the document has none.
  ++requests_;
  unanswered_.emplace_back(requests_, Clock::now());
  page_.runJavaScript(MirrorScript(prefix_, watched_) + LoadReportRequest(requests_, load),
                      QWebEngineScript::ApplicationWorld);
}

void MirrorChannel::Follow(std::shared_ptr<PageMirror> mirror) { shown_ = std::move(mirror); }

void MirrorChannel::Refresh() {
  if (unanswered_.empty()) Send(RefreshRequest(requests_ + 1));
}

bool MirrorChannel::Watched(const WideString& id) const { return watched_.contains(ToQString(id)); }

void MirrorChannel::Watch(const WideString& id) {
  const QString text = ToQString(id);
  if (watched_.contains(text)) return;
  watched_.append(text);
  InstallScript();
  Send(WatchRequest(requests_ + 1, text));
}

void MirrorChannel::Write(std::size_t index, const WideString& id, std::uint64_t version, const WideString& value) {
  Send(WriteRequest(requests_ + 1, static_cast<int>(index), ToQString(id), version, ToQString(value)));
}

bool MirrorChannel::Unresponsive() const {
  return !unanswered_.empty() && Clock::now() - unanswered_.front().second > answer_time_;
}

void MirrorChannel::Send(const QString& script) {
  ++requests_;
  unanswered_.emplace_back(requests_, Clock::now());
  page_.runJavaScript(script, QWebEngineScript::ApplicationWorld);
}
