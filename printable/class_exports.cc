/*
 * Reads one student's export into a StudentExport, or gives the reason it was left out. The whole
 * file is held as one string and bound to SQL statements on an in-memory database that has no
 * tables, so SQLite's JSON functions do the parsing. read_export checks the head first (valid
 * JSON, format, version); only then does it read the attempts and, from version 2, the scores. A
 * bad layout in the attempts rejects the export, while a score that cannot be understood just
 * stays empty.
 */
#include "printable/class_exports.h"

#include <fstream>
#include <iterator>

#include "attempts/database.h"
#include "content/answer_file.h"
#include "content/target_file.h"
#include "scoring/attempt_figures.h"

namespace pacemark::printable {
namespace {

namespace fs = std::filesystem;

// Turns a mode's name back into the mode by comparing it with mode_name of each one. A name that
// matches none makes read_attempts reject the whole export.
std::optional<attempts::Mode> mode_of(const std::string& name) {
  for (attempts::Mode m : {attempts::Mode::testing, attempts::Mode::learning, attempts::Mode::practice})
    if (attempts::mode_name(m) == name) return m;
  return std::nullopt;
}

// Tries only the bases a taken subject can have. The text for not_taken, or an unknown one, gives
// none, and read_scores then leaves that subject empty.
std::optional<scoring::ScoreBasis> basis_of(const std::string& text) {
  for (scoring::ScoreBasis b : {scoring::ScoreBasis::both_parts, scoring::ScoreBasis::projected_from_part_a,
                                scoring::ScoreBasis::projected_from_part_b})
    if (scoring::basis_text(b) == text) return b;
  return std::nullopt;
}

// The attempts and their responses; false when the layout is not an export's.
bool read_attempts(sqlite3* db, const std::string& json, StudentExport& student) {
  // Ordering by key keeps the array's own order, which the index counter below depends on. The
  // start time is turned from text into Unix seconds.
  attempts::Statement rows(db,
                           "SELECT json_extract(value, '$.id'), json_extract(value, '$.test'),"
                           " json_extract(value, '$.part'), json_extract(value, '$.program'),"
                           " json_extract(value, '$.mode'),"
                           " CAST(strftime('%s', json_extract(value, '$.started')) AS INTEGER)"
                           " FROM json_each(?1, '$.attempts') ORDER BY key");
  // Prepared once and run again for each attempt: ?2 is the attempt's position in the array,
  // counted from 0.
  attempts::Statement responses(
      db,
      "SELECT json_extract(r.value, '$.seconds'), json_extract(r.value, '$.question'),"
      " json_extract(r.value, '$.section'), json_extract(r.value, '$.letter'),"
      " json_extract(r.value, '$.try'), json_extract(r.value, '$.saved')"
      " FROM json_each(?1, '$.attempts') a, json_each(a.value, '$.responses') r"
      " WHERE a.key = ?2 ORDER BY r.key");
  if (rows.prepared() != SQLITE_OK || responses.prepared() != SQLITE_OK) return false;
  rows.bind(1, std::string_view(json));
  // The index must advance for skipped attempts too, since it has to equal the array key. If
  // attempt 1 of 0, 1, 2 is passed over, attempt 2 is still looked up as 2.
  for (std::int64_t index = 0; rows.step() == SQLITE_ROW; ++index) {
    attempts::LoggedAttempt a;
    a.attempt.id = rows.integer(0);
    a.attempt.test = rows.text(1);
    a.attempt.part = rows.text(2);
    a.attempt.program = rows.text(3);
    const std::optional<attempts::Mode> mode = mode_of(rows.text(4));
    // Attempts already gathered are discarded with the export, because read_export returns no
    // student when this is false. This test comes before the part is looked up, so an unknown mode
    // fails even in a part that would be skipped.
    if (!mode) return false;
    a.attempt.mode = *mode;
    a.attempt.started_at = rows.integer(5);
    // An attempt of a part this suite does not hold says nothing here.
    const std::optional<scoring::CataloguePart> where = scoring::catalogue_part(a.attempt.part);
    if (!where) continue;
    a.start_answers.assign(static_cast<std::size_t>(where->part->total_questions),
                           std::string(content::kNotAnswered));
    // SQLite refuses new bindings on a statement that has been stepped until it is reset.
    responses.reset();
    responses.bind(1, std::string_view(json)).bind(2, index);
    // The export keeps the responses alone: a question is taken to have come
    // up when the response before it was keyed.
    double previous = 0;
    // Each response becomes three events: enter, response, leave. Responses at 30 and 75 seconds
    // give enter 0, response 30, leave 30, enter 30, response 75, leave 75, so the second question
    // is on show for 45 seconds.
    while (responses.step() == SQLITE_ROW) {
      const std::string letter = responses.text(3);
      // Exactly one character is required, as letter[0] is taken below.
      if (letter.size() != 1) return false;
      attempts::Event shown{attempts::EventKind::enter,
                            previous,
                            static_cast<int>(responses.integer(1)),
                            static_cast<int>(responses.integer(2)),
                            0,
                            0,
                            ""};
      // Moved on only after the enter event has taken the old clock; the response and leave events
      // use the new one.
      previous = responses.real(0);
      attempts::Event response = shown;
      response.kind = attempts::EventKind::response;
      response.clock = previous;
      response.letter = letter[0];
      response.try_number = static_cast<int>(responses.integer(4));
      response.saved = responses.text(5);
      attempts::Event leave = shown;
      leave.kind = attempts::EventKind::leave;
      leave.clock = previous;
      a.events.push_back(shown);
      a.events.push_back(response);
      a.events.push_back(leave);
    }
    student.attempts.push_back(std::move(a));
  }
  return true;
}

// Runs one statement twice, for verbal and then math. ?2 is the path's first half, so '$.verbal'
// joined to '.score' reads $.verbal.score.
void read_scores(sqlite3* db, const std::string& json, StudentExport& student) {
  attempts::Statement rows(db,
                           "SELECT json_extract(value, '$.test'), json_extract(value, ?2 || '.score'),"
                           " json_extract(value, ?2 || '.low'), json_extract(value, ?2 || '.high'),"
                           " json_extract(value, ?2 || '.basis'), json_extract(value, ?2 || '.questions'),"
                           " json_extract(value, ?2 || '.right'), json_extract(value, ?2 || '.wrong'),"
                           " json_extract(value, ?2 || '.omitted')"
                           " FROM json_each(?1, '$.scores') ORDER BY key");
  std::vector<ExportedScore> scores;
  for (int s = 0; s < 2; ++s) {
    rows.reset();
    rows.bind(1, std::string_view(json)).bind(2, std::string_view(s == 0 ? "$.verbal" : "$.math"));
    for (std::size_t i = 0; rows.step() == SQLITE_ROW; ++i) {
      // The first pass adds an entry for each row, even one with no score. The second finds the
      // same entries by position, as both passes have the same order.
      if (scores.size() <= i) scores.push_back({rows.text(0), {}});
      // A null score means the subject was not taken.
      const std::optional<scoring::ScoreBasis> basis =
          rows.is_null(1) ? std::nullopt : basis_of(rows.text(4));
      if (!basis) continue;
      scoring::SubjectScore score;
      score.basis = *basis;
      score.score = static_cast<int>(rows.integer(1));
      score.low = static_cast<int>(rows.integer(2));
      score.high = static_cast<int>(rows.integer(3));
      score.questions = static_cast<int>(rows.integer(5));
      score.right = static_cast<int>(rows.integer(6));
      score.wrong = static_cast<int>(rows.integer(7));
      score.omitted = static_cast<int>(rows.integer(8));
      scores[i].subjects[s] = score;
    }
  }
  student.scores = std::move(scores);
}

}  // namespace

ReadExport read_export(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "cannot be read"};
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite may hand back a handle even when opening fails, and it still has to be closed;
    // closing a null one does nothing.
    sqlite3_close(raw);
    return {std::nullopt, "cannot be read: no memory for it"};
  }
  // Declared before the statements that use it, so it is destroyed after them.
  const attempts::Database db(raw);
  attempts::Statement head(
      db.get(),
      "SELECT json_valid(?1), json_extract(?1, '$.format'), json_extract(?1, '$.version'),"
      " json_extract(?1, '$.student'), json_extract(?1, '$.target')");
  head.bind(1, std::string_view(json));
  // On malformed text json_extract raises an error, so the step yields no row; both tests lead to
  // the same answer.
  if (head.step() != SQLITE_ROW || head.integer(0) != 1)
    return {std::nullopt, "is not valid JSON (damaged?)"};
  if (head.text(1) != "pacemark-export") return {std::nullopt, "is not a pacemark export"};
  StudentExport student;
  student.file = file;
  student.version = static_cast<int>(head.integer(2));
  // Tested before the lower bound so that a newer export gets its own message: version 3 is told
  // that versions 1 to 2 are read.
  if (student.version > kNewestExportVersion)
    return {std::nullopt, "comes from a newer pacemark (export version " + std::to_string(student.version) +
                              "; this one reads versions " + std::to_string(kOldestExportVersion) + " to " +
                              std::to_string(kNewestExportVersion) + ")"};
  if (student.version < kOldestExportVersion)
    return {std::nullopt, "has no export version this pacemark knows"};
  // With no name given, export7.json yields the name export7.
  student.name = head.is_null(3) ? file.stem().string() : head.text(3);
  if (!head.is_null(4)) {
    const int target = static_cast<int>(head.integer(4));
    // A number that is not a possible target is dropped without rejecting the export.
    if (content::is_target(target)) student.target = target;
  }
  if (!read_attempts(db.get(), json, student))
    return {std::nullopt, "holds attempts in a layout this pacemark does not know"};
  // For version 1 the scores stay unset, and class_figures then keeps the ones it works out from
  // the attempts.
  if (student.version >= 2) read_scores(db.get(), json, student);
  return {std::move(student), ""};
}

}  // namespace pacemark::printable
