#include "console/key_decoder.h"

#include <gtest/gtest.h>

namespace pacemark {
namespace {

using namespace std::chrono_literals;

// The keys in bytes after the input has been quiet that long; by default
// long enough for nothing more to belong to them.
std::vector<KeyString> keys(std::string_view bytes, std::chrono::nanoseconds quiet = kEscapeDelay) {
  return decode_keys(bytes, quiet).keys;
}

TEST(KeyDecoder, TerminalSequencesBecomePcScanCodes) {
  struct Case {
    const char* bytes;
    int scan;
  };
  for (Case c :
       {Case{"\x1b[A", scan::Up},        Case{"\x1bOA", scan::Up},         Case{"\x1b[B", scan::Down},
        Case{"\x1b[C", scan::Right},     Case{"\x1b[D", scan::Left},       Case{"\x1b[H", scan::Home},
        Case{"\x1b[F", scan::End},       Case{"\x1b[1~", scan::Home},      Case{"\x1b[4~", scan::End},
        Case{"\x1b[5~", scan::PgUp},     Case{"\x1b[6~", scan::PgDn},      Case{"\x1b[2~", scan::Ins},
        Case{"\x1b[3~", scan::Del},      Case{"\x1bOP", scan::F1},         Case{"\x1bOS", scan::F4},
        Case{"\x1b[11~", scan::F1},      Case{"\x1b[15~", scan::F5},       Case{"\x1b[18~", scan::F7},
        Case{"\x1b[19~", scan::F8},      Case{"\x1b[21~", scan::F10},      Case{"\x1b[24~", scan::F12},
        Case{"\x1b[[A", scan::F1},       Case{"\x1b[1;2D", scan::Left},    Case{"\x1b[15;5~", scan::F5},
        Case{"\x1b[99~", scan::Unknown}, Case{"\x1b[200~", scan::Unknown}, Case{"\x1b[Z", scan::Unknown}}) {
    auto out = keys(c.bytes, 0ns);
    ASSERT_EQ(out.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(out[0], KeyString::extended(c.scan)) << c.bytes + 1;
  }
}

// A parameter other than a plain 1 (or a modifier after it) makes another
// sequence, not the key: Esc [ 2 A moves a cursor up two rows, which no key
// sends. Such a sequence is one refused key, never a key and stray letters.
TEST(KeyDecoder, ParametersOtherThanAModifierMakeNoKey) {
  struct Case {
    const char* bytes;
    int scan;
  };
  for (Case c : {
           Case{"\x1b[2A", scan::Unknown},
           Case{"\x1b[12B", scan::Unknown},
           Case{"\x1b[3D", scan::Unknown},
           Case{"\x1b[5H", scan::Unknown},
           Case{"\x1b[2;5A", scan::Unknown},
           Case{"\x1b[?1A", scan::Unknown},       // a private parameter
           Case{"\x1b[<0;10;5M", scan::Unknown},  // a mouse report
           Case{"\x1b[1A", scan::Up},             // 1 is what no parameter means
           Case{"\x1b[1;5A", scan::Up},           // Ctrl: the arrow's scan code stays
           Case{"\x1b[;2A", scan::Up},            // an empty parameter is 1
           Case{"\x1b[1;2P", scan::F1},           // Shift+F1
           Case{"\x1b[2;5~", scan::Ins},
           Case{"\x1b[3;2~", scan::Del},
           Case{"\x1b[5;3~", scan::PgUp},
       }) {
    auto out = keys(c.bytes, 0ns);
    ASSERT_EQ(out.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(out[0], KeyString::extended(c.scan)) << c.bytes + 1;
  }
}

TEST(KeyDecoder, PlainKeys) {
  EXPECT_EQ(keys("K\r\nk"),
            (std::vector<KeyString>{KeyString("K"), KeyString("\r"), KeyString("\r"), KeyString("k")}));
  EXPECT_EQ(keys("\x7f"), std::vector<KeyString>{KeyString("\x08")});
  EXPECT_EQ(keys(std::string_view("\0", 1)), std::vector<KeyString>{KeyString::extended(3)});
}

// Whatever is cut off at the end waits for the escape delay of quiet, and
// not a nanosecond longer.
TEST(KeyDecoder, LoneEscWaitsForTheDelayThenArrives) {
  struct Case {
    const char* bytes;
    std::chrono::nanoseconds quiet;
    std::vector<KeyString> keys;
    std::size_t consumed;
  };
  const KeyString esc("\x1b");
  const KeyString refused = KeyString::extended(scan::Unknown);
  for (const Case& c : {
           Case{"\x1b", 0ns, {}, 0},
           Case{"\x1b", 24ms, {}, 0},
           Case{"\x1b", 25ms - 1ns, {}, 0},
           Case{"\x1b", 25ms, {esc}, 1},
           Case{"\x1b", 26ms, {esc}, 1},
           Case{"\x1b", 500ms, {esc}, 1},
           Case{"a\x1b", 24ms, {KeyString("a")}, 1},
           Case{"a\x1b", 25ms, {KeyString("a"), esc}, 2},
           Case{"\x1b[1;", 24ms, {}, 0},
           Case{"\x1b[1;", 25ms, {refused}, 4},
           Case{"\xe2\x82", 24ms, {}, 0},
           Case{"\xe2\x82", 25ms, {refused}, 2},
           // A whole key needs no quiet at all.
           Case{"\x1b[A", 0ns, {KeyString::extended(scan::Up)}, 3},
       }) {
    SCOPED_TRACE(std::string(c.bytes + (c.bytes[0] == 27)) + " after " + std::to_string(c.quiet.count()) +
                 " ns");
    DecodedKeys d = decode_keys(c.bytes, c.quiet);
    EXPECT_EQ(d.keys, c.keys);
    EXPECT_EQ(d.consumed, c.consumed);
  }
}

TEST(KeyDecoder, HalfASequenceIsKeptUntilTheRestComes) {
  for (const char* part : {"\x1b[", "\x1b[1", "\x1b[1;", "\x1bO", "\x1b[["}) {
    DecodedKeys d = decode_keys(part, 0ns);
    EXPECT_TRUE(d.keys.empty()) << part + 1;
    EXPECT_EQ(d.consumed, 0u);
  }
  // Given up on after the delay: one refused key, never Esc plus letters.
  EXPECT_EQ(keys("\x1b[1;", kEscapeDelay), std::vector<KeyString>{KeyString::extended(scan::Unknown)});
}

TEST(KeyDecoder, EscTypedAheadOfAnotherKeyIsTwoKeys) {
  EXPECT_EQ(keys("\x1bY"), (std::vector<KeyString>{KeyString("\x1b"), KeyString("Y")}));
  EXPECT_EQ(keys("\x1b\x1b[A"), (std::vector<KeyString>{KeyString("\x1b"), KeyString::extended(scan::Up)}));
}

TEST(KeyDecoder, KeysAfterASequenceFollowInOrder) {
  EXPECT_EQ(keys("a\x1b[Db\x1b[18~c"),
            (std::vector<KeyString>{KeyString("a"), KeyString::extended(scan::Left), KeyString("b"),
                                    KeyString::extended(scan::F7), KeyString("c")}));
}

TEST(KeyDecoder, Utf8CharactersMapToTheirPcCodeOrAreRefused) {
  EXPECT_EQ(keys("\xc3\xa9"), std::vector<KeyString>{KeyString::character(130)});               // é
  EXPECT_EQ(keys("\xe2\x82\xac"), std::vector<KeyString>{KeyString::extended(scan::Unknown)});  // euro sign
  EXPECT_EQ(keys("\xff"), std::vector<KeyString>{KeyString::extended(scan::Unknown)});
  EXPECT_EQ(keys("\xc3y"), (std::vector<KeyString>{KeyString::extended(scan::Unknown), KeyString("y")}));
  DecodedKeys half = decode_keys("\xe2\x82", 0ns);
  EXPECT_EQ(half.consumed, 0u);
}

TEST(KeyDecoder, NoInputCrashesOrLoses) {
  // Every byte string decodes fully once settled, whatever it holds.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    int len = static_cast<int>(seed % 12);
    for (int i = 0; i < len; ++i) {
      seed = seed * 1103515245u + 12345u;
      const char pool[] = {'\x1b', '[', 'O', '1', ';', '~', 'A', '\xc3', '\xa9', '\x80', 'x', '\r'};
      bytes += pool[(seed >> 16) % sizeof pool];
    }
    seed = seed * 1103515245u + 12345u;
    DecodedKeys d = decode_keys(bytes, kEscapeDelay);
    EXPECT_EQ(d.consumed, bytes.size());
    for (const KeyString& k : d.keys) EXPECT_FALSE(k.empty());
  }
}

}  // namespace
}  // namespace pacemark
