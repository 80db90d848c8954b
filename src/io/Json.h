// SPDX-License-Identifier: MIT
#pragma once
// A small JSON value for the program's own text files (the wing file): null,
// booleans, numbers, strings, arrays and objects, read from text with a
// message that names the line of the first fault, and written indented with
// numbers to 15 significant digits. Object members keep their order.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Status.h"

namespace ribcraft {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue boolean(bool b);
    static JsonValue number(double v);
    static JsonValue string(std::string s);
    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool asBool() const { return m_bool; }
    double asNumber() const { return m_number; }
    const std::string& asString() const { return m_string; }
    const std::vector<JsonValue>& items() const { return m_items; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return m_members; }

    // The member of that name, or nullptr.
    const JsonValue* find(std::string_view name) const;
    // Adds (or replaces) a member; adds an item to an array.
    JsonValue& set(const std::string& name, JsonValue value);
    JsonValue& push(JsonValue value);

    std::string write(int indent = 0) const;

private:
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::vector<std::pair<std::string, JsonValue>> m_members;
};

// The whole text as one value; refused with the line of the first fault.
// Nesting deeper than 64 levels is refused.
Result<JsonValue> ParseJson(std::string_view text);

} // namespace ribcraft
