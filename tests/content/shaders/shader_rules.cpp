/*
 * Parses an effect, checks its shaders one by one and then compares what the vertex and pixel
 * shaders of a pass exchange. For a shader of an accepted version, a TShaderChecker steps through
 * the listing in source order and tracks which components hold a value, how deep texture reads
 * depend on each other and how many slots are spent. Breaches go to one shared list and checking
 * mostly goes on, so one run can report several. The registers known and read at the end form the
 * interface used for the comparison.
 */
#include "tests/content/shaders/shader_rules.h"

#include "tests/content/shaders/shader_model.h"

#include <algorithm>
#include <bit>
#include <set>
#include <span>

namespace {

constexpr int kMaxConstantReads = 2;
constexpr int kMaxDependentReads = 4;

using TRegisterUse = std::map<TRegister, TComponents>;

/// What a shader leaves for the next stage and takes from the one before.
struct TShaderInterface {
    // `written` is all that the checker knows at the end, with parameters and declared inputs
    // among it; CheckLink picks out the outputs.
    TRegisterUse written, read;
};

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    return std::ranges::find(choices, text) != choices.end();
}

bool IsReplicate(const TOperand& source)
{
    // The padded suffix must fetch a single component: .x gives xxxx and 1, while .xy gives xyyy
    // and 3. A minus sign makes no difference.
    return std::has_single_bit(source.Fetches(kXYZW));
}

bool IsPlain(const TOperand& source)
{
    // No suffix and a spelled out .xyzw are equally plain.
    return !source.negated && source.Swizzle() == "xyzw";
}

/// Walks through one shader, keeping track of what holds a value.
class TShaderChecker {
public:
    TShaderChecker(const TShaderModel& model, const TEffectFile& file, std::vector<TEffectError>& errors)
        : model_(model), errors_(errors)
    {
        // Parameters count as constants set before the first instruction. With p[8] at c0, c0 to
        // c7 are known, so a def of c7 clashes and a read of c8 is a breach.
        for (const TEffectParameter& parameter : file.parameters)
            if (const int first = parameter.FirstRegister(model.stage); first >= 0)
                for (int i = 0; i < parameter.RegisterCount(); ++i)
                    known_[{"c", first + i}] = kXYZW;
    }

    TShaderInterface Check(const TShaderListing& listing, int firstLine)
    {
        for (const TInstruction& instruction : listing.instructions) {
            line_ = instruction.line;
            if (IsOneOf(instruction.opcode, {"def", "dcl"}))
                Declare(instruction);
            else
                Execute(instruction);
        }
        // The remaining checks concern the shader as a whole, so they are reported at its first
        // line.
        line_ = firstLine;
        Require(arithmeticSlots_ <= model_.arithmeticSlots,
                "too many arithmetic slots: " + std::to_string(arithmeticSlots_));
        Require(textureSlots_ <= model_.textureSlots,
                "too many texture slots: " + std::to_string(textureSlots_));
        // Write has already judged how oC0 was written, so here it need only be there. oPos may be
        // put together in parts: .xy and .zw give 3 | 12 = 15.
        if (IsPixel())
            Require(known_.contains({"oc", 0}), "oC0 is not written");
        else
            Require(known_[{"opos", 0}] == kXYZW, "oPos is not fully written");
        return {known_, read_};
    }

private:
    bool IsPixel() const { return model_.stage == ShaderStage::Pixel; }

    // Returns the condition so that a caller can stop where its next steps depend on it.
    bool Require(bool condition, const std::string& breach)
    {
        if (!condition)
            errors_.push_back({line_, breach});
        return condition;
    }

    bool RequireIn(const std::map<std::string, int>& files, const TRegister& reg, const char* use)
    {
        const auto file = files.find(reg.file);
        return Require(file != files.end() && reg.number < file->second,
                       "there is no register " + reg.Name() + " to " + use);
    }

    void Declare(const TInstruction& instruction)
    {
        // Opcodes that FindOpcode returns cost at least one slot, so a sum of 0 means that no
        // instruction has been counted yet.
        Require(arithmeticSlots_ + textureSlots_ == 0, "a declaration follows an instruction");
        if (!Require(instruction.operands.size() == 1, "wrong number of operands"))
            return;
        const TOperand& operand = instruction.operands[0];
        RequireIn(model_.readable, operand.reg, "declare");
        // The presence of an entry is what counts here, so nothing may add an empty one while
        // merely looking a register up.
        Require(!known_.contains(operand.reg),
                operand.reg.Name() + " is taken by a parameter or a declaration");
        // dcl_2d gives 3 and other samplers, such as dcl_cube, give 7. ReadSources uses this as
        // the coordinate components that a sample needs.
        const bool flatSampler = instruction.modifiers == std::vector<std::string>{"2d"};
        // For a sampler, the components of a coordinate that it reads.
        known_[operand.reg] = operand.reg.file != "s" ? operand.Mask() : flatSampler ? kXY : kXYZ;
    }

