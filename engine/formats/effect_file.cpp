/*
 * Turns the text of an effect file into tables of parameters, shaders and techniques, by recursive
 * descent over a scanner that holds one token of lookahead. Names become indices into those tables
 * as soon as they are read, so a parameter or shader must be declared above its first use. A fault
 * is recorded in the scanner, which then acts as if the text had ended; the parsing methods run on
 * over empty tokens, and Parse looks at the outcome once, at the end.
 */
#include "engine/formats/effect_file.h"

#include "engine/base/text.h"
#include "engine/formats/effect_scanner.h"
#include "engine/formats/effect_states.h"

#include <algorithm>
#include <bit>
#include <map>

namespace {

/// By ShaderStage, in shader model 2.
constexpr int kConstantRegisters[] = {256, 32};
// Keeps the products of elements, rows and columns small: at most 256 * 4 * 4 = 4096.
constexpr uint32_t kMaxElements = 256;
constexpr uint32_t kLastSampler = 15;
constexpr uint32_t kLastStage = 7;

struct TParameterType {
    const char* name;
    int rows, columns;
};

constexpr TParameterType kParameterTypes[] = {
    {"float", 1, 1},    {"float2", 1, 2},   {"float3", 1, 3},   {"float4", 1, 4},
    {"float3x3", 3, 3}, {"float4x3", 4, 3}, {"float4x4", 4, 4}, {"matrix", 4, 4},
};

class TEffectParser {
public:
    explicit TEffectParser(std::string_view text) : in_(text) {}

    std::optional<TEffectFile> Parse(TEffectError& error)
    {
        // A fault empties the next token, so this loop ends at the first fault as well as at the
        // end of the text.
        while (!in_.Peek().empty())
            ParseDeclaration();
        // After an earlier fault this changes nothing, because the scanner keeps its first error.
        if (file_.techniques.empty())
            in_.Fail("the file has no technique");
        if (in_.Ok())
            return std::move(file_);
        error = *in_.Error();
        return std::nullopt;
    }

private:
    using TNames = std::map<std::string_view, int>;

    void ParseDeclaration()
    {
        if (in_.Accept(";"))
            return;
        if (in_.Accept("technique"))
            return ParseTechnique();
        if (const auto stage = AcceptShaderKeyword())
            return ParseNamedShader(*stage);
        // Accept compares whole tokens, so "float" does not match the start of "float4x3" and the
        // order of the table does not matter.
        for (const TParameterType& type : kParameterTypes)
            if (in_.Accept(type.name))
                return ParseParameter(type);
        in_.FailExpecting("a parameter, a shader or a technique");
    }

    // Reads a new name and maps it to `index`, the place that its entry is about to take; the
    // caller must append that entry next. Unlike keywords, names are compared with regard to case.
    std::string Declare(TNames& names, size_t index)
    {
        const std::string_view name = in_.ReadName();
        if (!names.emplace(name, int(index)).second)
            in_.Fail(Format("'%s' is declared twice", Cut(name, 40).c_str()));
        return std::string(name);
    }

    /// "(Name)" or "<Name>"; nothing when neither follows or the name is unknown.
    std::optional<int> AcceptReference(const TNames& names)
    {
        const char* closer = in_.Accept("(") ? ")" : in_.Accept("<") ? ">" : nullptr;
        if (!closer)
            return std::nullopt;
        const std::string_view name = in_.ReadName();
        const auto found = names.find(name);
        if (found == names.end()) {
            in_.Fail(Format("'%s' is not declared", Cut(name, 40).c_str()));
            return std::nullopt;
        }
        in_.Expect(closer);
        return found->second;
    }

    void ParseParameter(const TParameterType& type)
    {
        TEffectParameter parameter;
        parameter.name = Declare(parameterNames_, file_.parameters.size());
        parameter.rows = type.rows;
        parameter.columns = type.columns;
        if (in_.Accept("[")) {
            parameter.elements = int(in_.ReadInteger(kMaxElements));
            if (parameter.elements == 0)
                in_.Fail("an array needs an element");
            in_.Expect("]");
        }
        // The loop allows one binding for each stage, as in ": register(vs, c4) : register(ps,
        // c0)".
        while (in_.Accept(":"))
            ParseRegister(parameter);
        if (in_.Accept("="))
            ParseInitialValues(parameter);
        in_.Expect(";");
        file_.parameters.push_back(std::move(parameter));
    }

