// Screen pieces every program of the suite shares: the footer rule, the
// waiting screen, the title program's key wait, the refusal tone, title bars
// and the yes/no question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_fwd.h"
#include "console/key_string.h"
#include "console/screen.h"

namespace pacemark {

// The Enter key as key legends show it.
inline const std::string EnterGlyph = "\x11\xC4\xD9";
inline constexpr char kUpGlyph = 24;
inline constexpr char kRightGlyph = 26;
inline constexpr char kLeftGlyph = 27;

// Where each program shows "One moment, please ... ..." before a hand-over.
struct WaitingScreenPlace {
  int row;
  int column;
  Cursor cursor;
};
inline constexpr WaitingScreenPlace kTitleWaitingPlace{13, 26, Cursor::hidden};  // title, menus, score menu
inline constexpr WaitingScreenPlace kTestWaitingPlace{12, 20, Cursor::hidden};
inline constexpr WaitingScreenPlace kReportWaitingPlace{12, 21, Cursor::as_it_was};

// Refused keys: a low click in the title, menus and reports, higher in the test.
inline constexpr int kQuietRefusalHz = 100;
inline constexpr int kTestRefusalHz = 200;
inline constexpr double kRefusalTicks = 0.2;

void draw_footer_rule(Console& console);
// Row r blanked in the current colour, all 80 columns.
void blank_row(Console& console, int row);
void show_waiting_screen(Console& console, WaitingScreenPlace place);
// " Hit any key to continue ... ..." at 24, 12, printed again before every
// poll, until a key arrives; the key is discarded.
void wait_any_key(Console& console);
void refusal_tone(Console& console, int frequency);
// Text in the current colour in the middle of the row (the odd blank to its right).
void print_centred(Console& console, int row, std::string_view text);
// Text in the colour at row, column, then back to NormalText.
void print_at(Console& console, int row, int column, std::string_view text, ColourPair colour = NormalText);
// Text in InverseText at 1, column, then back to NormalText.
void draw_title_bar(Console& console, int column, std::string_view text);

enum class YesNo { yes, no, refused };
// What Enter answers to a yes/no question.
enum class DefaultAnswer { yes, no };
// The question text in AccentText at the cursor, then the default answer in a
// box of three characters in InverseText; leaves NormalText set.
void print_yes_no_question(Console& console, std::string_view question, DefaultAnswer default_answer);
// "Y"/"y" yes, "N"/"n" no, Enter the default, anything else refused.
YesNo classify_yes_no(const KeyString& key, DefaultAnswer default_answer);

// The suite's yes/no question, asked until answered: `draw` puts it on the
// screen, `next_key` waits for a key (empty: the wait was interrupted, by a
// quit the student declined, say), a refused key sounds `refuse`; the
// question is drawn again before every wait. True for yes.
bool ask_yes_no(const std::function<void()>& draw, const std::function<std::optional<KeyString>()>& next_key,
                DefaultAnswer default_answer, const std::function<void()>& refuse);

// Poll until a key arrives.
KeyString wait_for_key(Console& console);

}  // namespace pacemark
