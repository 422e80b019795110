#include "printable/printable_report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/utc_time.h"
#include "console/cp437.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "content/data_files.h"
#include "printable/print_style.h"
#include "scoring/attempt_figures.h"
#include "scoring/report_tally.h"

namespace pacemark::printable {

namespace {

namespace fs = std::filesystem;
using scoring::AnswerVerdict;
using scoring::ReportTally;

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text item of a data file, laid out in rows of 40 columns, as one line:
// each row's padding dropped, runs of blanks made one.
std::string item_text(std::string_view item) {
  std::string out;
  for (char c : item) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string number(double value, int decimals = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A question of a part as its block file holds it: items 1..12.
std::vector<std::string> question_items(const fs::path& data, const content::TestProfile& part, int q) {
  std::vector<std::string> items(content::kQuestionItems + 1);
  const std::optional<std::string> block =
      read_file(data / content::block_file_name(part.block_file_stem, content::block_number(q)));
  if (!block) return items;
  const content::BlockTexts texts = content::parse_block(*block);
  const auto position = static_cast<std::size_t>(content::block_position(q));
  for (int i = 1; i <= content::kQuestionItems; ++i)
    items[static_cast<std::size_t>(i)] = item_text(texts.text[static_cast<std::size_t>(i)][position]);
  return items;
}

const content::TestProfile* part_of_file(const content::CatalogueTest& test, std::string_view answer_file) {
  for (const content::TestProfile* part : test.parts)
    if (part->answer_file == answer_file) return part;
  return nullptr;
}

struct Report {
  const content::ReportProfile* profile;
  std::optional<ReportTally> tally;  // none: an answer file is missing or short
};

Report score_report(const fs::path& work, const content::ReportProfile& profile) {
  return {&profile,
          scoring::scored_report(profile, [&](const std::string& name) { return read_file(work / name); })};
}

std::string subject_of(int index) {
  return index == 0 ? "Verbal" : "Math";
}

void write_scores(std::string& html, const content::CatalogueTest& test, const Report (&reports)[2]) {
  html +=
      "<h3>Scores</h3>\n<table><tr><th>Report</th><th class=n>Total</th><th class=n>Right</th>"
      "<th class=n>Wrong</th><th class=n>SAT score</th></tr>\n";
  for (int r = 0; r < 2; ++r) {
    html += "<tr><td>" + subject_of(r) + "</td>";
    if (!reports[r].tally) {
      html += "<td colspan=4>no answers yet: take both parts of " + html_text(test.title) + "</td></tr>\n";
      continue;
    }
    const ReportTally& t = *reports[r].tally;
    html += "<td class=n>" + std::to_string(reports[r].profile->question_count) + "</td><td class=n>" +
            std::to_string(t.right_count) + "</td><td class=n>" + std::to_string(t.wrong_count) +
            "</td><td class=n><b>" + std::to_string(t.sat_score) + "</b></td></tr>\n";
  }
  html +=
      "</table>\n<p>If you skipped any questions the total right and wrong will be less than the number of "
      "questions.</p>\n";
}

void write_skills(std::string& html, const Report& report, int index) {
  if (!report.tally) return;
  const ReportTally& t = *report.tally;
  const content::ReportProfile& p = *report.profile;
  std::vector<int> order;
  for (int s = 1; s <= p.skill_count; ++s) order.push_back(s);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return t.skills[static_cast<std::size_t>(a)].priority < t.skills[static_cast<std::size_t>(b)].priority;
  });
  html += "<h3>" + subject_of(index) +
          " skill areas, ranked</h3>\n<table><tr><th class=n>Priority</th>"
          "<th>Skill area</th><th class=n>Total</th><th class=n>Right</th><th class=n>Missed</th></tr>\n";
  for (int s : order) {
    const scoring::SkillTally& k = t.skills[static_cast<std::size_t>(s)];
    if (k.total == 0) continue;
    html += "<tr><td class=n>" + std::to_string(k.priority) + "</td><td>" +
            html_text(p.skill_names[static_cast<std::size_t>(s - 1)]) + "</td><td class=n>" +
            std::to_string(k.total) + "</td><td class=n>" + std::to_string(k.right) + "</td><td class=n>" +
            std::to_string(k.total - k.right) + "</td></tr>\n";
  }
  html += "</table>\n";
}

void write_missed(std::string& html, const fs::path& data, const content::CatalogueTest& test,
                  const Report& report, int index) {
  if (!report.tally) return;
  const ReportTally& t = *report.tally;
  const content::ReportProfile& p = *report.profile;
  html += "<h3>" + subject_of(index) + " questions answered incorrectly</h3>\n";
  bool any = false;
  for (int i = 1; i <= p.question_count; ++i) {
    if (scoring::verdict_of(t, i) != AnswerVerdict::wrong) continue;
    any = true;
    const content::ReportSection& section = p.section_of(i);
    const content::TestProfile* part = part_of_file(test, section.answer_file);
    const int q = section.skip_items + p.number_in_section(i);
    const std::string& answer = t.answers[static_cast<std::size_t>(i)];
    const char right = p.correct_letter(i);
    html += "<div class=question><p><b>Section " + std::to_string(section.number) + ", question " +
            std::to_string(p.number_in_section(i)) + "</b> (" +
            html_text(p.skill_names[static_cast<std::size_t>(p.skill_of(i) - 1)]) + ")</p>\n";
    if (part != nullptr) {
      const std::vector<std::string> items = question_items(data, *part, q);
      html += "<p>" + html_text(items[content::kStemItem]) + "</p>\n<p>";
      for (int c = 0; c < 5; ++c) {
        const std::string& choice = items[static_cast<std::size_t>(content::kFirstChoiceItem + c)];
        if (!choice.empty()) html += html_text(choice) + "<br>";
      }
      html += "</p>\n<p class=verdict>Your answer: " + html_text(answer) +
              ". The right answer: " + std::string(1, right) + ".</p>\n";
      if (index == 0) {
        auto why = [&](char letter) -> std::string {
          if (letter < 'A' || letter > 'E') return {};
          return items[static_cast<std::size_t>(content::kFirstWhyItem + (letter - 'A'))];
        };
        if (!why(answer[0]).empty() && answer.size() == 1)
          html += "<p><i>Why not " + html_text(answer) + ":</i> " + html_text(why(answer[0])) + "</p>\n";
        html += "<p><i>Why " + std::string(1, right) + ":</i> " + html_text(why(right)) + "</p>\n";
      } else {
        html += "<p><i>Solution:</i> " + html_text(items[content::kSolutionItem]) + "</p>\n";
        if (!items[content::kStrategyItem].empty())
          html += "<p><i>Strategy:</i> " + html_text(items[content::kStrategyItem]) + "</p>\n";
      }
    }
    html += "</div>\n";
  }
  if (!any) html += "<p>None.</p>\n";
}

struct TimedAttempt {
  attempts::LoggedAttempt logged;
  scoring::CataloguePart where;
};

std::string utc_date(std::int64_t seconds) {
  return attempts::utc_text(seconds, "%Y-%m-%d %H:%M");
}

// The seconds each question of the attempt took, as bars, against its
// allowance, a tick on each bar.
void write_pace_chart(std::string& html, const TimedAttempt& attempt) {
  const std::vector<scoring::QuestionPace> pace = scoring::pace_of(*attempt.where.part, attempt.logged);
  double top = 60;
  for (const scoring::QuestionPace& p : pace)
    top = std::max({top, p.seconds, static_cast<double>(p.allowance)});
  top = 30 * static_cast<int>((top + 29) / 30);
  const double width = 680, height = 200, left = 40, bottom = 30, plot_w = width - left - 10,
               plot_h = height - bottom - 10;
  const double step = plot_w / static_cast<double>(pace.size());
  auto y_of = [&](double seconds) { return 10 + plot_h - plot_h * seconds / top; };
  html += "<figure><svg viewBox=\"0 0 " + number(width) + " " + number(height) +
          "\" role=\"img\" aria-label=\"pace chart\" font-size=\"10\">\n";
  for (int s = 0; s <= static_cast<int>(top); s += 30) {
    html += "<line x1=\"" + number(left) + "\" x2=\"" + number(width - 10) + "\" y1=\"" + number(y_of(s), 1) +
            "\" y2=\"" + number(y_of(s), 1) + "\" stroke=\"#ccc\" stroke-width=\"0.5\"/>";
    html += "<text x=\"" + number(left - 4) + "\" y=\"" + number(y_of(s) + 3, 1) + "\" text-anchor=\"end\">" +
            std::to_string(s) + "</text>\n";
  }
  for (std::size_t i = 0; i < pace.size(); ++i) {
    const scoring::QuestionPace& p = pace[i];
    const double x = left + step * static_cast<double>(i);
    const bool over = p.seconds > p.allowance;
    html += "<rect x=\"" + number(x + step * 0.1, 1) + "\" y=\"" + number(y_of(p.seconds), 1) +
            "\" width=\"" + number(step * 0.8, 1) + "\" height=\"" + number(y_of(0) - y_of(p.seconds), 1) +
            "\" fill=\"" + (over ? "#b03030" : "#1f3f8f") + "\"><title>question " +
            std::to_string(p.question) + ": " + number(p.seconds) + " s of " + std::to_string(p.allowance) +
            " s</title></rect>";
    html += "<line x1=\"" + number(x, 1) + "\" x2=\"" + number(x + step, 1) + "\" y1=\"" +
            number(y_of(p.allowance), 1) + "\" y2=\"" + number(y_of(p.allowance), 1) +
            "\" stroke=\"#000\" stroke-width=\"1\"/>\n";
    if (p.question % 5 == 0 || p.question == 1)
      html += "<text x=\"" + number(x + step / 2, 1) + "\" y=\"" + number(height - bottom + 12) +
              "\" text-anchor=\"middle\">" + std::to_string(p.question) + "</text>\n";
  }
  html += "<text x=\"" + number(left + plot_w / 2) + "\" y=\"" + number(height - 4) +
          "\" text-anchor=\"middle\">question</text></svg>\n<figcaption>Seconds on each question of " +
          html_text(attempt.where.test->title) + " part " + html_text(attempt.logged.attempt.part) + " (" +
          utc_date(attempt.logged.attempt.started_at) +
          " UTC), the black tick its allowance at the section's pace; red bars took "
          "longer.</figcaption></figure>\n";
}

struct HistoryPoint {
  std::int64_t started_at;
  std::string label;
  scoring::AttemptFigures figures;
};

// The scaled score of each section of every timed attempt, verbal and math
// as two lines over the attempts in their order.
void write_history(std::string& html, const std::vector<HistoryPoint>& history) {
  html += "<h2>Score history</h2>\n";
  if (history.empty()) {
    html += "<p>No timed attempt is logged yet.</p>\n";
    return;
  }
  const double width = 680, height = 200, left = 40, right = 20, top = 10, bottom = 30;
  const double plot_w = width - left - right, plot_h = height - top - bottom;
  const double step = history.size() > 1 ? plot_w / static_cast<double>(history.size() - 1) : 0;
  auto x_of = [&](std::size_t i) {
    return history.size() > 1 ? left + step * static_cast<double>(i) : left + plot_w / 2;
  };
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
    std::string points;
    for (std::size_t i = 0; i < history.size(); ++i)
      points += number(x_of(i), 1) + "," + number(y_of(history[i].figures.sections[k].scaled), 1) + " ";
    html += std::string("<polyline fill=\"none\" stroke=\"") + colours[k] + "\" stroke-width=\"1.5\"" +
            (k == 1 ? " stroke-dasharray=\"5 3\"" : "") + " points=\"" + points + "\"/>\n";
    for (std::size_t i = 0; i < history.size(); ++i)
      html += std::string("<circle r=\"3\" fill=\"") + colours[k] + "\" cx=\"" + number(x_of(i), 1) +
              "\" cy=\"" + number(y_of(history[i].figures.sections[k].scaled), 1) + "\"/>";
  }
  for (std::size_t i = 0; i < history.size(); ++i)
    html += "<text x=\"" + number(x_of(i), 1) + "\" y=\"" + number(height - bottom + 14) +
            "\" text-anchor=\"middle\">" + std::to_string(i + 1) + "</text>";
  html +=
      "</svg>\n<figcaption>Scaled score of each section of every timed attempt, in order: verbal solid blue, "
      "math dashed red.</figcaption></figure>\n";
  html +=
      "<table><tr><th class=n>#</th><th>Started (UTC)</th><th>Attempt</th><th>Section</th><th "
      "class=n>Right</th>"
      "<th class=n>Wrong</th><th class=n>Scaled</th></tr>\n";
  for (std::size_t i = 0; i < history.size(); ++i)
    for (const scoring::SectionFigures& s : history[i].figures.sections)
      html += "<tr><td class=n>" + std::to_string(i + 1) + "</td><td>" + utc_date(history[i].started_at) +
              "</td><td>" + html_text(history[i].label) + "</td><td>" + std::to_string(s.number) +
              (s.verbal ? " verbal" : " math") + "</td><td class=n>" + std::to_string(s.right) +
              "</td><td class=n>" + std::to_string(s.wrong) + "</td><td class=n>" + std::to_string(s.scaled) +
              "</td></tr>\n";
  html += "</table>\n";
}

void write_log_parts(std::string& html, const fs::path& work) {
  std::error_code error;
  std::vector<HistoryPoint> history;
  std::optional<TimedAttempt> last;
  if (fs::exists(work / attempts::kLogFileName, error)) {
    attempts::AttemptStore store(work / attempts::kLogFileName, attempts::LogAccess::read_only);
    if (!store.trouble().empty()) html += "<p>" + html_text(store.trouble()) + "</p>\n";
    for (const attempts::AttemptRow& row : store.attempts()) {
      if (row.mode != attempts::Mode::testing) continue;
      const std::optional<scoring::CataloguePart> where = scoring::catalogue_part(row.part);
      if (!where) continue;
      std::optional<attempts::LoggedAttempt> logged = store.load(row.id, where->part->total_questions);
      if (!logged) continue;
      history.push_back({row.started_at, row.test + " part " + row.part,
                         scoring::figures_of(*where, attempts::final_answers(*logged))});
      last = TimedAttempt{std::move(*logged), *where};
    }
  }
  html += "<h2>Pace of the last timed attempt</h2>\n";
  if (last)
    write_pace_chart(html, *last);
  else
    html += "<p>No timed attempt is logged yet.</p>\n";
  write_history(html, history);
}

}  // namespace

std::string html_text(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += byte < 0x80 ? std::string(1, ch) : utf8_encode(cp437_to_unicode(byte));
    }
  }
  return out;
}

std::string printable_report(const fs::path& work, const fs::path& data, const std::string& today) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
      "'unsafe-inline'\">\n"
      "<title>Pacemark report</title>\n<style>" +
      std::string(kPrintStyle) + "</style></head><body>\n<h1>Pacemark SAT Study Suite: your report</h1>\n" +
      "<p class=meta>Made " + html_text(today) +
      " from the answers in your working directory. The skill charts of the User's Manual have a place "
      "to record your misses.</p>\n";
  for (const content::CatalogueTest* test : content::kCatalogue) {
    html += "<section class=test><h2>" + html_text(test->title) + "</h2>\n";
    const Report reports[2] = {score_report(work, *test->reports[0]), score_report(work, *test->reports[1])};
    write_scores(html, *test, reports);
    for (int r = 0; r < 2; ++r) write_skills(html, reports[r], r);
    for (int r = 0; r < 2; ++r) write_missed(html, data, *test, reports[r], r);
    html += "</section>\n";
  }
  write_log_parts(html, work);
  html += "</body></html>\n";
  return html;
}

}  // namespace pacemark::printable
