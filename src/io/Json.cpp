// SPDX-License-Identifier: MIT
#include "io/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace ribcraft {

// Each factory starts from a default value, which is null with zero, false and empty fields, and
// sets only the kind and the field that kind reads. The other fields keep their defaults, so
// asNumber() on a Bool value gives 0.
JsonValue JsonValue::boolean(bool b) {
    JsonValue v;
    v.m_kind = Kind::Bool, v.m_bool = b;
    return v;
}

JsonValue JsonValue::number(double x) {
    JsonValue v;
    v.m_kind = Kind::Number, v.m_number = x;
    return v;
}

JsonValue JsonValue::string(std::string s) {
    JsonValue v;
    v.m_kind = Kind::String, v.m_string = std::move(s);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.m_kind = Kind::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.m_kind = Kind::Object;
    return v;
}

// This is a linear scan in member order that returns the first match. On an array or scalar,
// m_members is empty, so the result is nullptr.
const JsonValue* JsonValue::find(std::string_view name) const {
    for (const auto& [key, value] : m_members)
        if (key == name) return &value;
    return nullptr;
}

// A name that is already present has its value replaced in place and keeps its position; a new
// name is appended at the end. The returned reference points into m_members, so a later append
// that reallocates the vector invalidates it.
JsonValue& JsonValue::set(const std::string& name, JsonValue value) {
    for (auto& [key, existing] : m_members)
        if (key == name) return existing = std::move(value);
    m_members.emplace_back(name, std::move(value));
    return m_members.back().second;
}

JsonValue& JsonValue::push(JsonValue value) {
    // The returned reference lives in m_items and is invalidated when a later push reallocates the
    // vector.
    m_items.push_back(std::move(value));
    return m_items.back();
}

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 32) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string numberText(double v) {
    // JSON has no NaN or infinity, so such values are written as null and read back as a null
    // value.
    if (!std::isfinite(v)) return "null";
    std::ostringstream out;
    // The classic locale keeps '.' as the decimal sign whatever the user's locale is. With
    // precision 15 in the default float format, 0.1 gives "0.1" and 1e20 gives "1e+20".
    out.imbue(std::locale::classic());
    out.precision(15);
    out << v;
    return out.str();
}

// This is a recursive descent reader over a view it does not own, so the text must outlive the
// parser. m_pos only moves forward, except for number's reset, and m_why holds the reason for the
// latest failure, which fault() reports.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    Result<JsonValue> document() {
        JsonValue v;
        if (!value(v, 0)) return fault();
        blanks();
        // Only blanks may follow the single top-level value, so "1 2" is refused here.
        if (m_pos != m_text.size()) {
            m_why = "text after the end of the document";
            return fault();
        }
        return v;
    }

