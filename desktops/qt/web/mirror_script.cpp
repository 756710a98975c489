#include "desktops/qt/web/mirror_script.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The tag name and id are read through the prototypes' own accessors: a form answers the
// names of its fields as properties, and a field named "id" would otherwise stand in for
// the form's id. A page that replaces the script's globals replaces its own, not these.
const char kScript[] = R"JS((() => {
  if (globalThis.vorMirror) return;
  const prefix = %1, watched = new Set(%2), bound = %3, period = %4;
  const tagOf = Object.getOwnPropertyDescriptor(Element.prototype, 'tagName').get;
  const getAttribute = Element.prototype.getAttribute;
  const tag = e => tagOf.call(e).toUpperCase();
  const idOf = e => getAttribute.call(e, 'id') || '';
  const cut = text => text.length > bound ? text.slice(0, bound) : text;
  const name = Math.random().toString(36).slice(2) + performance.timeOrigin.toString(36);
  let count = 0, answered = 0, loaded = false, changed = true, checking = 0;
  let inputs = new Map();
  const whole = (value, id) => value.length <= bound || watched.has(id);
  const encode = input => input.whole ? input.value : [input.value.slice(0, bound)];
  const report = message => {
    message.d = name; message.s = count; message.a = answered;
    console.log(prefix + JSON.stringify(message));
  };
  const snapshot = () => {
    const all = document.all, out = new Array(all.length * 3);
    inputs = new Map();
    ++count;
    for (let i = 0, at = 0; i < all.length; ++i, at += 3) {
      const e = all[i], t = tag(e), id = idOf(e);
      out[at] = cut(t); out[at + 1] = cut(id); out[at + 2] = null;
      if (t !== 'INPUT') continue;
      const value = e.value;
      const input = {e, id, value, whole: whole(value, id), version: count};
      inputs.set(i, input);
      out[at + 2] = encode(input);
    }
    changed = false;
    return out;
  };
  // A value nobody reads in full is told apart by its length and what is reported of it,
  // so that a large field costs the same as a small one.
  const same = (input, value) => {
    if (whole(value, input.id)) return input.whole && value === input.value;
    return !input.whole && value.length === input.value.length &&
           value.slice(0, bound) === input.value.slice(0, bound);
  };
  const check = mustAnswer => {
    if (!loaded) { if (mustAnswer) report({}); return; }
    if (changed) { report({e: snapshot()}); return; }
    const out = [], version = count + 1;
    for (const [i, input] of inputs) {
      const value = input.e.value;
      if (same(input, value)) continue;
      input.value = value; input.whole = whole(value, input.id); input.version = version;
      out.push(i, encode(input));
    }
    if (out.length) { count = version; report({v: out}); } else if (mustAnswer) report({});
  };
  const loadReport = load => {
    loaded = true;
    const e = snapshot();
    report({l: load, t: document.contentType || '', b: document.body ? document.body.innerText : null, e});
    if (!checking) checking = setInterval(() => check(false), period);
  };
  new MutationObserver(() => { changed = true; })
      .observe(document, {childList: true, subtree: true, attributes: true, attributeFilter: ['id']});
  addEventListener('load', () => loadReport(0), {once: true});
  globalThis.vorMirror = {
    load(request, load) { answered = request; loadReport(load); },
    refresh(request) { answered = request; check(true); },
    watch(request, id) { answered = request; watched.add(id); check(true); },
    // Compare and set: the page may have changed the field since the client's copy was
    // reported, and a value it raised meanwhile must reach the client, not be overwritten.
    write(request, index, id, version, value) {
      answered = request;
      const input = changed ? undefined : inputs.get(index);
      if (input && input.id === id && input.version === version && input.e.value === input.value) {
        input.e.value = value;
        input.value = input.e.value; input.whole = whole(input.value, id); input.version = ++count;
        report({v: [index, encode(input)]});
        return;
      }
      check(true);
    },
  };
})();
)JS";

QString Call(const char* method, const QJsonArray& arguments) {
  const QByteArray json = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
  return QStringLiteral("globalThis.vorMirror?.%1(%2);").arg(QLatin1String(method), QString::fromUtf8(json.mid(1, json.size() - 2)));
}

QString Quoted(const QString& text) {
  const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

QString MirrorScript(const QString& prefix, const QStringList& watched) {
  const QByteArray ids = QJsonDocument(QJsonArray::fromStringList(watched)).toJson(QJsonDocument::Compact);
  return QString::fromLatin1(kScript)
      .arg(Quoted(prefix), QString::fromUtf8(ids), QString::number(kTextBound), QString::number(kCheckPeriodMs));
}

QString LoadReportRequest(std::uint64_t request, std::uint64_t load) {
  return Call("load", {static_cast<qint64>(request), static_cast<qint64>(load)});
}

QString RefreshRequest(std::uint64_t request) { return Call("refresh", {static_cast<qint64>(request)}); }

QString WatchRequest(std::uint64_t request, const QString& id) {
  return Call("watch", {static_cast<qint64>(request), id});
}

QString WriteRequest(std::uint64_t request, int index, const QString& id, std::uint64_t version, const QString& value) {
  return Call("write", {static_cast<qint64>(request), index, id, static_cast<qint64>(version), value});
}
