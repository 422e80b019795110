/*
 * Keeps the questions a student missed as a spaced-repetition queue inside the attempt log.
 * Opening a queue loads the stored entries into a map, then folds in the attempts logged since the
 * stored mark: their responses are judged against the answer keys, and each miss enters or
 * reschedules its question. Rows and mark are written in one transaction, so a failure leaves both
 * as they were. The listing and counting methods work from the map alone, while recording a review
 * writes the row first and then the map. Without a usable log there is no shared state, and the
 * queue behaves as empty.
 */
#include "attempts/review_queue.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <tuple>
#include <utility>

#include "attempts/attempt_log.h"
#include "attempts/database.h"
#include "attempts/utc_time.h"
#include "content/answer_file.h"

namespace pacemark::attempts {
namespace {

// entry_of reads these columns by position, so the order here and the indexes there must change
// together.
constexpr const char* kEntryColumns =
    "SELECT test, part, question, due_day, interval_days, ease, streak, known, entered_day, last_day "
    "FROM review_queue ";

QueueEntry entry_of(const Statement& s) {
  QueueEntry e;
  e.test = s.text(0);
  e.part = s.text(1);
  e.question = static_cast<int>(s.integer(2));
  e.schedule.due_day = static_cast<int>(s.integer(3));
  e.schedule.interval_days = static_cast<int>(s.integer(4));
  e.schedule.ease = s.real(5);
  e.schedule.streak = static_cast<int>(s.integer(6));
  e.schedule.known = s.integer(7) != 0;
  e.entered_day = static_cast<int>(s.integer(8));
  // A null last_day means the question was queued but has not been reviewed yet.
  if (!s.is_null(9)) e.last_review_day = static_cast<int>(s.integer(9));
  return e;
}

// The answer key of a part of the catalogue, or none.
std::optional<std::string_view> key_of(std::span<const content::CatalogueTest* const> tests,
                                       std::string_view part) {
  for (const content::CatalogueTest* test : tests)
    for (const content::TestProfile* p : test->parts)
      if (p->test_id == part) return p->answer_key;
  return std::nullopt;
}

// What one question of one attempt left: its first and last responses.
struct Answered {
  std::string test;
  std::string part;
  Mode mode = Mode::testing;
  std::int64_t started_at = 0;
  // Zero means no response has been seen yet; fold uses it to tell the first response from later
  // ones.
  char first = 0;
  char last = 0;
};

bool write_entry(sqlite3* db, const QueueEntry& e) {
  Statement s(
      db,
      "INSERT OR REPLACE INTO review_queue(test, part, question, due_day, interval_days, ease, streak, "
      "known, entered_day, last_day) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // The statement replaces the whole row, so all ten columns are bound, including those a review
  // leaves unchanged.
  s.bind(1, e.test).bind(2, e.part).bind(3, e.question).bind(4, e.schedule.due_day);
  s.bind(5, e.schedule.interval_days).bind(6, e.schedule.ease).bind(7, e.schedule.streak);
  s.bind(8, e.schedule.known ? 1 : 0).bind(9, e.entered_day);
  if (e.last_review_day) {
    s.bind(10, *e.last_review_day);
  } else {
    s.bind_null(10);
  }
  return s.step() == SQLITE_DONE;
}

}  // namespace

// The local date is counted as if it were a UTC date, which gives whole day numbers whatever the
// zone. For example, 23:30 UTC on 1 January 1970 is already 2 January one hour east, so the result
// there is 1, not 0. If the conversion fails, the UTC day is used.
int local_day(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) return static_cast<int>(seconds / 86400);
  const std::chrono::year_month_day date{std::chrono::year(tm.tm_year + 1900),
                                         std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)),
                                         std::chrono::day(static_cast<unsigned>(tm.tm_mday))};
  return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string day_text(int day, const char* format) {
  // The day number names a calendar date; its midday in UTC is that date.
  return utc_text(static_cast<std::int64_t>(day) * 86400 + 43200, format);
}

LastAnswers last_answers(const std::filesystem::path& file) {
  LastAnswers out;
  OpenedLog opened = read_log(file);
  // A log that cannot be read gives the same empty map as a missing one; the reason is not passed
  // on.
  if (!opened.db) return out;
  // The bare columns come from the row of max(e.id), the latest response.
  Statement s(
      opened.db.get(),
      "SELECT a.part, e.question, e.letter, max(e.id) FROM event e JOIN attempt a ON a.id = e.attempt "
      "WHERE e.kind = 'response' GROUP BY a.part, e.question");
  while (s.step() == SQLITE_ROW) {
    const std::string letter = s.text(2);
    // If the latest response has no letter, the question is left out, even when an earlier
    // response had one.
    if (!letter.empty()) out[{s.text(0), static_cast<int>(s.integer(1))}] = letter[0];
  }
  return out;
}

