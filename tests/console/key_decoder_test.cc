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
    Key scan;
  };
  for (Case c :
       {Case{"\x1b[A", Key::Up},        Case{"\x1bOA", Key::Up},         Case{"\x1b[B", Key::Down},
        Case{"\x1b[C", Key::Right},     Case{"\x1b[D", Key::Left},       Case{"\x1b[H", Key::Home},
        Case{"\x1b[F", Key::End},       Case{"\x1b[1~", Key::Home},      Case{"\x1b[4~", Key::End},
        Case{"\x1b[5~", Key::PgUp},     Case{"\x1b[6~", Key::PgDn},      Case{"\x1b[2~", Key::Ins},
        Case{"\x1b[3~", Key::Del},      Case{"\x1bOP", Key::F1},         Case{"\x1bOS", Key::F4},
        Case{"\x1b[11~", Key::F1},      Case{"\x1b[15~", Key::F5},       Case{"\x1b[18~", Key::F7},
        Case{"\x1b[19~", Key::F8},      Case{"\x1b[21~", Key::F10},      Case{"\x1b[24~", Key::F12},
        Case{"\x1b[[A", Key::F1},       Case{"\x1b[1;2D", Key::Left},    Case{"\x1b[15;5~", Key::F5},
        Case{"\x1b[99~", Key::Unknown}, Case{"\x1b[200~", Key::Unknown}, Case{"\x1b[Z", Key::Unknown}}) {
    auto out = keys(c.bytes, 0ns);
    ASSERT_EQ(out.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(out[0], KeyString(c.scan)) << c.bytes + 1;
  }
}

// A parameter other than a plain 1 (or a modifier after it) makes another
// sequence, not the key: Esc [ 2 A moves a cursor up two rows, which no key
// sends. Such a sequence is one refused key, never a key and stray letters.
TEST(KeyDecoder, ParametersOtherThanAModifierMakeNoKey) {
  struct Case {
    const char* bytes;
    Key scan;
  };
  for (Case c : {
           Case{"\x1b[2A", Key::Unknown},
           Case{"\x1b[12B", Key::Unknown},
           Case{"\x1b[3D", Key::Unknown},
           Case{"\x1b[5H", Key::Unknown},
           Case{"\x1b[2;5A", Key::Unknown},
           Case{"\x1b[?1A", Key::Unknown},       // a private parameter
           Case{"\x1b[<0;10;5M", Key::Unknown},  // a mouse report
           Case{"\x1b[1A", Key::Up},             // 1 is what no parameter means
           Case{"\x1b[1;5A", Key::Up},           // Ctrl: the arrow's scan code stays
           Case{"\x1b[;2A", Key::Up},            // an empty parameter is 1
           Case{"\x1b[1;2P", Key::F1},           // Shift+F1
           Case{"\x1b[2;5~", Key::Ins},
           Case{"\x1b[3;2~", Key::Del},
           Case{"\x1b[5;3~", Key::PgUp},
       }) {
    auto out = keys(c.bytes, 0ns);
    ASSERT_EQ(out.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(out[0], KeyString(c.scan)) << c.bytes + 1;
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
  const KeyString refused = KeyString(Key::Unknown);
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
           Case{"\x1b[A", 0ns, {KeyString(Key::Up)}, 3},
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
  EXPECT_EQ(keys("\x1b[1;", kEscapeDelay), std::vector<KeyString>{KeyString(Key::Unknown)});
}

TEST(KeyDecoder, EscTypedAheadOfAnotherKeyIsTwoKeys) {
  EXPECT_EQ(keys("\x1bY"), (std::vector<KeyString>{KeyString("\x1b"), KeyString("Y")}));
  EXPECT_EQ(keys("\x1b\x1b[A"), (std::vector<KeyString>{KeyString("\x1b"), KeyString(Key::Up)}));
}

TEST(KeyDecoder, KeysAfterASequenceFollowInOrder) {
  EXPECT_EQ(keys("a\x1b[Db\x1b[18~c"),
            (std::vector<KeyString>{KeyString("a"), KeyString(Key::Left), KeyString("b"), KeyString(Key::F7),
                                    KeyString("c")}));
}

TEST(KeyDecoder, Utf8CharactersMapToTheirPcCodeOrAreRefused) {
  EXPECT_EQ(keys("\xc3\xa9"), std::vector<KeyString>{KeyString::character(130)});    // é
  EXPECT_EQ(keys("\xe2\x82\xac"), std::vector<KeyString>{KeyString(Key::Unknown)});  // euro sign
  EXPECT_EQ(keys("\xff"), std::vector<KeyString>{KeyString(Key::Unknown)});
  EXPECT_EQ(keys("\xc3y"), (std::vector<KeyString>{KeyString(Key::Unknown), KeyString("y")}));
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
