#include "platform/html/parse_tree.h"

#include <cstddef>
#include <cstdlib>

ParseTree::ParseTree(std::string_view utf8) {
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &ParseTree::Allocate;
  options.deallocator = &ParseTree::Release;
  options.userdata = this;
  // Nobody reads the parse errors, and recording them copies the open elements each time,
  // which on a deeply nested page costs memory by the square of its depth.
  options.max_errors = 0;
  output_ = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
}

ParseTree::~ParseTree() {
  for (Block* block = blocks_.next; block != &blocks_;) {
    Block* next = block->next;
    std::free(block);
    block = next;
  }
}

void* ParseTree::Allocate(void* tree, std::size_t size) {
  auto* block = static_cast<Block*>(std::malloc(kHeader + size));
  // The library cannot handle a failed allocation; ending here beats writing through null.
  if (!block) std::abort();
  Block& head = static_cast<ParseTree*>(tree)->blocks_;
  block->previous = &head;
  block->next = head.next;
  head.next->previous = block;
  head.next = block;
  return reinterpret_cast<char*>(block) + kHeader;
}

void ParseTree::Release(void*, void* memory) {
  if (!memory) return;
  auto* block = reinterpret_cast<Block*>(static_cast<char*>(memory) - kHeader);
  block->previous->next = block->next;
  block->next->previous = block->previous;
  std::free(block);
}