using QuestionKey = std::pair<std::string, int>;

struct ReviewQueue::Impl {
  Database db;
  // False when opened read only or when fold could not get the write lock; record_review then
  // refuses.
  bool writes = true;
  // The whole queue: a few hundred questions at most.
  std::map<QuestionKey, QueueEntry> entries;
};

ReviewQueue::ReviewQueue(const std::filesystem::path& file,
                         std::span<const content::CatalogueTest* const> tests, LogAccess access) {
  OpenedLog opened =
      access == LogAccess::read_only ? read_log(file) : open_log(file, WhenMissing::leave_missing);
  trouble_ = opened.trouble;
  // impl_ stays null here, which is why the public methods test it before use.
  if (!opened.db) return;
  impl_ = std::make_shared<Impl>(Impl{std::move(opened.db), access == LogAccess::as_the_programs, {}});
  fold(tests);
}

// The attempts after the last one folded in, up to the newest that has
// ended (one still open may be running now), in one transaction with the
// mark of how far it went. Read only, the queue is brought up to date in
// memory alone.
void ReviewQueue::fold(std::span<const content::CatalogueTest* const> tests) {
  Database& db = impl_->db;
  auto failed = [&] {
    // The message is built before the rollback, which would replace the connection's error text.
    trouble_ = "the review queue in the attempt log could not be brought up to date (" + db.error() + ").";
    if (!sqlite3_get_autocommit(db.get())) db.exec("ROLLBACK");
  };
  // Another program writing the log past the busy timeout: the queue is
  // brought up to date in memory this time, and written at the next open.
  if (impl_->writes && db.exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    impl_->writes = false;
    trouble_ = "the attempt log is busy (" + db.error() + "); the review queue is only read this time.";
  }
  // When this is true the write lock is already held, taken before the entries and the mark are
  // read, so no other program can fold the same attempts in between.
  const bool writes = impl_->writes;
  {
    Statement all(db.get(), kEntryColumns);
    while (all.step() == SQLITE_ROW) {
      QueueEntry e = entry_of(all);
      impl_->entries[{e.part, e.question}] = std::move(e);
    }
  }
  // With no mark stored, folding starts from the first attempt.
  std::int64_t from = 0;
  {
    Statement mark(db.get(), "SELECT last_attempt FROM review_mark");
    if (mark.step() == SQLITE_ROW) from = mark.integer(0);
  }
  std::int64_t to = from;
  {
    Statement newest(db.get(), "SELECT id, ending IS NULL FROM attempt ORDER BY id DESC LIMIT 1");
    // Only the newest attempt is checked for being open; an older one without an ending is folded
    // like the rest. With the mark at 9 and attempt 12 still open, this gives 11, so 10 and 11 are
    // folded.
    if (newest.step() == SQLITE_ROW) to = newest.integer(0) - (newest.integer(1) != 0 ? 1 : 0);
  }
  if (to <= from) {
    if (writes) db.exec("COMMIT");
    return;
  }
  // Question by question of each attempt, in the order they were answered.
  std::map<std::pair<std::int64_t, int>, Answered> answered;
  {
    // Reviews are excluded because record_review has already scheduled their questions. Ordering
    // by event id is what makes the first and last letters below correct.
    Statement s(db.get(),
                "SELECT e.attempt, a.test, a.part, a.mode, a.started_at, e.question, e.letter FROM event e "
                "JOIN attempt a ON a.id = e.attempt WHERE e.attempt > ? AND e.attempt <= ? AND "
                "e.kind = 'response' AND a.mode <> 'review' ORDER BY e.id");
    s.bind(1, from).bind(2, to);
    for (int step; (step = s.step()) == SQLITE_ROW;) {
      const std::string letter = s.text(6);
      if (letter.empty()) continue;
      Answered& a = answered[{s.integer(0), static_cast<int>(s.integer(5))}];
      if (a.first == 0) {
        a.test = s.text(1);
        a.part = s.text(2);
        // A mode name not in this list leaves the default, testing, so the last answer is judged.
        for (Mode m : {Mode::testing, Mode::learning, Mode::practice, Mode::drill})
          if (mode_name(m) == s.text(3)) a.mode = m;
        a.started_at = s.integer(4);
        a.first = letter[0];
      }
      a.last = letter[0];
    }
  }
  // Only what changed is written back.
  std::map<QuestionKey, bool> changed;
  // The map is ordered by attempt id first, so a later miss of a question builds on the schedule
  // an earlier one left.
  for (const auto& [where, a] : answered) {
    const std::optional<std::string_view> key = key_of(tests, a.part);
    const int q = where.second;
    if (!key || q < 1 || q > static_cast<int>(key->size())) continue;
    const char right = (*key)[static_cast<std::size_t>(q - 1)];
    // A timed run counts its final answer; the tutor's runs their first try.
    const char judged = a.mode == Mode::testing ? a.last : a.first;
    // A right answer changes nothing here: only a review can lengthen an interval.
    if (judged == right) continue;
    // The day is the attempt's, not today's: a miss on day 100 folded in on day 110 is due on day
    // 101, so it is already overdue.
    const int day = local_day(a.started_at);
    auto found = impl_->entries.find({a.part, q});
    if (found != impl_->entries.end()) {
      // A new miss brings it back the next day, a known one too.
      found->second.schedule = next_schedule(found->second.schedule, Recall::missed, day);
    } else {
      impl_->entries[{a.part, q}] = QueueEntry{a.test, a.part, q, first_schedule(day), day, std::nullopt};
    }
    // Several misses of one question still make a single row to write.
    changed[{a.part, q}] = true;
  }
  // The mark stays where it was, so the next open that can write folds these attempts again.
  if (!writes) return;
  for (const auto& [where, yes] : changed)
    if (!write_entry(db.get(), impl_->entries[where])) return failed();
  // The table holds one mark, so the old one is deleted first; a rollback brings it back together
  // with the old entries.
  if (db.exec("DELETE FROM review_mark") != SQLITE_OK) return failed();
  Statement mark(db.get(), "INSERT INTO review_mark(last_attempt) VALUES(?)");
  mark.bind(1, to);
  if (mark.step() != SQLITE_DONE) return failed();
  if (db.exec("COMMIT") != SQLITE_OK) return failed();
}

