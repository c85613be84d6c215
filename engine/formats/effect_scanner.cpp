/*
 * Cuts the text into tokens and keeps one of them, `token_`, ready ahead of the parser. Each read
 * inspects that token and calls Take, which hands it over, skips white space and comments and cuts
 * the next one. Line numbers come from counting the line ends that MoveTo passes. A fault empties
 * the token and puts the position at the end, so each later read finds nothing.
 */
#include "engine/formats/effect_scanner.h"

#include "engine/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsHexadecimal(std::string_view number)
{
    return EqualsNoCase(number.substr(0, 2), "0x");
}

// The length of the token at the start of `text`. A sign belongs to a number only straight after
// an "e", so "1e-5f" is one token, while "-1.5" is "-" and "1.5".
size_t TokenLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const bool number = IsDigit(text[0]) || text[0] == '.';
    if (!number && !IsLetter(text[0]))
        return 1;
    const auto continues = [&](size_t i) {
        const char c = text[i];
        const bool exponentSign = (c == '-' || c == '+') && (text[i - 1] == 'e' || text[i - 1] == 'E');
        return IsLetter(c) || IsDigit(c) || (number && (c == '.' || exponentSign));
    };
    size_t length = 1;
    while (length < text.size() && continues(length))
        ++length;
    return length;
}

/// A token as a message can show it; the file may be anything.
std::string Describe(std::string_view token)
{
    if (token.empty())
        return "the end of the file";
    if (token[0] < ' ' || token[0] > '~')
        return Format("the byte 0x%02X", unsigned(uint8_t(token[0])));
    return "'" + Cut(token, 40) + "'";
}

} // namespace

TEffectScanner::TEffectScanner(std::string_view text) : text_(text)
{
    // Loads the first token; the empty one that this call returns is of no use.
    Take();
}

void TEffectScanner::Fail(std::string message)
{
    if (!error_)
        error_ = TEffectError{takenLine_, std::move(message)};
    token_ = {};
    position_ = text_.size();
}

void TEffectScanner::FailExpecting(const char* what)
{
    // The next token lies on `line_`, as no token contains a line end, so Fail is made to blame
    // that line.
    takenLine_ = line_;
    Fail(Format("expected %s but found %s", what, Describe(token_).c_str()));
}

bool TEffectScanner::AtName() const
{
    return !token_.empty() && IsLetter(token_[0]);
}

bool TEffectScanner::Accept(std::string_view token)
{
    if (!EqualsNoCase(token_, token))
        return false;
    Take();
    return true;
}

void TEffectScanner::Expect(std::string_view token)
{
    if (!Accept(token))
        FailExpecting(Describe(token).c_str());
}

std::string_view TEffectScanner::ReadName()
{
    if (!AtName())
        FailExpecting("a name");
    return Take();
}

uint32_t TEffectScanner::ReadInteger(uint32_t limit)
{
    const bool hexadecimal = IsHexadecimal(token_);
    const std::string_view digits = token_.substr(hexadecimal ? 2 : 0);
    const char* end = digits.data() + digits.size();
    uint32_t value = 0;
    const auto result = std::from_chars(digits.data(), end, value, hexadecimal ? 16 : 10);
    // Fails on a partly read token such as "12ab", on "0x" without digits, on a value past 32 bits
    // and on one above the limit.
    if (result.ec != std::errc() || result.ptr != end || value > limit) {
        FailExpecting(Format("a whole number from 0 to %u", limit).c_str());
        return 0;
    }
    Take();
    return value;
}

float TEffectScanner::ReadFloat()
{
    const float sign = Accept("-") ? -1.0f : 1.0f;
    // from_chars does not know the suffix "f", so "0.5f" is read as "0.5". It does read "nan" and
    // "infinity", which the check for finite values turns away.
    const std::string_view digits = token_.substr(0, token_.size() - (token_.ends_with('f') ? 1 : 0));
    const char* end = digits.data() + digits.size();
    float value = 0;
    const auto result = std::from_chars(digits.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) {
        FailExpecting("a number");
        return 0;
    }
    Take();
    return sign * value;
}

TEffectShader TEffectScanner::ReadAssembly(ShaderStage stage)
{
    TEffectShader shader{stage, "", line_};
    // The brace is inspected and not taken, because Take would already cut a token out of the
    // assembly text; `position_` now stands just past the brace.
    if (token_ != "{")
        FailExpecting("'{'");
    while (position_ < text_.size() && text_[position_] != '}') {
        const int line = line_;
        // A comment leaves a space, so that the words around it stay apart, and its line ends, so
        // that lines can still be counted from `shader.line`. A "}" inside a comment does not
        // close the block.
        if (SkipComment(true)) {
            shader.source.append(" ").append(size_t(line_ - line), '\n');
        } else {
            shader.source += text_[position_];
            MoveTo(position_ + 1);
        }
    }
    if (position_ == text_.size())
        Fail("the asm block is not closed");
    // `token_` is still the opening brace; taking it makes the closing one the next token.
    Take();
    Expect("}");
    return shader;
}

std::string_view TEffectScanner::Take()
{
    const std::string_view taken = token_;
    // Noted before SkipSpace moves on, since the next token may be lines further down.
    takenLine_ = line_;
    SkipSpace();
    token_ = text_.substr(position_, TokenLength(text_.substr(position_)));
    position_ += token_.size();
    return taken;
}

void TEffectScanner::SkipSpace()
{
    // Repeats because white space may follow a comment. At the end of the text the search gives
    // npos, which MoveTo cuts down to what is left.
    do
        MoveTo(text_.find_first_not_of(" \t\r\n", position_));
    while (SkipComment(false));
}

bool TEffectScanner::SkipComment(bool inAssembly)
{
    const std::string_view rest = text_.substr(position_);
    if (rest.starts_with("//") || (inAssembly && rest.starts_with(';'))) {
        // Stops before the line end, which is then passed or copied like any other character.
        MoveTo(text_.find('\n', position_));
        return true;
    }
    if (!rest.starts_with("/*"))
        return false;
    if (const size_t end = text_.find("*/", position_ + 2); end != text_.npos) {
        MoveTo(end + 2);
    } else {
        takenLine_ = line_;
        Fail("the comment is not closed");
    }
    return true;
}

void TEffectScanner::MoveTo(size_t position)
{
    const std::string_view passed = text_.substr(position_, position - position_);
    line_ += int(std::ranges::count(passed, '\n'));
    position_ += passed.size();
}
