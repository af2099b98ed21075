#pragma once

// The root of the program's own objects and of its own exceptions.

#include <stdexcept>
#include <string>

namespace halvorin {

// The root object class: house lists own their items through this base, so that a list frees items of any
// kind with their own destructor.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

// The base of the program's own exceptions; the message is the system's text (Windows-1252).
class EHlvFouten : public std::runtime_error {
public:
    explicit EHlvFouten(const std::string& melding) : std::runtime_error(melding) {}
};

} // namespace halvorin
