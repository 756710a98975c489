#pragma once
// The document of a load that leaves no page to read: after a failed load an empty page,
// so that the page before it can no longer be read, and for a reply that is no page (an
// image, JSON, a download) a viewer's document. Both answer late binding as the documents
// of such loads answer in the built-in engine.

#include <array>
#include <memory>

#include "platform/automation.h"

class BlankDocument final : public IDispatch, public IHTMLDocument2 {
 public:
  enum class Kind { bkEmptyPage, bkViewer };

  explicit BlankDocument(Kind kind);
  ~BlankDocument() override;

  // Late binding: "all" and "body" on the empty page; nothing on a viewer's document.
  Variant GetProperty(std::string_view name) override;
  void PutProperty(std::string_view name, const Variant& value) override;
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override;
  IHTMLElement* get_body() override;

 private:
  class Element;
  class Collection;

  Kind kind_;
  // An empty page still has the elements every HTML document has: HTML, HEAD and BODY.
  std::array<std::unique_ptr<Element>, 3> elements_;
  std::unique_ptr<Collection> all_;
};
