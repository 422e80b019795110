/*
 * Turns a set of exports into class figures, and those figures into one HTML page. class_figures
 * goes over the students twice: once for each student's score lines, where exported scores replace
 * computed ones, and once per test for the question and skill figures, which rest on the attempts
 * alone. For each test, the runs hold only the students who took it, so a position in them is not
 * a position in the student list. class_report_html then writes the figures in order and goes to
 * the block files only for the text of the questions missed most.
 */
#include "printable/class_report.h"

#include <algorithm>
#include <cmath>

#include "content/answer_file.h"
#include "content/catalogue.h"
#include "printable/html_pieces.h"

namespace pacemark::printable {
namespace {

namespace fs = std::filesystem;

// What one student did on one test: each section from its latest timed
// attempt, the answers and seconds per question of the part.
struct StudentRun {
  std::vector<std::string> answers[2];  // per part, question 1 first; empty: not taken
  // Indexed like the answers, and left empty with them when the part was not taken.
  std::vector<bool> reached[2];
  std::vector<double> seconds[2];
  // Right answers over both subjects; ends_of ranks the class by it.
  int total_right = 0;
};

// Lays out one student's test by part and question. Both latest and score must come from the same
// test and the same student, since the answers are taken from one and the times from the other.
StudentRun run_of(const content::CatalogueTest& test, const scoring::LatestTimed& latest,
                  const scoring::TestScore& score) {
  StudentRun run;
  for (int p = 0; p < 2; ++p) {
    const content::TestProfile& part = *test.parts[p];
    const auto size = static_cast<std::size_t>(part.total_questions);
    // All three vectors stay empty for this part, which item_of takes as not reached.
    if (!score.runs[p]) continue;
    run.answers[p] = score.runs[p]->answers;
    run.reached[p].assign(size, false);
    run.seconds[p].assign(size, 0);
    for (int index = 0; index < 2; ++index) {
      if (!latest.sections[p][index]) continue;
      // This vector is indexed by question number, while the run's vectors start at 0 for question
      // 1; hence q on one side and q - 1 on the other below.
      const std::vector<double> seconds =
          attempts::seconds_on_questions(*latest.sections[p][index], part.total_questions);
      // The first section runs from 1 to section1_size and the second takes the rest. With 30 of
      // 60 questions in the first, the ranges are 1 to 30 and 31 to 60.
      const int first = index == 0 ? 1 : part.section1_size + 1;
      const int last = index == 0 ? part.section1_size : part.total_questions;
      for (int q = first; q <= last; ++q) {
        // Reached means that the question's section has a timed attempt, not that the question was
        // answered, so omitted questions count too.
        run.reached[p][static_cast<std::size_t>(q - 1)] = true;
        run.seconds[p][static_cast<std::size_t>(q - 1)] = seconds[static_cast<std::size_t>(q)];
      }
    }
  }
  for (const scoring::SubjectScore& s : score.subjects) run.total_right += s.right;
  return run;
}

// Takes its own copy, as it drops and sorts values. Times of zero are left out, as on questions
// that took no time. From 0, 40, 20 and 90 it keeps 20, 40, 90 and gives 40; from 20 and 40 it
// gives 30.
std::optional<double> median(std::vector<double> values) {
  std::erase_if(values, [](double v) { return v <= 0; });
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The students (by index) at the top and the bottom 27 % by right answers.
std::pair<std::vector<std::size_t>, std::vector<std::size_t>> ends_of(const std::vector<StudentRun>& runs) {
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The stable sort leaves students with equal totals in the order of the exports, so the same
  // input gives the same groups.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return runs[a].total_right > runs[b].total_right; });
  // Ten students give 2.7, so three at each end; two give 0.54, so one. A single student would
  // round to none and is raised to one, standing at both ends. The list must not be empty, or the
  // ranges below would run past it; class_figures skips tests without runs. From two students on,
  // the groups never overlap.
  const std::size_t k = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(0.27 * runs.size())));
  return {std::vector<std::size_t>(order.begin(), order.begin() + static_cast<long>(k)),
          std::vector<std::size_t>(order.end() - static_cast<long>(k), order.end())};
}

// Works out one question's figures over the students who reached it. The groups in ends hold
// positions in runs, so both must come from the same list.
ItemFigures item_of(const content::TestProfile& part, int p, int q, const std::vector<StudentRun>& runs,
                    const std::pair<std::vector<std::size_t>, std::vector<std::size_t>>& ends) {
  ItemFigures item;
  item.part = &part;
  item.question = q;
  const auto i = static_cast<std::size_t>(q - 1);
  const std::string key(1, part.correct_letter(q));
  std::vector<double> seconds;
  // The test for empty answers has to come first: in a part not taken, reached is empty too and
  // must not be indexed.
  auto reached = [&](std::size_t s) { return !runs[s].answers[p].empty() && runs[s].reached[p][i]; };
  for (std::size_t s = 0; s < runs.size(); ++s) {
    if (!reached(s)) continue;
    ++item.students;
    const std::string& answer = runs[s].answers[p][i];
    if (answer == key) ++item.right;
    // Whatever is not a single letter A to E goes to the sixth count as omitted, so the six counts
    // add up to the number of students.
    if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'E')
      ++item.chosen[static_cast<std::size_t>(answer[0] - 'A')];
    else
      ++item.chosen[5];
    seconds.push_back(runs[s].seconds[p][i]);
  }
  item.median_seconds = median(seconds);
  int most = 0;
  // A wrong letter must beat the count so far, so a tie goes to the earlier letter: with key B and
  // three students each on A and C, the pull is A. If no wrong letter was chosen, pull stays 0.
  for (int c = 0; c < 5; ++c)
    if (static_cast<char>('A' + c) != key[0] && item.chosen[static_cast<std::size_t>(c)] > most) {
      most = item.chosen[static_cast<std::size_t>(c)];
      item.pull = static_cast<char>('A' + c);
    }
  // The share is taken over those in the group who reached the question, and there is none if
  // nobody did.
  auto share = [&](const std::vector<std::size_t>& group) -> std::optional<double> {
    int n = 0, right = 0;
    for (std::size_t s : group)
      if (reached(s)) {
        ++n;
        right += runs[s].answers[p][i] == key ? 1 : 0;
      }
    return n == 0 ? std::nullopt : std::optional<double>(static_cast<double>(right) / n);
  };
  // With one run, both ends are the same student and the difference would be 0 whatever the
  // answer. Otherwise, three of three right at the top and one of three at the bottom give 0.67.
  if (runs.size() >= 2) {
    const std::optional<double> upper = share(ends.first);
    const std::optional<double> lower = share(ends.second);
    if (upper && lower) item.discrimination = *upper - *lower;
  }
  return item;
}

