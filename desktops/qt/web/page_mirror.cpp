#include "desktops/qt/web/page_mirror.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {

WideString ToWide(const QString& text) {
  return WideString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// A value is a text when reported whole, or an array holding the beginning of a longer
// one.
void AssignValue(MirroredElement& element, const QJsonValue& value, std::uint64_t version) {
  element.whole = !value.isArray();
  element.value = ToWide(element.whole ? value.toString() : value.toArray().at(0).toString());
  element.version = version;
}

std::uint64_t NumberOf(const QJsonObject& report) { return static_cast<std::uint64_t>(report.value("s").toInteger()); }

}  // namespace

std::unique_ptr<PageMirror> PageMirror::FromLoadReport(const QJsonObject& report) {
  if (!report.contains("l") || !report.value("e").isArray()) return nullptr;
  auto mirror = std::make_unique<PageMirror>();
  mirror->document_ = report.value("d").toString();
  mirror->content_type_ = report.value("t").toString();
  if (report.value("b").isString()) mirror->body_text_ = ToWide(report.value("b").toString());
  mirror->TakeSnapshot(report.value("e").toArray(), NumberOf(report));
  return mirror;
}

void PageMirror::Apply(const QJsonObject& report) {
  const std::uint64_t version = NumberOf(report);
  if (report.value("e").isArray()) TakeSnapshot(report.value("e").toArray(), version);
  const QJsonArray changes = report.value("v").toArray();
  for (qsizetype at = 0; at + 1 < changes.size(); at += 2) {
    const auto index = static_cast<std::size_t>(changes.at(at).toInteger());
    if (index < elements_.size() && elements_[index].is_input) AssignValue(elements_[index], changes.at(at + 1), version);
  }
}

void PageMirror::Written(std::size_t index, WideString value) {
  MirroredElement& element = elements_.at(index);
  element.value = std::move(value);
  element.whole = true;
}

void PageMirror::TakeSnapshot(const QJsonArray& entries, std::uint64_t version) {
  elements_.resize(static_cast<std::size_t>(entries.size() / 3));
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const auto at = static_cast<qsizetype>(3 * i);
    MirroredElement& element = elements_[i];
    element.tag = ToWide(entries.at(at).toString());
    element.id = ToWide(entries.at(at + 1).toString());
    element.is_input = !entries.at(at + 2).isNull();
    if (element.is_input) {
      AssignValue(element, entries.at(at + 2), version);
    } else {
      element.value.clear();
    }
  }
}
