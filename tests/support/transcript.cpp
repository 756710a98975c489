#include "tests/support/transcript.h"

#include <stdexcept>

namespace {

// "record.szInfoTitle" as the pointer /record/szInfoTitle.
nlohmann::json::json_pointer Pointer(const std::string& field) {
  std::string path = "/" + field;
  for (char& c : path) c = c == '.' ? '/' : c;
  return nlohmann::json::json_pointer(path);
}

}  // namespace

TranscriptEvent::TranscriptEvent(const std::string& line) : json_(nlohmann::json::parse(line)) {
  if (!json_.is_object() || !json_.contains("event") || !json_["event"].is_string()) {
    throw std::invalid_argument("not a transcript event: " + line);
  }
  kind_ = json_["event"].get<std::string>();
}

bool TranscriptEvent::Has(const std::string& field) const { return json_.contains(Pointer(field)); }

const nlohmann::json& TranscriptEvent::Value(const std::string& field) const {
  if (!Has(field)) throw std::out_of_range("no field " + field + " in " + json_.dump());
  return json_.at(Pointer(field));
}

std::string TranscriptEvent::Text(const std::string& field) const { return Value(field).get<std::string>(); }

std::int64_t TranscriptEvent::Number(const std::string& field) const {
  const nlohmann::json& value = Value(field);
  if (!value.is_number_integer()) throw std::domain_error(field + " is not a whole number in " + json_.dump());
  return value.get<std::int64_t>();
}

bool TranscriptEvent::Flag(const std::string& field) const {
  const nlohmann::json& value = Value(field);
  if (!value.is_boolean()) throw std::domain_error(field + " is not true or false in " + json_.dump());
  return value.get<bool>();
}

bool TranscriptEvent::Matches(const std::string& kind, Fields where) const {
  if (kind_ != kind) return false;
  for (const Is& is : where) {
    if (!Has(is.field)) return false;
    const nlohmann::json& value = json_.at(Pointer(is.field));
    if (is.match == Is::Match::maExact && value != is.value) return false;
    if (is.match == Is::Match::maWithin &&
        (!value.is_string() || value.get<std::string>().find(is.value.get<std::string>()) == std::string::npos)) {
      return false;
    }
  }
  return true;
}

std::ostream& operator<<(std::ostream& out, const TranscriptEvent& event) { return out << event.Json().dump(); }

Transcript::Transcript(const std::vector<std::string>& lines, std::size_t from) {
  for (std::size_t i = from; i < lines.size(); ++i) events_.emplace_back(lines[i]);
}

std::vector<TranscriptEvent> Transcript::Events(const std::string& kind, Fields where) const {
  std::vector<TranscriptEvent> found;
  for (const TranscriptEvent& event : events_) {
    if (event.Matches(kind, where)) found.push_back(event);
  }
  return found;
}

int Transcript::Count(const std::string& kind, Fields where) const {
  return static_cast<int>(Events(kind, where).size());
}

int Transcript::IndexOf(const std::string& kind, Fields where) const {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].Matches(kind, where)) return static_cast<int>(i);
  }
  return -1;
}
