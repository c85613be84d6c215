/*
 * Saves, loads and lists a node's fields by walking one table of parameters, so a field described
 * there needs no code of its own here. For each parameter the methods get a pointer into the given
 * node, and the pointer's type picks the branch. WriteXML and ReadXML must build the same element
 * names, or saved values are not found again.
 */
#include "scene/value_container.h"

#include "engine/base/overloaded.h"
#include "engine/base/xml_writer.h"

namespace {

// Shared by writing and reading, so the two cannot disagree: a colour named "Tint" becomes four
// floats, "Tint_R" to "Tint_A".
constexpr struct {
    const char* suffix;
    float Vec4::*channel;
} kChannels[] = {{"_R", &Vec4::x}, {"_G", &Vec4::y}, {"_B", &Vec4::z}, {"_A", &Vec4::w}};

} // namespace

void TValueContainer::WriteXML(const TNode& node, TXmlWriter& writer, int level) const
{
    for (const TValueParam& param : params_) {
        const std::string stem = param.name;
        // Each type of field needs its own branch; one without a branch here does not compile.
        std::visit(Overloaded{
                       [&](const bool* value) { WriteXmlBool(writer, level, param.name, *value); },
                       [&](const int* value) { WriteXmlInt(writer, level, param.name, *value); },
                       [&](const float* value) { WriteXmlFloat(writer, level, param.name, *value); },
                       [&](const std::string* value) { WriteXmlString(writer, level, param.name, *value); },
                       [&](const Vec4* color) {
                           for (const auto& [suffix, channel] : kChannels)
                               WriteXmlFloat(writer, level, (stem + suffix).c_str(), color->*channel);
                       },
                       [&](const TFileParam* file) {
                           // This suffix is part of the element's name in the file, so its
                           // spelling must stay the same here and in ReadXML.
                           WriteXmlString(writer, level, (stem + "_filname").c_str(), file->name);
                           WriteXmlString(writer, level, (stem + "_path").c_str(), file->folder);
                       },
                   },
                   param.field.in(const_cast<TNode&>(node))); // only read through
    }
}

void TValueContainer::ReadXML(TNode& node, TXmlElement properties) const
{
    for (const TValueParam& param : params_) {
        const std::string stem = param.name;
        std::visit(Overloaded{
                       [&](bool* value) { ReadXmlBool(properties, param.name, *value); },
                       [&](int* value) { ReadXmlInt(properties, param.name, *value); },
                       [&](float* value) { ReadXmlFloat(properties, param.name, *value); },
                       [&](std::string* value) { ReadXmlString(properties, param.name, *value, kMaxText); },
                       [&](Vec4* color) {
                           for (const auto& [suffix, channel] : kChannels)
                               ReadXmlFloat(properties, (stem + suffix).c_str(), color->*channel);
                       },
                       [&](TFileParam* file) {
                           ReadXmlString(properties, (stem + "_filname").c_str(), file->name, kMaxText);
                           ReadXmlString(properties, (stem + "_path").c_str(), file->folder, kMaxText);
                       },
                   },
                   param.field.in(node));
    }
}

void TValueContainer::CollectFiles(TNode& node, std::vector<std::string>& paths) const
{
    // The field gets a name because get_if needs an object to point into. Folder and name are
    // joined without a separator, so the folder has to end in one: "Data/Textures/" and "a.jpg"
    // give "Data/Textures/a.jpg". A parameter with an empty name still adds its folder.
    for (const TValueParam& param : params_)
        if (const TValueField field = param.field.in(node);
            const auto* file = std::get_if<TFileParam*>(&field))
            paths.push_back((*file)->folder + (*file)->name);
}
