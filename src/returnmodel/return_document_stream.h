#pragma once

// The return document of this edition: version 2022001, files "*.V22A". It fills the header from the open
// return before each write. The body of the return is written and read by `ReadWriteBody`.

#include "returnmodel/return_document.h"

namespace halvorin {

inline constexpr std::int32_t kProgrammaVersie = 2022001;

class TXQ_IOStream : public TXQ_IOBase {
public:
    TXQ_IOStream(std::string extensie, std::string achtervoegsel, TSectieLezer notitieLezer,
                 TSectieSchrijver notitieSchrijver);

    // Reads a return file (its full name): false when the file does not exist, else LoadFile and ReadDocument.
    bool ReadFile(const std::string& bestandsNaam);

    // The identity of the office database that the main window keeps; written into the header (S7).
    std::string DbGUID;

protected:
    // S1 to S3 from the return's fiscal number, name and team-and-file number; E1 the current date and time;
    // S7 the kept database identity; E8 and E9 the return's client id and working time.
    void PrepareHeader() override;
};

} // namespace halvorin
