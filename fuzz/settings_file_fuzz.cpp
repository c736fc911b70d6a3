// Reads arbitrary bytes as the settings file and checks what the store relies on: the text
// is kept as it is, a value set reads back, setting it changes no other key's value,
// setting it again changes nothing, and a leading byte-order mark changes nothing that
// is read.

#include "platform/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zarnel::IniDocument;
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniDocument doc(text);
    check(doc.text() == text, "the text did not stay as it was");

    // Keys the program reads, and ones of another group, before and after a save.
    const auto other = doc.find("Window", "Position");
    const auto sibling = doc.find("Settings", "ZeroFill");
    check(doc.set("Settings", "HexUpperCase", "-1"), "a well-formed value was refused");
    check(doc.find("Settings", "HexUpperCase") == "-1", "the value set does not read back");
    check(doc.find("Window", "Position") == other, "another group's key changed");
    check(doc.find("Settings", "ZeroFill") == sibling, "another key of the group changed");

    const std::string once = doc.text();
    check(IniDocument(once).find("Settings", "HexUpperCase") == "-1", "saved text reads back");
    doc.set("Settings", "HexUpperCase", "-1");
    check(doc.text() == once, "setting the same value again changed the text");

    // A UTF-8 byte-order mark in front changes nothing that is read.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).substr(0, kByteOrderMark.size()) != kByteOrderMark) {
        const IniDocument marked(std::string(kByteOrderMark) + text);
        check(marked.find("Settings", "ZeroFill") == sibling,
              "a byte-order mark changed what was read");
    }
    return 0;
}
