/*
 * Walks a part's attempts from the newest back to the first whose mode saves answers; that one
 * alone decides the result.
 */
#include "attempts/answer_origin.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "attempts/sqlite_log.h"

namespace pacemark::attempts {

bool answers_from_timed_attempt(const AttemptStore& store, std::string_view part) {
  // The newest few first: the answers' attempt is nearly always among them.
  std::vector<AttemptRow> rows = store.newest(part, std::nullopt, 32);
  // A full batch with no saving mode may hide an older one that does, so all rows are read; fewer
  // than 32 means there are no more.
  if (rows.size() == 32 &&
      std::none_of(rows.begin(), rows.end(), [](const AttemptRow& r) { return saves_answers(r.mode); }))
    rows = store.newest(part, std::nullopt, SIZE_MAX);
  for (auto row = rows.begin(); row != rows.end(); ++row) {
    if (!saves_answers(row->mode)) continue;
    if (row->mode != Mode::testing) return false;
    // Zero questions leaves the starting answers out; the events still load in full.
    const std::optional<LoggedAttempt> attempt = store.load(row->id, 0);
    return attempt && std::any_of(attempt->events.begin(), attempt->events.end(),
                                  [](const Event& e) { return e.kind == EventKind::response; });
  }
  return false;
}

bool SqliteAttemptLog::answers_from_timed_attempt(std::string_view part) const {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return false;
  return attempts::answers_from_timed_attempt(AttemptStore(file_), part);
}

}  // namespace pacemark::attempts
