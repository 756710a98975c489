#pragma once
// The HTML library's tree of one page, with memory that the page cannot turn against us.

#include <gumbo.h>

#include <cstddef>
#include <string_view>

// The library frees its tree by recursion, one call per level, so a page nesting a few
// hundred thousand elements would exhaust the stack. Every block it allocates is linked
// into a list instead, and the whole list goes at once, however deep the tree.
class ParseTree final {
 public:
  // Parses utf8 by the HTML5 rules; the text must outlive the tree.
  explicit ParseTree(std::string_view utf8);
  ~ParseTree();
  ParseTree(const ParseTree&) = delete;
  ParseTree& operator=(const ParseTree&) = delete;

  [[nodiscard]] const GumboNode* Document() const { return output_->document; }

 private:
  struct Block {
    Block* previous;
    Block* next;
  };
  // Each block carries its links in front of what the library sees, padded so that the
  // library's memory keeps malloc's alignment.
  static constexpr std::size_t kHeader =
      (sizeof(Block) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  static void* Allocate(void* tree, std::size_t size);
  static void Release(void* tree, void* memory);

  Block blocks_{&blocks_, &blocks_};  // the list's head; the blocks follow it
  GumboOutput* output_ = nullptr;
};
