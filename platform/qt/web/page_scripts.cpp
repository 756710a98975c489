#include "platform/qt/web/page_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The tag name and id are read through the prototypes' own accessors: a form answers the
// names of its fields as properties, and a field named "id" would otherwise stand in for
// the form's id.
const char kElementAccess[] =
    "const tagOf = Object.getOwnPropertyDescriptor(Element.prototype, 'tagName').get;"
    "const getAttribute = Element.prototype.getAttribute;"
    "const tag = e => tagOf.call(e).toUpperCase();"
    "const idOf = e => getAttribute.call(e, 'id') || '';";

QString Arguments(const QJsonArray& values) {
  const QByteArray json = QJsonDocument(values).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

QString FrameReportMarker() { return QStringLiteral("vor:frame-loaded "); }

QString FrameReportScript(std::uint64_t navigation) {
  return QStringLiteral(
             "(() => {"
             "  if (window === window.top) return;"
             "  const report = () => console.log('%1%2 ' + location.href);"
             "  if (document.readyState === 'complete') report();"
             "  else window.addEventListener('load', report, {once: true});"
             "})();")
      .arg(FrameReportMarker())
      .arg(navigation);
}

QString PageKindScript() {
  return QStringLiteral("JSON.stringify([document.contentType || '', document.body !== null])");
}

QString SnapshotScript() {
  return QStringLiteral(
             "(() => {%1"
             "  const all = document.all, out = new Array(all.length * 3);"
             "  for (let i = 0, at = 0; i < all.length; ++i, at += 3) {"
             "    const e = all[i], t = tag(e);"
             "    out[at] = t; out[at + 1] = idOf(e); out[at + 2] = t === 'INPUT' ? e.value : null;"
             "  }"
             "  return JSON.stringify(out);"
             "})()")
      .arg(kElementAccess);
}

QString BodyTextScript() { return QStringLiteral("document.body ? document.body.innerText : ''"); }

QString CompareAndSetScript(int index, const QString& id, const QString& expected, const QString& value) {
  return QStringLiteral(
             "((i, id, expected, value) => {%1"
             "  const e = document.all[i];"
             "  if (!e || tag(e) !== 'INPUT' || idOf(e) !== id) return null;"
             "  if (e.value === expected) e.value = value;"
             "  return e.value;"
             "})(%2)")
      .arg(kElementAccess, Arguments({index, id, expected, value}));
}

QString ElementTextScript(int index) {
  return QStringLiteral(
             "((i) => {"
             "  const e = document.all[i];"
             "  if (!e) return null;"
             "  return typeof e.innerText === 'string' ? e.innerText : e.textContent;"
             "})(%1)")
      .arg(index);
}
