#pragma once

#include "engine/formats/effect_file.h"

/// The cursor through which an effect file is read, token by token. The first fault fails it for good: from
/// then on it is at the end and gives empty texts and zeros, so a parser need only check Ok() in its loops.
class TEffectScanner {
public:
    explicit TEffectScanner(std::string_view text);

    bool Ok() const { return !error_; }
    const std::optional<TEffectError>& Error() const { return error_; }
    /// Blames the line of the token taken last.
    void Fail(std::string message);
    /// Blames the next token: "expected WHAT but found ...".
    void FailExpecting(const char* what);

    /// The next token: a word, a number or one other character. Empty at the end.
    std::string_view Peek() const { return token_; }
    bool AtName() const;

    /// Takes the next token if it is `token`, in any case.
    bool Accept(std::string_view token);
    void Expect(std::string_view token);
    std::string_view ReadName();
    /// Decimal or hexadecimal, at most `limit`.
    uint32_t ReadInteger(uint32_t limit = UINT32_MAX);
    float ReadFloat();
    /// A block of assembly language with its braces.
    TEffectShader ReadAssembly(ShaderStage stage);

private:
    std::string_view Take();
    void SkipSpace();
    bool SkipComment(bool inAssembly);
    void MoveTo(size_t position);

    std::string_view text_;
    std::string_view token_;
    size_t position_ = 0; ///< Just past token_.
    int line_ = 1;        ///< Of position_.
    int takenLine_ = 1;
    std::optional<TEffectError> error_;
};
