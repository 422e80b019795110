/*
 * Turns the attempt log and the answer files of one directory into a CSV table or a JSON document
 * on a stream. export_log opens the log and gathers the answers first, then hands both to
 * write_csv or write_json. Both walk the log through each_attempt; the JSON way goes on to the
 * answers, the target, the review queue, the drills and the scores. Helpers that cannot give a
 * time return an empty text, which CSV leaves as an empty field and JSON writes as null. A missing
 * log is no error: its records are simply absent.
 */
#include "log_export/log_export.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/review_queue.h"
#include "attempts/utc_time.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "content/target_file.h"
#include "scoring/study_record.h"
#include "scoring/test_score.h"

namespace pacemark::log_export {
namespace {

namespace fs = std::filesystem;
using attempts::AttemptRow;
using attempts::Event;
using attempts::EventKind;

// One for each part of each catalogue test, whether or not its file exists. An empty list of
// answers becomes null in JSON and no rows in CSV.
struct PartAnswers {
  std::string test;
  std::string part;
  std::string file;
  std::vector<std::string> answers;  // empty when there is no answer file
};

// Nothing when the file cannot be opened, whereas an empty file gives an empty string. Binary mode
// hands on the bytes as they are stored.
std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parts come in catalogue order. A file that parse_answers refuses ends up like a missing one,
// with no answers, and does not stop the export.
std::vector<PartAnswers> current_answers(const fs::path& work) {
  std::vector<PartAnswers> parts;
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts) {
      PartAnswers entry{
          std::string(test->title), std::string(part->test_id), std::string(part->answer_file), {}};
      if (std::optional<std::string> text = read_file(work / entry.file))
        if (auto answers = content::parse_answers(*text, 0, part->total_questions)) entry.answers = *answers;
      parts.push_back(std::move(entry));
    }
  return parts;
}

// Given to the store as a callback by each_attempt; a part the catalogue does not have counts 0
// questions.
int questions_of_part(std::string_view part_id) {
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts)
      if (part->test_id == part_id) return part->total_questions;
  return 0;
}

// Whether a letter keyed is the question's right answer: true or false, or
// null for a pass and for a question the catalogue does not have.
std::string right_text(std::string_view part_id, int question, char letter) {
  // The range is tested before correct_letter is called, so that is asked only about questions the
  // part has, which matters because the log may hold any number.
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts)
      if (part->test_id == part_id && question >= 1 && question <= part->total_questions && letter != 'P')
        return letter == part->correct_letter(question) ? "true" : "false";
  return "null";
}

// json_time counts on an empty text here for a time that cannot be written.
std::string utc_time(std::int64_t seconds) {
  return attempts::utc_text(seconds, "%Y-%m-%dT%H:%M:%SZ");
}

