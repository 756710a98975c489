#pragma once
// The client's copy of what the program reads of one page: every element's tag name and
// id, the INPUTs' values and the body's text, as the page's mirror script reports them
// (mirror_script.h). The program's reads are answered from here at once; the page's
// reports arrive between the program's messages, never during a walk.

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text.h"

struct MirroredElement {
  WideString tag;
  WideString id;
  bool is_input = false;
  // For an INPUT: the value, whole or cut to its first characters when the client does not
  // watch its id yet.
  WideString value;
  bool whole = true;
  std::uint64_t version = 0;  // the number of the report that last carried the value
};

class PageMirror final {
 public:
  // The mirror a load report makes; nothing for a report that is none.
  [[nodiscard]] static std::unique_ptr<PageMirror> FromLoadReport(const QJsonObject& report);

  // A later report of the same document: a new snapshot or changed values.
  void Apply(const QJsonObject& report);
  // The program wrote value into the INPUT at index. It reads so until the page reports the
  // outcome of the write, or a value it set before it saw the write.
  void Written(std::size_t index, WideString value);

  [[nodiscard]] const QString& Document() const { return document_; }
  [[nodiscard]] const QString& ContentType() const { return content_type_; }
  [[nodiscard]] const std::optional<WideString>& BodyText() const { return body_text_; }
  [[nodiscard]] const std::vector<MirroredElement>& Elements() const { return elements_; }

 private:
  void TakeSnapshot(const QJsonArray& entries, std::uint64_t version);

  QString document_;  // the name the page's script gave its document
  QString content_type_;
  std::optional<WideString> body_text_;  // nothing for a document without a body
  std::vector<MirroredElement> elements_;
};