    void Execute(const TInstruction& instruction)
    {
        const TOpcode* opcode = FindOpcode(instruction.opcode, model_);
        // The first failure ends the condition, so a null opcode is not followed. An instruction
        // refused here costs no slots and sets no register, and later reads of its destination may
        // be reported too.
        if (!Require(opcode, "'" + instruction.opcode + "' is not available in " + model_.version) ||
            !Require(instruction.operands.size() == opcode->sources + 1, "wrong number of operands"))
            return;
        const TOperand& destination = instruction.operands[0];
        const auto sources = std::span(instruction.operands).subspan(1);
        const bool texture = opcode->form == OpcodeForm::Sample || opcode->form == OpcodeForm::Kill;
        (texture ? textureSlots_ : arithmeticSlots_) += opcode->SlotsIn(model_);

        CheckModifiers(instruction, texture);
        // texkill only reads its operand, so it leaves before anything is recorded as written. It
        // needs all four components: t1 declared whole passes, t0.xy does not.
        if (opcode->form == OpcodeForm::Kill) {
            Require(IsPlain(destination) && IsOneOf(destination.reg.file, {"r", "t"}),
                    "texkill takes a plain r# or t#");
            return Read(destination, kXYZW);
        }
        CheckReadPorts(instruction);
        CheckForm(*opcode, destination, sources);
        // Reads and dependent reads are judged before Write, since both need the state from before
        // the instruction. Otherwise "add r1, r1, r0" would make its own r1 look set.
        ReadSources(*opcode, destination, sources);
        TrackDependentReads(texture, destination, sources);
        Write(instruction);
    }

    void CheckModifiers(const TInstruction& instruction, bool texture)
    {
        // In a pixel shader _pp is allowed on any instruction and _sat only where this holds:
        // mul_sat passes, texld_sat does not. A vertex shader takes no modifier at all.
        const bool saturates = !texture && !IsOneOf(instruction.opcode, {"frc", "sincos"});
        for (const std::string& modifier : instruction.modifiers)
            Require(IsPixel() && (modifier == "pp" || (modifier == "sat" && saturates)),
                    "the modifier _" + modifier + " is not allowed here");
    }

    void CheckReadPorts(const TInstruction& instruction)
    {
        // The two constants of sincos are part of the macro.
        const size_t count = instruction.opcode == "sincos" ? 1 : instruction.operands.size() - 1;
        // Distinct registers of each file. v0 and v0.zwxy share one entry, but c0 and c0[a0.x] are
        // two, since the address component is part of the key.
        std::map<std::string, std::set<std::pair<int, TComponents>>> ports;
        int constantReads = 0;
        for (const TOperand& source : std::span(instruction.operands).subspan(1, count)) {
            ports[source.reg.file].emplace(source.reg.number, source.relative);
            constantReads += source.reg.file == "c";
        }
        // Here the same register counts each time, so "mad r1, c0.x, c0.y, c0.z" makes three reads
        // although it uses one port.
        Require(constantReads <= kMaxConstantReads, "reads a constant more than twice");
        for (const std::string file : {"c", "v", "t"})
            Require(ports[file].size() <= 1, "reads more than one " + file + "# register");
    }

    void CheckForm(const TOpcode& opcode, const TOperand& destination, std::span<const TOperand> sources)
    {
        const std::string name = opcode.name;
        for (size_t i = 0; i < sources.size(); ++i) {
            // Of sincos only the first source is a scalar, the others being whole constants; of
            // dp2add only the third is.
            const bool scalar =
                opcode.form == OpcodeForm::Scalar ? name != "sincos" || i == 0 : name == "dp2add" && i == 2;
            Require(!scalar || IsReplicate(sources[i]), name + " needs a replicate swizzle");
            // Only file and number are compared, so "pow r0.x, c0.x, r0.y" is a breach although
            // the components differ.
            Require(!(opcode.apartFrom >> i & 1) || sources[i].reg != destination.reg,
                    "the destination of " + name + " is also its source");
            // The padded form is compared, so .yx becomes yxxx and .xyz becomes xyzz, and both are
            // refused.
            Require(!IsPixel() || IsReplicate(sources[i]) ||
                        IsOneOf(sources[i].Swizzle(), {"xyzw", "yzxw", "zxyw", "wzyx"}),
                    "ps_2_0 has no swizzle ." + sources[i].suffix);
        }

        const TComponents mask = destination.Mask();
        if (opcode.form == OpcodeForm::Matrix) {
            // One slot is one row and writes one component: m4x3 has 3 slots, so the mask must be
            // (1 << 3) - 1 = 7, which is xyz.
            Require(mask == (1u << opcode.SlotsIn(model_)) - 1, "wrong write mask for " + name);
            Require(IsPlain(sources[1]), "the matrix takes no swizzle or modifier");
        } else if (opcode.form == OpcodeForm::Sample) {
            Require(std::ranges::all_of(sources, IsPlain), name + " takes no swizzle or modifier");
            Require(IsOneOf(sources[0].reg.file, {"r", "t"}) && sources[1].reg.file == "s",
                    name + " takes an r# or t# and a sampler");
            Require(destination.reg.file == "r" && mask == kXYZW, name + " must write a whole temporary");
        } else if (opcode.apartFrom) {
            // Matrix macros also have apartFrom set but are dealt with above, which is why m4x4
            // may write oPos directly.
            Require(destination.reg.file == "r", name + " must write a temporary");
        }
        if (name == "crs")
            Require(!(mask & kW) && sources[0].Swizzle() == "xyzw" && sources[1].Swizzle() == "xyzw",
                    "crs takes no swizzle and cannot write w");
        // The version is a const char*, and the string_view makes this compare the text and not
        // the pointers.
        if (name == "sincos" || (name == "frc" && model_.version == std::string_view("vs_1_1")))
            Require(!(mask & ~kXY), "wrong write mask for " + name);
    }

