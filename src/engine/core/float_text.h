#pragma once
// Floats as text, the same in every build: the shortest digits that read back as the same float, laid
// out as std::to_chars lays them out. Built on the C library's correctly rounded printf and strtod
// (the "C" locale's decimal point), since older C++ libraries (the web build's) have no floating-point
// to_chars or from_chars.
#include <string>
#include <string_view>

namespace engine {

/// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter (fixed on a
/// tie), as std::to_chars(first, last, value) writes it: "0.1", "1e+10", "-0", "inf", "nan".
std::string format_shortest(float value);
/// The same digits in fixed notation, as std::to_chars(first, last, value, std::chars_format::fixed):
/// "0.0001", "150"; a whole number too large for its digits is written out exactly.
std::string format_shortest_fixed(float value);

/// Reads the whole of `text` as a number in std::from_chars' form ("-12.5", ".5", "3e-2", "inf", "nan";
/// no sign '+', no spaces, no hexadecimal). False, leaving `out` alone, when it is not one or lies out of
/// the type's range.
bool parse_float(std::string_view text, float& out);
bool parse_double(std::string_view text, double& out);

}  // namespace engine
