// Conversions between code page 437 (the screen's character numbers) and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyhawk::screen {

// The code-page-437 number of a Unicode character; nullopt when the code page has
// none. Character 0 and the blank both map back to the blank.
std::optional<uint8_t> UnicodeToCp437(char32_t u);

// Decodes UTF-8 text into code-page-437 bytes. On a character the code page lacks, or
// on malformed UTF-8, returns nullopt and sets *badAt to its byte offset.
std::optional<std::string> Utf8ToCp437(std::string_view utf8, size_t* badAt = nullptr);

// Appends the UTF-8 form of u.
void AppendUtf8(std::string& out, char32_t u);

}  // namespace tallyhawk::screen
