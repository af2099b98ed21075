#pragma once

#include <exception>
#include <string>

// The last failed statement of the module's ExecSql functions, raised again.

namespace halvorin {

// Raises the last failed statement's error again (after ExecSqlParams answered -1), with the server's code when
// it gave one, so that a caller further up still tells a refusal by its code and not by its words.
[[noreturn]] void GooiLaatsteFout();

// The server's code (SQLSTATE) of an error: the one it carries, else the last failed statement's when the error's
// text is that statement's; empty for an error that did not come from the server.
std::string ServerCodeVan(const std::exception& fout);
std::string ServerCodeVan(const std::string& tekst);

} // namespace halvorin