private:
    Status fault() const {
        int line = 1;
        for (size_t i = 0; i < m_pos && i < m_text.size(); ++i)
            line += m_text[i] == '\n';
        return Status::Error(ErrorKind::BadFile,
                             "not a JSON document (line " + std::to_string(line) + ": " + m_why + ")");
    }

    void blanks() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    bool fail(const char* why) {
        m_why = why;
        return false;
    }

    bool literal(std::string_view word) {
        // substr clamps at the end of the text, so "tru" at the end compares unequal instead of
        // reading past it.
        if (m_text.substr(m_pos, word.size()) != word) return fail("unknown word");
        m_pos += word.size();
        return true;
    }

    bool value(JsonValue& out, int depth) {
        // depth counts the arrays and objects enclosing this value, with 0 for the top-level
        // value. A value inside 65 nested containers is refused.
        if (depth > 64) return fail("nested too deeply");
        blanks();
        if (m_pos >= m_text.size()) return fail("the document ends early");
        const char c = m_text[m_pos];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = JsonValue::string(std::move(s));
            return true;
        }
        // The comma expression makes the assignment run only after literal() succeeds, and it then
        // yields true.
        if (c == 't') return literal("true") && (out = JsonValue::boolean(true), true);
        if (c == 'f') return literal("false") && (out = JsonValue::boolean(false), true);
        if (c == 'n') return literal("null") && (out = JsonValue(), true);
        // Every other first character goes to number(), which reports "a value was expected" when
        // no number character is present.
        return number(out);
    }

    bool number(JsonValue& out) {
        const size_t start = m_pos;
        // The scan takes the longest run of number characters without checking their order. The
        // stream below then has to consume all of it, so "1.5e3" gives 1500, but "1-2" stops at
        // '-' and fails the eof() test.
        while (m_pos < m_text.size() &&
               std::string_view("+-0123456789.eE").find(m_text[m_pos]) != std::string_view::npos)
            ++m_pos;
        if (m_pos == start) return fail("a value was expected");
        std::istringstream in(std::string(m_text.substr(start, m_pos - start)));
        in.imbue(std::locale::classic());
        double v = 0;
        in >> v;
        if (in.fail() || !in.eof() || !std::isfinite(v)) {
            // Moving back to the start makes fault() report the line where the bad number begins.
            m_pos = start;
            return fail("not a number");
        }
        out = JsonValue::number(v);
        return true;
    }

    // The caller leaves m_pos on the opening quote, and on success m_pos ends just past the
    // closing quote. Decoded bytes are appended to out.
    bool string(std::string& out) {
        ++m_pos; // the opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 32) return fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unclosed
            // string.
            if (m_pos >= m_text.size()) break;
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (m_pos + 4 > m_text.size()) return fail("a short \\u escape");
                const std::string hex(m_text.substr(m_pos, 4));
                char* end = nullptr;
                const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
                // strtoul stops at the first non-hex character, so the end pointer must sit
                // exactly four characters on. For example, "00e9" gives 0xE9.
                if (end != hex.c_str() + 4) return fail("a bad \\u escape");
                m_pos += 4;
                // UTF-8 of the code point (surrogate pairs are kept as two code points).
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    // For 0xE9 the bytes are 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    // Four hex digits give at most 0xFFFF, so three bytes are always enough.
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                return fail("an unknown escape in a string");
            }
        }
        return fail("a string is not closed");
    }

    bool array(JsonValue& out, int depth) {
        ++m_pos;
        out = JsonValue::array();
        blanks();
        // An empty array is handled before the loop. A trailing comma, as in "[1,]", makes value()
        // meet ']' and fail.
        if (m_pos < m_text.size() && m_text[m_pos] == ']') return ++m_pos, true;
        for (;;) {
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            out.push(std::move(item));
            blanks();
            if (m_pos >= m_text.size()) return fail("an array is not closed");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == ']') return ++m_pos, true;
            return fail("',' or ']' was expected");
        }
    }

    bool object(JsonValue& out, int depth) {
        ++m_pos;
        out = JsonValue::object();
        blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') return ++m_pos, true;
        for (;;) {
            // This skips the blanks after a comma before the next member name.
            blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return fail("a member name was expected");
            std::string name;
            if (!string(name)) return false;
            blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') return fail("':' was expected");
            ++m_pos;
            JsonValue v;
            if (!value(v, depth + 1)) return false;
            // The check runs after the value is read, so a repeated name is reported where its
            // value ends.
            if (out.find(name)) return fail("a member name is repeated");
            out.set(name, std::move(v));
            blanks();
            if (m_pos >= m_text.size()) return fail("an object is not closed");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == '}') return ++m_pos, true;
            return fail("',' or '}' was expected");
        }
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_why;
};

} // namespace

std::string JsonValue::write(int indent) const {
    // indent is the column of the line that holds this value. Children are indented by indent+2,
    // and the closing bracket goes at indent. At indent 0, {"a":[1]} becomes "{\n  \"a\": [\n
    // 1\n  ]\n}", with no final newline.
    const std::string pad(static_cast<size_t>(indent) + 2, ' '), end(static_cast<size_t>(indent), ' ');
    switch (m_kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return m_bool ? "true" : "false";
    case Kind::Number:
        return numberText(m_number);
    case Kind::String:
        return quoted(m_string);
    case Kind::Array: {
        if (m_items.empty()) return "[]";
        std::string out = "[\n";
        for (size_t i = 0; i < m_items.size(); ++i)
            out += pad + m_items[i].write(indent + 2) + (i + 1 < m_items.size() ? ",\n" : "\n");
        return out + end + "]";
    }
    case Kind::Object: {
        if (m_members.empty()) return "{}";
        std::string out = "{\n";
        for (size_t i = 0; i < m_members.size(); ++i)
            out += pad + quoted(m_members[i].first) + ": " + m_members[i].second.write(indent + 2) +
                   (i + 1 < m_members.size() ? ",\n" : "\n");
        return out + end + "}";
    }
    }
    // This is reached only when m_kind holds none of the enumerators.
    return "null";
}

Result<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).document();
}

} // namespace ribcraft
