#pragma once

// An error the database server refused a statement with, with the five-character code it gave (its SQLSTATE):
// the code does not change with the language of the server's messages, so a caller that must know the kind of
// refusal asks the code, never the words.

#include "platform/ado/ado_value.h"

#include <string>
#include <utility>

namespace halvorin::ado {

class AdoServerFout : public AdoError {
public:
    AdoServerFout(std::string source, const std::string& description, std::string sqlState)
        : AdoError(std::move(source), description), sqlState_(std::move(sqlState))
    {
    }
    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

} // namespace halvorin::ado
