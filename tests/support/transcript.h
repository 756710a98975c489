#pragma once
// The transcript read back as events: every line is parsed as the JSON object it is, and a
// test names the fields it checks with the values it expects, typed (a stage is the number
// 1, not the text "1" somewhere on the line).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One field a matching event must hold, by name ("record.szInfoTitle" reaches into a nested
// object), with exactly this value, or, made by Within, a text that contains this piece.
struct Is {
  enum class Match { maExact, maWithin };
  std::string field;
  nlohmann::json value;
  Match match = Match::maExact;
};
[[nodiscard]] inline Is Within(std::string field, std::string piece) {
  return {std::move(field), std::move(piece), Is::Match::maWithin};
}
using Fields = std::initializer_list<Is>;

// The record the shell is given when the program puts its icon in the tray at its start.
inline const Fields kTrayIconAdded = {{"op", "add"},
                                      {"ok", true},
                                      {"record.cbSize", 488},
                                      {"record.uFlags", 27},
                                      {"record.uCallbackMessage", 1025},
                                      {"record.dwState", 2},
                                      {"record.dwStateMask", 0},
                                      {"record.dwInfoFlags", 1}};

class TranscriptEvent final {
 public:
  // Throws when the line is not one JSON object with an "event" text.
  explicit TranscriptEvent(const std::string& line);

  [[nodiscard]] const std::string& Kind() const { return kind_; }
  [[nodiscard]] bool Has(const std::string& field) const;
  // The field's value; each throws when the field is missing (or of another type).
  [[nodiscard]] const nlohmann::json& Value(const std::string& field) const;
  [[nodiscard]] std::string Text(const std::string& field) const;
  [[nodiscard]] std::int64_t Number(const std::string& field) const;
  [[nodiscard]] bool Flag(const std::string& field) const;
  // Whether the event is of this kind and holds every one of the fields.
  [[nodiscard]] bool Matches(const std::string& kind, Fields where) const;
  [[nodiscard]] const nlohmann::json& Json() const { return json_; }
  // Two events are equal when their objects are, whatever the order of the fields.
  friend bool operator==(const TranscriptEvent& a, const TranscriptEvent& b) { return a.json_ == b.json_; }

 private:
  nlohmann::json json_;
  std::string kind_;
};

// The event as the line it was, for failure messages.
std::ostream& operator<<(std::ostream& out, const TranscriptEvent& event);

class Transcript final {
 public:
  explicit Transcript(const std::vector<std::string>& lines, std::size_t from = 0);

  // The events of this kind that hold every one of the fields, in order.
  [[nodiscard]] std::vector<TranscriptEvent> Events(const std::string& kind, Fields where = {}) const;
  [[nodiscard]] int Count(const std::string& kind, Fields where = {}) const;
  // The position of the first such event among all events, or -1.
  [[nodiscard]] int IndexOf(const std::string& kind, Fields where = {}) const;
  [[nodiscard]] const std::vector<TranscriptEvent>& All() const { return events_; }

 private:
  std::vector<TranscriptEvent> events_;
};

// Transcripts are UTF-8 while the program's narrow literals are code-page-936 bytes; tests
// write expected transcript text as u8"..." literals and pass them through here.
[[nodiscard]] inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
