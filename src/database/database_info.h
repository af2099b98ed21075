#pragma once

// The version row of the office database: the one row of HlvDatabaseInfo, as the module keeps a copy of it.
// LeesDatabaseInfo reads it at connection time; the schema upgrade changes the copy and writes it back with
// SchrijfDatabaseInfo once a run is complete.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

struct THlvDatabaseInfoRec {
    std::string DbGUID;          // at most 40 characters
    std::int32_t UpdateNummer = 0;
    std::int32_t MajorVersion = 0;
    std::int32_t MinorVersion = 0;
    bool UpdateOk = false;
    std::string Informatie;      // at most 255 characters
    bool IsBackUp = false;
    double DatumBackUp = 0;      // date-times as day numbers; 0 when NULL
    double DatumAanmaak = 0;
    double DatumMutatie = 0;
};

// Clears the module's copy and fills it from the first row of HlvDatabaseInfo. Errors reach the caller.
void LeesDatabaseInfo(THlvDataModule& module);
// Writes UpdateNummer, UpdateOk, MajorVersion, MinorVersion, Informatie and DatumMutatie of the copy into the
// first row; the identity and the back-up and creation dates are never written here. Errors reach the caller.
void SchrijfDatabaseInfo(THlvDataModule& module);

} // namespace halvorin
