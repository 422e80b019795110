/*
 * Drives a Console over a headless backend and checks the screen, keys, clock and sounds that
 * result. Output tests place the cursor, print, and read cells or rows back from the console's 25
 * by 80 screen, counted from 1. Input tests first queue a script with backend.type, where angle
 * brackets mark special keys, pauses, window sizes and signals, then take it poll by poll, so the
 * number and order of polls matter. Expected times are whole ticks of 1/18.2 second on a virtual
 * clock. The remaining tests call the key, glyph and number helpers directly, without the fixture.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "backends/headless_backend.h"
#include "console/cp437.h"
#include "console/pieces.h"

namespace pacemark {
namespace {

// GoogleTest builds a new fixture for each test, so no screen, clock or script carries over. The
// backend is declared before the console because members are constructed in that order and the
// console is given the backend.
class ConsoleTest : public ::testing::Test {
 protected:
  std::string row(int r) const { return console.screen().row_text(r); }
  HeadlessBackend backend;
  Console console{backend};
};

TEST_F(ConsoleTest, LineEndRightAfterColumn80MovesOneRowOnly) {
  console.locate(5, 1);
  console.print("keep");
  console.locate(23, 1);
  // The 80 characters fill row 23 and leave the wrap pending; the line end then uses up that wrap,
  // so the next print starts on row 24 and not on row 25.
  console.print_line(std::string(80, 'x'));
  console.print(std::string(80, 'y'));
  EXPECT_EQ(row(23), std::string(80, 'x'));
  EXPECT_EQ(row(24), std::string(80, 'y'));
  EXPECT_EQ(row(22), std::string(80, ' '));
  EXPECT_EQ(row(5).substr(0, 4), "keep");
  EXPECT_EQ(row(25), std::string(80, ' '));
}

TEST_F(ConsoleTest, WrapIsDeferredUntilTheNextCharacter) {
  console.locate(3, 79);
  console.print("ab");
  EXPECT_EQ(console.screen().cursor_row, 3);
  console.print("c");
  // The index is zero-based, so 78 is column 79: "a" and "b" take columns 79 and 80, and only "c"
  // moves to row 4.
  EXPECT_EQ(row(3).substr(78), "ab");
  EXPECT_EQ(row(4).substr(0, 1), "c");
  EXPECT_EQ(console.screen().cursor_column, 2);
}

TEST_F(ConsoleTest, CharacterThirteenIsALineEndAndOtherControlsAreGlyphs) {
  console.locate(2, 10);
  console.print("a\rb\x11\x18\x1a\x1b");
  EXPECT_EQ(row(2).substr(9, 1), "a");
  // The row text is UTF-8 and substr counts bytes: "b" takes one and each of the four arrows
  // three, 13 in all.
  EXPECT_EQ(row(3).substr(0, 1 + 3 * 4), "b◄↑→←");
}

TEST_F(ConsoleTest, NothingScrollsPastTheLastRow) {
  console.locate(1, 1);
  console.print("top");
  console.locate(25, 78);
  // Only "abc" fits, in columns 78 to 80. The rest has no row to wrap to and is dropped, as are
  // the later prints, so row 1 keeps its text.
  console.print("abcdef");
  console.print_line("ghi");
  console.print("jkl");
  EXPECT_EQ(row(1).substr(0, 3), "top");
  EXPECT_EQ(row(25).substr(77), "abc");
}

TEST_F(ConsoleTest, ClearUsesTheCurrentColoursAndHomesTheCursor) {
  console.set_colour(InverseText);
  console.locate(7, 7);
  console.clear_screen();
  // The corner farthest from home shows that the whole screen took the colours, not just the cells
  // near the cursor.
  EXPECT_EQ(console.screen().cell(25, 80).colours(), InverseText);
  EXPECT_EQ(console.screen().cursor_row, 1);
  EXPECT_EQ(console.screen().cursor_column, 1);
}

TEST_F(ConsoleTest, PrintedCellsTakeTheCurrentColours) {
  console.locate(4, 4);
  console.set_colour(AccentText);
  console.print("A");
  console.set_colour(BlinkText);
  console.print("B");
  // The colour was changed after "A" was printed; a cell keeps the colours it was printed with.
  EXPECT_EQ(console.screen().cell(4, 4).colours(), AccentText);
  EXPECT_EQ(console.screen().cell(4, 5).colours(), BlinkText);
}

// A number that is not negative, zero included, has a blank where the minus sign would stand.
TEST(NumberText, SignBlankAndDigits) {
  struct Case {
    long number;
    const char* text;
  };
  for (Case c :
       {Case{7, " 7"}, Case{40, " 40"}, Case{12, " 12"}, Case{0, " 0"}, Case{-3, "-3"}, Case{800, " 800"}})
    EXPECT_EQ(Console::number_text(c.number), c.text) << c.number;
}

TEST_F(ConsoleTest, PrintNumberAddsOneTrailingBlank) {
  console.locate(2, 50);
  console.print("x");
  console.print_number(5);
  console.print("y");
  // Columns 50 to 54 hold "x", the sign blank, "5", the trailing blank and "y". The trailing blank
  // comes from print_number, since number_text ends with the last digit.
  EXPECT_EQ(row(2).substr(49, 5), "x 5 y");
}

TEST(RepeatChar, CountsCopies) {
  // The result holds one code page byte per character, 196 being C4 in hexadecimal, and not UTF-8.
  EXPECT_EQ(Console::repeat_char(3, 196), "\xC4\xC4\xC4");
  EXPECT_EQ(Console::repeat_char(0, 'x'), "");
}

// A key is asked what it is by comparing the whole key: an extended key
// whose scan code is a letter's code is never that letter.
TEST(KeyStringComparison, WholeKeysLettersInEitherCaseAndDigits) {
  const KeyString left = Key::Left;
  const KeyString k = KeyString::character('K');
  EXPECT_EQ(left, KeyString::extended('K'));  // the left arrow's scan code is 75, the code of "K"
  EXPECT_FALSE(left == 'K');
  EXPECT_FALSE(k == Key::Left);
  EXPECT_TRUE(k == 'K');
  EXPECT_FALSE(k == 'k');
  EXPECT_TRUE(KeyString::character(27) == kEsc);
  EXPECT_FALSE(left == kEsc);
  // An empty key, which is what a wait without a key returns, must not pass for Esc.
  EXPECT_FALSE(KeyString() == kEsc);
  const KeyString f7 = Key::F7;  // scan code 65, the code of "A"
  EXPECT_FALSE(f7 == 'A');
  EXPECT_FALSE(f7.is_letter('A'));

  // The letter is expected in upper case whichever case was typed, and is empty for a key that is
  // no letter. Caps Lock swaps the case both ways and leaves digits, signs, extended keys and the
  // empty key as they are.
  struct Case {
    KeyString key;
    std::optional<char> letter;
    std::optional<int> digit;
    KeyString under_caps_lock;
  };
  for (const Case& c :
       {Case{KeyString("a"), 'A', {}, KeyString("A")}, Case{KeyString("A"), 'A', {}, KeyString("a")},
        Case{KeyString("z"), 'Z', {}, KeyString("Z")}, Case{KeyString("7"), {}, 7, KeyString("7")},
        Case{KeyString("0"), {}, 0, KeyString("0")}, Case{KeyString("@"), {}, {}, KeyString("@")},
        Case{KeyString::extended('7'), {}, {}, KeyString::extended('7')}, Case{Key::F7, {}, {}, Key::F7},
        Case{KeyString(), {}, {}, KeyString()}}) {
    SCOPED_TRACE(c.key.text());
    EXPECT_EQ(c.key.letter(), c.letter);
    EXPECT_EQ(c.key.digit(), c.digit);
    EXPECT_EQ(c.key.under_caps_lock(), c.under_caps_lock);
    if (c.letter) {
      EXPECT_TRUE(c.key.is_letter(*c.letter));
      // Picks a letter sure to differ from the right one: "B" when that is "A", otherwise "A".
      EXPECT_FALSE(c.key.is_letter(static_cast<char>(*c.letter == 'A' ? 'B' : 'A')));
    }
  }
}

TEST_F(ConsoleTest, ForcedCapsLockSwapsTheCaseOfLetters) {
  // The whole script is queued before Caps Lock is forced, so the swap has to happen when a key is
  // polled, not when it is typed.
  backend.type("aA1<Up>");
  EXPECT_EQ(console.poll_key(), 'a');
  console.force_caps_lock();
  EXPECT_EQ(console.poll_key(), 'a');  // Shift+a under Caps Lock
  EXPECT_EQ(console.poll_key(), '1');
  EXPECT_EQ(console.poll_key(), KeyString(Key::Up));
}

TEST_F(ConsoleTest, KeysTypedAheadArriveInOrder) {
  backend.type("q<F1>E<Enter>");
  EXPECT_EQ(console.poll_key(), 'q');
  EXPECT_EQ(console.poll_key(), KeyString(Key::F1));
  EXPECT_EQ(console.poll_key(), 'E');
  EXPECT_EQ(console.poll_key(), kEnter);
}

TEST_F(ConsoleTest, KeysTypedWhileTheWindowIsTooSmallAreDiscarded) {
  console.print("shown");
  // After the first resize six items are dropped, one per poll: b, c, Enter, the resize to 80x24,
  // d and the resize to 80x25. A window of 80x24 is still one row short, which is why d is lost
  // too.
  backend.type("a<size:60x20>bc<Enter><size:80x24>d<size:80x25>e");
  EXPECT_EQ(console.poll_key(), 'a');
  EXPECT_TRUE(console.poll_key().empty());  // the resize ends the wait
  // The keys that follow while the notice stands end their waits without a
  // key, up to the resize that makes the window large again.
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(console.poll_key().empty()) << i;
    EXPECT_TRUE(backend.showing_notice()) << i;
  }
  EXPECT_EQ(console.poll_key(), 'e');
  EXPECT_FALSE(backend.showing_notice());
  // The text printed before the window shrank is shown again without being printed anew.
  EXPECT_EQ(backend.presented().row_text(1).substr(0, 5), "shown");
}

TEST_F(ConsoleTest, EmptyPollsMoveTheVirtualClockOneTickEach) {
  backend.set_time_of_day(23 * 3600 + 59 * 60 + 59);
  backend.type("<wait:19>x");
  EXPECT_EQ(console.time_of_day(), "23:59:59");
  double start = console.elapsed_clock();
  // A deadline already reached ends the wait at the next tick.
  for (int i = 0; i < 19; ++i) EXPECT_TRUE(console.poll_key(console.elapsed_clock()).empty());
  EXPECT_EQ(console.poll_key(), 'x');
  EXPECT_EQ(console.time_of_day(), "00:00:00");
  // The 19 empty polls make about 1.044 seconds and the poll that returns the key adds no tick.
  // That carries the time of day past midnight to about 0.044 seconds, while the elapsed clock
  // runs on without wrapping.
  EXPECT_NEAR(console.elapsed_clock() - start, 19 / 18.2, 1e-9);
  EXPECT_LT(console.seconds_since_midnight(), 1.0f);
}

TEST_F(ConsoleTest, AWaitEndsAtItsDeadlineOrWithAKeyAndNeverInBetween) {
  backend.type("<wait:10s>x<wait:10s>y");
  const double start = console.elapsed_clock();
  // A deadline inside the pause: the wait ends at the first tick at or after it.
  EXPECT_TRUE(console.poll_key(start + 3.01).empty());
  // 3.01 seconds are 54.78 ticks, so the first tick not before the deadline is number 55.
  EXPECT_NEAR(console.elapsed_clock() - start, 55 / 18.2, 1e-9);
  EXPECT_EQ(backend.polls(), 1);
  // Without a deadline nothing but the key ends the wait: no empty polls.
  EXPECT_EQ(console.poll_key(), 'x');
  // The count is of waits, not of ticks: the second wait ran from tick 55 to tick 182, the end of
  // the ten-second pause, as one poll.
  EXPECT_EQ(backend.polls(), 2);
  EXPECT_NEAR(console.elapsed_clock() - start, 182 / 18.2, 1e-9);
  backend.clear_sounds();
  KeyString key;
  int empty = 0;
  while ((key = wait_for_key(console)).empty()) ++empty;
  EXPECT_EQ(key, 'y');
  EXPECT_EQ(empty, 0);
  EXPECT_EQ(backend.polls(), 3);
}

TEST_F(ConsoleTest, TheTimeOfDayChangesAtTheDeadlineItNames) {
  // Half a second is left of 10:00:00, which is 9.1 ticks, so the new second first shows at tick
  // 10, about 0.549 seconds on.
  backend.set_time_of_day(10 * 3600 + 0.5);
  backend.type("<wait:5s>");
  EXPECT_EQ(console.time_of_day(), "10:00:00");
  EXPECT_TRUE(console.poll_key(console.next_time_of_day_change()).empty());
  EXPECT_EQ(console.time_of_day(), "10:00:01");
  // One tick earlier it still showed the second before.
  EXPECT_NEAR(console.elapsed_clock() - 1000, 10 / 18.2, 1e-9);
}

TEST_F(ConsoleTest, ASoundShowsTheScreenAsItIsWhenItSounds) {
  console.locate(7, 25);
  console.print("Answers have been removed.");
  console.play_tone(50, 0.1);
  EXPECT_EQ(backend.presented(), console.screen());
  console.print("!");
  console.beep();
  // The "!" was printed after the tone, so this holds only if the beep presents the screen again.
  EXPECT_EQ(backend.presented(), console.screen());
  EXPECT_EQ(backend.sounds(), (std::vector<Sound>{{Sound::tone, 50, 0.1}, {Sound::beep, 0, 0}}));
}

TEST_F(ConsoleTest, ASignalEndsTheWaitBeforeLaterKeys) {
  backend.type("a<signal:HUP>b");
  EXPECT_EQ(console.poll_key(), 'a');
  // The signal comes out as an exception in place of a key, and the "b" queued behind it is not
  // returned first.
  EXPECT_THROW(console.poll_key(), ProgramInterrupted);
}

TEST(Glyphs, TheCodesTheSuitePrints) {
  struct Case {
    int code;
    const char* unicode;
    char ascii;
  };
  for (Case c : {Case{17, "◄", '<'},  Case{196, "─", '-'}, Case{217, "┘", '\''}, Case{24, "↑", '^'},
                 Case{26, "→", '>'},  Case{27, "←", '<'},  Case{205, "═", '='},  Case{174, "«", '<'},
                 Case{253, "²", '2'}, Case{251, "√", 'V'}, Case{227, "π", 'p'},  Case{243, "≤", '<'},
                 Case{242, "≥", '>'}, Case{248, "°", 'o'}, Case{171, "½", '/'},  Case{246, "÷", '/'},
                 Case{241, "±", '+'}, Case{250, "·", '.'}, Case{'A', "A", 'A'},  Case{'~', "~", '~'}}) {
    // Each code is checked twice: as the Unicode character it shows, and as the single ASCII
    // character that replaces it where only ASCII can be used.
    EXPECT_EQ(utf8_encode(cp437_to_unicode(static_cast<std::uint8_t>(c.code))), c.unicode) << c.code;
    EXPECT_EQ(cp437_to_ascii(static_cast<std::uint8_t>(c.code)), c.ascii) << c.code;
  }
  for (int code = 32; code < 127; ++code)
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(code)), char32_t(code));
}

TEST(Glyphs, EveryHighCodeRoundTripsFromTheKeyboard) {
  for (int code = 128; code < 255; ++code) {
    // Coming back unchanged also proves that no two of the codes 128 to 254 share a Unicode
    // character, for one of them would then return as the other.
    auto back = unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
}

TEST_F(ConsoleTest, WaitingScreenHidesTheCursor) {
  console.locate(3, 3);
  // Gives the screen something to lose, so that the blank rows below prove it was cleared.
  console.print("old");
  show_waiting_screen(console, kTestWaitingPlace);
  EXPECT_FALSE(console.screen().cursor_visible);
  for (int r = 1; r <= 25; ++r) {
    if (r == 12) continue;
    EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  }
  // 19 blanks, 26 characters of text and 35 blanks make the 80 columns, so the text begins at
  // column 20, the cell whose colours are checked next.
  EXPECT_EQ(row(12), std::string(19, ' ') + "One moment, please ... ..." + std::string(35, ' '));
  EXPECT_EQ(console.screen().cell(12, 20).colours(), NormalText);
}

TEST(YesNo, KeysAndDefaults) {
  struct Case {
    const char* key;
    DefaultAnswer default_answer;
    YesNo expected;
  };
  constexpr DefaultAnswer yes = DefaultAnswer::yes, no = DefaultAnswer::no;
  // Enter alone takes the default. Y and N count in either case and are paired here with the
  // opposite default to show that they override it; Esc and other keys are refused whatever the
  // default is.
  for (Case c : {Case{"Y", no, YesNo::yes}, Case{"y", no, YesNo::yes}, Case{"N", yes, YesNo::no},
                 Case{"n", yes, YesNo::no}, Case{"\r", no, YesNo::no}, Case{"\r", yes, YesNo::yes},
                 Case{"\x1b", no, YesNo::refused}, Case{"x", yes, YesNo::refused}})
    EXPECT_EQ(classify_yes_no(KeyString(c.key), c.default_answer), c.expected) << c.key;
  EXPECT_EQ(classify_yes_no(KeyString(Key::Up), DefaultAnswer::yes), YesNo::refused);
}

}  // namespace
}  // namespace pacemark
