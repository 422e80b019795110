/*
 * Builds the study report as one HTML string: the write_ functions append their sections in turn
 * to the same html, and printable_report opens and closes the document around them. The attempt
 * log is opened read only, and a missing log still gives a document, with just the plan in it. For
 * a test taken, one lookup of the latest timed attempts feeds the scores, skill areas, missed
 * questions and pace charts, so these agree; the history reads the attempt summaries apart.
 * Subjects go by index, 0 verbal and 1 math, and question numbers start at 1 while the vectors
 * start at 0.
 */
#include "printable/printable_report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/review_queue.h"
#include "coach/advice.h"
#include "console/cp437.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "content/data_files.h"
#include "content/target_file.h"
#include "content/timing_file.h"
#include "printable/html_pieces.h"
#include "scoring/attempt_figures.h"
#include "scoring/report_tally.h"
#include "scoring/study_record.h"
#include "scoring/test_score.h"

namespace pacemark::printable {

namespace {

namespace fs = std::filesystem;
using scoring::AnswerVerdict;
using scoring::ReportTally;

// The subjects, skills and reports arrays below are indexed in this same order; an index other
// than 0 reads as Math.
std::string subject_of(int index) {
  return index == 0 ? "Verbal" : "Math";
}

// Dates as the screens show them, in the student's own time zone.
std::string local_date(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // localtime_r gives null for a time whose year it cannot hold. The "?" also passes through the
  // month grouping of write_history, whose substr starts at 0.
  if (::localtime_r(&t, &tm) == nullptr) return "?";
  char text[32];
  // A result such as "2031-04-09 16:05" takes 16 characters and its end mark, well inside the 32.
  // write_history relies on the year and month standing first.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
  return text;
}

std::string part_word(int part) {
  return part == 0 ? "part A" : "part B";
}

// With advice.test null the score, the points to win and the timing are left out, but the guessing
// lines and the next step are still written, so the section also serves a student who has no log
// yet.
void write_plan(std::string& html, const coach::Advice& advice, std::optional<int> target) {
  html += "<section class=plan><h2>What to do next</h2>\n";
  if (advice.test == nullptr) {
    html += "<p>No test has been taken in Testing Mode yet.</p>\n";
  } else {
    // The target is named just when there is one; the same condition guards the comparison in the
    // list below.
    html += "<p>Your latest score, from the latest timed attempts of " + html_text(advice.test->title) +
            (target ? ", against your target of " + std::to_string(*target) + " in each subject"
                    : std::string()) +
            ":</p>\n<ul>";
    for (int s = 0; s < 2; ++s) {
      const scoring::SubjectScore& score = advice.score.subjects[s];
      html += "<li>" + subject_of(s) + " " + scoring::score_text(score);
      // A subject not taken has neither a basis nor a distance from the target to tell, so its
      // item ends after score_text.
      if (score.basis != scoring::ScoreBasis::not_taken)
        html += ", " + std::string(scoring::basis_text(score.basis));
      if (target && score.basis != scoring::ScoreBasis::not_taken)
        html += "; " + coach::against_target(score, *target);
      html += "</li>";
    }
    html += "</ul>\n";
    // Heading and table go together: with no wins neither is written, and no empty table is left
    // on the page.
    if (!advice.wins.empty()) {
      html += "<h3>Where the most points are to be won</h3>\n" + table_head({{"Skill area", false},
                                                                             {"Subject", false},
                                                                             {"Answered", true},
                                                                             {"Right", true},
                                                                             {"Points to win", true}});
      for (const coach::PointsToWin& w : advice.wins)
        html += "<tr><td>" + html_text(w.skill.name) + "</td><td>" + subject_of(w.subject) +
                "</td><td class=n>" + std::to_string(w.skill.answered()) + "</td><td class=n>" +
                std::to_string(w.skill.right) + "</td><td class=n>" + number(w.points) + "</td></tr>\n";
      html += "</tbody></table>\n";
    }
    if (!advice.timing.empty()) {
      html += "<h3>" + html_text(coach::timing_heading(advice)) + "</h3>\n<ul>";
      for (const scoring::SectionTiming& t : advice.timing)
        html += "<li>" + html_text(coach::timing_line(t)) + "</li>";
      html += "</ul>\n";
    }
  }
  html += "<h3>Guessing</h3>\n<p>";
  for (const std::string& line : coach::guessing_lines(advice.guesses)) html += html_text(line) + " ";
  html += "</p>\n<p class=verdict>Next: ";
  for (const std::string& line : advice.next_step) html += html_text(line) + " ";
  html += "</p>\n</section>\n";
}

void write_scores(std::string& html, const scoring::TestScore& score) {
  html += "<h3>Scores</h3>\n" + table_head({{"Subject", false},
                                            {"Score", true},
                                            {"Range", false},
                                            {"What it is", false},
                                            {"Questions", true},
                                            {"Right", true},
                                            {"Wrong", true},
                                            {"Omitted", true}});
  for (int s = 0; s < 2; ++s) {
    const scoring::SubjectScore& subject = score.subjects[s];
    html += "<tr><td>" + subject_of(s) + "</td>";
    // This one cell spans the other seven of the eight columns, so the span must follow the
    // heading when a column is added or dropped.
    if (subject.basis == scoring::ScoreBasis::not_taken) {
      html += "<td colspan=7>not taken in Testing Mode</td></tr>\n";
      continue;
    }
    html += "<td class=n><b>" + std::to_string(subject.score) + "</b></td><td>" +
            std::to_string(subject.low) + "-" + std::to_string(subject.high) + "</td><td>" +
            std::string(scoring::basis_text(subject.basis)) + "</td><td class=n>" +
            std::to_string(subject.questions) + "</td><td class=n>" + std::to_string(subject.right) +
            "</td><td class=n>" + std::to_string(subject.wrong) + "</td><td class=n>" +
            std::to_string(subject.omitted) + "</td></tr>\n";
  }
  html +=
      "</tbody></table>\n<p>Each score is that of your latest Testing Mode attempt of each section; the "
      "range "
      "is one standard error either side. With one part taken, the score is projected from it to the whole "
      "test, and its range is wider.</p>\n";
}

// Prints the areas in the order score.skills holds them; the heading's "weakest first" rests on
// that order, as nothing is sorted here. A subject not taken gets no table.
void write_skills(std::string& html, const scoring::TestScore& score) {
  for (int s = 0; s < 2; ++s) {
    if (score.subjects[s].basis == scoring::ScoreBasis::not_taken) continue;
    html += "<h3>" + subject_of(s) + " skill areas by accuracy, weakest first</h3>\n" +
            table_head({{"Skill area", false},
                        {"Answered", true},
                        {"Right", true},
                        {"Share right", true},
                        {"Passed", true},
                        {"Not reached", true}});
    for (const scoring::SkillAccuracy& k : score.skills[s]) {
      // An area without a question in the scored attempts would be a row of zeros.
      if (k.questions == 0) continue;
      // When accuracy() has no value to give, the cell is a dash rather than 0 %. Otherwise the
      // fraction becomes a percentage, 0.75 giving 75.
      const std::optional<double> share = k.accuracy();
      html += "<tr><td>" + html_text(k.name) + "</td><td class=n>" + std::to_string(k.answered()) +
              "</td><td class=n>" + std::to_string(k.right) + "</td><td class=n>" +
              (share ? number(100 * *share) + " %" : std::string("-")) + "</td><td class=n>" +
              std::to_string(k.passed) + "</td><td class=n>" + std::to_string(k.not_reached) + "</td></tr>\n";
    }
    html += "</tbody></table>\n";
  }
}

// The questions the scored attempts answered wrong, with the answer given,
// the right one and its explanation.
void write_missed(std::string& html, const fs::path& data, const content::CatalogueTest& test,
                  const scoring::TestScore& score) {
  html += "<h3>Questions answered incorrectly</h3>\n";
  bool any = false;
  for (int p = 0; p < 2; ++p) {
    // Runs and parts match by index; a part without a scored run has no answers to compare.
    if (!score.runs[p]) continue;
    const content::TestProfile& part = *test.parts[p];
    const scoring::PartRun& run = *score.runs[p];
    for (int q = 1; q <= part.total_questions; ++q) {
      // Questions count from 1 and answers from 0: question 31 has its answer at index 30.
      const std::string& answer = run.answers[static_cast<std::size_t>(q - 1)];
      const char right = part.correct_letter(q);
      // An omitted question is not a wrong one and is passed over along with the right ones. The
      // answer is compared as a whole string, so one of several characters counts as wrong even if
      // it begins with the right letter.
      if (content::is_omitted(answer) || answer == std::string(1, right)) continue;
      any = true;
      const bool verbal = part.is_verbal(q);
      const int section = verbal ? part.first_section_number : part.second_section_number();
      // The part numbers its questions straight through both sections; taking away the size of
      // section 1 gives the number within the second. With 30 questions in section 1, question 31
      // becomes question 1.
      const int in_section = verbal ? q : q - part.section1_size;
      const content::ReportProfile& report = *test.reports[verbal ? 0 : 1];
      // skill_of counts from 1, so the index into skill_names is one less.
      html += "<div class=question><p><b>Section " + std::to_string(section) + ", question " +
              std::to_string(in_section) + "</b> (" +
              html_text(report.skill_names[static_cast<std::size_t>(part.skill_of(q) - 1)]) + ")</p>\n";
      // One vector holds all the texts of the question at fixed positions, named by the constants
      // of content; which explanation items are read depends on the subject.
      const std::vector<std::string> items = question_items(data, part, q);
      html += "<p>" + html_text(items[content::kStemItem]) + "</p>\n<p>";
      for (int c = 0; c < 5; ++c) {
        const std::string& choice = items[static_cast<std::size_t>(content::kFirstChoiceItem + c)];
        // A question may leave some of the five choices empty; those give no line.
        if (!choice.empty()) html += html_text(choice) + "<br>";
      }
      html += "</p>\n<p class=verdict>Your answer: " + html_text(answer) +
              ". The right answer: " + std::string(1, right) + ".</p>\n";
      if (verbal) {
        // The explanation of a choice by its letter: C is two after A, so it is read two places
        // after kFirstWhyItem. A character outside A to E gives an empty text instead of an index
        // outside the explanations.
        auto why = [&](char letter) -> std::string {
          if (letter < 'A' || letter > 'E') return {};
          return items[static_cast<std::size_t>(content::kFirstWhyItem + (letter - 'A'))];
        };
        // The size is tested before answer[0] is taken as the letter. The student's choice gets
        // its line just when there is a text for it, while the line for the right letter is
        // written regardless.
        if (answer.size() == 1 && !why(answer[0]).empty())
          html += "<p><i>Why not " + html_text(answer) + ":</i> " + html_text(why(answer[0])) + "</p>\n";
        html += "<p><i>Why " + std::string(1, right) + ":</i> " + html_text(why(right)) + "</p>\n";
      } else {
        html += "<p><i>Solution:</i> " + html_text(items[content::kSolutionItem]) + "</p>\n";
        // The strategy is optional, unlike the solution above, which is printed even when its text
        // is empty.
        if (!items[content::kStrategyItem].empty())
          html += "<p><i>Strategy:</i> " + html_text(items[content::kStrategyItem]) + "</p>\n";
      }
      html += "</div>\n";
    }
  }
  // Keeps the heading from standing alone when nothing was answered wrong.
  if (!any) html += "<p>None.</p>\n";
}

// The seconds each question of one section took, as bars against its
// allowance (a tick on each), on axes labelled in seconds and by the
// section's own question numbers.
void write_pace_chart(std::string& html, const content::TestProfile& part,
                      const attempts::LoggedAttempt& attempt, int index) {
  // The pace covers the whole part; the chart takes one section's stretch of it, from first - 1 to
  // the size of section 1 or to the end. This needs the entries to stand in question order.
  const std::vector<scoring::QuestionPace> all = scoring::pace_of(part, attempt);
  const int first = index == 0 ? 1 : part.section1_size + 1;
  const std::vector<scoring::QuestionPace> pace(all.begin() + (first - 1),
                                                index == 0 ? all.begin() + part.section1_size : all.end());
  // The least height of the axis in seconds, so a section of very quick answers is not stretched
  // to fill the chart.
  double top = 60;
  // The allowances count towards the top as well; without them a tick could lie above the plot
  // when the answers were quick.
  for (const scoring::QuestionPace& p : pace)
    top = std::max({top, p.seconds, static_cast<double>(p.allowance)});
  // Turns the top into a multiple of 30: a longest time of 95 gives (95 + 29) / 30 = 4.13, cut to
  // 4, and so 120.
  top = 30 * static_cast<int>((top + 29) / 30);
  // Up to 240 seconds the lines stand 30 apart, at most nine with the zero line; on a taller scale
  // they stand 60 apart, which keeps the labels from crowding.
  const int grid = top > 240 ? 60 : 30;
  // In the drawing's own units, 680 - 52 - 10 leaves 618 across for the bars and 190 - 34 - 12
  // leaves 144 in height. The 12 is the top margin, which y_of adds again, so the two must change
  // together.
  const double width = 680, height = 190, left = 52, bottom = 34, plot_w = width - left - 10,
               plot_h = height - bottom - 12;
  const double step = plot_w / static_cast<double>(pace.size());
  // In SVG y grows downwards, so the time is taken away from the bottom edge: 0 seconds lies at
  // 156 and the top of the scale at 12.
  auto y_of = [&](double seconds) { return 12 + plot_h - plot_h * seconds / top; };
  const int section = index == 0 ? part.first_section_number : part.second_section_number();
  html += "<figure><svg viewBox=\"0 0 " + number(width) + " " + number(height) +
          "\" role=\"img\" aria-label=\"pace of section " + std::to_string(section) +
          "\" font-size=\"10\">\n";
  for (int s = 0; s <= static_cast<int>(top); s += grid) {
    html += "<line x1=\"" + number(left) + "\" x2=\"" + number(width - 10) + "\" y1=\"" + number(y_of(s), 1) +
            "\" y2=\"" + number(y_of(s), 1) + "\" stroke=\"#ccc\" stroke-width=\"0.5\"/>";
    html += "<text x=\"" + number(left - 4) + "\" y=\"" + number(y_of(s) + 3, 1) + "\" text-anchor=\"end\">" +
            std::to_string(s) + "</text>\n";
  }
  html += "<text x=\"12\" y=\"" + number(12 + plot_h / 2) +
          "\" text-anchor=\"middle\" transform=\"rotate(-90 12 " + number(12 + plot_h / 2) +
          ")\">seconds</text>\n";
  // A number under every fifth question, so that labels never meet.
  for (std::size_t i = 0; i < pace.size(); ++i) {
    const scoring::QuestionPace& p = pace[i];
    // Back from the part's numbering to the section's: with first at 31, question 35 is number 5.
    const int number_in_section = p.question - first + 1;
    const double x = left + step * static_cast<double>(i);
    // A time equal to the allowance is not over it, and the bar stays blue.
    const bool over = p.seconds > p.allowance;
    // The bar takes the middle 80 % of its step, leaving a tenth free on either side. A rect hangs
    // from its top edge, so y is where the time lies and the height is the distance from there
    // down to the zero line. Browsers show the title as a tooltip.
    html += "<rect x=\"" + number(x + step * 0.1, 1) + "\" y=\"" + number(y_of(p.seconds), 1) +
            "\" width=\"" + number(step * 0.8, 1) + "\" height=\"" + number(y_of(0) - y_of(p.seconds), 1) +
            "\" fill=\"" + (over ? "#b03030" : "#1f3f8f") + "\"><title>question " +
            std::to_string(number_in_section) + ": " + number(p.seconds) + " s of " +
            std::to_string(p.allowance) + " s</title></rect>";
    // Written after its bar and across the full step, so the tick lies on top of a bar that passes
    // it and juts out on both sides.
    html += "<line x1=\"" + number(x, 1) + "\" x2=\"" + number(x + step, 1) + "\" y1=\"" +
            number(y_of(p.allowance), 1) + "\" y2=\"" + number(y_of(p.allowance), 1) +
            "\" stroke=\"#000\" stroke-width=\"1\"/>\n";
    if (number_in_section % 5 == 0 || number_in_section == 1)
      html += "<text x=\"" + number(x + step / 2, 1) + "\" y=\"" + number(height - bottom + 13) +
              "\" text-anchor=\"middle\">" + std::to_string(number_in_section) + "</text>\n";
  }
  html += "<text x=\"" + number(left + plot_w / 2) + "\" y=\"" + number(height - 6) +
          "\" text-anchor=\"middle\">question of section " + std::to_string(section) +
          "</text></svg>\n<figcaption>Section " + std::to_string(section) + " (" +
          local_date(attempt.attempt.started_at) +
          "): seconds on each question; the black tick is its allowance at the section's pace, and a red bar "
          "took longer.</figcaption></figure>\n";
}

// The timed attempts of one test, oldest first.
struct TimedRun {
  // In seconds, as local_date takes it.
  std::int64_t started_at;
  // 0 for part A and 1 for part B, as part_word reads it.
  int part;
  // Verbal at 0 and math at 1, in step with reached.
  scoring::SectionFigures sections[2];
  // True once a question of the section was shown. A section not reached has figures all the same,
  // so the chart, the monthly bests and the table test this before they use them.
  bool reached[2];
  content::TimeFactor time_factor;
};

// The newest attempts in detail, the older ones a line a month, so the report
// stays a few pages however long the log.
constexpr std::size_t kHistoryInDetail = 10;

void write_history(std::string& html, const std::vector<TimedRun>& runs) {
  html += "<h3>Score history</h3>\n";
  if (runs.empty()) {
    html += "<p>No timed attempt of this test is logged.</p>\n";
    return;
  }
  const std::size_t shown = std::min(runs.size(), kHistoryInDetail);
  // Splits the runs in two: those before this index are summed up by month, the rest are drawn and
  // listed singly. With 23 runs it is 13, and the circles and rows are numbered 14 to 23.
  const std::size_t from = runs.size() - shown;
  const double width = 680, height = 180, left = 40, right = 20, top = 10, bottom = 30;
  const double plot_w = width - left - right, plot_h = height - top - bottom;
  // A single run has no gap to divide by; it gets step 0, and x_of sets it in the middle of the
  // plot.
  const double step = shown > 1 ? plot_w / static_cast<double>(shown - 1) : 0;
  auto x_of = [&](std::size_t i) {
    return shown > 1 ? left + step * static_cast<double>(i) : left + plot_w / 2;
  };
  // Scores run from 200 to 800, hence the 600: in a plot 140 high, 800 lies at 10, 500 at 80 and
  // 200 at 150.
  auto y_of = [&](int score) { return top + plot_h - plot_h * (score - 200) / 600.0; };
  html += "<figure><svg viewBox=\"0 0 " + number(width) + " " + number(height) +
          "\" role=\"img\" aria-label=\"score history\" font-size=\"10\">\n";
  for (int s = 200; s <= 800; s += 100)
    html += "<line x1=\"" + number(left) + "\" x2=\"" + number(width - right) + "\" y1=\"" +
            number(y_of(s), 1) + "\" y2=\"" + number(y_of(s), 1) +
            "\" stroke=\"#ccc\" stroke-width=\"0.5\"/><text x=\"" + number(left - 4) + "\" y=\"" +
            number(y_of(s) + 3, 1) + "\" text-anchor=\"end\">" + std::to_string(s) + "</text>\n";
  const char* colours[2] = {"#1f3f8f", "#b03030"};
  for (int k = 0; k < 2; ++k) {
    for (std::size_t i = 0; i < shown; ++i) {
      const TimedRun& r = runs[from + i];
      if (!r.reached[k]) continue;
      // The math circles have no fill and come after the verbal ones, so two equal scores of one
      // run can both be seen.
      html += std::string("<circle r=\"3.5\" fill=\"") + (k == 0 ? colours[0] : "none") + "\" stroke=\"" +
              colours[k] + "\" cx=\"" + number(x_of(i), 1) + "\" cy=\"" +
              number(y_of(r.sections[k].scaled), 1) + "\"/>";
    }
  }
  // The label is the run's place in the whole history, not on the chart, so that it matches the
  // number in its table rows.
  for (std::size_t i = 0; i < shown; ++i)
    html += "<text x=\"" + number(x_of(i), 1) + "\" y=\"" + number(height - bottom + 14) +
            "\" text-anchor=\"middle\">" + std::to_string(from + i + 1) + "</text>";
  html +=
      "</svg>\n<figcaption>Each timed attempt's sections, each projected to the whole test: verbal filled "
      "blue, "
      "math open red; numbered as in the table.</figcaption></figure>\n";
  html += table_head({{"#", true},
                      {"Started", false},
                      {"Part", false},
                      {"Section", false},
                      {"Right", true},
                      {"Wrong", true},
                      {"Projected score", true}});
  // Older attempts: per month, how many and the best projection of each subject.
  std::map<std::string, std::pair<int, int[2]>> months;
  for (std::size_t i = 0; i < from; ++i) {
    // The first seven characters of the date are the year and month, such as "2031-04". As text
    // they sort by time, so the map yields the months oldest first.
    auto& [count, best] = months[local_date(runs[i].started_at).substr(0, 7)];
    // The bests start from 0 at the first run of a month. A subject that no run of the month
    // reached keeps the 0 and is printed so.
    if (count == 0) best[0] = best[1] = 0;
    ++count;
    for (int k = 0; k < 2; ++k)
      if (runs[i].reached[k]) best[k] = std::max(best[k], runs[i].sections[k].scaled);
  }
  // These rows come before the detailed ones, which keeps the table oldest first. Their cells add
  // up to its seven columns: an empty number, the month, four spanned and the bests.
  for (const auto& [month, summary] : months)
    html += "<tr><td class=n></td><td>" + month + "</td><td colspan=4>" + std::to_string(summary.first) +
            " timed attempts</td><td class=n>best verbal " + std::to_string(summary.second[0]) + ", math " +
            std::to_string(summary.second[1]) + "</td></tr>\n";
  // A run gives a row for a section it reached, so up to two rows bear the same number.
  for (std::size_t i = from; i < runs.size(); ++i)
    for (int k = 0; k < 2; ++k) {
      const scoring::SectionFigures& s = runs[i].sections[k];
      if (!runs[i].reached[k]) continue;
      html += "<tr><td class=n>" + std::to_string(i + 1) + "</td><td>" + local_date(runs[i].started_at) +
              "</td><td>" + part_word(runs[i].part) +
              (runs[i].time_factor == content::TimeFactor::standard
                   ? std::string()
                   : ", " + content::extended_time_words(runs[i].time_factor)) +
              "</td><td>" + std::to_string(s.number) + (s.verbal ? " verbal" : " math") +
              "</td><td class=n>" + std::to_string(s.right) + "</td><td class=n>" + std::to_string(s.wrong) +
              "</td><td class=n>" + std::to_string(s.scaled) + "</td></tr>\n";
    }
  html += "</tbody></table>\n";
}

// Gathers the Testing Mode runs of both parts from the summaries and merges them into one list by
// attempt id. The id is kept beside a run just for the sort and dropped from the result.
std::vector<TimedRun> timed_runs(const attempts::AttemptStore& store, const content::CatalogueTest& test) {
  std::vector<std::pair<std::int64_t, TimedRun>> runs;
  for (const content::TestProfile* part : test.parts) {
    // The figures are worked out from this catalogue entry; a part without one has its attempts
    // left out.
    const std::optional<scoring::CataloguePart> where = scoring::catalogue_part(part->test_id);
    if (!where) continue;
    // What each attempt kept when it ended: no attempt's events are read.
    for (const attempts::AttemptSummary& s : store.summaries(part->test_id, part->total_questions)) {
      if (s.attempt.mode != attempts::Mode::testing) continue;
      const scoring::AttemptFigures figures = scoring::figures_of(*where, s.answers);
      TimedRun r{s.attempt.started_at,
                 part == test.parts[0] ? 0 : 1,
                 {figures.sections[0], figures.sections[1]},
                 {false, false},
                 content::factor_of_value(s.attempt.time_factor)};
      // One question shown is enough for its section to count as reached, whether or not it was
      // answered.
      for (int q = 1; q <= part->total_questions; ++q)
        if (s.shown[static_cast<std::size_t>(q - 1)]) r.reached[part->is_verbal(q) ? 0 : 1] = true;
      runs.emplace_back(s.attempt.id, r);
    }
  }
  std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TimedRun> out;
  out.reserve(runs.size());
  for (const auto& [id, run] : runs) out.push_back(run);
  return out;
}

void write_test(std::string& html, const fs::path& data, const content::CatalogueTest& test,
                const attempts::AttemptStore& store) {
  const scoring::LatestTimed latest = scoring::latest_timed_attempts(test, store);
  const scoring::TestScore score = scoring::score_test(test, latest);
  html += "<section class=test><h2>" + html_text(test.title) + "</h2>\n";
  write_scores(html, score);
  write_skills(html, score);
  write_missed(html, data, test, score);
  html += "<h3>Pace of the latest timed sections</h3>\n";
  // Up to four charts, by part and then by section. The attempt is held per section, so two charts
  // of one part can come from different attempts; the caption of each gives its own start.
  for (int p = 0; p < 2; ++p)
    for (int index = 0; index < 2; ++index)
      if (latest.sections[p][index])
        write_pace_chart(html, *test.parts[p], *latest.sections[p][index], index);
  write_history(html, timed_runs(store, test));
  html += "</section>\n";
}

// How many dates of the queue, drills and timed attempts the study section
// lists: the report stays short however long the log.
constexpr std::size_t kStudyDates = 8;
// Used twice: as the number asked of drill_records and as the limit on the rows written.
constexpr std::size_t kStudyDrills = 10;
// One column per attempt; those beyond this number are dropped from the front of the list.
constexpr std::size_t kSkillColumns = 5;

// The review queue by the days its questions are due, the latest skill
// drills, and the share right in each skill area over the latest timed
// attempts.
void write_study(std::string& html, const fs::path& log, const attempts::AttemptStore& store) {
  html += "<section class=study><h2>Review queue and skill drills</h2>\n";
  // Reads the log by itself, beside the store that is already open, and likewise read only.
  const attempts::ReviewQueue queue(log, content::kCatalogue, attempts::LogAccess::read_only);
  // Questions per due day. The map keeps the days in rising order, so the table starts with the
  // earliest; no day is compared with today, and past ones stay in.
  std::map<int, int> due_on;
  int known = 0;
  for (const attempts::QueueEntry& e : queue.entries()) {
    if (e.schedule.known) {
      ++known;
    } else {
      ++due_on[e.schedule.due_day];
    }
  }
  // Added over all the days, so the count includes questions whose day falls beyond the rows shown
  // below.
  int waiting = 0;
  for (const auto& [day, n] : due_on) waiting += n;
  html += "<p>" + std::to_string(waiting) + " questions in the review queue; " + std::to_string(known) +
          " known and out of it.</p>\n";
  if (!due_on.empty()) {
    html += table_head({{"Due", false}, {"Questions", true}});
    std::size_t shown = 0;
    for (const auto& [day, n] : due_on) {
      // The count is compared before it is raised: eight rows go out, and the ninth day ends the
      // loop.
      if (shown++ == kStudyDates) break;
      html += "<tr><td>" + html_text(attempts::day_text(day, "%d %b %Y")) + "</td><td class=n>" +
              std::to_string(n) + "</td></tr>\n";
    }
    html += "</tbody></table>\n";
  }
  const std::vector<scoring::DrillRecord> drills = scoring::drill_records(store, kStudyDrills);
  html += "<h3>Skill drills</h3>\n";
  if (drills.empty()) {
    html += "<p>No skill drill is logged.</p>\n";
  } else {
    html += table_head({{"Date", false},
                        {"Subject", false},
                        {"Skill area", false},
                        {"Questions", true},
                        {"Right at the first try", true}});
    // Starts at the last ten entries: with 14 drills the first one shown is index 4. The sizes are
    // compared first because they are unsigned, and 3 - 10 would wrap to a huge index.
    for (std::size_t i = drills.size() > kStudyDrills ? drills.size() - kStudyDrills : 0; i < drills.size();
         ++i) {
      const scoring::DrillRecord& d = drills[i];
      html += "<tr><td>" + local_date(d.started_at) + "</td><td>" + subject_of(d.subject) + "</td><td>" +
              html_text(d.skill_name) + "</td><td class=n>" + std::to_string(d.asked) + "</td><td class=n>" +
              std::to_string(d.right_first) + "</td></tr>\n";
    }
    html += "</tbody></table>\n";
  }
  std::vector<scoring::SkillsOfAttempt> runs = scoring::skills_over_time(store);
  // Keeps the last five attempts. Without the size check the end of the range could lie before the
  // beginning of a shorter vector.
  if (runs.size() > kSkillColumns) runs.erase(runs.begin(), runs.end() - kSkillColumns);
  if (runs.empty()) {
    // The section is closed here too, since this return skips the closing tag at the end.
    html += "</section>\n";
    return;
  }
  html +=
      "<h3>Accuracy by skill area over the latest timed attempts</h3>\n<table><thead><tr><th>Skill area</th>";
  for (const scoring::SkillsOfAttempt& r : runs)
    html += "<th class=n>" + local_date(r.started_at) + " " + html_text(r.part) + "</th>";
  html += "</tr></thead><tbody>\n";
  // Collects the areas met in at least one of the kept attempts, so an area missing from some
  // still gets its row. The map sorts them by subject and then by area number; its bool carries
  // nothing.
  std::map<std::pair<int, int>, bool> areas;
  for (const scoring::SkillsOfAttempt& r : runs)
    for (const auto& [area, counts] : r.right_answered) areas[area] = true;
  for (const auto& [area, yes] : areas) {
    // An area is keyed by subject and number; its name is looked up in the first test's report for
    // that subject.
    const content::ReportProfile& report = *content::kCatalogue[0]->reports[area.first];
    html += "<tr><td>" + subject_of(area.first) + ": " +
            html_text(scoring::skill_area_name(report, area.second)) + "</td>";
    for (const scoring::SkillsOfAttempt& r : runs) {
      // A dash for an attempt without the area, otherwise right out of answered, as in 7/9.
      const auto found = r.right_answered.find(area);
      html += "<td class=n>" +
              (found == r.right_answered.end()
                   ? std::string("-")
                   : std::to_string(found->second.first) + "/" + std::to_string(found->second.second)) +
              "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody></table>\n</section>\n";
}

}  // namespace

std::string printable_report(const fs::path& work, const fs::path& data, const std::string& today,
                             const std::string& name) {
  // With no name the "For" part is left out and the line begins with "Made".
  std::string html = document_start("Pacemark report") + "<h1>Pacemark SAT Study Suite: your report</h1>\n" +
                     "<p class=meta>" + (name.empty() ? std::string() : "For " + html_text(name) + ". ") +
                     "Made " + html_text(today) + " from your attempt log.</p>\n";
  std::error_code error;
  const fs::path log = work / attempts::kLogFileName;
  // The form with an error_code does not throw, so a path that cannot be looked at counts as no
  // log. The test comes before a store is opened on that path.
  if (!fs::exists(log, error)) {
    write_plan(html, coach::Advice{}, std::nullopt);
    return html + "</body></html>\n";
  }
  const attempts::AttemptStore store(log, attempts::LogAccess::read_only);
  // A trouble with the log is printed above the plan, and the report goes on with what the store
  // gives.
  if (!store.trouble().empty()) html += "<p>" + html_text(store.trouble()) + "</p>\n";
  // No target file, or one that parse_target finds no number in, leaves the plan without its
  // comparison.
  const std::optional<std::string> target_text = read_file(work / std::string(content::kTargetFile));
  write_plan(html, coach::advise(store), target_text ? content::parse_target(*target_text) : std::nullopt);
  // Only the tests taken: one without a timed attempt has nothing to report.
  for (const content::CatalogueTest* test : content::kCatalogue) {
    // Asks for a single attempt of a part, since one is enough. Drills and practices do not count
    // here, being of other modes.
    const bool taken =
        std::any_of(std::begin(test->parts), std::end(test->parts), [&](const content::TestProfile* part) {
          return !store.newest(part->test_id, attempts::Mode::testing, 1).empty();
        });
    if (taken) write_test(html, data, *test, store);
  }
  // Written whether or not a test was taken, as the queue and the drills do not depend on a timed
  // attempt.
  write_study(html, log, store);
  html += "</body></html>\n";
  return html;
}

}  // namespace pacemark::printable
