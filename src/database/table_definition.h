#pragma once

// A table as the program defines it: columns with their kind, constraints in the order of the CREATE TABLE
// statement, the indexes made after it and the rights er_user receives. The creators and the starting schema
// build their statements from these definitions, so that table and column names reach SQL only from here.

#include <string>
#include <vector>

namespace halvorin {

enum class TKolomSoort { AutoNummer, Integer, Tekst, TekstMax, Logisch, Blob, Valuta, DatumTijd };

struct TTabelKolomDefinitie {
    std::string naam;
    TKolomSoort soort;
    int lengte = 0;           // text(n)
    bool nietNull = false;
    std::string standaard;    // a literal default written into the column definition; empty for none
};

struct TBeperking {
    enum Soort { PrimaryKey, Unique, ForeignKey } soort;
    std::vector<std::string> kolommen;
    std::string refTabel;
    std::vector<std::string> refKolommen;
    std::string achter; // " ON DELETE CASCADE " or " ON UPDATE CASCADE " after a foreign key
};

struct TTabelDefinitie {
    std::string naam;
    std::vector<TTabelKolomDefinitie> kolommen;
    std::vector<TBeperking> beperkingen;
    std::vector<std::vector<std::string>> indexen;
    std::string rechten = "SELECT, INSERT, UPDATE";
};

// Shorthands for the definitions.
TTabelKolomDefinitie Kol(std::string naam, TKolomSoort soort, bool nietNull = false);
TTabelKolomDefinitie Txt(std::string naam, int lengte, bool nietNull = false);
TBeperking Pk(std::vector<std::string> kolommen);
TBeperking Uq(std::vector<std::string> kolommen);
TBeperking Fk(std::string kolom, std::string refTabel, std::string refKolom = "ID", std::string achter = {});

const char* const kCascadeDelete = " ON DELETE CASCADE ";
const char* const kCascadeUpdate = " ON UPDATE CASCADE ";

// The type word of a column kind for the connected provider.
std::string TypeWoord(const TTabelKolomDefinitie& kolom);
// The items of the CREATE TABLE statement: column definitions, then the constraint texts. A primary key on
// the autonumber column alone is left out: the autonumber type word is already the table's primary key.
std::vector<std::string> DefinitieItems(const TTabelDefinitie& tabel);

// The per-client-year layout under the given table name.
TTabelDefinitie UitSchatDefinitie(const std::string& tabel);

} // namespace halvorin
