#pragma once

// The two errors that the run time itself raises in the routines of this folder: a text that does not read
// as a number, date or time, and a value that lies outside a table or a type. Callers that must tell them
// apart from the program's own failures catch them by these types.

#include <stdexcept>
#include <string>

namespace halvorin {

// A text that does not convert: a number that does not read, a date or time that does not exist.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index or a value outside the range of its table or type.
class RangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

} // namespace halvorin
