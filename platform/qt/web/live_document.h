#pragma once
// The document of a page shown by the web engine, answering late binding as the built-in
// engine's document does. Reading "all" takes one snapshot of the whole page; the walk's
// reads of its elements come from that snapshot, and writing a field is one call that sets
// it only if it still holds the value read, so that a signal the page raised in between is
// kept for the next walk.

#include <QString>
#include <memory>
#include <vector>

#include "platform/automation.h"

class PageCaller;

class LiveDocument final : public IDispatch, public IHTMLDocument2 {
 public:
  LiveDocument(PageCaller& caller, bool has_body);
  ~LiveDocument() override;

  // Late binding: "all" (a fresh snapshot each time) and "body".
  Variant GetProperty(std::string_view name) override;
  void PutProperty(std::string_view name, const Variant& value) override;
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override;
  IHTMLElement* get_body() override;

 private:
  class Element;
  class Body;
  class Collection;

  void TakeSnapshot();

  PageCaller& caller_;
  std::unique_ptr<Body> body_;  // null for a document without a body
  std::unique_ptr<Collection> all_;
  // The elements of the latest snapshot come first. Element objects are reused by position
  // from one snapshot to the next, so an element the program still holds never dangles.
  std::vector<std::unique_ptr<Element>> elements_;
  int count_ = 0;
};

// What a frame completion hands out for a frame: the frame's own object, which the program
// only tells apart from the browser's; it answers nothing by late binding.
class FrameDispatch final : public IDispatch {
 public:
  Variant GetProperty(std::string_view name) override;
  void PutProperty(std::string_view name, const Variant& value) override;
  Variant CallMethod(std::string_view name, std::span<const Variant> arguments) override;
};
