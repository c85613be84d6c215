#pragma once

#include "engine/base/matrix.h"

#include <list>
#include <string>

class TXmlWriter;

/// A part of a scene file under construction. Every setter appends and gives the element back.
class TElement {
public:
    explicit TElement(std::string name) : name_(std::move(name)) {}

    /// A new child, which stays where it is however many follow.
    TElement& Add(std::string name) { return children_.emplace_back(std::move(name)); }

    TElement& Set(std::string name, std::string value);
    TElement& Set(std::string name, double value);
    /// The values "x", "y" and "z", each name after `prefix`.
    TElement& SetPoint(Vec3 point, const std::string& prefix = "");
    /// The values "R", "G" and "B".
    TElement& SetColor(Vec3 color);
    /// A colour parameter.
    TElement& SetColor(const std::string& name, Vec3 color);
    /// A file parameter.
    TElement& SetFile(const std::string& name, std::string folder, std::string file);
    /// The values "m11" to "m33".
    TElement& SetRotation(const Mat4& rotation);

    /// Tersely, because the terrain's thousands of cells travel in the screensaver.
    void Write(TXmlWriter& writer, int level) const;

private:
    std::string ValueTag() const;

    std::string name_;
    std::optional<std::string> value_;
    std::list<TElement> children_;
};
