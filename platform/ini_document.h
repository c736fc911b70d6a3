#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarnel {

// The settings file's text: "[Group]" headers and "key=value" lines, as QSettings writes
// its INI files. Reading keeps only what is well formed: a header of printable ASCII, a
// key of printable ASCII and a value of printable UTF-8. Comments, blank lines and
// anything else are dropped, as are the keys under a header that did not parse. A group
// that appears twice is merged, and a key that appears twice keeps its last value in the
// place of its first. Keys before the first header belong to "General", as in QSettings.
// A UTF-8 byte-order mark at the start is skipped.
class IniDocument {
public:
    using Entry = std::pair<std::string, std::string>;
    struct Group {
        std::string name;
        std::vector<Entry> entries;
    };

    // Parses `text`, keeping what is well formed while the kept headers, keys and values
    // add up to at most `budget` bytes: a file of junk lines that happen to parse cannot
    // grow into a file of junk groups. Lines past the budget are dropped.
    static IniDocument Parse(std::string_view text, std::size_t budget);

    // The value of `key` in `group`, or null.
    const std::string* Find(std::string_view group, std::string_view key) const;
    // Sets `key` in `group`, adding the group at the end and the key at the end of its group
    // when they are new. Only well-formed names and values are stored; returns false for
    // anything else.
    bool Set(std::string_view group, std::string_view key, std::string_view value);

    // The text of the file: each group as its header and its key lines, groups separated by
    // a blank line.
    std::string Serialize() const;

    const std::vector<Group>& groups() const { return m_groups; }

    static bool IsName(std::string_view text);
    static bool IsValue(std::string_view text);

private:
    Group* findGroup(std::string_view name);
    std::vector<Group> m_groups;
};

} // namespace zarnel