std::vector<QueueEntry> ReviewQueue::due(int today) const {
  std::vector<QueueEntry> out;
  if (!impl_) return out;
  for (const auto& [where, e] : impl_->entries)
    if (!e.schedule.known && e.schedule.due_day <= today) out.push_back(e);
  // Entries equal in both days keep the map's order, by part and then question.
  std::stable_sort(out.begin(), out.end(), [](const QueueEntry& a, const QueueEntry& b) {
    return std::tie(a.schedule.due_day, a.entered_day) < std::tie(b.schedule.due_day, b.entered_day);
  });
  return out;
}

std::vector<QueueEntry> ReviewQueue::entries() const {
  std::vector<QueueEntry> out;
  if (!impl_) return out;
  for (const auto& [where, e] : impl_->entries) out.push_back(e);
  return out;
}

QueueSummary ReviewQueue::summary(int today) const {
  QueueSummary sum;
  std::map<int, int> later;
  for (const QueueEntry& e : entries()) {
    // Counted apart from the three groups below, so a question reviewed today also appears in one
    // of them.
    if (e.last_review_day == today) ++sum.done_today;
    if (e.schedule.known) {
      ++sum.known;
    } else if (e.schedule.due_day <= today) {
      ++sum.due;
    } else {
      ++sum.waiting;
      ++later[e.schedule.due_day];
    }
  }
  if (!later.empty()) {
    // The map is sorted by day, so its first element is the nearest. With today 10 and questions
    // due on 12, 12 and 15, the next day is 12 with a count of 2.
    sum.next_day = later.begin()->first;
    sum.next_count = later.begin()->second;
  }
  return sum;
}

bool ReviewQueue::record_review(std::string_view part, int question, Recall recall, int today) {
  if (!impl_ || !impl_->writes) return false;
  auto found = impl_->entries.find({std::string(part), question});
  if (found == impl_->entries.end()) return false;
  // Works on a copy, so a failed write leaves the queue in memory matching the log. A new entry
  // answered right at the first try waits 6 days, and 15 after a second such review.
  QueueEntry entry = found->second;
  entry.schedule = next_schedule(entry.schedule, recall, today);
  entry.last_review_day = today;
  if (!write_entry(impl_->db.get(), entry)) {
    trouble_ = "the review queue in the attempt log could not be written (" + impl_->db.error() + ").";
    return false;
  }
  found->second = entry;
  return true;
}

}  // namespace pacemark::attempts
