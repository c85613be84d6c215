// Writing the engine's XML files. A value is an element named after it, whose attribute "val" holds it.
#pragma once

#include "engine/base/matrix.h"
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"

/// Collects one document. The disk is not touched before Close.
class TXmlWriter {
public:
    /// Starts with the XML declaration.
    explicit TXmlWriter(std::string path);

    /// Two spaces per level, then the formatted text, however long. Adds no line end and escapes nothing.
    void WriteLine(int level, const char* format, ...) VEIL_PRINTF(3, 4);

    /// See TXmlRotationsLeftOut.
    bool RotationsLeftOut() const { return rotationsLeftOut_; }

    /// What has been written so far, as Close would store it.
    const std::string& Text() const { return text_; }
    /// Writes the file. On failure an existing file is left as it was.
    [[nodiscard]] bool Close();

private:
    friend class TXmlRotationsLeftOut;

    std::string path_;
    std::string text_;
    bool rotationsLeftOut_ = false;
};

/// While it lives, and `leftOut` is true, WriteXmlRotation writes nothing: for a text that is compared, not
/// read, and leaves aside the turn of something whose turn is no edit. At its end the writer goes back to
/// what it did before.
class TXmlRotationsLeftOut {
public:
    TXmlRotationsLeftOut(TXmlWriter& writer, bool leftOut);
    TXmlRotationsLeftOut(const TXmlRotationsLeftOut&) = delete;
    TXmlRotationsLeftOut& operator=(const TXmlRotationsLeftOut&) = delete;
    ~TXmlRotationsLeftOut();

private:
    TXmlWriter& writer_;
    bool before_;
};

/// Writes a container element's opening tag now and its closing tag at the end of the scope.
class TXmlScope {
public:
    TXmlScope(TXmlWriter& writer, int level, const char* name);
    TXmlScope(const TXmlScope&) = delete;
    TXmlScope& operator=(const TXmlScope&) = delete;
    ~TXmlScope();

private:
    TXmlWriter& writer_;
    int level_;
    const char* name_;
};

void WriteXmlFloat(TXmlWriter& writer, int level, const char* name, float value);
void WriteXmlBool(TXmlWriter& writer, int level, const char* name, bool value);
void WriteXmlInt(TXmlWriter& writer, int level, const char* name, int value);
/// Escapes what XML would misread.
void WriteXmlString(TXmlWriter& writer, int level, const char* name, std::string_view value);
/// An element that holds the values "m11" to "m43": the rotation rows, then the translation.
void WriteXmlMatrix(TXmlWriter& writer, int level, const char* name, const Mat4& value);
/// The nine values "m11" to "m33", with no element around them. Nothing while the writer leaves rotations
/// out.
void WriteXmlRotation(TXmlWriter& writer, int level, const Mat4& value);
/// Writes a copied element back in the form of this writer: one without elements inside as a value is
/// written, one with them as a container; names, attributes and texts as they were read, escaped where XML
/// needs it.
void WriteXmlCopy(TXmlWriter& writer, int level, const TXmlCopy& element);