    void ReadSources(const TOpcode& opcode, const TOperand& destination, std::span<const TOperand> sources)
    {
        if (opcode.form == OpcodeForm::Sample) {
            // Either kind of sampler has x set, so reading x merely tests that the sampler was
            // declared.
            Read(sources[1], kX);
            // For texldp with a 2D sampler this is 3 | 8 = 11, so x, y and w must be set. An
            // undeclared sampler adds nothing here, as it was reported just above.
            return Read(sources[0], Known(sources[1].reg) | opcode.reads);
        }
        // Without fixed reads, the destination decides: "add r1.xy, ..." needs two components of
        // each source. For scalar opcodes each position fetches the one replicated component, so
        // the mask does no harm.
        TComponents used = opcode.reads ? opcode.reads : destination.Mask();
        // Writing w makes nrm read w as well. With only r1.xyz set, "nrm r2.xyz, r1" passes and
        // "nrm r2, r1" does not.
        if (opcode.name == std::string_view("nrm"))
            used |= destination.Mask() & kW;
        for (const TOperand& source : sources)
            Read(source, used);
        if (opcode.form == OpcodeForm::Matrix)
            ReadLaterRows(opcode, destination, sources[1]);
    }

    /// A matrix macro names only the first of its registers.
    void ReadLaterRows(const TOpcode& opcode, const TOperand& destination, TOperand row)
    {
        // Starts at 1 because ReadSources has read the first row: m4x4 with c6 goes on to c7, c8
        // and c9. The row is a copy, so counting it up leaves the instruction alone.
        for (int i = 1; i < opcode.SlotsIn(model_); ++i) {
            ++row.reg.number;
            // apartFrom covers only the register that is named. In "m3x2 r1.xy, v0, r0" the
            // destination is the second row.
            Require(row.reg != destination.reg, "the destination is a row of the matrix");
            Read(row, opcode.reads);
        }
    }

    TComponents Known(const TRegister& reg) const
    {
        // Uses find and not [], which would add an entry and make the register look declared or
        // written to the checks that ask contains.
        const auto found = known_.find(reg);
        return found == known_.end() ? 0 : found->second;
    }

    void Read(const TOperand& source, TComponents used)
    {
        // A register that does not exist gets this one message and not a second one about its
        // value.
        if (!RequireIn(model_.readable, source.reg, "read"))
            return;
        // Which constant is read depends on a0, so the constant itself is not looked up. Only the
        // component of a0 is: c[a0.y+4] needs a0.y.
        if (source.relative) {
            Require(source.reg.file == "c" && (Known({"a", 0}) & source.relative),
                    "a0 is read before it is written");
            return;
        }
        const TComponents fetched = source.Fetches(used);
        read_[source.reg] |= fetched;
        const char* breach = source.reg.file == "r"   ? " is read before it is written"
                             : source.reg.file == "c" ? " is neither a parameter nor defined"
                                                      : " is read beyond what is declared";
        // With r1.xy set, a dp3 fetches 7 and 7 & ~3 leaves z, which is a breach.
        Require(!(fetched & ~Known(source.reg)), source.reg.Name() + breach);
    }