// Empty for a number that is not finite: no reader takes "inf" or "nan".
std::string seconds_text(double seconds) {
  if (!std::isfinite(seconds)) return {};
  char text[32];
  // Three decimals whatever the value: 12.5 is written as 12.500.
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// An attempt without a recorded ending is exported as cut_off, so the field is never left blank
// for it.
std::string ending_text(const AttemptRow& row) {
  return row.ending ? attempts::ending_name(*row.ending) : "cut_off";
}

// The log, opened only to read: nothing when there is none; throws with the
// reason when it cannot be read, before anything is written.
std::optional<attempts::AttemptStore> open_log(const fs::path& work) {
  const fs::path file = work / attempts::kLogFileName;
  std::error_code error;
  // With the error_code form a failed check does not throw; it counts as no log.
  if (!fs::exists(file, error)) return std::nullopt;
  attempts::AttemptStore store(file, attempts::LogAccess::read_only);
  // The store keeps its complaint in trouble(); here it becomes the exception that export_log
  // promises its caller.
  if (!store.trouble().empty()) throw std::runtime_error(store.trouble());
  return store;
}

// Every attempt in turn, oldest first, with its responses: one attempt is
// in memory at a time, however long the log.
template <class F>
void each_attempt(const std::optional<attempts::AttemptStore>& store, F&& use) {
  if (!store) return;
  store->each(questions_of_part, [&](const attempts::LoggedAttempt& logged) {
    // These pointers lead into the events of the attempt at hand, so use must write out what it
    // needs and keep none of them after it returns.
    std::vector<const Event*> responses;
    for (const Event& event : logged.events)
      if (event.kind == EventKind::response) responses.push_back(&event);
    use(logged.attempt, responses);
  });
}

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes
// doubled.
std::string csv_field(std::string_view text) {
  // A field without these characters goes out unchanged. Otherwise it is wrapped: a "b" becomes "a
  // ""b""".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Commas go between fields only, and each row ends in CR LF on every platform, as RFC 4180 has it.
void csv_row(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << csv_field(fields[i]);
  out << "\r\n";
}

void write_csv(std::ostream& out, const std::optional<attempts::AttemptStore>& store,
               const std::vector<PartAnswers>& parts) {
  // Three kinds of record share these 14 columns, and the first field tells which kind a row is.
  // Each row below fills the columns it has no use for with empty fields, so a new column must be
  // added to all three, in the same place.
  csv_row(out, {"record", "attempt", "test", "part", "program", "mode", "started", "ending", "seconds",
                "question", "section", "letter", "try", "saved"});
  // Seconds count from the attempt's own start: with a start clock of 100, a response at 112.5
  // gives 12.500. In an attempt's row they are its whole length, empty when it has no end clock.
  each_attempt(store, [&](const AttemptRow& a, const std::vector<const Event*>& responses) {
    const std::string id = std::to_string(a.id);
    csv_row(out, {"attempt", id, a.test, a.part, a.program, attempts::mode_name(a.mode),
                  utc_time(a.started_at), ending_text(a),
                  a.end_clock ? seconds_text(*a.end_clock - a.start_clock) : "", "", "", "", "", ""});
    for (const Event* e : responses)
      csv_row(out, {"response", id, a.test, a.part, a.program, attempts::mode_name(a.mode), "", "",
                    seconds_text(e->clock - a.start_clock), std::to_string(e->question),
                    std::to_string(e->section), std::string(1, e->letter), std::to_string(e->try_number),
                    e->saved});
  });
  // Answers are stored from index 0 but questions are numbered from 1, hence q + 1.
  for (const PartAnswers& part : parts)
    for (std::size_t q = 0; q < part.answers.size(); ++q)
      csv_row(out, {"answer", "", part.test, part.part, "", "", "", "", "", std::to_string(q + 1), "", "", "",
                    part.answers[q]});
}

// The length of the well-formed UTF-8 sequence at the start of text, 0 when
// it is none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty, as its first byte is read unchecked; json_string calls this only
  // while text is left. An ASCII byte gives 0 here, since json_string deals with those before.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A lower second byte would be overlong: E0 9F BF would spell U+07FF, which fits in two bytes.
    if (lead == 0xE0) low = 0xA0;
    // ED A0 80 would be U+D800, the first surrogate.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 8F BF BF would spell U+FFFF, which fits in three bytes.
    if (lead == 0xF0) low = 0x90;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is compared first, so a sequence cut short at the end of the text is refused before
  // its second byte is read.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// A JSON string of valid UTF-8: a byte that is not part of a well-formed
// character (an answer file or a log written by something else) becomes
// U+FFFD, the replacement character.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    // The bytes this pass takes off the front. It is at least 1 at the end of every branch, so the
    // loop always comes to an end.
    std::size_t used = 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((used = utf8_length(text)) != 0) {
      out.append(text.substr(0, used));
    } else {
      // The failed test above left used at 0. One byte is dropped and decoding starts afresh at
      // the next, so a broken sequence of several bytes can give several replacement characters,
      // and good text after it is kept.
      used = 1;
      out += "\xEF\xBF\xBD";
    }
    text.remove_prefix(used);
  }
  return out + "\"";
}

// A number, or null where there is none to give.
std::string json_or_null(const std::string& number) {
  // The text goes out unquoted, so it must already be a JSON number; seconds_text gives either
  // that or nothing.
  return number.empty() ? "null" : number;
}

