// Conversions of 4 MB of text the code page cannot hold (emoji; broken UTF-8) beside the
// same size of ASCII: characters the code page lacks should cost about what others do.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/text.h"

namespace {

constexpr std::size_t kTextBytes = 4 * 1024 * 1024;

std::string Repeated(const std::string& piece) {
  std::string text;
  text.reserve(kTextBytes);
  while (text.size() < kTextBytes) text += piece;
  return text;
}

void ConvertUtf8(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(Utf8ToAnsi(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void AsciiToAnsi(benchmark::State& state) { ConvertUtf8(state, Repeated("abcdefgh")); }
void EmojiToAnsi(benchmark::State& state) { ConvertUtf8(state, Repeated("\xF0\x9F\x98\x80")); }
void InvalidUtf8ToAnsi(benchmark::State& state) { ConvertUtf8(state, Repeated("\xFF")); }

void ConvertWide(benchmark::State& state, const std::string& utf8) {
  const WideString text = Utf8ToWide(utf8);
  for (auto _ : state) benchmark::DoNotOptimize(WideToAnsi(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}

void WideAsciiToAnsi(benchmark::State& state) { ConvertWide(state, Repeated("abcdefgh")); }
void WideEmojiToAnsi(benchmark::State& state) { ConvertWide(state, Repeated("\xF0\x9F\x98\x80")); }

}  // namespace

BENCHMARK(AsciiToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(EmojiToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(InvalidUtf8ToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(WideAsciiToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(WideEmojiToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
