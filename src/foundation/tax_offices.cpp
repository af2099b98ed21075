/*
 * Holds a fixed table of offices and hands it out as one shared, read-only array of records.
 * Inspecties has MaakTabel build the records from the constant rows on its first call, and later
 * calls return the same array. InspectieWeergave turns one record into a display line and needs
 * nothing but that record. The rows are not in order of code and places occur more than once, so
 * neither a position nor a place name identifies an office.
 */
#include "foundation/tax_offices.h"

namespace halvorin {

namespace {

// One constant row with the four columns that are filled for every office. The texts are pointers
// to literals, which lets the whole table be a compile-time constant. The number of rows must
// equal AantalInspecties: a row too many does not compile, while a row too few leaves null
// pointers that MaakTabel would copy from.
struct Rij {
    std::int32_t code;
    const char* plaats;
    const char* soort;
    const char* middelen;
};

// Code, place, kind and taxes of every office, in table order.
constexpr Rij Rijen[AantalInspecties] = {
    {130, "Hoorn", "pO", "IB VPB"},
    {156, "Hoorn", "Po", "IB VPB"},
    {23, "Almelo", "P", "IB VPB"},
    {122, "Almelo", "O", "IB VPB"},
    {140, "Almelo", "GO", "IB VPB"},
    {14, "Almere", "P", "IB VPB"},
    {16, "Almere", "P", "IB VPB"},
    {114, "Almere", "O", "IB VPB"},
    {73, "Utrecht", "P", "IB VPB"},
    {154, "Utrecht", "O", "IB VPB"},
    {2, "Amsterdam", "P", "IB VPB"},
    {107, "Amsterdam", "GO", "IB VPB"},
    {146, "Amsterdam", "O", "IB VPB"},
    {147, "Amsterdam", "O", "IB VPB"},
    {12, "Arnhem", "P", "IB VPB"},
    {115, "Zwolle", "O", "IB VPB"},
    {13, "Arnhem", "P", "IB VPB"},
    {125, "Arnhem", "O", "IB VPB"},
    {141, "Arnhem", "GO", "IB VPB"},
    {133, "Breda", "pO", "IB VPB"},
    {159, "Breda", "Po", "IB VPB"},
    {139, "Breda", "GO", "IB VPB"},
    {30, "Eindhoven", "P", "IB VPB Erf Schenk"},
    {149, "Eindhoven", "GO", "IB VPB"},
    {66, "Den Haag", "P", "IB VPB"},
    {116, "Den Haag", "O", "IB VPB"},
    {137, "Den Haag", "GO", "IB VPB"},
    {15, "Doetinchem", "P", "IB VPB"},
    {124, "Doetinchem", "O", "IB VPB"},
    {105, "Rotterdam", "pO", "IB VPB"},
    {162, "Rotterdam", "Po", "IB VPB"},
    {27, "Eindhoven", "P", "IB VPB Erf Schenk"},
    {117, "Eindhoven", "O", "IB VPB"},
    {93, "Emmen", "P", "IB VPB"},
    {113, "Emmen", "O", "IB VPB"},
    {92, "Enschede", "P", "IB VPB"},
    {123, "Enschede", "O", "IB VPB"},
    {31, "Middelburg", "P", "IB VPB"},
    {153, "Middelburg", "O", "IB VPB"},
    {11, "Rotterdam", "P", "IB VPB"},
    {144, "Arnhem", "pO", "IB VPB"},
    {77, "Den Haag", "Po", "IB VPB"},
    {145, "Den Haag", "pO", "IB VPB"},
    {42, "Groningen", "P", "IB VPB"},
    {50, "Groningen", "O", "IB VPB"},
    {87, "Groningen", "P", "IB VPB"},
    {109, "Groningen", "GO", "IB VPB"},
    {120, "Groningen", "O", "IB VPB"},
    {106, "Hoofddorp", "pO", "IB VPB"},
    {138, "Haarlem", "GO", "IB VPB"},
    {163, "Hoofddorp", "Po", "IB VPB"},
    {112, "Leeuwarden", "O", "IB VPB"},
    {53, "Heerlen", "P", "IB VPB"},
    {111, "Maastricht", "GO", "IB VPB"},
    {99, "Buitenland", "Po", "IB VPB"},
    {136, "Buitenland", "pO", "IB VPB"},
    {5, "Eindhoven", "P", "IB VPB"},
    {148, "Eindhoven", "O", "IB VPB"},
    {78, "Utrecht", "Po", "IB VPB"},
    {143, "Utrecht", "pO", "IB VPB"},
    {4, "Hoofddorp", "P", "IB VPB"},
    {132, "Hoofddorp", "O", "IB VPB"},
    {129, "Hoorn", "pO", "IB VPB"},
    {155, "Hoorn", "Po", "IB VPB"},
    {101, "Leeuwarden", "O", "IB VPB"},
    {164, "Leeuwarden", "P", "IB VPB"},
    {80, "Den Haag", "P", "IB VPB"},
    {127, "Hoofddorp", "O", "IB VPB"},
    {18, "Maastricht", "P", "IB VPB"},
    {119, "Maastricht", "O", "IB VPB"},
    {103, "Arnhem", "O", "IB VPB"},
    {165, "Arnhem", "P", "IB VPB"},
    {33, "Eindhoven", "P", "IB VPB"},
    {110, "Eindhoven", "GO", "IB VPB"},
    {128, "Den Haag (vh Rijswijk)", "O", "IB VPB"},
    {21, "Venlo", "P", "IB VPB"},
    {118, "Venlo", "O", "IB VPB"},
    {134, "Breda (vh Roosendaal)", "pO", "IB VPB"},
    {160, "Breda (vh Roosendaal)", "Po", "IB VPB"},
    {68, "Rotterdam", "P", "IB VPB Erf"},
    {142, "Rotterdam", "GO", "IB VPB"},
    {150, "Rotterdam", "O", "IB VPB"},
    {151, "Rotterdam", "O", "IB VPB"},
    {35, "Middelburg", "P", "IB VPB"},
    {166, "Middelburg", "O", "IB VPB"},
    {36, "Eindhoven", "P", "IB VPB"},
    {152, "Eindhoven", "O", "IB VPB"},
    {82, "Utrecht", "P", "IB VPB"},
    {108, "Utrecht", "GO", "IB VPB"},
    {126, "Utrecht", "O", "IB VPB"},
    {135, "Venlo", "pO", "IB VPB"},
    {161, "Venlo", "Po", "IB VPB"},
    {131, "Hoorn", "pO", "IB VPB"},
    {157, "Amsterdam", "Po", "IB VPB"},
    {97, "Zwolle", "P", "IB VPB"},
    {121, "Zwolle", "O", "IB VPB Erf"},
};

// Copies the rows by position, so the records keep the table order: index 0 is code 130 and index
// 2 is code 23. Code that looks for an office must therefore compare BeCode and cannot use the
// code as an index or search by halving.
std::array<TInspectieRec, AantalInspecties> MaakTabel()
{
    std::array<TInspectieRec, AantalInspecties> tabel;
    for (int i = 0; i < AantalInspecties; ++i) {
        tabel[i].BeCode = Rijen[i].code;
        tabel[i].Plaats = Rijen[i].plaats;
        tabel[i].SoortInsp = Rijen[i].soort;
        tabel[i].Middelen = Rijen[i].middelen;
    }
    // The addresses and numbers that the table carries: those of the first office.
    TInspectieRec& hoorn = tabel[0];
    // These fields are tied to index 0 and not to a code, so the row with code 130 must stay
    // first; a row placed before it would receive these details instead. For the other offices
    // nothing is filled in here, so a user of the table must expect records without address
    // details. PostPlaats and BezoekPlaats are separate because post goes to another town than
    // visitors do.
    hoorn.Straat = "Nieuwe Steen 4";
    hoorn.PcStraat = "1625 HV";
    hoorn.Postbus = "58944";
    hoorn.PcPostbus = "1040 EE";
    hoorn.AntwoordNr = "45637";
    hoorn.PcAntwNr = "1040 VE";
    hoorn.TelefoonNr = "0229-255222";
    hoorn.FaxNr = "0229-255338";
    hoorn.PostPlaats = "Amsterdam";
    hoorn.BezoekPlaats = "Hoorn NH";
    return tabel;
}

} // namespace

const std::array<TInspectieRec, AantalInspecties>& Inspecties()
{
    // A local static is built once, on the first call, also when several threads arrive together.
    // Because it is made on demand, initialisation code elsewhere can use it without depending on
    // the order of start-up. The returned reference stays valid until the statics are destroyed at
    // program end.
    static const std::array<TInspectieRec, AantalInspecties> tabel = MaakTabel();
    return tabel;
}

std::string InspectieWeergave(const TInspectieRec& inspectie)
{
    std::string code = std::to_string(inspectie.BeCode);
    // Right-aligns the code in three positions so that the places line up: code 2 gives two spaces
    // and "2 Amsterdam", code 23 gives one space and "23 Almelo", and 130 needs none. The test
    // also keeps the unsigned subtraction from wrapping round for a text longer than three
    // characters, which would simply stay at its full length.
    if (code.size() < 3)
        code.insert(0, 3 - code.size(), ' ');
    return code + " " + inspectie.Plaats;
}

} // namespace halvorin
