/*
 * Turns the test's state into entries of the attempt log. begin_attempt must come first: it sets
 * attempt_open, without which events and responses are dropped and end_attempt writes no ending.
 * Each event takes its time from the console's elapsed clock and its section from the cursor, so
 * it has to be logged before the cursor moves on.
 */
#include "practice/attempt_events.h"

#include "console/console.h"
#include "content/answer_file.h"

namespace pacemark::practice {

void begin_attempt(TestProgram& t) {
  TestState& s = t.state;
  const TestProfile& p = t.profile;
  attempts::AttemptStart start;
  start.test = p.test_title;
  start.part = p.test_id;
  start.program = p.block_file_stem;
  start.mode = s.mode;
  start.source_attempt = s.source_attempt;
  start.time_factor = content::factor_value(s.time_factor);
  start.clock = t.console.elapsed_clock();
  // Questions count from 1 but start.answers from 0: question 1 goes to index 0.
  for (int q = 1; q <= p.total_questions; ++q)
    start.answers.emplace_back(content::saved_answer(s.answers[q], s.first_try[q]));
  t.log.start(start);
  s.attempt_open = true;
}

namespace {

attempts::Event event_now(TestProgram& t, attempts::EventKind kind, int question) {
  attempts::Event event{};
  event.kind = kind;
  event.clock = t.console.elapsed_clock();
  event.question = question;
  event.section = t.state.cursor.section_number;
  return event;
}

}  // namespace

void log_event(TestProgram& t, attempts::EventKind kind, int question) {
  if (!t.state.attempt_open) return;
  attempts::Event event = event_now(t, kind, question);
  if (kind == attempts::EventKind::hint) event.try_number = t.state.try_count;
  t.log.record(event);
}

void log_response(TestProgram& t, char letter, const std::string& saved) {
  if (!t.state.attempt_open) return;
  attempts::Event event = event_now(t, attempts::EventKind::response, t.state.current_question);
  event.letter = letter;
  event.try_number = t.state.try_count;
  event.saved = saved;
  t.log.record(event);
}

void end_attempt(TestProgram& t, attempts::Ending ending) {
  if (t.state.attempt_open) {
    // With the flag cleared, a second call writes no second ending, though it still passes on the
    // log's trouble.
    t.state.attempt_open = false;
    t.log.finish(ending, t.console.elapsed_clock());
  }
  pass_on_log_trouble(t);
}

void pass_on_log_trouble(TestProgram& t) {
  const std::string trouble = t.log.trouble();
  if (!trouble.empty()) t.control.tell_at_end(t.control.name() + ": " + trouble);
}

}  // namespace pacemark::practice
