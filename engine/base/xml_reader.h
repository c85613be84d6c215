// Reading the files of xml_writer.h. The only code that sees TinyXML-2.
#pragma once

#include "engine/base/matrix.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// An element taken out of its document, with everything in it, to be written back later (WriteXmlCopy).
struct TXmlCopy {
    std::string name;
    /// In the element's order, as read: not escaped.
    std::vector<std::pair<std::string, std::string>> attributes;
    /// Its texts, without the white space around them; comments are not kept.
    std::string text;
    std::vector<TXmlCopy> children;
    bool operator==(const TXmlCopy&) const = default;
};

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

/// An element of a TXmlDocument, valid as long as that lives. A missing element is a usable value too: it
/// tests false and has no children, so look-ups can be chained without checks.
class TXmlElement {
public:
    explicit TXmlElement(const tinyxml2::XMLElement* element = nullptr) : element_(element) {}
    explicit operator bool() const { return element_ != nullptr; }

    /// The first child of that name.
    TXmlElement Child(const char* name) const;
    /// Every child of that name, in document order; every child at all for a null name.
    std::vector<TXmlElement> Children(const char* name) const;
    /// The element's own name; empty for a missing element.
    std::string_view Name() const;
    /// The attribute "val"; null when the element or the attribute is missing.
    const char* Value() const;
    /// Empty for a missing element.
    TXmlCopy Copy() const;

private:
    const tinyxml2::XMLElement* element_;
};

/// A parsed document. One that could not be read or parsed has no root.
class TXmlDocument {
public:
    /// Reads the file into the parser's own buffer, which is the only copy of it.
    static TXmlDocument FromFile(const std::string& path);
    static TXmlDocument FromText(std::string_view text);

    TXmlElement Root(const char* name) const;
    /// Why there is no root when it was for want of memory, for the file or for what it holds; else empty.
    const std::string& MemoryFailure() const { return memoryFailure_; }

private:
    std::shared_ptr<tinyxml2::XMLDocument> document_;
    std::string memoryFailure_;
};

// Each reader takes the first child called `name`. Without one, or without its "val", it leaves the
// destination as it was and returns false. A text that is no finite number reads as 0.

bool ReadXmlFloat(TXmlElement parent, const char* name, float& value);
bool ReadXmlBool(TXmlElement parent, const char* name, bool& value);
bool ReadXmlInt(TXmlElement parent, const char* name, int& value);
/// Cuts the text to `maxLength` characters.
bool ReadXmlString(TXmlElement parent, const char* name, std::string& value, size_t maxLength);

/// Unlike the others it always writes: what is missing, be it the whole element, is the identity's.
void ReadXmlMatrix(TXmlElement parent, const char* name, Mat4& value);
/// Reads those of the values "m11" to "m33" that `parent` has.
void ReadXmlRotation(TXmlElement parent, Mat4& value);
