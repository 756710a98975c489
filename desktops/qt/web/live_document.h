#pragma once
// The document of a page shown by the web engine, answering late binding as the built-in
// engine's document does, from the client's mirror of the page: no read waits for the
// page. Writing a field changes the mirror at once and asks the page to set it only if it
// still holds the value read, so that a value the page raised in between is not lost: the
// page reports it, and the next walk reads it.

#include <memory>
#include <vector>

#include "platform/automation.h"

class MirrorChannel;
class PageMirror;

class LiveDocument final : public IDispatch, public IHTMLDocument2 {
 public:
  LiveDocument(MirrorChannel& channel, std::shared_ptr<PageMirror> mirror);
  ~LiveDocument() override;

  // Late binding: "all" and "body".
  Variant GetProperty(std::string_view name) override;
  void PutProperty(std::string_view name, const Variant& value) override;
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override;
  IHTMLElement* get_body() override;

 private:
  class Element;
  class Body;
  class Collection;

  MirrorChannel& channel_;
  std::shared_ptr<PageMirror> mirror_;
  std::unique_ptr<Body> body_;  // null for a document without a body
  std::unique_ptr<Collection> all_;
  // Element objects by position, made as a walk first reaches them and kept, so that an
  // element the program still holds never dangles.
  std::vector<std::unique_ptr<Element>> elements_;
};

// What a frame completion hands out for a frame: the frame's own object, which the program
// only tells apart from the browser's; it answers nothing by late binding.
class FrameDispatch final : public IDispatch {
 public:
  Variant GetProperty(std::string_view name) override;
  void PutProperty(std::string_view name, const Variant& value) override;
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override;
};
