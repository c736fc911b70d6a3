/*
 * Checks reading and rewriting of INI text held in memory, mostly through tables of small byte
 * strings. Reading parses a text and asks for one key of one group; a missing or malformed entry
 * gives nothing, which is distinct from an empty value. Writing sets one key, compares the whole
 * text byte for byte, and parses the result again to see that the new value is found. The last
 * test does both on a text with thousands of groups.
 */
#include "platform/ini_document.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(IniDocument, ReadsWhatIsWellFormed) {
    struct Case {
        const char* name;
        std::string text;
        const char* group;
        const char* key;
        std::optional<std::string> value;
    };
    // Malformed input costs only the entry concerned, and a lookup gives nothing for it. A
    // byte-order mark is skipped at the very start only; later it becomes part of the key, which
    // is then not ASCII. The NUL case passes its length of 12, because a plain literal would end
    // at the first NUL.
    const std::vector<Case> cases = {
        {"plain", "[A]\na=1\n", "A", "a", "1"},
        {"spaces around", "[ A ]\n b = two words \n", "A", "b", "two words"},
        {"empty value", "[A]\nc=\n", "A", "c", ""},
        {"keys before a header", "x=1\n[A]\na=1\n", "General", "x", "1"},
        {"CR LF ends and comments", "; note\r\n[A]\r\n# more\r\na=1\r\n", "A", "a", "1"},
        {"CR-only ends", "[B]\rb=0\r[A]\ra=1\r", "A", "a", "1"},
        {"group twice, last value wins", "[A]\na=1\n[B]\na=3\n[A]\na=4\n", "A", "a", "4"},
        {"key of another group", "[A]\na=1\n[B]\nb=2\n", "B", "a", std::nullopt},
        {"key under a broken header", "[A]\na=1\n[B\nb=2\n", "B", "b", std::nullopt},
        {"key under an empty header", "[]\nc=3\n", "", "c", std::nullopt},
        {"line without a key", "[A]\n=1\n", "A", "", std::nullopt},
        {"UTF-8 value", "[A]\na=caf\xc3\xa9\n", "A", "a", "caf\xc3\xa9"},
        {"broken UTF-8", "[A]\na=\xc3(\n", "A", "a", std::nullopt},
        {"surrogate", "[A]\nb=\xed\xa0\x80\n", "A", "b", std::nullopt},
        {"control byte", "[A]\nc=x\x01y\n", "A", "c", std::nullopt},
        {"non-ASCII key", "[A]\nk\xc3\xa9y=1\n", "A", "k\xc3\xa9y", std::nullopt},
        {"no final line end", "[A]\na=1", "A", "a", "1"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\na=1\n", "A", "a", "1"},
        {"byte-order mark past the start",
         "[A]\n\xEF\xBB\xBF"
         "b=1\n",
         "A", "b", std::nullopt},
        {"NUL bytes around", std::string("\0\0\n[A]\na=1\n\0", 12), "A", "a", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniDocument(c.text).find(c.group, c.key), c.value) << c.name;
    }
}

// setting a value changes its own line and nothing else: comments, junk, other programs'
// groups and the file's line ends stay byte for byte.
TEST(IniDocument, SetChangesOnlyTheLinesOfItsKey) {
    // A new line goes after the last valid key of the group's last section, or right after the
    // header if that section has none. In the junk case Z=\xff is not valid, so it stays and Z=5
    // lands above it. A rewritten line loses its spaces, and a new group is set off by an empty
    // line.
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };
    // Each case sets Settings/Z to 5.
    const std::vector<Case> cases = {
        {"empty file", "", "[Settings]\nZ=5\n"},
        {"rewritten in place", "[Settings]\nA=1\n Z = 0 \nB=2\n", "[Settings]\nA=1\nZ=5\nB=2\n"},
        {"every line of the key", "[Settings]\nZ=0\n[O]\nZ=7\n[Settings]\nZ=1\n",
         "[Settings]\nZ=5\n[O]\nZ=7\n[Settings]\nZ=5\n"},
        {"added after the group's last key", "[Settings]\nA=1\n; c\n\n[O]\nx=1\n",
         "[Settings]\nA=1\nZ=5\n; c\n\n[O]\nx=1\n"},
        {"added to the group's last section", "[Settings]\nA=1\n[O]\nx=1\n[Settings]\n",
         "[Settings]\nA=1\n[O]\nx=1\n[Settings]\nZ=5\n"},
        {"added after a last line without an end", "[Settings]\nA=1", "[Settings]\nA=1\nZ=5\n"},
        {"group added at the end", "; mine\n[O]\nx=1\n", "; mine\n[O]\nx=1\n\n[Settings]\nZ=5\n"},
        {"group added after text without an end", "[O]\nx=1", "[O]\nx=1\n\n[Settings]\nZ=5\n"},
        {"junk kept", "\x01junk\n[Settings]\n@@@\nZ=\xff\n[bad\nZ=1\n",
         "\x01junk\n[Settings]\nZ=5\n@@@\nZ=\xff\n[bad\nZ=1\n"},
        {"CR LF ends", "[Settings]\r\nA=1\r\n", "[Settings]\r\nA=1\r\nZ=5\r\n"},
        {"CR-only ends", "[O]\rx=1\r", "[O]\rx=1\r\r[Settings]\rZ=5\r"},
        {"CR-only ends, added to the group", "[Settings]\rA=1\r", "[Settings]\rA=1\rZ=5\r"},
        {"stray CR in a file of line feeds", "[Settings]\nA=1\r", "[Settings]\nA=1\rZ=5\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Settings]\nZ=1\n", "\xEF\xBB\xBF[Settings]\nZ=5\n"},
    };
    for (const Case& c : cases) {
        IniDocument doc(c.text);
        EXPECT_TRUE(doc.set("Settings", "Z", "5")) << c.name;
        EXPECT_EQ(doc.text(), c.written) << c.name;
        // Parsing afresh shows that the written text itself carries the value, not just the state
        // of doc.
        EXPECT_EQ(IniDocument(doc.text()).find("Settings", "Z"), "5") << c.name;
    }

    // One document takes all three refused calls, so the final comparison shows that none of them
    // left a trace. A line break inside a value would otherwise start a line of its own.
    IniDocument doc("[Settings]\nA=1\n");
    EXPECT_FALSE(doc.set("Settings", "bad=name", "1"));
    EXPECT_FALSE(doc.set("Settings", "B", "line\nbreak"));
    EXPECT_FALSE(doc.set("Set[tings", "B", "1"));
    EXPECT_EQ(doc.text(), "[Settings]\nA=1\n");
}

// The group is found wherever it stands, behind any number of other groups and keys.
TEST(IniDocument, FindsItsGroupBehindManyOthers) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "[g" + std::to_string(i) + "]\nkey=value\n";
    text += "[Settings]\nHexUpperCase=0\n";
    IniDocument doc(text);
    EXPECT_EQ(doc.find("Settings", "HexUpperCase"), "0");
    EXPECT_EQ(doc.find("g9999", "key"), "value");
    ASSERT_TRUE(doc.set("Settings", "ZeroFill", "0"));
    // Settings is the last group, so the new key lands at the very end and everything before it
    // must be unchanged.
    EXPECT_EQ(doc.text(), text + "ZeroFill=0\n");
}

} // namespace
} // namespace zarnel
