/*
 * Parses XML with TinyXML-2 and hands out light element handles, from which typed values are read.
 * A document is kept only if it parsed; otherwise its root is a missing element, and look-ups
 * below it go on yielding missing elements down to a reader that returns false. The scalar readers
 * share ReadValue and differ only in how they convert the text, and the matrix readers go through
 * ReadXmlFloat. Running out of memory is caught here and kept as a message, not thrown on to the
 * caller.
 */
#include "engine/base/xml_reader.h"

#include "engine/base/bytes.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

#include <tinyxml2.h>

#include <cstdint>
#include <new>

namespace {

// The one place that decides whether a destination is written. An empty "val" still counts as
// present and is converted; only a missing element or attribute leaves `value` alone.
template <class T, class Convert>
bool ReadValue(TXmlElement parent, const char* name, T& value, Convert convert)
{
    const char* text = parent.Child(name).Value();
    if (text)
        value = convert(text);
    return text != nullptr;
}

void ReadMatrixRows(TXmlElement parent, Mat4& value, int rows)
{
    // Three columns a row: the fourth column of `value` is never touched. The results of the reads
    // are ignored, so a missing value keeps what the caller had there.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column) {
            // Names count from 1, row first: row 3, column 0 is "m41".
            const char name[] = {'m', char('1' + row), char('1' + column), '\0'};
            ReadXmlFloat(parent, name, value.m[row][column]);
        }
}

} // namespace

TXmlElement TXmlElement::Child(const char* name) const
{
    return TXmlElement(element_ ? element_->FirstChildElement(name) : nullptr);
}

std::vector<TXmlElement> TXmlElement::Children(const char* name) const
{
    std::vector<TXmlElement> children;
    // Child finds the first match and the siblings follow from it. A null name matches any element
    // in both calls.
    for (const auto* child = Child(name).element_; child; child = child->NextSiblingElement(name))
        children.emplace_back(child);
    return children;
}

std::string_view TXmlElement::Name() const
{
    return element_ ? element_->Name() : "";
}

const char* TXmlElement::Value() const
{
    return element_ ? element_->Attribute("val") : nullptr;
}

TXmlCopy TXmlElement::Copy() const
{
    TXmlCopy copy;
    if (!element_)
        return copy;
    copy.name = element_->Name();
    for (const auto* attribute = element_->FirstAttribute(); attribute; attribute = attribute->Next())
        copy.attributes.emplace_back(attribute->Name(), attribute->Value());
    // Recurses into elements and joins the texts between them in order, so "a<b/>c" yields the
    // text "ac" and one child. Comments are neither element nor text and fall through.
    for (const auto* child = element_->FirstChild(); child; child = child->NextSibling())
        if (const auto* element = child->ToElement())
            copy.children.push_back(TXmlElement(element).Copy());
        else if (const auto* text = child->ToText())
            copy.text += text->Value();
    // The white space around it is the layout of the file, which the writer makes anew.
    const size_t first = copy.text.find_first_not_of(" \t\r\n");
    // For " ab\n" the first character kept is at 1 and the last at 2, so 2 + 1 - 1 = 2 characters
    // remain.
    copy.text = first == std::string::npos
                    ? ""
                    : copy.text.substr(first, copy.text.find_last_not_of(" \t\r\n") + 1 - first);
    return copy;
}

TXmlDocument TXmlDocument::FromFile(const std::string& path)
{
    TXmlDocument result;
    const TFilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return result;
    // Serves only the limit below and the message. An unknown size counts as 0 and passes, which
    // leaves the outcome to the parser.
    const uint64_t size = OpenFileSize(file.get()).value_or(0);
    try {
        // The parser seeks with the C library's offsets, which end at 2 GB in a 32-bit program: a file
        // beyond them could not be held there anyway.
        if (size >= uint64_t(PTRDIFF_MAX))
            throw std::bad_alloc();
        auto document = std::make_shared<tinyxml2::XMLDocument>();
        // Handed over only on success: after a parse error `document_` stays null, with no memory
        // failure noted.
        if (document->LoadFile(file.get()) == tinyxml2::XML_SUCCESS)
            result.document_ = std::move(document);
    } catch (const std::bad_alloc&) {
        result.memoryFailure_ = NoMemoryFor(size);
        g_TextLog.Write("%s is not read: %s.", path.c_str(), result.memoryFailure_.c_str());
    }
    return result;
}

TXmlDocument TXmlDocument::FromText(std::string_view text)
{
    TXmlDocument result;
    try {
        auto document = std::make_shared<tinyxml2::XMLDocument>();
        if (document->Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS)
            result.document_ = std::move(document);
    } catch (const std::bad_alloc&) {
        result.memoryFailure_ = NoMemoryFor(text.size());
    }
    return result;
}

TXmlElement TXmlDocument::Root(const char* name) const
{
    return TXmlElement(document_ ? document_->FirstChildElement(name) : nullptr);
}

bool ReadXmlFloat(TXmlElement parent, const char* name, float& value)
{
    return ReadValue(parent, name, value, [](const char* text) { return ParseFloat(text); });
}

bool ReadXmlBool(TXmlElement parent, const char* name, bool& value)
{
    // Any number other than 0 is true, not just 1.
    return ReadValue(parent, name, value, [](const char* text) { return ParseInt(text) != 0; });
}

bool ReadXmlInt(TXmlElement parent, const char* name, int& value)
{
    return ReadValue(parent, name, value, [](const char* text) { return ParseInt(text); });
}

bool ReadXmlString(TXmlElement parent, const char* name, std::string& value, size_t maxLength)
{
    return ReadValue(parent, name, value, [=](const char* text) { return Cut(text, maxLength); });
}

void ReadXmlMatrix(TXmlElement parent, const char* name, Mat4& value)
{
    // Reset first, because the rows below write only the values that the file has.
    value = {};
    ReadMatrixRows(parent.Child(name), value, 4);
}

void ReadXmlRotation(TXmlElement parent, Mat4& value)
{
    // No reset here, unlike ReadXmlMatrix: the translation row and any value not found stay as the
    // caller set them.
    ReadMatrixRows(parent, value, 3);
}
