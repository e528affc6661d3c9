/*
 * Prints a JSON value as indented text by recursion: Write picks a layout for each value, and
 * WriteObject and WriteList call it back for nested ones. A non-empty object tries a single line
 * first and is spread out when it holds structured values or is too long. A list of plain values
 * stays on one line whatever its length.
 */
#include "platform/data/JsonFormat.h"

namespace zd {

namespace {

void Write(const Json& v, int indent, std::string& out);

// An empty list counts as flat and prints as [].
bool IsFlat(const Json& list) {
    for (const Json& v : list)
        if (v.is_structured()) return false;
    return true;
}

void NewLine(std::string& out, int indent) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
}

// Small objects of plain values (references, short records) fit on one line.
bool WriteInline(const Json& object, std::string& out) {
    // Built apart from out, so that giving up halfway leaves nothing behind for WriteObject to
    // print after.
    std::string line = "{";
    bool first = true;
    for (const auto& [key, item] : object.items()) {
        if (item.is_structured()) return false;
        if (!first) line += ", ";
        first = false;
        // Dumping the key as a JSON string adds the quotes and escapes.
        line += Json(key).dump();
        line += ": ";
        line += item.dump();
    }
    line += '}';
    // Counts the bytes of the object with its braces, but not the indentation or key before it: 72
    // fits, 73 does not.
    if (line.size() > 72) return false;
    out += line;
    return true;
}

void WriteObject(const Json& object, int indent, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : object.items()) {
        if (!first) out += ',';
        first = false;
        NewLine(out, indent + 2);
        out += Json(key).dump();
        out += ": ";
        Write(item, indent + 2, out);
    }
    NewLine(out, indent);
    out += '}';
}

void WriteList(const Json& list, int indent, std::string& out) {
    out += '[';
    if (IsFlat(list)) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out += ", ";
            out += list[i].dump();
        }
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out += ',';
            NewLine(out, indent + 2);
            Write(list[i], indent + 2, out);
        }
        NewLine(out, indent);
    }
    out += ']';
}

void Write(const Json& v, int indent, std::string& out) {
    if (v.is_object() && !v.empty()) {
        if (!WriteInline(v, out)) WriteObject(v, indent, out);
    } else if (v.is_array()) {
        WriteList(v, indent, out);
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string FormatJson(const Json& value) {
    std::string out;
    Write(value, 0, out);
    out += '\n';
    return out;
}

}  // namespace zd