    void ParseRegister(TEffectParameter& parameter)
    {
        in_.Expect("register");
        in_.Expect("(");
        // Anything but "ps" is taken for the vertex stage at first, and the next check then
        // insists on "vs".
        const ShaderStage stage = in_.Accept("ps") ? ShaderStage::Pixel : ShaderStage::Vertex;
        if (stage == ShaderStage::Vertex && !in_.Accept("vs"))
            in_.FailExpecting("'vs' or 'ps'");
        in_.Expect(",");
        const std::string_view name = in_.ReadName();
        const int first = ParseInt(DropFirstChar(name), -1);
        const int limit = kConstantRegisters[size_t(stage)];
        // Formatting the number again and comparing rejects every other spelling: "c012" gives 12,
        // which makes "c12" and differs. The fallback of -1 makes "c-1", which cannot be a single
        // name token.
        if (!EqualsNoCase(name, Format("c%d", first)))
            return in_.Fail("expected a constant register such as c0");
        // A float4x3 takes 3 registers, so in the vertex stage c253 still fits (253 > 256 - 3 is
        // false) and c254 does not.
        if (first > limit - parameter.RegisterCount())
            return in_.Fail(Format("'%s' does not fit into %d registers", parameter.name.c_str(), limit));
        if (parameter.FirstRegister(stage) >= 0)
            return in_.Fail(Format("'%s' is bound twice", parameter.name.c_str()));
        // Two ranges overlap when each starts before the other ends: c4 to c7 and c7 alone do,
        // since 4 < 8 and 7 < 8. The parameter itself is not in the list until ParseParameter has
        // finished with it.
        for (const TEffectParameter& other : file_.parameters) {
            const int otherFirst = other.FirstRegister(stage);
            if (otherFirst >= 0 && otherFirst < first + parameter.RegisterCount() &&
                first < otherFirst + other.RegisterCount())
                return in_.Fail(Format("'%s' overlaps '%s'", parameter.name.c_str(), other.name.c_str()));
        }
        // Set after all the range checks, so that a binding in a finished file lies within the
        // stage's registers.
        parameter.firstRegister[size_t(stage)] = first;
        in_.Expect(")");
    }

    void ParseInitialValues(TEffectParameter& parameter)
    {
        // Without braces a single value is read, which the count below accepts for one scalar
        // only; a float4 needs "{0, 0, 0, 1}".
        const bool list = in_.Accept("{");
        do
            parameter.initial.push_back(in_.ReadFloat());
        while (list && in_.Accept(","));
        if (list)
            in_.Expect("}");
        // A float4x3 array of 2 elements takes 2 * 4 * 3 = 24 values.
        const int expected = parameter.elements * parameter.rows * parameter.columns;
        if (std::ssize(parameter.initial) != expected)
            in_.Fail(Format("'%s' takes %d values", parameter.name.c_str(), expected));
    }

    std::optional<ShaderStage> AcceptShaderKeyword()
    {
        if (in_.Accept("VertexShader"))
            return ShaderStage::Vertex;
        if (in_.Accept("PixelShader"))
            return ShaderStage::Pixel;
        return std::nullopt;
    }

    void ParseNamedShader(ShaderStage stage)
    {
        // Both stages share one vector of shaders but have separate name maps, so a vertex and a
        // pixel shader may bear the same name.
        Declare(shaderNames_[size_t(stage)], file_.shaders.size());
        in_.Expect("=");
        ParseAssembly(stage);
        in_.Expect(";");
    }

    // Appends the shader and returns its index. Inline blocks in a pass and named shaders both end
    // up here.
    int ParseAssembly(ShaderStage stage)
    {
        in_.Expect("asm");
        file_.shaders.push_back(in_.ReadAssembly(stage));
        return int(file_.shaders.size()) - 1;
    }