    /// A sample is dependent when its coordinate is a temporary or its destination was written before.
    void TrackDependentReads(bool sample, const TOperand& destination, std::span<const TOperand> sources)
    {
        // A whole write by arithmetic replaces the old value and its depth; a partial write keeps
        // some of it, so the old depth still counts.
        const bool keepsOldValue = sample || destination.Mask() != kXYZW;
        int depth = keepsOldValue ? depths_[destination.reg] : 0;
        for (const TOperand& source : sources)
            depth = std::max(depth, depths_[source.reg]);
        // Repeating "texld r0, r0, s0" takes r0 from depth 0 to 1, 2, 3 and 4, and a fifth one
        // fails. Known must still give the state before this write.
        if (sample && (sources[0].reg.file == "r" || Known(destination.reg)))
            Require(++depth <= kMaxDependentReads, "too many levels of dependent reads");
        depths_[destination.reg] = depth;
    }

    void Write(const TInstruction& instruction)
    {
        const TOperand& destination = instruction.operands[0];
        RequireIn(model_.writable, destination.reg, "write");
        // The address is loaded by mova where the model has it and otherwise by mov. The test
        // below works both ways: it refuses "mov a0.x" in vs_2_0 and a mova to any other register.
        const bool loadsAddress = instruction.opcode == (FindOpcode("mova", model_) ? "mova" : "mov");
        if (destination.reg.file == "a" || instruction.opcode == "mova")
            Require(destination.reg.file == "a" && loadsAddress, "a0 is written by mova, in vs_1_1 by mov");
        // The Known test requires that this write has not been recorded yet, so the check must
        // stay above the last line.
        if (destination.reg.file == "oc")
            Require(instruction.opcode == "mov" && std::ranges::count(instruction.modifiers, "sat") == 0 &&
                        destination.Mask() == kXYZW && IsPlain(instruction.operands[1]) &&
                        !Known(destination.reg),
                    "oC0 must be written once and whole, by a plain mov");
        // sincos uses x, y and z as scratch space.
        if (instruction.opcode == "sincos")
            known_[destination.reg] &= kW;
        // Partial writes add up. After "sincos r1.xy" on a whole r1, 15 & 8 keeps w and 8 | 3
        // gives 11, so z counts as unset.
        known_[destination.reg] |= destination.Mask();
    }

    // Both references must outlive the checker. The counters and maps below start empty and are
    // not reset, so each shader needs a checker of its own.
    const TShaderModel& model_;
    std::vector<TEffectError>& errors_;
    TRegisterUse known_, read_;
    std::map<TRegister, int> depths_;
    int arithmeticSlots_ = 0, textureSlots_ = 0;
    int line_ = 0;
};

TShaderInterface CheckShader(const TEffectShader& shader, const TEffectFile& file,
                             std::vector<TEffectError>& errors)
{
    const TShaderListing listing = ParseShaderListing(shader, errors);
    const TShaderModel* model = FindShaderModel(listing.version);
    if (model && model->stage == shader.stage)
        return TShaderChecker(*model, file, errors).Check(listing, shader.line);
    // A refused shader yields an empty interface. As a pixel shader it then asks for nothing, but
    // as a vertex shader it provides nothing, so the link check can report its partner too.
    errors.push_back({shader.line, "the version '" + listing.version + "' is not allowed here"});
    return {};
}

void CheckLink(TRegisterUse written, const TRegisterUse& read, int line, std::vector<TEffectError>& errors)
{
    for (const auto& [input, components] : read) {
        const TRegister output{input.file == "t" ? "ot" : "od", input.number};
        if (IsOneOf(input.file, {"t", "v"}) && (components & ~written[output]))
            errors.push_back({line, "the vertex shader does not write all that is read of " + input.Name()});
    }
}

} // namespace

std::vector<TEffectError> FindBreaches(std::string_view effectText)
{
    TEffectError error;
    const std::optional<TEffectFile> file = ParseEffectFile(effectText, error);
    if (!file)
        return {error};

    std::vector<TEffectError> errors;
    std::vector<TShaderInterface> interfaces;
    // One interface per shader, refused or not, keeps the positions equal to those in
    // file->shaders, which the passes use as indices.
    for (const TEffectShader& shader : file->shaders)
        interfaces.push_back(CheckShader(shader, *file, errors));

    for (const TEffectTechnique& technique : file->techniques) {
        // A pass that keeps a shader inherits it from the pass before, so a pair may be set in
        // different passes. Each technique starts with neither, and a pair is compared only when
        // both are set.
        int vertex = TEffectPass::kNullShader, pixel = TEffectPass::kNullShader;
        for (const TEffectPass& pass : technique.passes) {
            if (pass.Shader(ShaderStage::Vertex) != TEffectPass::kKeepShader)
                vertex = pass.Shader(ShaderStage::Vertex);
            if (pass.Shader(ShaderStage::Pixel) != TEffectPass::kKeepShader)
                pixel = pass.Shader(ShaderStage::Pixel);
            if (vertex >= 0 && pixel >= 0)
                CheckLink(interfaces[size_t(vertex)].written, interfaces[size_t(pixel)].read,
                          file->shaders[size_t(pixel)].line, errors);
        }
    }
    return errors;
}
