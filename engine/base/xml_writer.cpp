/*
 * Builds an XML document as text in memory and stores it in one go at Close. Everything passes
 * through TXmlWriter::WriteLine, which indents and converts line ends but does not escape, so
 * WriteXmlString and WriteXmlCopy escape their values beforehand. Containers are bracketed by a
 * TXmlScope, whose destructor writes the closing tag; it must therefore end before Close is
 * called.
 */
#include "engine/base/xml_writer.h"

#include "engine/base/bytes.h"

namespace {

// Control characters become numeric references, so a line end in a value turns into "&#10;". Left
// raw, it would reach WriteLine and be stored as two characters.
std::string Escape(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else if (c > 0 && c < ' ')
            escaped += Format("&#%d;", c);
        else
            escaped += c;
    }
    return escaped;
}

void WriteMatrixRows(TXmlWriter& writer, int level, const Mat4& value, int rows)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column)
            WriteXmlFloat(writer, level, Format("m%d%d", row + 1, column + 1).c_str(), value.m[row][column]);
}

} // namespace

TXmlWriter::TXmlWriter(std::string path) : path_(std::move(path))
{
    WriteLine(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

void TXmlWriter::WriteLine(int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Formatted before anything is appended, so the indent stands only before the first line. In a
    // two-line text such as that of WriteXmlInt, the closing tag starts at the margin.
    const std::string line = FormatV(format, arguments);
    va_end(arguments);

    text_.append(2 * size_t(level), ' ');
    // Never cut: a value of any length must come back whole, or the file would not load at all.
    for (const char c : line) {
        // Every line end is stored as CR LF, so callers pass a bare "\n".
        if (c == '\n')
            text_ += '\r';
        text_ += c;
    }
}

// Remembers the former state, so that these can be nested: an inner one may switch rotations back
// on for its scope.
TXmlRotationsLeftOut::TXmlRotationsLeftOut(TXmlWriter& writer, bool leftOut)
    : writer_(writer), before_(writer.rotationsLeftOut_)
{
    writer_.rotationsLeftOut_ = leftOut;
}

TXmlRotationsLeftOut::~TXmlRotationsLeftOut()
{
    writer_.rotationsLeftOut_ = before_;
}

bool TXmlWriter::Close()
{
    return WriteFileBytes(path_, AsBytes(text_));
}

// Keeps the pointer, not a copy: `name` must outlive the scope, as the closing tag is written from
// it.
TXmlScope::TXmlScope(TXmlWriter& writer, int level, const char* name)
    : writer_(writer), level_(level), name_(name)
{
    writer_.WriteLine(level_, "<%s>\n", name_);
}

TXmlScope::~TXmlScope()
{
    writer_.WriteLine(level_, "</%s>\n", name_);
}

void WriteXmlFloat(TXmlWriter& writer, int level, const char* name, float value)
{
    // Six decimals: 0.1234567 is stored as 0.123457, and anything that rounds below 0.000001 as
    // zero.
    writer.WriteLine(level, "<%s val=\"%f\">\n</%s>\n", name, value, name);
}

void WriteXmlBool(TXmlWriter& writer, int level, const char* name, bool value)
{
    WriteXmlInt(writer, level, name, value ? 1 : 0);
}

void WriteXmlInt(TXmlWriter& writer, int level, const char* name, int value)
{
    writer.WriteLine(level, "<%s val=\"%i\">\n</%s>\n", name, value, name);
}

void WriteXmlString(TXmlWriter& writer, int level, const char* name, std::string_view value)
{
    writer.WriteLine(level, "<%s val=\"%s\">\n</%s>\n", name, Escape(value).c_str(), name);
}

void WriteXmlMatrix(TXmlWriter& writer, int level, const char* name, const Mat4& value)
{
    // Its destructor closes the element after the rows, which sit one level deeper.
    const TXmlScope matrix(writer, level, name);
    WriteMatrixRows(writer, level + 1, value, 4);
}

void WriteXmlRotation(TXmlWriter& writer, int level, const Mat4& value)
{
    if (!writer.RotationsLeftOut())
        WriteMatrixRows(writer, level, value, 3);
}

void WriteXmlCopy(TXmlWriter& writer, int level, const TXmlCopy& element)
{
    std::string tag = element.name;
    // Only the values are escaped; names go out as they were read. The finished tag is later
    // passed as an argument, not as the format, so a percent sign in it is harmless.
    for (const auto& [name, value] : element.attributes)
        tag += " " + name + "=\"" + Escape(value) + "\"";
    const std::string text = Escape(element.text);
    if (element.children.empty()) {
        // A text would take in a line end between it and the closing tag, and grow with every save.
        if (text.empty())
            writer.WriteLine(level, "<%s>\n</%s>\n", tag.c_str(), element.name.c_str());
        else
            writer.WriteLine(level, "<%s>%s</%s>\n", tag.c_str(), text.c_str(), element.name.c_str());
        return;
    }
    // All the text goes before the first child, wherever it stood. The line end after it is
    // trimmed again by TXmlElement::Copy.
    writer.WriteLine(level, "<%s>%s\n", tag.c_str(), text.c_str());
    for (const TXmlCopy& child : element.children)
        WriteXmlCopy(writer, level + 1, child);
    writer.WriteLine(level, "</%s>\n", element.name.c_str());
}
