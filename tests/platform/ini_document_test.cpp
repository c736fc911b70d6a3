#include "platform/ini_document.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(IniDocument, KeepsWhatIsWellFormedAndWritesItBackInOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"groups and keys", "[A]\na=1\nb = two words \n\n[B]\nc=\n",
         "[A]\na=1\nb=two words\n\n[B]\nc=\n"},
        {"keys before a header", "x=1\n[A]\na=1\n", "[General]\nx=1\n\n[A]\na=1\n"},
        {"carriage returns and comments", "; note\r\n[A]\r\n# more\r\na=1\r\n", "[A]\na=1\n"},
        {"duplicate group and key", "[A]\na=1\nb=2\n[B]\nc=3\n[A]\na=4\n",
         "[A]\na=4\nb=2\n\n[B]\nc=3\n"},
        {"keys of a broken header", "[A]\na=1\n[B\nb=2\n[]\nc=3\n[A]\nd=4\n", "[A]\na=1\nd=4\n"},
        {"header without keys", "[A]\n[B]\nb=1\n", "[B]\nb=1\n"},
        {"lines without a key", "[A]\n=1\nplain\na=1\n", "[A]\na=1\n"},
        {"UTF-8 value", "[A]\na=caf\xc3\xa9\n", "[A]\na=caf\xc3\xa9\n"},
        {"broken UTF-8 and control bytes", "[A]\na=\xc3(\nb=\xed\xa0\x80\nc=x\x01y\nd=ok\n",
         "[A]\nd=ok\n"},
        {"non-ASCII key", "[A]\nk\xc3\xa9y=1\nkey=2\n", "[A]\nkey=2\n"},
        {"no final newline", "[A]\na=1", "[A]\na=1\n"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\na=1\n", "[A]\na=1\n"},
        {"byte-order mark past the start",
         "[A]\n\xEF\xBB\xBF"
         "b=1\na=1\n",
         "[A]\na=1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniDocument::Parse(c.text, 1024).Serialize(), c.written) << c.name;
    }
}

TEST(IniDocument, KeepsNoMoreThanItsBudget) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "[g" + std::to_string(i) + "]\nkey=value\n";
    const IniDocument doc = IniDocument::Parse(text, 200);
    // "[gN]" plus "key=value": at most 200 bytes of them.
    std::size_t kept = 0;
    for (const auto& g : doc.groups())
        kept += g.name.size() + 3 + 4 + 6;
    EXPECT_LE(kept, 200u);
    EXPECT_GE(doc.groups().size(), 9u);
    EXPECT_EQ(doc.groups().front().name, "g0");

    // What the program sets is never refused for want of room, and keys it sets keep
    // their place.
    IniDocument full = IniDocument::Parse(text, 200);
    EXPECT_TRUE(full.Set("Settings", "A", "1"));
    EXPECT_TRUE(full.Set("g0", "key", "2"));
    EXPECT_FALSE(full.Set("Settings", "bad=name", "1"));
    EXPECT_FALSE(full.Set("Settings", "B", "line\nbreak"));
    EXPECT_EQ(*full.Find("Settings", "A"), "1");
    EXPECT_EQ(full.Serialize().substr(0, 14), "[g0]\nkey=2\n\n[g");
    EXPECT_EQ(full.Find("Settings", "B"), nullptr);
}

} // namespace
} // namespace zarnel
