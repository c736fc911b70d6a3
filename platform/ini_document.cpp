#include "platform/ini_document.h"

#include <algorithm>
#include <unordered_map>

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

} // namespace

bool IniDocument::IsName(std::string_view text) {
    if (text.empty() || trimmed(text).size() != text.size())
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c <= 0x7E && c != '[' && c != ']' && c != '=';
    });
}

bool IniDocument::IsValue(std::string_view text) {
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

IniDocument IniDocument::Parse(std::string_view text, std::size_t budget) {
    IniDocument doc;
    std::size_t bytes = 0;
    // Indexes for the parse only: a junk file may hold many thousands of names.
    std::unordered_map<std::string, std::size_t> groupIndex;
    std::vector<std::unordered_map<std::string, std::size_t>> keyIndex;
    std::string currentName = "General";
    bool headerParsed = true;
    // Editors may begin UTF-8 text with a byte-order mark; it is not part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;

        if (line.front() == '[') {
            const std::string_view name =
                line.back() == ']' ? trimmed(line.substr(1, line.size() - 2)) : std::string_view{};
            headerParsed = IsName(name);
            currentName = std::string(name);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!headerParsed || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (!IsName(key) || !IsValue(value))
            continue;

        // A group is created with its first key, so a header alone costs nothing.
        auto group = groupIndex.find(currentName);
        if (group == groupIndex.end()) {
            const std::size_t cost = currentName.size() + key.size() + value.size() + 5;
            if (bytes + cost > budget)
                continue;
            bytes += cost;
            group = groupIndex.emplace(currentName, doc.m_groups.size()).first;
            doc.m_groups.push_back({currentName, {{std::string(key), std::string(value)}}});
            keyIndex.push_back({{std::string(key), 0}});
            continue;
        }
        Group& g = doc.m_groups[group->second];
        auto& keys = keyIndex[group->second];
        if (auto found = keys.find(std::string(key)); found != keys.end()) {
            std::string& stored = g.entries[found->second].second;
            if (bytes - stored.size() + value.size() > budget)
                continue;
            bytes = bytes - stored.size() + value.size();
            stored = std::string(value);
            continue;
        }
        const std::size_t cost = key.size() + value.size() + 2;
        if (bytes + cost > budget)
            continue;
        bytes += cost;
        keys.emplace(std::string(key), g.entries.size());
        g.entries.emplace_back(key, value);
    }
    return doc;
}

IniDocument::Group* IniDocument::findGroup(std::string_view name) {
    auto found = std::find_if(m_groups.begin(), m_groups.end(),
                              [&](const Group& g) { return g.name == name; });
    return found == m_groups.end() ? nullptr : &*found;
}

const std::string* IniDocument::Find(std::string_view group, std::string_view key) const {
    auto g = std::find_if(m_groups.begin(), m_groups.end(),
                          [&](const Group& candidate) { return candidate.name == group; });
    if (g == m_groups.end())
        return nullptr;
    auto e = std::find_if(g->entries.begin(), g->entries.end(),
                          [&](const Entry& candidate) { return candidate.first == key; });
    return e == g->entries.end() ? nullptr : &e->second;
}

bool IniDocument::Set(std::string_view group, std::string_view key, std::string_view value) {
    if (!IsName(group) || !IsName(key) || !IsValue(value))
        return false;
    Group* g = findGroup(group);
    if (g == nullptr) {
        m_groups.push_back({std::string(group), {}});
        g = &m_groups.back();
    }
    auto e = std::find_if(g->entries.begin(), g->entries.end(),
                          [&](const Entry& candidate) { return candidate.first == key; });
    if (e != g->entries.end())
        e->second = std::string(value);
    else
        g->entries.emplace_back(key, value);
    return true;
}

std::string IniDocument::Serialize() const {
    std::string text;
    for (const Group& g : m_groups) {
        if (g.entries.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += '[';
        text += g.name;
        text += "]\n";
        for (const auto& [key, value] : g.entries) {
            text += key;
            text += '=';
            text += value;
            text += '\n';
        }
    }
    return text;
}

} // namespace zarnel
