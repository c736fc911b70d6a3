#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarnel {

// The settings file's text: "[Group]" headers and "key=value" lines, as QSettings writes
// its INI files. The text is kept byte for byte: comments, blank lines, lines that do not
// parse, other programs' groups and the file's own line ends all stay as they are, and
// setting a value rewrites or adds just the one line that holds it. Reading takes only what
// is well formed: a header of printable ASCII, a key of printable ASCII and a value of
// printable UTF-8; keys under a header that did not parse belong to no group. A group
// that appears twice reads as one, and a key that appears twice reads with its last value.
// Keys before the first header belong to "General", as in QSettings. Lines end with
// "\n", "\r\n" or a lone "\r". A UTF-8 byte-order mark at the start is not part of the
// first line.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string text)
        : m_text(std::move(text)) {}

    // The value of `key` in `group`, or nothing.
    std::optional<std::string> find(std::string_view group, std::string_view key) const;
    // Sets `key` in `group`: every well-formed line of that key in the group is rewritten
    // with the value; without one, a line is added after the group's last key (the group's
    // last header when it has none), and a group that is not there is added at the end.
    // Only well-formed names and values are stored; returns false for anything else.
    bool set(std::string_view group, std::string_view key, std::string_view value);

    // The file's text.
    const std::string& text() const { return m_text; }

    static bool isName(std::string_view text);
    static bool isValue(std::string_view text);

private:
    std::string m_text;
};

} // namespace zarnel
