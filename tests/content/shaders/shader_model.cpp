/*
 * Holds the tables of registers, slot limits and opcodes, and looks versions and opcodes up in
 * them. A caller first finds the model and then asks for opcodes with it. Both lookups return
 * pointers into static tables, or null, so nothing has to be freed.
 */
#include "tests/content/shaders/shader_model.h"

namespace {

using enum OpcodeForm;

// Both vertex models share these counts. A count is one past the last number, so r11 exists and
// r12 does not. The keys are in lower case, as the listing spells them.
const std::map<std::string, int> kVertexReadable = {{"r", 12}, {"v", 16}, {"c", 256}};
const std::map<std::string, int> kVertexWritable = {{"r", 12},   {"a", 1},  {"opos", 1}, {"ofog", 1},
                                                    {"opts", 1}, {"od", 2}, {"ot", 8}};

/// In the order of TOpcode::slots.
const TShaderModel kModels[] = {
    {"vs_1_1", ShaderStage::Vertex, 128, 0, kVertexReadable, kVertexWritable},
    {"vs_2_0", ShaderStage::Vertex, 256, 0, kVertexReadable, kVertexWritable},
    {"ps_2_0",
     ShaderStage::Pixel,
     64,
     32,
     {{"r", 12}, {"v", 2}, {"t", 8}, {"c", 32}, {"s", 16}},
     {{"r", 12}, {"oc", 1}}},
};

// The lrp entry reads: absent in vs_1_1, two slots in the others, three sources, and a destination
// that is neither source 0 nor source 2. texkill has no sources because its one operand stands in
// the place of the destination.
constexpr TOpcode kOpcodes[] = {
    {"mov", {1, 1, 1}, 1},
    {"mova", {0, 1, 0}, 1},
    {"abs", {0, 1, 1}, 1},
    {"frc", {3, 1, 1}, 1},
    {"add", {1, 1, 1}, 2},
    {"sub", {1, 1, 1}, 2},
    {"mul", {1, 1, 1}, 2},
    {"min", {1, 1, 1}, 2},
    {"max", {1, 1, 1}, 2},
    {"slt", {1, 1, 0}, 2},
    {"sge", {1, 1, 0}, 2},
    {"mad", {1, 1, 1}, 3},
    {"cmp", {0, 0, 1}, 3},
    {"lrp", {0, 2, 2}, 3, PerComponent, 0, 0b101},
    {"dp2add", {0, 0, 2}, 3, Fixed, kXY},
    {"dp3", {1, 1, 1}, 2, Fixed, kXYZ},
    {"dp4", {1, 1, 1}, 2, Fixed, kXYZW},
    {"lit", {1, 3, 0}, 1, Fixed, kXY | kW},
    {"nrm", {0, 3, 3}, 1, Fixed, kXYZ, 0b1},
    {"crs", {0, 2, 2}, 2, Fixed, kXYZ, 0b11},
    {"rcp", {1, 1, 1}, 1, Scalar},
    {"rsq", {1, 1, 1}, 1, Scalar},
    {"exp", {10, 1, 1}, 1, Scalar},
    {"log", {10, 1, 1}, 1, Scalar},
    {"expp", {1, 1, 0}, 1, Scalar},
    {"logp", {1, 1, 0}, 1, Scalar},
    {"pow", {0, 3, 3}, 2, Scalar, 0, 0b10},
    {"sincos", {0, 8, 8}, 3, Scalar, 0, 0b1},
    {"m3x2", {2, 2, 2}, 2, Matrix, kXYZ, 0b11},
    {"m3x3", {3, 3, 3}, 2, Matrix, kXYZ, 0b11},
    {"m3x4", {4, 4, 4}, 2, Matrix, kXYZ, 0b11},
    {"m4x3", {3, 3, 3}, 2, Matrix, kXYZW, 0b11},
    {"m4x4", {4, 4, 4}, 2, Matrix, kXYZW, 0b11},
    {"texld", {0, 0, 1}, 2, Sample},
    {"texldb", {0, 0, 1}, 2, Sample, kW},
    {"texldp", {0, 0, 1}, 2, Sample, kW},
    {"texkill", {0, 0, 1}, 0, Kill},
};

} // namespace

const TShaderModel* FindShaderModel(std::string_view version)
{
    for (const TShaderModel& model : kModels)
        if (version == model.version)
            return &model;
    return nullptr;
}

int TOpcode::SlotsIn(const TShaderModel& model) const
{
    // The position in kModels picks the column, so the model must be the element that
    // FindShaderModel returned and not a copy.
    return slots[size_t(&model - kModels)];
}

const TOpcode* FindOpcode(std::string_view name, const TShaderModel& model)
{
    // An opcode without slots in this model is passed over, so cmp is found for ps_2_0 but not for
    // vs_2_0.
    for (const TOpcode& opcode : kOpcodes)
        if (name == opcode.name && opcode.SlotsIn(model) > 0)
            return &opcode;
    return nullptr;
}
