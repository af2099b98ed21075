/*
 * Gives the workflow record operations their data module, an integer condition for SQL and a way
 * to run a statement, with an exception where the module is absent or the statement fails.
 */
#include "database/workflow_row_fields.h"

#include "database/data_module.h"
#include "database/last_error.h"

#include <stdexcept>

namespace halvorin::werkstroomvelden {

THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    return *m;
}

std::string GelijkAan(const std::string& kolom, std::int64_t n)
{
    return kolom + " = " + std::to_string(n);
}

std::int64_t VoerUitOfFout(const std::string& sql)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    // Only a negative count means failure; 0 rows is an ordinary result.
    const std::int64_t rijen = m->ExecSqlRows(sql, {});
    if (rijen < 0)
        GooiLaatsteFout();
    return rijen;
}

} // namespace halvorin::werkstroomvelden