// Adds up each skill area over the students' computed scores; the areas are numbered from 1 within
// each subject.
std::vector<SkillFigures> skills_of(const content::CatalogueTest& test,
                                    const std::vector<scoring::TestScore>& scores) {
  std::vector<SkillFigures> skills;
  for (int s = 0; s < 2; ++s) {
    const content::ReportProfile& report = *test.reports[s];
    for (int k = 1; k <= report.skill_count; ++k) {
      SkillFigures f;
      f.subject = s;
      f.skill = k;
      for (const scoring::TestScore& score : scores)
        for (const scoring::SkillAccuracy& a : score.skills[s]) {
          // A student with no answer in the area is not counted in students, so under_half is
          // measured only against those who answered.
          if (a.skill != k || a.answered() == 0) continue;
          f.name = a.name;
          f.answered += a.answered();
          f.right += a.right;
          ++f.students;
          // Doubling keeps this in whole numbers: 2 of 5 is under half, 3 of 6 is not.
          if (2 * a.right < a.answered()) ++f.under_half;
        }
      // The sort below divides by answered, so an area nobody answered must stay out.
      if (f.answered > 0) skills.push_back(f);
    }
  }
  // Verbal comes before math, then the lowest share right; equal shares keep the order of the
  // skill numbers.
  std::stable_sort(skills.begin(), skills.end(), [](const SkillFigures& a, const SkillFigures& b) {
    if (a.subject != b.subject) return a.subject < b.subject;
    return static_cast<double>(a.right) / a.answered < static_cast<double>(b.right) / b.answered;
  });
  return skills;
}

}  // namespace

