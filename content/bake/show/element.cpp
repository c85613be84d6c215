/*
 * Builds a scene file as a tree of elements and writes it out as indented XML. Every setter ends
 * in the string form of Set, which appends a child that holds the value, so whatever has been set
 * is a parent, and its values are leaves in the order of the calls.
 */
#include "content/bake/show/element.h"

#include "engine/base/xml_writer.h"

#include <algorithm>

TElement& TElement::Set(std::string name, std::string value)
{
    Add(std::move(name)).value_ = std::move(value);
    return *this;
}

TElement& TElement::Set(std::string name, double value)
{
    // Rounded to four decimals, then cut by %g to six significant digits without trailing zeros:
    // 0.123456 gives 0.1235, and 1234.5678 gives 1234.57.
    return Set(std::move(name), Format("%g", std::round(value * 1e4) / 1e4));
}

TElement& TElement::SetPoint(Vec3 point, const std::string& prefix)
{
    return Set(prefix + "x", point.x).Set(prefix + "y", point.y).Set(prefix + "z", point.z);
}

TElement& TElement::SetColor(Vec3 color)
{
    return Set("R", color.x).Set("G", color.y).Set("B", color.z);
}

TElement& TElement::SetColor(const std::string& name, Vec3 color)
{
    return Set(name + "_R", color.x).Set(name + "_G", color.y).Set(name + "_B", color.z).Set(name + "_A", 1);
}

TElement& TElement::SetFile(const std::string& name, std::string folder, std::string file)
{
    return Set(name + "_filname", std::move(file)).Set(name + "_path", std::move(folder));
}

TElement& TElement::SetRotation(const Mat4& rotation)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            Set(Format("m%d%d", row + 1, column + 1), rotation.m[row][column]);
    return *this;
}

std::string TElement::ValueTag() const
{
    return "<" + name_ + " val=\"" + *value_ + "\"/>";
}

void TElement::Write(TXmlWriter& writer, int level) const
{
    constexpr size_t kMostOnOneLine = 4;
    const auto isValue = [](const TElement& child) { return child.value_.has_value(); };
    if (value_) {
        writer.WriteLine(level, "%s\n", ValueTag().c_str());
    } else if (children_.size() <= kMostOnOneLine && std::ranges::all_of(children_, isValue)) {
        // An element with neither value nor children comes here too, since all_of holds for an
        // empty list, and is written as an opening and a closing tag on one line.
        std::string values;
        for (const TElement& child : children_)
            values += child.ValueTag();
        writer.WriteLine(level, "<%s>%s</%s>\n", name_.c_str(), values.c_str(), name_.c_str());
    } else {
        const TXmlScope scope(writer, level, name_.c_str());
        for (const TElement& child : children_)
            child.Write(writer, level + 1);
    }
}