// A time as text, or null for one out of range.
std::string json_time(std::int64_t seconds) {
  const std::string text = utc_time(seconds);
  return text.empty() ? "null" : json_string(text);
}

// Each test taken timed, scored as every screen of the suite scores it.
void write_scores(std::ostream& out, const std::optional<attempts::AttemptStore>& store) {
  out << "  \"scores\": [";
  bool first = true;
  if (store) {
    for (const content::CatalogueTest* test : content::kCatalogue) {
      const scoring::TestScore score = scoring::latest_test_score(*test, *store);
      // A test never taken timed is left out of the list altogether.
      if (!score.taken()) continue;
      out << (first ? "" : ",") << "\n    {\"test\": " << json_string(test->title);
      first = false;
      for (int s = 0; s < 2; ++s) {
        const scoring::SubjectScore& subject = score.subjects[s];
        out << ", \"" << (s == 0 ? "verbal" : "math") << "\": ";
        // The key is already written, so a value must follow: a test with only one subject taken
        // gives null for the other.
        if (subject.basis == scoring::ScoreBasis::not_taken) {
          out << "null";
          continue;
        }
        out << "{\"score\": " << subject.score << ", \"low\": " << subject.low
            << ", \"high\": " << subject.high
            << ", \"basis\": " << json_string(scoring::basis_text(subject.basis))
            << ", \"questions\": " << subject.questions << ", \"right\": " << subject.right
            << ", \"wrong\": " << subject.wrong << ", \"omitted\": " << subject.omitted << "}";
      }
      out << "}";
    }
  }
  // No comma follows, because write_json puts this list last; a member added after it would need
  // one. With no scores the bracket closes on the same line.
  out << (first ? "]\n" : "\n  ]\n");
}

// "2026-12-23" of a local day number, or null.
std::string json_day(std::optional<int> day) {
  return day ? json_string(attempts::day_text(*day, "%Y-%m-%d")) : "null";
}

// The review queue as the log holds it, brought up to date in memory, and
// every skill drill.
void write_study(std::ostream& out, const fs::path& work) {
  std::error_code error;
  const fs::path file = work / attempts::kLogFileName;
  // Without a log both lists are still written, empty, so the document has the same members either
  // way.
  const bool logged = fs::exists(file, error);
  out << "  \"review_queue\": [";
  bool first = true;
  if (logged) {
    // Read-only access keeps the export from changing the log when the queue is brought up to
    // date.
    const attempts::ReviewQueue queue(file, content::kCatalogue, attempts::LogAccess::read_only);
    for (const attempts::QueueEntry& e : queue.entries()) {
      out << (first ? "" : ",") << "\n    {\"test\": " << json_string(e.test)
          << ", \"part\": " << json_string(e.part) << ", \"question\": " << e.question
          << ", \"due\": " << json_day(e.schedule.due_day)
          << ", \"interval_days\": " << e.schedule.interval_days << ", \"streak\": " << e.schedule.streak
          << ", \"known\": " << (e.schedule.known ? "true" : "false")
          << ", \"entered\": " << json_day(e.entered_day)
          << ", \"last_review\": " << json_day(e.last_review_day) << "}";
      first = false;
    }
  }
  // The flag for the comma now starts over for the second list.
  out << (first ? "],\n" : "\n  ],\n") << "  \"drills\": [";
  first = true;
  if (logged) {
    const attempts::AttemptStore store(file, attempts::LogAccess::read_only);
    for (const scoring::DrillRecord& d : scoring::drill_records(store)) {
      out << (first ? "" : ",") << "\n    {\"attempt\": " << d.attempt
          << ", \"started\": " << json_time(d.started_at)
          << ", \"subject\": " << json_string(d.subject == 0 ? "verbal" : "math")
          << ", \"skill_area\": " << json_string(d.skill_name) << ", \"questions\": " << d.asked
          << ", \"right_first\": " << d.right_first << "}";
      first = false;
    }
  }
  out << (first ? "],\n" : "\n  ],\n");
}

