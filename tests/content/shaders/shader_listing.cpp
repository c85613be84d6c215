/*
 * Turns the text of one shader into its version and a list of instructions. Lines are lowered, cut
 * at white space into a mnemonic and the rest, and the rest is cut at commas for ParseOperand,
 * which eats its text from the left. An instruction with an unreadable operand is reported and
 * dropped whole, so the listing holds parsed operands only. Register ranges and operand counts are
 * not checked here.
 */
#include "tests/content/shaders/shader_listing.h"

#include "engine/base/text.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr std::string_view kLetters = "xyzw";

// The letter must be one of the four, as a shift by npos is undefined; z, at index 2, gives 4.
TComponents ComponentOf(char letter)
{
    return 1u << kLetters.find(letter);
}

// Keeps empty parts between separators but none after the last one, and gives no parts for an
// empty text.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

/// Removes the leading characters that are in `set` and returns them.
std::string TakeRun(std::string& text, const char* set)
{
    std::string run = text.substr(0, text.find_first_not_of(set));
    text.erase(0, run.size());
    return run;
}

/// What stands in the brackets of "c[a0.x+32]".
bool ParseIndex(const std::string& index, TOperand& operand)
{
    // A number must be spelled as to_string prints it, so "04" is refused. Terms add to the number
    // before the bracket: c2[a0.x+4] gives 6.
    for (const std::string& term : Split(index, '+')) {
        if (term.size() == 4 && term.starts_with("a0.") && kLetters.find(term[3]) != kLetters.npos)
            operand.relative = ComponentOf(term[3]);
        else if (term == std::to_string(ParseInt(term)))
            operand.reg.number += ParseInt(term);
        else
            return false;
    }
    return true;
}

std::optional<TOperand> ParseOperand(std::string text)
{
    TOperand operand;
    operand.negated = !TakeRun(text, "-").empty();
    operand.reg.file = TakeRun(text, "abcdefghijklmnopqrstuvwxyz");
    operand.reg.number = ParseInt(TakeRun(text, "0123456789"));
    if (text.starts_with('[')) {
        const size_t end = text.find(']');
        if (end == text.npos || !ParseIndex(text.substr(1, end - 1), operand))
            return std::nullopt;
        text.erase(0, end + 1);
    }
    // The modulo folds the colour letters onto the others: b is at index 6 and becomes z.
    if (!TakeRun(text, ".").empty())
        for (const char letter : TakeRun(text, "xyzwrgba"))
            operand.suffix += kLetters[std::string_view("xyzwrgba").find(letter) % 4];
    // Text left over was not understood, such as the _abs of r0_abs. Swizzle relies on the limit
    // of four letters.
    if (!text.empty() || operand.reg.file.empty() || operand.suffix.size() > 4)
        return std::nullopt;
    return operand;
}

} // namespace

std::string TOperand::Swizzle() const
{
    return suffix.empty() ? "xyzw" : suffix + std::string(4 - suffix.size(), suffix.back());
}

TComponents TOperand::Mask() const
{
    // The padding repeats a letter of the suffix, so it adds no bit: .xy becomes xyyy and gives 3.
    return Fetches(kXYZW);
}

TComponents TOperand::Fetches(TComponents used) const
{
    const std::string swizzle = Swizzle();
    TComponents fetched = 0;
    for (size_t i = 0; i < 4; ++i)
        if (used & (1u << i))
            fetched |= ComponentOf(swizzle[i]);
    return fetched;
}

TShaderListing ParseShaderListing(const TEffectShader& shader, std::vector<TEffectError>& errors)
{
    TShaderListing listing;
    // Starts one early because the loop counts a line before it can skip it as blank.
    int line = shader.line - 1;
    for (std::string text : Split(shader.source, '\n')) {
        ++line;
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        std::istringstream words(text);
        std::string mnemonic, operands;
        if (!(words >> mnemonic))
            continue;
        // Joining without spaces turns "c[a0.y + 4]" into the form that ParseIndex reads.
        for (std::string word; words >> word;)
            operands += word;
        if (listing.version.empty() && operands.empty()) {
            std::ranges::replace(mnemonic, '.', '_');
            listing.version = mnemonic;
            continue;
        }

        const std::vector<std::string> parts = Split(mnemonic, '_');
        TInstruction instruction{line, parts[0], {parts.begin() + 1, parts.end()}};
        // The values after the register are bare numbers, which ParseOperand would refuse.
        if (instruction.opcode == "def")
            operands = operands.substr(0, operands.find(','));
        const std::vector<std::string> texts = Split(operands, ',');
        for (const std::string& operandText : texts) {
            if (const std::optional<TOperand> operand = ParseOperand(operandText))
                instruction.operands.push_back(*operand);
            else
                errors.push_back({line, "cannot read the operand '" + operandText + "'"});
        }
        if (instruction.operands.size() == texts.size())
            listing.instructions.push_back(std::move(instruction));
    }
    return listing;
}
