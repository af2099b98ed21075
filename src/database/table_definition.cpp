/*
 * Turns table descriptions into the pieces of a CREATE TABLE statement. Kol, Txt, Pk, Uq and Fk
 * are short builders for columns and constraints, which a TTabelDefinitie collects. DefinitieItems
 * walks through such a definition and returns one SQL text per column and per constraint, using
 * TypeWoord for the types. UitSchatDefinitie supplies one large ready-made definition for a table
 * name of the caller's choice.
 */
#include "database/table_definition.h"

#include "database/schema_operations.h"
#include "database/sql_builder.h"

namespace halvorin {

// Sets the length to 0 and leaves the default empty. A column of kind Tekst therefore has to be
// made with Txt, since TypeWoord would otherwise ask for a width of 0.
TTabelKolomDefinitie Kol(std::string naam, TKolomSoort soort, bool nietNull)
{
    return {std::move(naam), soort, 0, nietNull, {}};
}

TTabelKolomDefinitie Txt(std::string naam, int lengte, bool nietNull)
{
    return {std::move(naam), TKolomSoort::Tekst, lengte, nietNull, {}};
}

TBeperking Pk(std::vector<std::string> kolommen)
{
    return {TBeperking::PrimaryKey, std::move(kolommen), {}, {}, {}};
}

TBeperking Uq(std::vector<std::string> kolommen)
{
    return {TBeperking::Unique, std::move(kolommen), {}, {}, {}};
}

// Covers keys of one column; both column lists get a single element. `achter` is extra SQL placed
// behind the constraint, such as kCascadeDelete.
TBeperking Fk(std::string kolom, std::string refTabel, std::string refKolom, std::string achter)
{
    return {TBeperking::ForeignKey, {std::move(kolom)}, std::move(refTabel), {std::move(refKolom)}, std::move(achter)};
}

std::string TypeWoord(const TTabelKolomDefinitie& kolom)
{
    // Only Tekst uses the length of the column; TekstMax takes its width from MaxTekstLengte().
    // There is no default label, so a compiler can warn when a new kind is not handled.
    switch (kolom.soort) {
    case TKolomSoort::AutoNummer: return SqlTypeAutoNummer;
    case TKolomSoort::Integer: return SqlTypeInteger;
    case TKolomSoort::Tekst: return SqlVarChar(kolom.lengte);
    case TKolomSoort::TekstMax: return SqlVarChar(MaxTekstLengte());
    case TKolomSoort::Logisch: return SqlTypeBoolean;
    case TKolomSoort::Blob: return SqlTypeBlob;
    case TKolomSoort::Valuta: return SqlTypeValuta;
    case TKolomSoort::DatumTijd: return SqlTypeDatumTijd;
    }
    // Reached only with a value outside the listed kinds.
    return SqlTypeInteger;
}

// The columns go first, in the order of the definition, then the constraints. The first loop also
// has to finish before the second because it finds the auto-number column that the primary key
// test needs.
std::vector<std::string> DefinitieItems(const TTabelDefinitie& tabel)
{
    std::vector<std::string> items;
    std::string autoNummer;
    for (const TTabelKolomDefinitie& k : tabel.kolommen) {
        // The default is pasted in as it stands, so it must already be valid SQL: "0" gives the
        // type followed by DEFAULT 0, and a text value would need its own quotes.
        const std::string type = TypeWoord(k) + (k.standaard.empty() ? std::string() : " DEFAULT " + k.standaard);
        items.push_back(KolomDefinitie(k.naam, type, k.nietNull));
        if (k.soort == TKolomSoort::AutoNummer)
            autoNummer = k.naam;
    }
    for (const TBeperking& b : tabel.beperkingen) {
        switch (b.soort) {
        case TBeperking::PrimaryKey:
            // A primary key on just the auto-number column gets no item of its own. So Pk({"ID"})
            // of HlvAangifte adds nothing here, while the two-column key of HlvTaken does. Without
            // an auto-number column the name stays empty and matches no named column. The break
            // leaves the switch, not the loop.
            if (b.kolommen.size() == 1 && b.kolommen[0] == autoNummer)
                break;
            items.push_back(PrimaryKeyConstraint(tabel.naam, b.kolommen));
            break;
        case TBeperking::Unique: items.push_back(UniqueConstraint(tabel.naam, b.kolommen)); break;
        case TBeperking::ForeignKey:
            // The extra SQL is joined on without a space, so `achter` has to bring its own.
            items.push_back(ForeignKeyConstraint(tabel.naam, b.kolommen, b.refTabel, b.refKolommen) + b.achter);
            break;
        }
    }
    return items;
}

// Builds the definition only; CreateUitSchatTabel passes it to MaakTabel. A change here affects
// every table made with this shape.
TTabelDefinitie UitSchatDefinitie(const std::string& tabel)
{
    using K = TKolomSoort;
    TTabelDefinitie def{tabel, {}, {}, {}, "SELECT, INSERT, DELETE, UPDATE"};
    // Only KlantID, Jaar, DatumInvoer and DatumMutatie are required, so a row can be created early
    // and completed during the year.
    def.kolommen = {
        Kol("KlantID", K::Integer, true), Kol("Jaar", K::Integer, true), Txt("Blobtabel", 50),
        Kol("BlobID", K::Integer), Txt("UitstelRegeling", 1), Txt("InBeconRegeling", 1),
        Txt("SchattingsRegeling", 1), Txt("Diskgeschikt", 1), Txt("UitstelMedium", 1), Txt("SchattingMedium", 1),
        Txt("Buitenlander", 1), Kol("BeginBoekJaar", K::DatumTijd), Kol("EindeBoekJaar", K::DatumTijd),
        Kol("UitstelTot", K::DatumTijd), Kol("PlanMaand", K::Integer), Kol("UitstelStatus", K::Integer),
        Kol("UitstelVerzonden", K::DatumTijd), Kol("SchattingStatus", K::Integer),
        Kol("SchattingVerzonden", K::DatumTijd), Kol("AangifteStatus", K::Integer),
        Kol("AangifteVerzonden", K::DatumTijd), Txt("AangifteMedium", 1), Kol("AanslagStatus", K::Integer),
        Kol("BezwaarStatus", K::Integer), Kol("AangOfEcht", K::Integer), Kol("AssistentID", K::Integer),
        Kol("Assistent2ID", K::Integer), Kol("AccordantID", K::Integer), Kol("AangiBijKlant", K::DatumTijd),
        Kol("TerugkopUit", K::DatumTijd), Kol("GegsOntvKlant", K::DatumTijd), Kol("TerugKopSchat", K::DatumTijd),
        Kol("BezwaarIn", K::DatumTijd), Kol("BeroepIn", K::DatumTijd), Kol("InCassatie", K::DatumTijd),
        Kol("LockGebruikerID", K::Integer), Kol("Notitie", K::Blob), Kol("DatumInvoer", K::DatumTijd, true),
        Kol("DatumMutatie", K::DatumTijd, true), Kol("Flag", K::Integer), Txt("RecordInBatchJN", 1),
        Txt("OpmerkingUS", 150), Txt("OpmerkingUSJaarAfh", 150), Txt("SchattingMsgId", 50), Txt("VaVtMsgIdVol", 50),
        Kol("VaVtStatusVol", K::Integer), Kol("VaVtVerzondenOpVol", K::DatumTijd), Kol("VaVtAangOfEchtVol", K::Integer),
        Kol("VaVtPartnerIDVol", K::Integer), Txt("VaVtMsgIdNu", 50), Kol("VaVtStatusNu", K::Integer),
        Kol("VaVtVerzondenOpNu", K::DatumTijd), Kol("VaVtAangOfEchtNu", K::Integer), Kol("VaVtPartnerIDNu", K::Integer),
        Kol("VaVtGevuldNu", K::Integer), Kol("VaVtGevuldVol", K::Integer), Txt("VaVtFoutNu", 50),
        Txt("VaVtFoutVol", 50), Txt("AanwijsPost", 1), Txt("BijzInciUitstel", 1), Kol("BiljetType", K::Integer),
        Txt("InUitstelZichtbaar", 1), Txt("InToeslagZichtbaar", 1), Txt("ZorgToeslagSitu", 4),
        Txt("HuurToeslagSitu", 4), Txt("KindOpvangSitu", 4), Txt("KindBudgetSitu", 4), Txt("VerborgenPersoon", 1),
        Kol("UitGevraagdDoor", K::Integer), Kol("VaVerzondenDoor", K::Integer), Txt("OpParkeerLijst", 1),
        Txt("XtraJaar", 1), Kol("Aang1eXVerzon", K::DatumTijd), Txt("BlokRegJN", 1), Txt("C_VoorVA", 1),
        Kol("DatumOntvangst", K::DatumTijd), Kol("Waarschuwingen", K::Integer), Txt("StatusOmsch", 255),
        Kol("AanwijsStatus", K::Integer), Txt("Motivering", 150)};
    // One row per client and year, removed with the client. There is no auto-number column, so
    // DefinitieItems writes this primary key out. Other user columns, such as LockGebruikerID, are
    // not checked.
    def.beperkingen = {Fk("AssistentID", "HlvGebruikers"), Fk("Assistent2ID", "HlvGebruikers"),
                       Fk("AccordantID", "HlvGebruikers"), Fk("KlantID", "HlvKlanten", "ID", kCascadeDelete),
                       Pk({"KlantID", "Jaar"})};
    return def;
}

} // namespace halvorin