// Gathers everything the report shows. An export that cannot be used costs only its own student:
// it is listed with its reason and the rest go on.
ClassFigures class_figures(const std::vector<fs::path>& exports) {
  ClassFigures figures;
  std::vector<StudentExport> students;
  for (const fs::path& file : exports) {
    ReadExport read = read_export(file);
    if (read.student)
      students.push_back(std::move(*read.student));
    else
      figures.left_out.push_back(file.string() + ": " + read.problem);
  }
  for (const StudentExport& student : students) {
    StudentLine line{student.name, student.target, {}};
    // Each catalogue test adds exactly one entry to the line, taken or not, because write_students
    // finds the test's title by the entry's position.
    for (const content::CatalogueTest* test : content::kCatalogue) {
      scoring::TestScore score =
          scoring::score_test(*test, scoring::latest_timed_attempts(*test, student.attempts));
      // What the student's own screens showed, where the export gives it.
      if (student.scores)
        for (const ExportedScore& e : *student.scores)
          if (e.test == test->title)
            for (int s = 0; s < 2; ++s)
              if (e.subjects[s]) score.subjects[s] = *e.subjects[s];
      line.tests.push_back(score.taken() ? std::optional<scoring::TestScore>(score) : std::nullopt);
    }
    figures.students.push_back(std::move(line));
  }
  // The second pass scores the attempts afresh, without the exported scores, so the ranking and
  // the question figures come from the same responses.
  for (const content::CatalogueTest* test : content::kCatalogue) {
    std::vector<StudentRun> runs;
    std::vector<scoring::TestScore> scores;
    for (const StudentExport& student : students) {
      const scoring::LatestTimed latest = scoring::latest_timed_attempts(*test, student.attempts);
      const scoring::TestScore score = scoring::score_test(*test, latest);
      // Runs and scores grow together, holding only those who took this test.
      if (!score.taken()) continue;
      runs.push_back(run_of(*test, latest, score));
      scores.push_back(score);
    }
    if (runs.empty()) continue;
    ClassTest t;
    t.test = test;
    const auto ends = ends_of(runs);
    for (int p = 0; p < 2; ++p)
      for (int q = 1; q <= test->parts[p]->total_questions; ++q) {
        ItemFigures item = item_of(*test->parts[p], p, q, runs, ends);
        // Questions in a section nobody reached are dropped, so the shares worked out later never
        // divide by zero students.
        if (item.students > 0) t.items.push_back(item);
      }
    t.skills = skills_of(*test, scores);
    figures.tests.push_back(std::move(t));
  }
  return figures;
}

