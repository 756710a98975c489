#include "html/parse_tree.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

// Where a failed assertion inside the parser returns to, while one parse runs on this thread.
thread_local std::jmp_buf* parser_escape = nullptr;

}  // namespace

// The library checks its own state with assertions, and a few pages (foreign content inside
// tables, among others) fail them: the C library's handler would end the whole program.
// This handler takes the place of the C library's for the process; inside a parse it
// abandons the page instead, and everywhere else it ends the program as the C library does.
// The frames it leaves are the library's C frames and our allocator, none with anything to
// destroy, and the blocks the parse had taken stay on the tree's list.
extern "C" void __assert_fail(const char* assertion, const char* file, unsigned int line,
                              const char* function) noexcept {
  if (parser_escape) std::longjmp(*parser_escape, 1);
  std::fprintf(stderr, "%s:%u: %s: Assertion `%s' failed.\n", file, line, function, assertion);
  std::abort();
}

ParseTree::ParseTree(std::string_view utf8) {
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &ParseTree::Allocate;
  options.deallocator = &ParseTree::Release;
  options.userdata = this;
  // Nobody reads the parse errors, and recording them copies the open elements each time,
  // which on a deeply nested page costs memory by the square of its depth.
  options.max_errors = 0;
  std::jmp_buf escape;
  parser_escape = &escape;
  if (setjmp(escape) == 0) {
    output_ = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
  } else {
    // A page the library cannot take shows as an empty page.
    output_ = gumbo_parse_with_options(&options, "", 0);
  }
  parser_escape = nullptr;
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
