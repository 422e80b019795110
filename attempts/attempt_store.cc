/*
 * Reads logged attempts back from the database and derives figures from them. The row queries
 * share one column list and one row reader, while load adds the starting answers and the events in
 * order. The free functions at the end replay those events without touching the database. A store
 * without an open log answers each query with an empty result.
 */
#include "attempts/attempt_store.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "attempts/database.h"
#include "attempts/sqlite_log.h"
#include "content/answer_file.h"

namespace pacemark::attempts {
namespace {

std::optional<Mode> mode_of(const std::string& name) {
  // A mode missing from this list would not be recognised when read back, and row_of would take it
  // for testing.
  for (Mode m : {Mode::testing, Mode::learning, Mode::practice, Mode::review, Mode::drill})
    if (mode_name(m) == name) return m;
  return std::nullopt;
}

std::optional<Ending> ending_of(const std::string& name) {
  for (Ending e : {Ending::finished, Ending::quit, Ending::time_up, Ending::window_closed})
    if (ending_name(e) == name) return e;
  return std::nullopt;
}

// Returns nothing for an unknown name, and load then drops that event.
std::optional<EventKind> kind_of(const std::string& name) {
  for (EventKind k : {EventKind::enter, EventKind::leave, EventKind::response, EventKind::hint,
                      EventKind::section_end, EventKind::time_up})
    if (event_kind_name(k) == name) return k;
  return std::nullopt;
}

// The order here fixes the column indexes 0 to 10 in row_of. Callers append their WHERE or ORDER
// BY directly, so the trailing space is needed, and summaries cuts the text at " FROM" to add two
// columns.
constexpr std::string_view kAttemptColumns =
    "SELECT id, test, part, program, mode, started_at, start_clock, end_clock, ending, source_attempt, "
    "time_factor FROM "
    "attempt ";

AttemptRow row_of(const Statement& s) {
  AttemptRow row;
  row.id = s.integer(0);
  row.test = s.text(1);
  row.part = s.text(2);
  row.program = s.text(3);
  row.mode = mode_of(s.text(4)).value_or(Mode::testing);
  row.started_at = s.integer(5);
  row.start_clock = s.real(6);
  // NULL columns keep the defaults of AttemptRow: no end clock, no ending, source 0 and time
  // factor 1.
  if (!s.is_null(7)) row.end_clock = s.real(7);
  if (!s.is_null(8)) row.ending = ending_of(s.text(8));
  if (!s.is_null(9)) row.source_attempt = s.integer(9);
  if (!s.is_null(10)) row.time_factor = s.real(10);
  return row;
}

bool is_letter(char c) {
  return c >= 'A' && c <= 'E';
}

}  // namespace

// Copies of a store share this one connection through the shared pointer.
struct AttemptStore::Impl {
  Database db;
};

// Neither way of opening creates a log where the file is missing; impl_ then stays empty with no
// trouble reported. Trouble may also come with a usable database, as when a damaged log was moved
// aside and a new one started.
AttemptStore::AttemptStore(const std::filesystem::path& file, LogAccess access) {
  OpenedLog opened =
      access == LogAccess::read_only ? read_log(file) : open_log(file, WhenMissing::leave_missing);
  trouble_ = opened.trouble;
  if (opened.db) impl_ = std::make_shared<Impl>(Impl{std::move(opened.db)});
}

std::vector<AttemptRow> AttemptStore::attempts(std::string_view part) const {
  std::vector<AttemptRow> rows;
  if (!impl_) return rows;
  Statement s(impl_->db.get(),
              (std::string(kAttemptColumns) + "WHERE ?1 = '' OR part = ?1 ORDER BY id").c_str());
  s.bind(1, part);
  while (s.step() == SQLITE_ROW) rows.push_back(row_of(s));
  return rows;
}

std::vector<AttemptRow> AttemptStore::newest(std::string_view part, std::optional<Mode> mode,
                                             std::size_t limit) const {
  std::vector<AttemptRow> rows;
  if (!impl_ || limit == 0) return rows;
  // The parameters are numbered so that ?3 remains the limit whichever filters are present; the
  // binds below repeat the conditions chosen here.
  std::string sql(kAttemptColumns);
  if (!part.empty() && mode) {
    sql += "WHERE part = ?1 AND mode = ?2 ";
  } else if (!part.empty()) {
    sql += "WHERE part = ?1 ";
  } else if (mode) {
    sql += "WHERE mode = ?2 ";
  }
  sql += "ORDER BY id DESC LIMIT ?3";
  Statement s(impl_->db.get(), sql.c_str());
  if (!part.empty()) s.bind(1, part);
  if (mode) s.bind(2, mode_name(*mode));
  // SIZE_MAX, which callers pass to get every row, does not fit a signed 64-bit value, so the
  // limit is capped first.
  s.bind(3, static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX)));
  while (s.step() == SQLITE_ROW) rows.push_back(row_of(s));
  return rows;
}

