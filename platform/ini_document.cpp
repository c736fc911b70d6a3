#include "platform/ini_document.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zarnel {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Length of the UTF-8 sequence starting at `text[0]`, or 0 when it is not a valid one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

// One line of the text: where it starts, its content and the length of its line end.
struct Line {
    std::size_t begin;
    std::string_view content;
    std::size_t endLength;
    std::size_t end() const { return begin + content.size() + endLength; }
};

// Calls `visit(line)` for each line of `text`, after a leading byte-order mark. The next
// line feed and carriage return are each found with memchr, so a file of long junk lines
// costs little more than reading it.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t at =
        text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    const auto next = [&](char c, std::size_t from) {
        const void* found = from < size ? std::memchr(data + from, c, size - from) : nullptr;
        return found != nullptr ? std::size_t(static_cast<const char*>(found) - data) : size;
    };
    std::size_t feed = next('\n', at);
    std::size_t ret = next('\r', at);
    while (at < size) {
        if (feed < at)
            feed = next('\n', at);
        if (ret < at)
            ret = next('\r', at);
        const std::size_t stop = std::min(feed, ret);
        if (stop == size) {
            visit(Line{at, text.substr(at), 0});
            return;
        }
        const std::size_t ending = stop == ret && feed == stop + 1 && feed < size ? 2 : 1;
        visit(Line{at, text.substr(at, stop - at), ending});
        at = stop + ending;
    }
}

// What a line is to a reader, and the group it is read in.
class LineReader {
public:
    enum class Kind { Other, Header, Key };

    Kind read(std::string_view content) {
        const std::string_view line = trimmed(content);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            return Kind::Other;
        if (line.front() == '[') {
            const std::string_view name = line.back() == ']' && line.size() >= 2
                                              ? trimmed(line.substr(1, line.size() - 2))
                                              : std::string_view{};
            m_headerParsed = IniDocument::isName(name);
            m_group = name;
            return m_headerParsed ? Kind::Header : Kind::Other;
        }
        const std::size_t equals = line.find('=');
        if (!m_headerParsed || equals == std::string_view::npos)
            return Kind::Other;
        m_key = trimmed(line.substr(0, equals));
        m_value = trimmed(line.substr(equals + 1));
        return IniDocument::isName(m_key) && IniDocument::isValue(m_value) ? Kind::Key
                                                                           : Kind::Other;
    }
    std::string_view group() const { return m_group; }
    std::string_view key() const { return m_key; }
    std::string_view value() const { return m_value; }

private:
    std::string_view m_group = "General";
    bool m_headerParsed = true;
    std::string_view m_key;
    std::string_view m_value;
};

} // namespace

bool IniDocument::isName(std::string_view text) {
    if (text.empty() || trimmed(text).size() != text.size())
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c <= 0x7E && c != '[' && c != ']' && c != '=';
    });
}

bool IniDocument::isValue(std::string_view text) {
    if (trimmed(text).size() != text.size())
        return false;
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                return false;
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8Length(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::optional<std::string> IniDocument::find(std::string_view group, std::string_view key) const {
    std::optional<std::string> found;
    LineReader reader;
    forEachLine(m_text, [&](const Line& line) {
        if (reader.read(line.content) == LineReader::Kind::Key && reader.group() == group &&
            reader.key() == key) {
            found = std::string(reader.value());
        }
    });
    return found;
}

bool IniDocument::set(std::string_view group, std::string_view key, std::string_view value) {
    if (!isName(group) || !isName(key) || !isValue(value))
        return false;
    const std::string keyLine = std::string(key) + '=' + std::string(value);

    // The lines that hold the key, and where a new one would go; the line end of the line a
    // new one follows, or of the file's last line.
    std::vector<Line> matches;
    std::optional<Line> after;
    std::string_view afterEnd;
    std::string_view lastEnd;
    LineReader reader;
    const std::string_view text = m_text;
    forEachLine(text, [&](const Line& line) {
        const std::string_view end = text.substr(line.begin + line.content.size(), line.endLength);
        if (!end.empty())
            lastEnd = end;
        const LineReader::Kind kind = reader.read(line.content);
        if (kind == LineReader::Kind::Other || reader.group() != group)
            return;
        after = line;
        afterEnd = lastEnd;
        if (kind == LineReader::Kind::Key && reader.key() == key)
            matches.push_back(line);
    });
    // A lone carriage return ends lines only in a file that never uses a line feed; in any
    // other it is a stray byte, and a new line gets a line feed.
    std::string newline(after ? afterEnd : lastEnd);
    if (newline.empty() || (newline == "\r" && text.find('\n') != std::string_view::npos))
        newline = "\n";

    if (!matches.empty()) {
        std::string text;
        text.reserve(m_text.size() + matches.size() * keyLine.size());
        std::size_t copied = 0;
        for (const Line& line : matches) {
            text.append(m_text, copied, line.begin - copied);
            text += keyLine;
            copied = line.begin + line.content.size();
        }
        text.append(m_text, copied);
        m_text = std::move(text);
        return true;
    }
    if (after) {
        // A line with no end of its own (the last of the file) gets one first.
        std::string inserted = after->endLength == 0 ? newline : std::string();
        inserted += keyLine;
        inserted += newline;
        m_text.insert(after->end(), inserted);
        return true;
    }
    const bool ended = m_text.empty() || m_text.back() == '\n' || m_text.back() == '\r';
    if (!ended)
        m_text += newline;
    if (!m_text.empty())
        m_text += newline;
    m_text += '[';
    m_text += group;
    m_text += ']';
    m_text += newline;
    m_text += keyLine;
    m_text += newline;
    return true;
}

} // namespace zarnel
