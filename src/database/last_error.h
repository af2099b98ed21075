#pragma once

// The last failed statement of the module's ExecSql functions, raised again.

namespace halvorin {

// Raises the last failed statement's error again (after ExecSqlParams answered -1), with the server's code when
// it gave one, so that a caller further up still tells a refusal by its code and not by its words.
[[noreturn]] void GooiLaatsteFout();

} // namespace halvorin
