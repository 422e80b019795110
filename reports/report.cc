/*
 * Takes the student through a score report of four screens: a reminder, the scores, the skill
 * areas and the questions missed. Report::run draws a screen, and next_screen then waits on keys
 * until one leads to another screen or out of the program. The screens share one tally that is
 * filled on the way: draw_score loads and scores the answers, draw_skills ranks the skills, and
 * the list of missed questions reads the verdicts. The score screen must therefore come before the
 * two after it, and the key handling allows no other path.
 */
#include "reports/report.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "control/program_control.h"
#include "scoring/report_tally.h"

namespace pacemark::reports {
namespace {

using scoring::AnswerVerdict;
using scoring::ReportTally;
using scoring::SkillTally;

// The order matters: next_screen uses the enumerator's number as an index into kReportHelp, from
// reminder at 0 to incorrect_answers at 3. A new screen needs its help page at the same position.
enum class ReportScreen { reminder, score, skills, incorrect_answers };
enum class Footer { short_footer, long_footer };

// What the keys of each report screen do.
const HelpKey kReminderKeys[] = {
    {"[\x11\xC4\xD9]", "Continue to your scores"},
    {"[\x18]", "Return to the score analysis menu"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const HelpKey kScoreKeys[] = {
    {"[\x11\xC4\xD9]", "Continue to the skill areas"},
    {"[\x18]", "Return to the reminder; the answers are read again"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const HelpKey kSkillKeys[] = {
    {"[\x11\xC4\xD9]", "Continue to the questions answered incorrectly"},
    {"", "(with none, back to the score analysis menu)"},
    {"[\x18]", "Return to your scores"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const HelpKey kIncorrectKeys[] = {
    {"[\x11\xC4\xD9]", "Back to the score analysis menu"},
    {"[\x18]", "Return to the skill areas"},
    {"[Tab]", "Light the next question answered incorrectly"},
    {"[Space]", "Open the lit question with your answer and the key"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const std::string_view kPrintNote[] = {
    "[Prt Sc] stands for your terminal's own way to print the screen.",
};
constexpr HelpPage kReportHelp[] = {
    {"the reminder", kReminderKeys, kPrintNote},
    {"your scores", kScoreKeys, kPrintNote},
    {"the skill areas", kSkillKeys, kPrintNote},
    {"the questions missed", kIncorrectKeys, kPrintNote},
};

// The text holds one character besides the digits, the blank in front, which is taken off here: "
// 42" has three characters and gives 2.
int digit_count(long number) {
  return static_cast<int>(Console::number_text(number).size()) - 1;
}

// Console, control, profile and layout are held by reference and must outlive the report.
// open_question may be empty; Tab is then refused, no question is ever lit, and Space is refused
// with it.
class Report {
 public:
  Report(Console& console, ProgramControl& control, const ReportProfile& profile, const ReportLayout& layout,
         OpenQuestion open_question)
      : console_(console),
        control_(control),
        profile_(profile),
        layout_(layout),
        tally_(scoring::start_tally(profile)),
        open_question_(std::move(open_question)) {}

  [[noreturn]] void run() {
    console_.start_up();
    console_.clear_screen();
    console_.set_colour(NormalText);
    ReportScreen screen = ReportScreen::reminder;
    for (;;) {
      draw(screen);
      screen = next_screen(screen);
    }
  }

 private:
  void draw(ReportScreen screen) {
    switch (screen) {
      case ReportScreen::reminder:
        // The title bar clears the screen, so it must come before the text; the other three
        // screens call it from their own draw methods.
        report_title_bar();
        draw_reminder();
        break;
      case ReportScreen::score: draw_score(); break;
      case ReportScreen::skills: draw_skills(); break;
      case ReportScreen::incorrect_answers: draw_incorrect_answers(); break;
    }
  }

  // Waits on the screen's keys until the student moves to another screen;
  // hands over or starts the report again where the screen says so.
  ReportScreen next_screen(ReportScreen screen) {
    const Footer footer = screen == ReportScreen::reminder ? Footer::short_footer : Footer::long_footer;
    for (;;) {
      KeyString key = wait_report_key(footer, kReportHelp[static_cast<int>(screen)]);
      if (key == kEnter) {
        switch (screen) {
          case ReportScreen::reminder: return ReportScreen::score;
          case ReportScreen::score: return ReportScreen::skills;
          case ReportScreen::skills:
            // Without a wrong answer there is nothing to list, so Enter leaves for the score menu.
            // leave_for does not return, which is why these cases need no break.
            if (scoring::has_wrong_answer(tally_)) return ReportScreen::incorrect_answers;
            leave_for(profile_.score_menu_program);
          case ReportScreen::incorrect_answers: leave_for(profile_.score_menu_program);
        }
      } else if (screen == ReportScreen::incorrect_answers && open_question_ && key == kTab) {
        select_next_incorrect();
        // The redraw clears the footer too; the next turn of the loop puts it back through
        // wait_report_key.
        draw(screen);
      } else if (screen == ReportScreen::incorrect_answers && selected_ != 0 && key == ' ') {
        const ReportSection& section = profile_.section_of(selected_);
        // skip_items is added to the number within the section: question 3 of a section with
        // skip_items 5 is opened as 8. The redraw afterwards restores the report, with the same
        // question still lit.
        open_question_(section.answer_file, section.skip_items + profile_.number_in_section(selected_));
        draw(screen);
      } else if (key == kEsc) {
        // After a no the loop goes round, and wait_report_key draws the footer again on row 24,
        // the row of the question.
        if (ask_quit_to_menu()) leave_for(profile_.main_menu_program);
      } else if (key == Key::Up) {
        switch (screen) {
          case ReportScreen::reminder: leave_for(profile_.score_menu_program);
          // This case has no return of its own and relies on restart_program not coming back;
          // otherwise control would run on into the next case.
          case ReportScreen::score: control_.restart_program();  // the answer files are read again
          case ReportScreen::skills: return ReportScreen::score;
          case ReportScreen::incorrect_answers: return ReportScreen::skills;
        }
      } else {
        refusal_tone(console_, kQuietRefusalHz);
      }
    }
  }

  // The next question answered incorrectly after the one lit, from the first
  // again after the last.
  void select_next_incorrect() {
    // The search starts just after the lit question and wraps round. With 50 questions and 49 lit
    // it tries 50, 1, 2 and so on, and the last step comes back to 49, so a single wrong answer
    // stays lit. With none lit, selected_ is 0 and the first one tried is question 1.
    for (int step = 1; step <= profile_.question_count; ++step) {
      const int i = (selected_ + step - 1) % profile_.question_count + 1;
      if (scoring::verdict_of(tally_, i) == AnswerVerdict::wrong) {
        selected_ = i;
        return;
      }
    }
  }

  [[noreturn]] void leave_for(std::string_view program) {
    show_waiting_screen(console_, kReportWaitingPlace);
    control_.hand_over(program);
  }

  void report_title_bar() {
    console_.clear_screen();
    draw_title_bar(console_, layout_.title_column, profile_.title_text);
  }

  void draw_footer(Footer footer) {
    draw_footer_rule(console_);
    // The text starts inside a bracket; both branches below print the "[" themselves.
    const std::string rest =
        std::string(1, kUpGlyph) + "] Return to previous screen    [" + EnterGlyph + "] Continue";
    if (footer == Footer::short_footer) {
      console_.locate(24, layout_.short_footer_column);
      console_.print("[" + rest);
    } else {
      console_.locate(24, 4);
      console_.print("[Prt Sc] Print screen    [" + rest);
    }
  }

  // Caps Lock is forced before every poll, so an unshifted letter comes as a
  // capital. "H" shares its code with the up arrow's scan code: "h" and "H"
  // give the refusal tone and nothing else, the footer left as it is.
  KeyString wait_report_key(Footer footer, const HelpPage& help) {
    draw_footer(footer);
    for (;;) {
      console_.force_caps_lock();
      KeyString key = console_.poll_key();
      if (key.empty()) continue;
      if (is_help_key(key)) {
        // Help is dealt with here and its key is not returned, so the report stays on the same
        // screen, whose own page is the one shown.
        show_help(console_, help);
        continue;
      }
      if (key.is_letter('H')) {
        refusal_tone(console_, kQuietRefusalHz);
        continue;
      }
      console_.set_colour(NormalText);
      return key;
    }
  }

  bool ask_quit_to_menu() {
    // Drawn again before every poll, so the question stands whatever came over it.
    return ask_yes_no(
        [&] {
          console_.locate(24, layout_.quit_column);
          print_yes_no_question(console_, std::string(10, ' ') + std::string(layout_.quit_text),
                                DefaultAnswer::no);
          // The blanks wipe what the footer left on this row to the right of the question.
          console_.print(std::string(30, ' '));
        },
        [&]() -> std::optional<KeyString> {
          // This poll bypasses wait_report_key, so Caps Lock is not forced here and the rule for
          // "H" does not apply.
          KeyString key = console_.poll_key();
          if (key.empty()) return std::nullopt;
          return key;
        },
        DefaultAnswer::no, [&] { refusal_tone(console_, kQuietRefusalHz); });
  }

  // The blank in front of the number goes digit_count columns before last_column, which puts the
  // last digit in last_column. For 12 and column 34, the blank is at 32 and the digits are at 33
  // and 34.
  void print_right_aligned(int row, int last_column, long number) {
    console_.locate(row, last_column - digit_count(number));
    console_.print_number(number);
  }

  void draw_reminder() {
    const int r = layout_.reminder_top_row;
    const int c = layout_.reminder_column;
    auto line = [&](int row, std::string_view lead, std::string_view text) {
      console_.locate(row, c);
      if (!lead.empty()) {
        console_.set_colour(AccentText);
        console_.print(lead);
        console_.set_colour(NormalText);
      }
      console_.print_line(text);
    };
    line(r, "REMEMBER: ", "Record your weak areas in the");
    line(r + 2, "", layout_.manual_line);
    line(r + 4, "", "skill building with the skill area labeled");
    line(r + 6, "", "priority 1.");
    line(r + 9, "NOTE: ", "If you skipped any questions the");
    line(r + 11, "", "total right and wrong will be less than");
    line(r + 13, "", "the number of questions.");
  }

  // A missing file fails as the control reads it; one that ends before its
  // last answer fails with its name.
  void load_answers() {
    const std::optional<std::string> short_file = scoring::load_answers(
        tally_, profile_, [&](const std::string& name) { return std::optional(control_.read_file(name)); });
    if (short_file) throw Failure(FailureCode::input_past_end, Operation::read_file, *short_file);
  }

  void draw_score() {
    report_title_bar();
    // Coming back from the skill areas need not read the files again; Up on this screen restarts
    // the program for that.
    if (!tally_.answers_loaded) load_answers();
    console_.locate(5, 22);
    console_.print_line("TOTAL    RIGHT    WRONG    SAT SCORE");
    // This runs at every drawing of the screen, so score_answers must give the same counts on a
    // tally it has already scored.
    scoring::score_answers(tally_, profile_);
    const std::string six_blanks(6, ' ');
    console_.locate(8, 23);
    console_.print_number(profile_.question_count);
    console_.print(six_blanks);
    print_right_aligned(8, 34, tally_.right_count);
    console_.print(six_blanks);
    print_right_aligned(8, 43, tally_.wrong_count);
    console_.print(six_blanks);
    // Places the score as print_right_aligned does, with its last digit in column 53, but through
    // the call that also ends the line: 540 has its blank at column 50.
    console_.locate(8, 53 - digit_count(tally_.sat_score));
    console_.print_number_line(tally_.sat_score);
  }

  void draw_skills() {
    report_title_bar();
    console_.locate(2, 20);
    console_.print_line("SKILL AREAS         PRIORITY TOTAL RIGHT");
    // The ranking needs the scored answers. Both ways in, Enter on the scores and Up on the missed
    // questions, come after draw_score has run.
    scoring::rank_skill_priorities(tally_);
    int row = 3;
    for (int s = 1; s <= profile_.skill_count; ++s) {
      // A heading takes a row of its own. Nothing here limits the rows, so skills and headings
      // together, counted from row 3, must end above the footer on row 24.
      if (const GroupHeading* heading = profile_.heading_above(s)) {
        console_.set_colour(AccentText);
        console_.locate(row, 20);
        // Dashes fill the heading to 40 characters: one of 12 gets 28. The text must not exceed
        // 40, since the difference is unsigned and would wrap to a huge count.
        console_.print_line(std::string(heading->text) + std::string(40 - heading->text.size(), '-'));
        ++row;
      }
      // Tallies are indexed from 1 but names from 0: skill 1 has its tally at index 1 and its name
      // at index 0.
      const SkillTally& skill = tally_.skills[static_cast<std::size_t>(s)];
      console_.set_colour(NormalText);
      console_.locate(row, 20);
      console_.print(profile_.skill_names[static_cast<std::size_t>(s - 1)]);
      print_right_aligned(row, 53, skill.total);
      console_.print("  ");
      print_right_aligned(row, 59, skill.right);
      console_.print("  ");
      // The priority is printed last, by going back to column 46 between the name and the total,
      // and its call ends the line.
      console_.locate(row, 46);
      console_.print_number_line(skill.priority);
      ++row;
    }
  }

  void draw_incorrect_answers() {
    report_title_bar();
    console_.locate(3, 25);
    console_.print("QUESTIONS ANSWERED INCORRECTLY");
    int row = 5;
    for (int k = 0; k < 2; ++k) {
      const ReportSection& section = profile_.sections[k];
      // row runs on from the first section, so the second moves down with its length. Ten wrong
      // answers fill rows 6 and 7 and put the second heading on row 9; none puts it on row 8.
      if (k == 1) row += 2;
      console_.set_colour(AccentText);
      console_.locate(row, 34);
      console_.print("SECTION" + Console::number_text(section.number));
      console_.set_colour(NormalText);
      ++row;
      // Nine numbers to a row, their last digits in columns 24, 28, ..., 56.
      int slot = 18;
      for (int i = section.first_question; i < section.first_question + section.size; ++i) {
        if (scoring::verdict_of(tally_, i) != AnswerVerdict::wrong) continue;
        // The first number takes slot 22 and ends in column 24, the ninth takes 54 and ends in 56.
        // The tenth would reach 58, so it starts a new row at 22.
        slot += 4;
        if (slot > 56) {
          slot = 22;
          ++row;
        }
        console_.set_colour(i == selected_ ? InverseText : NormalText);
        print_right_aligned(row, slot + 2, profile_.number_in_section(i));
        console_.set_colour(NormalText);
      }
    }
    row += 2;
    console_.set_colour(AccentText);
    console_.locate(row, 23);
    console_.print("Print out this screen and use the");
    console_.locate(row + 1, 23);
    console_.print("Learning Mode for further practice.");
    console_.set_colour(NormalText);
    // The line about the two keys appears once a question is lit, that is, after the first Tab
    // that finds one.
    if (selected_ != 0) {
      console_.locate(row + 3, 23);
      console_.print("[Tab] Next question   [Space] Open it");
    }
  }

  Console& console_;
  ProgramControl& control_;
  const ReportProfile& profile_;
  const ReportLayout& layout_;
  ReportTally tally_;
  OpenQuestion open_question_;
  int selected_ = 0;  // the report question lit on the incorrect answers, or 0
};

}  // namespace

void report_main(Console& console, ProgramControl& control, const ReportProfile& profile,
                 const ReportLayout& layout, OpenQuestion open_question) {
  // The temporary Report lives until this statement ends, and run does not return, so report_main
  // does not come back to its caller either.
  Report(console, control, profile, layout, std::move(open_question)).run();
}

}  // namespace pacemark::reports