void write_json(std::ostream& out, const std::optional<attempts::AttemptStore>& store,
                const std::vector<PartAnswers>& parts, const fs::path& work, const std::string& name) {
  // Each list writes its comma before an element, not after it, so the last one never leaves a
  // comma that JSON forbids. Here the flag any does that work, as the number of attempts is not
  // known beforehand.
  out << "{\n  \"format\": \"pacemark-export\",\n  \"version\": 2,\n  \"attempts\": [";
  bool any = false;
  each_attempt(store, [&](const AttemptRow& a, const std::vector<const Event*>& responses) {
    out << (any ? "," : "") << "\n    {\"id\": " << a.id << ", \"test\": " << json_string(a.test)
        << ", \"part\": " << json_string(a.part) << ", \"program\": " << json_string(a.program)
        << ", \"mode\": " << json_string(attempts::mode_name(a.mode))
        << ", \"started\": " << json_time(a.started_at) << ", \"ending\": " << json_string(ending_text(a))
        << ", \"seconds\": " << json_or_null(a.end_clock ? seconds_text(*a.end_clock - a.start_clock) : "")
        << ", \"source_attempt\": " << (a.source_attempt ? std::to_string(a.source_attempt) : "null")
        << ",\n     \"responses\": [";
    any = true;
    // Each response also tells whether its letter was right, which CSV leaves out; right_text
    // gives a bare true, false or null, so it is not quoted.
    for (std::size_t r = 0; r < responses.size(); ++r) {
      const Event& e = *responses[r];
      out << (r ? "," : "")
          << "\n       {\"seconds\": " << json_or_null(seconds_text(e.clock - a.start_clock))
          << ", \"question\": " << e.question << ", \"section\": " << e.section
          << ", \"letter\": " << json_string(std::string(1, e.letter)) << ", \"try\": " << e.try_number
          << ", \"saved\": " << json_string(e.saved)
          << ", \"right\": " << right_text(a.part, e.question, e.letter) << "}";
    }
    out << (responses.empty() ? "]}" : "\n     ]}");
  });
  out << (any ? "\n  ],\n" : "],\n") << "  \"answers\": [";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PartAnswers& p = parts[i];
    out << (i ? "," : "") << "\n    {\"test\": " << json_string(p.test)
        << ", \"part\": " << json_string(p.part) << ", \"file\": " << json_string(p.file)
        << ", \"answers\": ";
    // Null sets a part with no readable answer file apart from a part whose answers are listed.
    if (p.answers.empty()) {
      out << "null}";
      continue;
    }
    out << "[";
    for (std::size_t q = 0; q < p.answers.size(); ++q) out << (q ? ", " : "") << json_string(p.answers[q]);
    out << "]}";
  }
  out << (parts.empty() ? "],\n" : "\n  ],\n");
  const std::optional<std::string> target = read_file(work / std::string(content::kTargetFile));
  // A missing target file and one that parse_target cannot make sense of both end as null.
  const std::optional<int> goal = target ? content::parse_target(*target) : std::nullopt;
  out << "  \"student\": " << (name.empty() ? "null" : json_string(name))
      << ",\n  \"target\": " << (goal ? std::to_string(*goal) : "null") << ",\n";
  // The order matters: what write_study writes ends in a comma, and what write_scores writes does
  // not.
  write_study(out, work);
  write_scores(out, store);
  out << "}\n";
}

}  // namespace

// Opens a store just for its complaint and returns that as a string of its own, so nothing refers
// to the temporary store afterwards. Unlike open_log it does not look for the file first and does
// not throw the complaint.
std::string log_trouble(const fs::path& work) {
  return attempts::AttemptStore(work / attempts::kLogFileName, attempts::LogAccess::read_only).trouble();
}

void export_log(const fs::path& work, ExportFormat format, std::ostream& out, const std::string& name) {
  // Opening comes before any output, so a log that cannot be read leaves the stream untouched. The
  // directory and the name matter further on only for JSON.
  const std::optional<attempts::AttemptStore> store = open_log(work);
  const std::vector<PartAnswers> parts = current_answers(work);
  if (format == ExportFormat::csv)
    write_csv(out, store, parts);
  else
    write_json(out, store, parts, work, name);
}

}  // namespace pacemark::log_export