    void ParseTechnique()
    {
        TEffectTechnique technique;
        technique.name = Declare(techniqueNames_, file_.techniques.size());
        in_.Expect("{");
        // Ok() is needed in the condition: after a fault the token is empty, "}" would never be
        // accepted, and passes would be added without end.
        while (in_.Ok() && !in_.Accept("}"))
            technique.passes.push_back(ParsePass());
        file_.techniques.push_back(std::move(technique));
    }

    TEffectPass ParsePass()
    {
        TEffectPass pass;
        in_.Expect("pass");
        // A pass may have a name, but it is not kept.
        if (in_.AtName())
            in_.ReadName();
        in_.Expect("{");
        while (in_.Ok() && !in_.Accept("}")) {
            // If a pass assigns the same stage twice, the later shader wins; states are all kept,
            // in the order of the text.
            if (const auto stage = AcceptShaderKeyword())
                pass.shaders[size_t(*stage)] = ParseShaderAssignment(*stage);
            else
                pass.states.push_back(ParseStateAssignment());
            in_.Expect(";");
        }
        return pass;
    }

    int ParseShaderAssignment(ShaderStage stage)
    {
        in_.Expect("=");
        if (in_.Accept("NULL"))
            return TEffectPass::kNullShader;
        if (const auto named = AcceptReference(shaderNames_[size_t(stage)]))
            return *named;
        // This also runs after a reference to an unknown name. It then adds an empty shader, which
        // is dropped with the whole file.
        return ParseAssembly(stage);
    }

    TEffectState ParseStateAssignment()
    {
        const TEffectStateInfo* info = FindEffectState(in_.Peek());
        if (!info) {
            in_.FailExpecting("a state");
            return {};
        }
        in_.ReadName();
        // `parameter` stays -1 here, which below means that a value has to be read.
        TEffectState state{{info->kind, 0, info->type}};
        // A sampler or stage state without brackets applies to index 0. A render state takes no
        // index, so a "[" after one fails where "=" is expected.
        if (info->kind != EffectStateKind::Render && in_.Accept("[")) {
            state.key.index =
                in_.ReadInteger(info->kind == EffectStateKind::Stage ? kLastStage : kLastSampler);
            in_.Expect("]");
        }
        in_.Expect("=");
        if (info->valueType == EffectValueType::Color)
            state.parameter = AcceptColorParameter();
        // Direct3D takes float states as the bits of the float in an integer: 1.0 is stored as
        // 0x3F800000.
        if (info->valueType == EffectValueType::Float)
            state.value = std::bit_cast<uint32_t>(in_.ReadFloat());
        else if (state.parameter < 0)
            state.value = ParseIntegerValue(*info);
        return state;
    }

    int AcceptColorParameter()
    {
        const auto index = AcceptReference(parameterNames_);
        if (!index)
            return -1;
        const TEffectParameter& parameter = file_.parameters[size_t(*index)];
        // A float4x4 has 4 columns too, but its 4 registers rule it out.
        if (parameter.columns != 4 || parameter.RegisterCount() != 1)
            in_.Fail(Format("'%s' is no float4", parameter.name.c_str()));
        return *index;
    }

    // Joins numbers and the state's constants by OR: "Red | Green | 8" gives 1 | 2 | 8 = 11.
    // Numbers are not checked against the constants. After a fault "|" is not accepted, which ends
    // the loop.
    uint32_t ParseIntegerValue(const TEffectStateInfo& info)
    {
        uint32_t value = 0;
        do {
            if (!in_.AtName()) {
                value |= in_.ReadInteger();
            } else if (const auto constant = info.FindConstant(in_.Peek())) {
                value |= *constant;
                in_.ReadName();
            } else {
                in_.FailExpecting(Format("a value of %s", info.name).c_str());
            }
        } while (in_.Accept("|"));
        return value;
    }

    TEffectScanner in_;
    TEffectFile file_;
    // The keys are views into the text being parsed, which must therefore outlive the parser; the
    // values are indices into the vectors of `file_`.
    TNames parameterNames_, techniqueNames_;
    std::array<TNames, 2> shaderNames_; ///< By ShaderStage.
};

} // namespace

// The result holds copies of its names and sources, so `text` need not outlive the call. `error`
// is written on failure only.
std::optional<TEffectFile> ParseEffectFile(std::string_view text, TEffectError& error)
{
    return TEffectParser(text).Parse(error);
}
