// Reads arbitrary bytes as the settings file and checks what the store relies on: what is
// kept is well formed and within the size budget, a leading byte-order mark is skipped, and
// the text written back reads as the same document (so a file does not change from one
// save to the next).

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
    // The first byte picks the budget, so that inputs reach both sides of it.
    const std::size_t budget = size > 0 ? std::size_t(data[0]) * 4 : 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const IniDocument doc = IniDocument::Parse(text, budget);

    std::size_t kept = 0;
    for (const auto& group : doc.groups()) {
        check(IniDocument::IsName(group.name), "group name not well formed");
        check(!group.entries.empty(), "empty group kept");
        kept += group.name.size() + 3;
        for (const auto& [key, value] : group.entries) {
            check(IniDocument::IsName(key), "key not well formed");
            check(IniDocument::IsValue(value), "value not well formed");
            const std::string* found = doc.Find(group.name, key);
            check(found != nullptr && *found == value, "key not found with its value");
            kept += key.size() + value.size() + 2;
        }
    }
    check(kept <= budget, "more kept than the budget");

    // A UTF-8 byte-order mark in front changes nothing.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
        const std::string marked = std::string(kByteOrderMark) + std::string(text);
        check(IniDocument::Parse(marked, budget).Serialize() == doc.Serialize(),
              "a byte-order mark changed what was read");
    }

    const std::string written = doc.Serialize();
    const IniDocument again = IniDocument::Parse(written, written.size());
    check(again.Serialize() == written, "written text does not read back the same");
    return 0;
}