std::vector<AttemptRow> AttemptStore::newest_showing(std::string_view part, Mode mode, int first, int last,
                                                     std::size_t limit) const {
  std::vector<AttemptRow> rows;
  if (!impl_ || limit == 0 || last < first) return rows;
  // questions_shown holds one '1' or '0' per question, from question 1. For questions 3 to 5,
  // substr takes three characters from position 3: "00010" gives "010", which contains a '1', so
  // the attempt matches. NULL means nothing was kept, and the attempt is returned as a possible
  // match.
  Statement s(impl_->db.get(), (std::string(kAttemptColumns) +
                                "WHERE part = ?1 AND mode = ?2 AND (questions_shown IS NULL OR "
                                "instr(substr(questions_shown, ?3, ?4), '1') > 0) ORDER BY id DESC LIMIT ?5")
                                   .c_str());
  s.bind(1, part).bind(2, mode_name(mode)).bind(3, first).bind(4, last - first + 1);
  s.bind(5, static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX)));
  while (s.step() == SQLITE_ROW) rows.push_back(row_of(s));
  return rows;
}

std::int64_t AttemptStore::count(std::string_view part) const {
  if (!impl_) return 0;
  Statement s(impl_->db.get(), "SELECT count(*) FROM attempt WHERE part = ?");
  s.bind(1, part);
  return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

std::vector<AttemptSummary> AttemptStore::summaries(std::string_view part, int questions) const {
  std::vector<AttemptSummary> out;
  if (!impl_) return out;
  // The two added columns come after the shared ones, at indexes 11 and 12, so row_of works
  // unchanged.
  Statement s(impl_->db.get(), (std::string(kAttemptColumns.substr(0, kAttemptColumns.find(" FROM"))) +
                                ", final_answers, questions_shown FROM attempt WHERE part = ? ORDER BY id")
                                   .c_str());
  s.bind(1, part);
  while (s.step() == SQLITE_ROW) {
    AttemptSummary summary{row_of(s), {}, {}};
    // With no kept answers, the same two results are rebuilt from the events: the last saved
    // responses and the questions entered.
    if (!s.is_null(11)) {
      summary.answers = summary_answers(s.text(11), questions);
      summary.shown = shown_questions(s.text(12), questions);
    } else if (std::optional<LoggedAttempt> logged = load(summary.attempt.id, questions)) {
      summary.answers = final_answers(*logged);
      summary.shown.assign(static_cast<std::size_t>(std::max(questions, 0)), false);
      for (const Event& e : logged->events)
        if (e.kind == EventKind::enter && e.question >= 1 && e.question <= questions)
          summary.shown[static_cast<std::size_t>(e.question - 1)] = true;
    } else {
      continue;
    }
    out.push_back(std::move(summary));
  }
  return out;
}

// The outer query fetches only ids and parts; each attempt's events are loaded just before use is
// called and released after it returns.
void AttemptStore::each(const std::function<int(std::string_view part)>& questions,
                        const std::function<void(const LoggedAttempt&)>& use) const {
  if (!impl_) return;
  Statement s(impl_->db.get(), "SELECT id, part FROM attempt ORDER BY id");
  while (s.step() == SQLITE_ROW)
    if (std::optional<LoggedAttempt> logged = load(s.integer(0), questions(s.text(1)))) use(*logged);
}

// Returns nothing when there is no log or no such id. The questions count must not be negative, as
// it becomes a vector size; it limits the starting answers but not the events.
std::optional<LoggedAttempt> AttemptStore::load(std::int64_t id, int questions) const {
  if (!impl_) return std::nullopt;
  sqlite3* db = impl_->db.get();
  LoggedAttempt result;
  Statement a(db, (std::string(kAttemptColumns) + "WHERE id = ?").c_str());
  a.bind(1, id);
  if (a.step() != SQLITE_ROW) return std::nullopt;
  result.attempt = row_of(a);
  // Every question begins as not answered, and only stored rows within the part's size replace
  // that.
  result.start_answers.assign(static_cast<std::size_t>(questions), std::string(content::kNotAnswered));
  Statement answers(db, "SELECT question, answer FROM start_answer WHERE attempt = ?");
  answers.bind(1, id);
  while (answers.step() == SQLITE_ROW) {
    const std::int64_t q = answers.integer(0);
    if (q >= 1 && q <= questions) result.start_answers[static_cast<std::size_t>(q - 1)] = answers.text(1);
  }
  Statement events(db,
                   "SELECT clock, kind, question, section, letter, try, saved FROM event WHERE attempt = ? "
                   "ORDER BY id");
  events.bind(1, id);
  while (events.step() == SQLITE_ROW) {
    std::optional<EventKind> kind = kind_of(events.text(1));
    if (!kind) continue;
    Event e{};
    e.kind = *kind;
    e.clock = events.real(0);
    e.question = static_cast<int>(events.integer(2));
    e.section = static_cast<int>(events.integer(3));
    const std::string letter = events.text(4);
    // A NULL letter is read as empty text and becomes 0, the value for events without a letter.
    e.letter = letter.empty() ? 0 : letter[0];
    e.try_number = static_cast<int>(events.integer(5));
    e.saved = events.text(6);
    result.events.push_back(std::move(e));
  }
  return result;
}

// Replays responses in order, so a later one overwrites an earlier one. The result is as long as
// start_answers; an attempt loaded with 0 questions gives an empty list.
std::vector<std::string> final_answers(const LoggedAttempt& attempt) {
  std::vector<std::string> answers = attempt.start_answers;
  for (const Event& e : attempt.events) {
    if (e.kind != EventKind::response) continue;
    if (e.question >= 1 && e.question <= static_cast<int>(answers.size()))
      answers[static_cast<std::size_t>(e.question - 1)] = e.saved;
  }
  return answers;
}

// Keeps at most one question open and adds its time when it closes. If question 1 is entered at 10
// and left at 40, it gets 30 seconds; if question 2 is entered at 41 and question 3 at 50,
// question 2 gets 9. Index 0 stays unused.
std::vector<double> seconds_on_questions(const LoggedAttempt& attempt, int questions) {
  std::vector<double> seconds(static_cast<std::size_t>(questions + 1), 0.0);
  int open = 0;
  double since = 0;
  auto close = [&](double clock) {
    // Open is 0 between showings, so a second close adds nothing; question numbers out of range
    // are ignored too.
    if (open >= 1 && open <= questions && clock > since)
      seconds[static_cast<std::size_t>(open)] += clock - since;
    open = 0;
  };
  for (const Event& e : attempt.events) {
    if (e.kind == EventKind::enter) {
      close(e.clock);
      open = e.question;
      since = e.clock;
    } else if (e.kind != EventKind::response && e.kind != EventKind::hint) {
      close(e.clock);
    }
  }
  // Without an end clock, a showing still open after the last event adds no time.
  if (attempt.attempt.end_clock) close(*attempt.attempt.end_clock);
  return seconds;
}

// Compares each letter with the previous one keyed for the same question. With key B, the letters
// A, B, C count one wrong to right and one right to wrong. The first letter and a repeated letter
// count nothing, and starting answers are not consulted.
AnswerChanges answer_changes(const LoggedAttempt& attempt, std::string_view answer_key) {
  AnswerChanges changes;
  std::map<int, char> last;
  for (const Event& e : attempt.events) {
    // A pass is skipped without clearing the remembered letter, so A, P, B still counts as a
    // change from A to B.
    if (e.kind != EventKind::response || !is_letter(e.letter)) continue;
    if (e.question < 1 || e.question > static_cast<int>(answer_key.size())) continue;
    const char key = answer_key[static_cast<std::size_t>(e.question - 1)];
    auto found = last.find(e.question);
    if (found != last.end() && found->second != e.letter) {
      const bool was_right = found->second == key;
      const bool now_right = e.letter == key;
      if (!was_right && now_right) ++changes.wrong_to_right;
      if (was_right && !now_right) ++changes.right_to_wrong;
      if (!was_right && !now_right) ++changes.wrong_to_wrong;
    }
    last[e.question] = e.letter;
  }
  return changes;
}

}  // namespace pacemark::attempts