namespace {

// Rounded to a whole percent: 7 of 9 gives 78 %. With nothing to divide by it shows a dash.
std::string percent(int part, int whole) {
  return whole == 0 ? std::string("-") : number(100.0 * part / whole) + " %";
}

// A cell shaded by its share right: darker the weaker, with the figure in it,
// so that it reads in print without colour too.
std::string heat_cell(int right, int answered) {
  // No answers count as a full share, which leaves the cell white beside its dash.
  const double share = answered == 0 ? 1 : static_cast<double>(right) / answered;
  // Green and blue fall together while red stays at 255: all right gives 255 (white), half right
  // 180, none right 105, the deepest red used.
  const int light = 255 - static_cast<int>(std::lround((1 - share) * 150));
  return "<td class=n style=\"background: rgb(255," + std::to_string(light) + "," + std::to_string(light) +
         ")\">" + percent(right, answered) + "</td>";
}

// Numbers a question within its section, as the second section continues the part's count: with 30
// questions in the first, question 33 becomes the second section's number followed by .3.
std::string section_label(const content::TestProfile& part, int q) {
  const bool first = q <= part.section1_size;
  return std::to_string(first ? part.first_section_number : part.second_section_number()) + "." +
         std::to_string(first ? q : q - part.section1_size);
}

// Writes one row per test taken, repeating the name and target, and a single row for a student who
// took none.
void write_students(std::string& html, const ClassFigures& figures) {
  html +=
      "<h2>Students</h2>\n" +
      table_head({{"Student", false}, {"Target", true}, {"Test", false}, {"Verbal", false}, {"Math", false}});
  for (const StudentLine& s : figures.students) {
    bool any = false;
    for (std::size_t t = 0; t < s.tests.size(); ++t) {
      if (!s.tests[t]) continue;
      any = true;
      html += "<tr><td>" + html_text(s.name) + "</td><td class=n>" +
              (s.target ? std::to_string(*s.target) : "-") + "</td><td>" +
              html_text(content::kCatalogue[t]->title) + "</td>";
      for (const scoring::SubjectScore& sub : s.tests[t]->subjects) {
        html += "<td>" + scoring::score_text(sub);
        // A subject that was not taken has no basis worth naming, so only its score text is shown.
        if (sub.basis != scoring::ScoreBasis::not_taken)
          html += ", " + std::string(scoring::basis_text(sub.basis));
        html += "</td>";
      }
      html += "</tr>\n";
    }
    if (!any)
      html += "<tr><td>" + html_text(s.name) + "</td><td class=n>" +
              (s.target ? std::to_string(*s.target) : "-") +
              "</td><td colspan=3>no test taken in Testing Mode</td></tr>\n";
  }
  html += "</tbody></table>\n";
}

// Keeps the order skills_of gave. The last column counts students, not answers: 3 of 8 means three
// of the eight who answered in the area.
void write_skills(std::string& html, const ClassTest& t) {
  html +=
      "<h3>Skill areas by accuracy, weakest first</h3>\n" + table_head({{"Subject", false},
                                                                        {"Skill area", false},
                                                                        {"Answered", true},
                                                                        {"Share right", true},
                                                                        {"Students under half right", true}});
  for (const SkillFigures& k : t.skills)
    html += "<tr><td>" + std::string(k.subject == 0 ? "Verbal" : "Math") + "</td><td>" + html_text(k.name) +
            "</td><td class=n>" + std::to_string(k.answered) + "</td>" + heat_cell(k.right, k.answered) +
            "<td class=n>" + std::to_string(k.under_half) + " of " + std::to_string(k.students) +
            "</td></tr>\n";
  html += "</tbody></table>\n";
}

// Each row must write its twelve cells in the order of the header's columns, as nothing else ties
// the two together.
void write_items(std::string& html, const ClassTest& t) {
  html +=
      "<h3>Every question</h3>\n<p>Section.question; the share of the students who reached it that chose "
      "each answer (the key in bold), the discrimination (share right among the top 27 % by right answers "
      "less the bottom 27 %), the wrong answer chosen most, and the median seconds.</p>\n" +
      table_head({{"Q", false},
                  {"N", true},
                  {"Right", true},
                  {"Disc.", true},
                  {"A", true},
                  {"B", true},
                  {"C", true},
                  {"D", true},
                  {"E", true},
                  {"Omit", true},
                  {"Pulls", false},
                  {"Sec", true}});
  for (const ItemFigures& item : t.items) {
    html += "<tr><td>" + section_label(*item.part, item.question) + "</td><td class=n>" +
            std::to_string(item.students) + "</td>" + heat_cell(item.right, item.students) + "<td class=n>" +
            (item.discrimination ? number(*item.discrimination, 2) : "-") + "</td>";
    const char key = item.part->correct_letter(item.question);
    // The sixth cell holds the omissions and is never bold. Each share is rounded by itself, so a
    // row may not add up to 100: three equal thirds show as 33 % each.
    for (int c = 0; c < 6; ++c) {
      const std::string share = percent(item.chosen[static_cast<std::size_t>(c)], item.students);
      html += "<td class=n>" + (c < 5 && 'A' + c == key ? "<b>" + share + "</b>" : share) + "</td>";
    }
    html += "<td>" + (item.pull ? std::string(1, item.pull) : "-") + "</td><td class=n>" +
            (item.median_seconds ? number(*item.median_seconds) : "-") + "</td></tr>\n";
  }
  html += "</tbody></table>\n";
}

constexpr std::size_t kMostMissed = 10;

// Sorts pointers into the test's items, so the table of every question keeps its own order.
void write_most_missed(std::string& html, const ClassTest& t, const fs::path& data) {
  std::vector<const ItemFigures*> missed;
  // A question qualifies once one student who reached it was not right; an omission counts as a
  // miss here.
  for (const ItemFigures& item : t.items)
    if (item.right < item.students) missed.push_back(&item);
  // Lowest share right first; questions with equal shares stay in the test's order, part A before
  // part B.
  std::stable_sort(missed.begin(), missed.end(), [](const ItemFigures* a, const ItemFigures* b) {
    return static_cast<double>(a->right) / a->students < static_cast<double>(b->right) / b->students;
  });
  if (missed.size() > kMostMissed) missed.resize(kMostMissed);
  html += "<h3>The questions missed most</h3>\n";
  if (missed.empty()) html += "<p>None: every answer was right.</p>\n";
  for (const ItemFigures* item : missed) {
    const content::TestProfile& part = *item->part;
    const int q = item->question;
    // If the block file cannot be opened, the items come back as empty strings: the label, figures
    // and key are still printed, without the texts.
    const std::vector<std::string> items = question_items(data, part, q);
    const char key = part.correct_letter(q);
    html += "<div class=question><p><b>Section " + section_label(part, q) +
            "</b>: " + percent(item->right, item->students) + " right of " + std::to_string(item->students) +
            "</p>\n<p>" + html_text(items[content::kStemItem]) + "</p>\n<p>";
    for (int c = 0; c < 5; ++c) {
      const std::string& choice = items[static_cast<std::size_t>(content::kFirstChoiceItem + c)];
      // An empty choice writes no line.
      if (!choice.empty()) html += html_text(choice) + "<br>";
    }
    html +=
        "</p>\n<p class=verdict>The right answer: " + std::string(1, key) + "." +
        (item->pull ? " Chosen most of the wrong ones: " + std::string(1, item->pull) + "." : std::string()) +
        "</p>\n";
    // Verbal questions have an explanation for each letter, found by its distance from A: a pull
    // of C reads the item two after kFirstWhyItem. The others have one solution text.
    if (part.is_verbal(q)) {
      if (item->pull)
        html += "<p><i>Why not " + std::string(1, item->pull) + ":</i> " +
                html_text(items[static_cast<std::size_t>(content::kFirstWhyItem + (item->pull - 'A'))]) +
                "</p>\n";
      html += "<p><i>Why " + std::string(1, key) + ":</i> " +
              html_text(items[static_cast<std::size_t>(content::kFirstWhyItem + (key - 'A'))]) + "</p>\n";
    } else {
      html += "<p><i>Solution:</i> " + html_text(items[content::kSolutionItem]) + "</p>\n";
    }
    html += "</div>\n";
  }
}

}  // namespace

// Puts the page together from finished figures and computes none itself. The helpers append to the
// one string, and each closes the tables and blocks it opens.
std::string class_report_html(const ClassFigures& figures, const fs::path& data, const std::string& today) {
  std::string html = document_start("Pacemark class report") +
                     "<h1>Pacemark SAT Study Suite: class report</h1>\n" + "<p class=meta>Made " +
                     html_text(today) + " from " + std::to_string(figures.students.size()) +
                     " students' exports; it holds nothing but what they hold.</p>\n";
  if (!figures.left_out.empty()) {
    html += "<p>Left out:</p>\n<ul>";
    for (const std::string& why : figures.left_out) html += "<li>" + html_text(why) + "</li>";
    html += "</ul>\n";
  }
  write_students(html, figures);
  for (const ClassTest& t : figures.tests) {
    html += "<section class=test><h2>" + html_text(t.test->title) + "</h2>\n";
    write_skills(html, t);
    write_most_missed(html, t, data);
    write_items(html, t);
    html += "</section>\n";
  }
  return html + "</body></html>\n";
}

}  // namespace pacemark::printable
