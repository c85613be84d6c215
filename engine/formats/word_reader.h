#pragma once

#include <string>
#include <string_view>

/// Reads a text of words separated by white space. After the first read that finds no word, or not the kind
/// of word asked for, it stays failed and gives empty values.
class TWordReader {
public:
    /// The text must outlive the reader and its words.
    explicit TWordReader(std::string_view text) : rest_(text) {}

    std::string_view Word();
    float Number();
    /// 0x starts a hexadecimal number and 0 an octal one.
    int Integer();
    /// The words up to one that ends with a double quote, joined by single blanks, without the first and the
    /// last character. Cut to 253 characters.
    std::string Quoted();

    bool Failed() const { return failed_; }
    /// Of the last word, from 1.
    int Line() const { return line_; }

private:
    std::string_view rest_;
    int line_ = 1;
    bool failed_ = false;
};
