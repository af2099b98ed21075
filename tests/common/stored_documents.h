#pragma once

// Returns and users stored in the office database of the current data module as another program would leave
// them, and what a test reads back of a stored return.

#include "database/documents.h"
#include "database/users.h"
#include "foundation/memory_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace halvorin::testing {

// A user with a login and a full name; his id.
inline std::int32_t BergProefGebruiker(const std::string& login, const std::string& naam)
{
    THlvGebruikerRec g;
    g.Gebruikersnaam = login;
    g.Naam = naam;
    BergGebruiker(g);
    return g.ID;
}

// A return of the "Kelvra2022" kind with the given content in the standard storage table; its document id.
inline int BergProefDocument(const std::string& inhoud, const std::string& bestandsnaam,
                             bool alleenLezen = false)
{
    HlvDocumentenRec rec;
    rec.Bestandsnaam = bestandsnaam;
    rec.SoortDocument = "Kelvra2022";
    rec.AlleenLezen = alleenLezen;
    rec.Blobtabel = "Standaardopslagtabel";
    TMemoryStream s;
    s.Write(inhoud.data(), static_cast<std::int64_t>(inhoud.size()));
    BergDocument(rec, "", &s);
    return rec.ID;
}

// The stored content of a return, "?" when it cannot be read.
inline std::string OpgeslagenInhoud(int id)
{
    HlvDocumentenRec rec;
    TMemoryStream s;
    if (!GetDocument(id, rec, true) || !LaadBlob(rec.Blobtabel, rec.BlobID, s))
        return "?";
    return std::string(s.Memory().begin(), s.Memory().end());
}

// The user who holds the return's lock, 0 when nobody does.
inline std::int64_t LockHouder(int id)
{
    HlvDocumentenRec rec;
    EXPECT_TRUE(GetDocument(id, rec, true));
    return rec.LockGebruikerID;
}

}  // namespace halvorin::testing
