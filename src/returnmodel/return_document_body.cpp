// The body of the return document: everything after the header, read in mode 0 and written in mode 1 by one
// routine, so that the order is the same in both directions. With the XML flag set the same routine fills the
// XML mirror instead; a few groups exist only there and some binary groups stay out of it.

#include "foundation/date_routines.h"
#include "foundation/extended_bytes.h"
#include "foundation/str_types.h"
#include "returnmodel/document_refusal.h"
#include "returnmodel/main_window_sections.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/value_names.h"

#include <cmath>
#include <limits>

namespace halvorin {

std::int32_t KopGetal(long double waarde)
{
    const long double afgerond = std::nearbyint(waarde);
    if (!std::isfinite(afgerond) || afgerond < std::numeric_limits<std::int32_t>::min() ||
        afgerond > std::numeric_limits<std::int32_t>::max()) {
        throw EHlvFouten("Invalid floating point operation");
    }
    return static_cast<std::int32_t>(afgerond);
}

namespace {

// The first versions whose documents hold a group; older documents leave it as the return was initialised.
constexpr std::int32_t kVanafPeriode = 2009002;
constexpr std::int32_t kVanafInnovatieBox = 2011003;
constexpr std::int32_t kVanafObjectVrijstelling = 2013003;
constexpr std::int32_t kVanafWillekeurig = 2010003;
constexpr std::int32_t kVanafKostenLijsten = 2014002;
constexpr std::int32_t kVanafDividend = 2010004;
constexpr std::int32_t kVanafVerliezen = 2015002;
constexpr std::int32_t kVanafControlled = 2020001;
constexpr std::int32_t kVanafApv = 2021001;
// The most a stored short text holds.
constexpr std::size_t kKorteTekstMax = 255;

// Only the digits, left-padded with "0" to at least 9; no digits give an empty text.
std::string FiscaalNummerNegenCijfers(const std::string& tekst)
{
    std::string cijfers = NormaliseerFiscaalNummer(tekst);
    if (!cijfers.empty() && cijfers.size() < 9) cijfers.insert(0, 9 - cijfers.size(), '0');
    return cijfers;
}

long double RecordBedrag(const std::uint8_t* veld)
{
    TExtendedBytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = veld[i];
    return BytesNaarExtended(bytes);
}

} // namespace

bool TXQ_IOStream::ReadWriteBody()
{
    if (IsReading()) {
        if (PreviousYearMode()) return ReadPreviousYearFile();
        AfgekapteBijlage.clear();
        const std::int32_t versie = FileVersion();
        if (versie > ProgramVersion()) throw EAangifteGeweigerd("Er is een update nodig om de gegevens te lezen");
        if (versie < 1) throw EAangifteGeweigerd("Bestand formaat is niet bekend");
        // The edition's year is that of the program's version.
        const std::int32_t jaar = ProgramVersion() / 1000;
        if (versie / 1000 != jaar) {
            throw EAangifteGeweigerd("Fout. Data is van het jaar " + std::to_string(versie / 1000) + " en niet van " +
                             std::to_string(jaar));
        }
        const std::int32_t werktijd = KopGetal(Header().E9);
        const std::int32_t klant = KopGetal(Header().E8);
        Aangifte().Werktijd = werktijd;
        Aangifte().KlantID = klant;
    }
    // From here on every error ends the body with false; what was read until then stays in the return.
    try {
        return Romp();
    } catch (const std::exception&) {
        return false;
    }
}

void TXQ_IOStream::WriterCallBack(const std::string& waarde, const std::string& naam, TXmlWriteMode soort)
{
    switch (static_cast<std::int32_t>(soort)) {
    case xwStartGroep: xmlBoom_.OpenTuple(XmlElementName(naam)); break;
    case xwEindGroep: xmlBoom_.CloseTuple(XmlElementName(naam)); break;
    case xwWaarde: xmlBoom_.AddElement(XmlElementName(naam), XmlEscapeValue(waarde)); break;
    case 1:
    case 2: break;
    default: throw EHlvFouten("TXQ_IOBase.WriterCallBack: Onbekend TXmlWriteMode");
    }
}

bool TXQ_IOStream::SaveXmlFile(const std::string& bestandsNaam, TXMLMetadata& metadata)
{
    SetXmlFlag(true);
    bool gelukt = false;
    try {
        gelukt = WriteDocument();
    } catch (const std::exception&) {
        gelukt = false;
    }
    SetXmlFlag(false);
    if (!gelukt) return false;
    if (Header().E1 != 0) {
        metadata.DocumentDatumTijd = DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", static_cast<double>(Header().E1));
    }
    return xmlBoom_.SaveXml(bestandsNaam, metadata, false);
}

bool TXQ_IOStream::Romp()
{
    TAangifteData& a = BodyDoel();
    const bool lezen = IsReading();
    const bool xml = !lezen && Writer()->XmlModus;
    TLijstSchrijver* w = Writer();

    // A group of named values; the group calls write nothing into the binary document.
    const auto groep = [&](const char* naam, bool open) {
        if (lezen) return;
        if (open) {
            w->StartGroepXML(naam);
        } else {
            w->EindGroepXML(naam);
        }
    };
    // Elements of an array: a count, then that many values from index 1 on. A surplus beyond the array is
    // read and dropped.
    // With `afgekapt` a read text longer than the capacity is cut here and named there (its line and the part
    // that fell off), so that the caller can tell the user what was cut.
    const auto teksten = [&](auto& array, std::size_t capaciteit, const TWaardeArray* namen,
                             std::vector<TAfgekapteRegel>* afgekapt = nullptr) {
        std::int32_t aantal = std::remove_reference_t<decltype(array)>::Aantal;
        RWCount(aantal);
        for (std::int64_t i = 1; i <= aantal; ++i) {
            const bool binnen = i <= std::remove_reference_t<decltype(array)>::Aantal;
            std::string tekst = binnen ? array[static_cast<int>(i)] : std::string();
            const std::size_t leesCapaciteit = lezen && afgekapt ? kKorteTekstMax : capaciteit;
            if (namen) {
                RWNamedString(tekst, leesCapaciteit, WaardeNaam(*namen, static_cast<int>(i)));
            } else {
                RWString(tekst, leesCapaciteit);
            }
            if (lezen && binnen && afgekapt && tekst.size() > capaciteit) {
                afgekapt->push_back({static_cast<int>(i), tekst.substr(capaciteit)});
                tekst.resize(capaciteit);
            }
            if (lezen && binnen) array[static_cast<int>(i)] = tekst;
        }
    };
    const auto bedragen = [&](auto& array, TWaardeArray namen) {
        std::int32_t aantal = std::remove_reference_t<decltype(array)>::Aantal;
        RWCount(aantal);
        for (std::int64_t i = 1; i <= aantal; ++i) {
            const bool binnen = i <= std::remove_reference_t<decltype(array)>::Aantal;
            long double waarde = binnen ? array[static_cast<int>(i)] : 0;
            RWExtended(waarde, WaardeNaam(namen, static_cast<int>(i)));
            if (lezen && binnen) array[static_cast<int>(i)] = waarde;
        }
    };

    // 1. The period. The version of the document (read, or written: the program's own) decides which groups it
    // holds; this program's version is above every threshold, so it writes them all.
    const std::int32_t versie = lezen ? FileVersion() : w->SchrijfVersie;
    if (versie < kVanafPeriode) {
        if (lezen) AangiftePeriode = 40;
    } else if (xml) {
        w->WriteIntegerXML(AangiftePeriode, "AangiftePeriode");
    } else {
        RWInteger(AangiftePeriode);
    }
    if (xml) SchrijfNaw();

    // 2, 3. Texts; then the fiscal number is normalised.
    const TWaardeArray stringsNamen = TWaardeArray::Strings;
    groep("Strings", true);
    teksten(a.Strings, kTekstCapaciteit, &stringsNamen);
    groep("Strings", false);
    if (!RWMarker()) return false;
    a.Strings[4] = FiscaalNummerNegenCijfers(a.Strings[4]);
    if (lezen && PreviousYearMode()) Aangifte().Strings[4] = a.Strings[4];

    // 4. Extra texts (not in the XML mirror).
    if (!xml) {
        teksten(a.ExtraTeksten, kTekstCapaciteit, nullptr);
        if (!RWMarker()) return false;
    }

    // 5. Yes/no answers.
    groep("JaNee", true);
    {
        std::int32_t aantal = 200;
        RWCount(aantal);
        for (std::int64_t i = 1; i <= aantal; ++i) {
            const bool binnen = i <= 200;
            std::string antwoord = binnen ? a.JaNee[static_cast<int>(i)] : std::string();
            RWJaNee(antwoord, WaardeNaam(TWaardeArray::JaNee, static_cast<int>(i)));
            if (lezen && binnen) a.JaNee[static_cast<int>(i)] = antwoord;
        }
    }
    groep("JaNee", false);
    if (!RWMarker()) return false;

    // 6. This year's items.
    groep("VpArray", true);
    bedragen(a.VpArray, TWaardeArray::VpArray);
    groep("VpArray", false);
    if (!RWMarker()) return false;

    // 7. Last year's items: a first and a last index, then the elements between them.
    groep("VpVjArray", true);
    {
        std::int32_t eerste = 1;
        std::int32_t laatste = 500;
        RWCount(eerste);
        RWCount(laatste);
        if (lezen && static_cast<std::int64_t>(laatste) - eerste + 1 > Reader()->Rest()) {
            Reader()->SkipBytes(static_cast<std::int64_t>(laatste) - eerste + 1);  // the reader's error
        }
        for (std::int64_t i = eerste; i <= laatste; ++i) {
            const bool binnen = i >= 1 && i <= 500;
            long double waarde = binnen ? a.VpVjArray[static_cast<int>(i)] : 0;
            RWExtended(waarde, binnen ? WaardeNaam(TWaardeArray::VpVjArray, static_cast<int>(i)) : std::string());
            if (lezen && binnen) a.VpVjArray[static_cast<int>(i)] = waarde;
        }
    }
    groep("VpVjArray", false);
    if (!RWMarker()) return false;

    // 8 to 10.
    groep("GwwArray", true);
    bedragen(a.GwwArray, TWaardeArray::GwwArray);
    groep("GwwArray", false);
    if (!RWMarker()) return false;
    groep("GwwVjArray", true);
    bedragen(a.GwwVjArray, TWaardeArray::GwwVjArray);
    groep("GwwVjArray", false);
    if (!RWMarker()) return false;
    groep("BiljetArray", true);
    bedragen(a.BiljetArray, TWaardeArray::BiljetArray);
    groep("BiljetArray", false);
    if (!RWMarker()) return false;

    if (xml) {
        // The XML mirror holds the investment groups, the memo texts and the provisional assessments here;
        // investment totals and the memo grid's binary form stay out of it.
        if (!SchrijfInvesteringenXml()) return false;
        SchrijfMemoXml();
        SchrijfVoorlopigeAanslagenXml();
    } else {
        // 11. Investment totals: per column the three rows.
        std::int32_t aantal = 99;
        RWCount(aantal);
        for (std::int64_t j = 1; j <= aantal; ++j) {
            for (int rij = 1; rij <= 3; ++rij) {
                const bool binnen = j <= 99;
                long double waarde = binnen ? a.InvestTotal[rij][static_cast<int>(j)] : 0;
                RWExtended(waarde, {});
                if (lezen && binnen) a.InvestTotal[rij][static_cast<int>(j)] = waarde;
            }
        }
        if (!RWMarker()) return false;

        // 12. The memo grid: per row the number of lines, then per line the Dutch and the English line.
        aantal = kMemoRijen;
        RWCount(aantal);
        for (std::int64_t rij = 1; rij <= aantal; ++rij) {
            std::int32_t regels = kMemoRegels;
            RWInteger(regels);
            for (std::int64_t k = 1; k <= regels; ++k) {
                const bool binnen = rij <= kMemoRijen && k <= kMemoRegels;
                for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
                    std::string regel =
                        binnen ? a.Memo(pagina, static_cast<int>(rij), static_cast<int>(k)) : std::string();
                    RWString(regel, kMemoCapaciteit);
                    if (lezen && binnen) a.Memo(pagina, static_cast<int>(rij), static_cast<int>(k)) = regel;
                }
            }
        }
        if (!RWMarker()) return false;
    }

    // 13. The detail lists.
    if (!RompLijsten()) return false;

    // 14 to 18. English texts (not in the XML mirror), with two markers in a row after them.
    if (!RWMarker()) return false;
    if (!xml) {
        teksten(a.EngelsTeksten1, kTekstCapaciteit, nullptr);
        if (!RWMarker()) return false;
        teksten(a.EngelsTeksten2, kTekstCapaciteit, nullptr);
        if (!RWMarker()) return false;
    }
    if (lezen && !PreviousYearMode()) TelMemoRegels(a);
    if (!RWMarker()) return false;

    // 19. Free attachment texts; the XML mirror numbers them as generated elements.
    groep("VrijeBijlage", true);
    teksten(a.VrijeBijlage, kMemoCapaciteit, nullptr, lezen && !PreviousYearMode() ? &AfgekapteBijlage : nullptr);
    groep("VrijeBijlage", false);
    if (!RWMarker()) return false;

    // 20 to 22. The record tables.
    if (xml) {
        SchrijfRecordsXml();
    } else if (!Records()) {
        return false;
    }

    // 23. The attached sections of the main window: the profit statement and the notes text.
    std::uint8_t secties = lezen ? 0 : static_cast<std::uint8_t>(NotitieSchrijver() ? 1 : 0);
    RWBoolean(secties);
    if (secties) {
        if (lezen) {
            if (NotitieLezer() && !NotitieLezer()(*Reader())) return false;
        } else if (!NotitieSchrijver()(*w)) {
            return false;
        }
    }
    if (xml) SchrijfNotitiesXml();
    return true;
}

bool TXQ_IOStream::RompLijsten()
{
    TAangifteLijsten& l = BodyDoel().Lijsten;
    const bool lezen = IsReading();
    const bool xml = !lezen && Writer()->XmlModus;
    TLijstSchrijver* w = Writer();
    TLijstLezer* r = Reader();
    const std::int32_t versie = lezen ? FileVersion() : w->SchrijfVersie;

    // One list in its named group, when the document is new enough for it.
    const auto lijst = [&](const char* naam, std::int32_t vanaf, auto&& schrijf, auto&& lees) {
        if (versie < vanaf) return true;
        if (lezen) return lees(*r);
        w->StartGroepXML(naam);
        if (!schrijf(*w)) return false;
        w->EindGroepXML(naam);
        return true;
    };
    const auto gewoon = [&](const char* naam, std::int32_t vanaf, auto& lijstObject, bool eerstLeeg) {
        return lijst(
            naam, vanaf, [&](TLijstSchrijver& s) { return lijstObject.Schrijf(s); },
            [&](TLijstLezer& lz) {
                if (eerstLeeg) lijstObject.Clear();
                return lijstObject.Lees(lz);
            });
    };

    // The investment groups are already in the XML mirror, ahead of the memo texts.
    if (!xml) {
        if (!gewoon("Investeringen", 0, *l.InvList, false)) return false;
        if (!gewoon("Desinvesteringen", 0, *l.DesList, false)) return false;
        if (!gewoon("InvesteringenVJ", 0, *l.IVJList, false)) return false;
    }
    if (!gewoon("Aandeelen", 0, *l.AandeelList, false)) return false;
    if (!gewoon("Deelnemingen", 0, *l.Deelneming, false)) return false;
    // Last year's innovation box is read on top of what the set holds.
    if (!gewoon("InnovatieBox", kVanafInnovatieBox, *l.Innovatiebox, !PreviousYearMode())) return false;
    if (!gewoon("Houdsteractiviteiten", 0, *l.ModelB, false)) return false;
    if (!gewoon("Zeescheepvaart", 0, *l.ModelC, false)) return false;
    if (!gewoon("BuitOvergang", 0, *l.BuitOvergang, false)) return false;
    if (!lijst(
            "BuitenBelast", 0, [&](TLijstSchrijver& s) { return l.BuitenBelast->Schrijf(s); },
            [&](TLijstLezer& lz) { return l.BuitenBelast->Lees(lz); })) {
        return false;
    }
    if (!gewoon("BuitLaag", 0, *l.BuitLaag, false)) return false;
    if (!gewoon("BuitenlandseResultaaten", kVanafObjectVrijstelling, *l.ObjVrij, false)) return false;
    if (!lijst(
            "WillekeurigeAfschrijvingen", kVanafWillekeurig,
            [&](TLijstSchrijver& s) { return l.WillekList->WriteData(s); },
            [&](TLijstLezer& lz) {
                l.WillekList->Clear();
                return l.WillekList->ReadData(lz);
            })) {
        return false;
    }
    if (lezen && versie >= kVanafKostenLijsten) {
        l.BoeteLijst->Clear();
        l.NietAfLijst->Clear();
    }
    if (!gewoon("BoeteLijst", kVanafKostenLijsten, *l.BoeteLijst, false)) return false;
    if (!gewoon("NietAfKostLijst", kVanafKostenLijsten, *l.NietAfLijst, false)) return false;
    if (!gewoon("Winstuitdelingen", kVanafDividend, *l.DivTaxList, false)) return false;

    // The four loss lists: cleared before reading, and, read or not, left with their empty rows removed and
    // padded to ten. Reading a list does not tidy it.
    if (lezen) {
        l.CarryBackList->Clear();
        l.CFDochterList->Clear();
        l.CFMoederList->Clear();
        l.CarryForwardFeRabList->Clear();
    }
    if (!gewoon("CarryBack", kVanafVerliezen, *l.CarryBackList, false)) return false;
    if (!gewoon("CarryForwardDochter", kVanafVerliezen, *l.CFDochterList, false)) return false;
    if (!gewoon("CarryForwardMoeder", kVanafVerliezen, *l.CFMoederList, false)) return false;
    if (lezen) {
        l.CarryBackList->VerwijderLegeRegels();
        l.CarryBackList->VulAan();
        l.CFDochterList->VerwijderLegeRegels();
        l.CFDochterList->VulAan();
        l.CFMoederList->VerwijderLegeRegels();
        l.CFMoederList->VulAan();
        if (!PreviousYearMode()) {
            l.CarryForwardFeRabList->VerwijderLegeRegels();
            l.CarryForwardFeRabList->VulAan();
        }
    }
    if (!gewoon("BuitControlled", kVanafControlled, *l.BuitControlled, false)) return false;
    if (!gewoon("CF_FeRab", kVanafControlled, *l.CarryForwardFeRabList, false)) return false;
    if (!gewoon("APV", kVanafApv, *l.Apv, true)) return false;
    return true;
}

bool TXQ_IOStream::Records()
{
    TAangifteData& a = BodyDoel();
    const bool lezen = IsReading();

    // A count, then per record an in-use flag and, when set, the record's bytes. A record beyond the table
    // is read and dropped.
    const auto tabel = [&](auto& records, auto inGebruik) {
        using Tabel = std::remove_reference_t<decltype(records)>;
        std::int32_t aantal = Tabel::Aantal;
        RWCount(aantal);
        for (std::int64_t i = 1; i <= aantal; ++i) {
            const bool binnen = i <= Tabel::Aantal;
            std::uint8_t vlag = (lezen || !binnen) ? 0 : static_cast<std::uint8_t>(inGebruik(static_cast<int>(i)));
            RWBoolean(vlag);
            if (!vlag) continue;
            if (binnen) {
                RWBlock(records[static_cast<int>(i)].data(), records[static_cast<int>(i)].size());
            } else {
                auto overschot = records[1];
                RWBlock(overschot.data(), overschot.size());
            }
        }
        return RWMarker();
    };
    if (!tabel(a.Bestuurders, [&a](int i) {
            return !LeesRecordTekst(a.Bestuurders[i], bestuurder::AchterNaam, 40).empty() ||
                   !LeesRecordTekst(a.Bestuurders[i], bestuurder::Sofi, 10).empty();
        })) {
        return false;
    }
    if (!tabel(a.ABRecords,
               [&a](int i) { return !LeesRecordTekst(a.ABRecords[i], abrecord::NaamVennootschap, 70).empty(); })) {
        return false;
    }
    return tabel(a.OndRecords,
                 [&a](int i) { return !LeesRecordTekst(a.OndRecords[i], ondrecord::NaamOnd, 70).empty(); });
}

void TXQ_IOStream::SchrijfNaw()
{
    const TAangifteData& a = Aangifte();
    TLijstSchrijver& w = *Writer();
    w.StartGroepXML("NAW");
    w.StartGroepXML("Bedrijf");
    for (const TNawVeld& veld : kNawBedrijf) w.WriteStringXML(a.Strings[veld.Index], veld.Naam);
    w.EindGroepXML("Bedrijf");
    w.StartGroepXML("BezoekAdres");
    for (const TNawVeld& veld : kNawBezoekAdres) w.WriteStringXML(a.Strings[veld.Index], veld.Naam);
    w.EindGroepXML("BezoekAdres");
    // The postal address, or the visiting address when no postal street is given.
    const bool post = !a.Strings[31].empty();
    w.StartGroepXML("PostAdres");
    for (int i = 0; i < 6; ++i) {
        const int index = post ? kNawPostAdresIndex[i] : kNawBezoekAdres[i].Index;
        w.WriteStringXML(a.Strings[index], kNawBezoekAdres[i].Naam);
    }
    w.EindGroepXML("PostAdres");
    w.EindGroepXML("NAW");
}

bool TXQ_IOStream::SchrijfInvesteringenXml()
{
    const TAangifteData& a = Aangifte();
    const TAangifteLijsten& l = a.Lijsten;
    TLijstSchrijver& w = *Writer();
    w.StartGroepXML("Investeringen");
    w.StartGroepXML("Ondernemingen");
    for (int k = 1; k <= 9; ++k) {
        if (a.ExtraTeksten[62 + k].empty()) continue;
        w.StartGroepXML("Grid");
        w.WriteIntegerXML(k, "Nr");
        w.WriteStringXML(a.ExtraTeksten[62 + k], "Naam");
        w.WriteFloatXML("AandeelProcent_x100", a.VpArray[229 + k] * 100);
        w.EindGroepXML("Grid");
    }
    w.EindGroepXML("Ondernemingen");
    if (!l.InvList->Schrijf(w)) return false;
    w.EindGroepXML("Investeringen");
    w.StartGroepXML("Desinvesteringen");
    if (!l.DesList->Schrijf(w)) return false;
    w.EindGroepXML("Desinvesteringen");
    w.StartGroepXML("InvesteringenVJ");
    if (!l.IVJList->Schrijf(w)) return false;
    w.EindGroepXML("InvesteringenVJ");
    return true;
}

void TXQ_IOStream::SchrijfMemoXml()
{
    const TAangifteData& a = Aangifte();
    TLijstSchrijver& w = *Writer();
    w.StartGroepXML("MemoText");
    for (int rij = 1; rij <= kMemoRijen; ++rij) {
        const std::string naam = WaardeNaam(TWaardeArray::MemoRij, rij);
        if (naam.empty()) continue;
        w.StartGroepXML(naam);
        for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
            std::string tekst;
            for (int k = 1; k <= kMemoRegels; ++k) tekst += a.Memo(pagina, rij, k) + "\r\n";
            w.WriteStringXML(tekst, pagina == 0 ? "Bijlage_NL" : "Bijlage_EN");
        }
        w.EindGroepXML(naam);
    }
    w.EindGroepXML("MemoText");
}

void TXQ_IOStream::SchrijfVoorlopigeAanslagenXml()
{
    const TAangifteData& a = Aangifte();
    TLijstSchrijver& w = *Writer();
    w.StartGroepXML("VoorlopigeAanslagen");
    for (int k = 1; k <= 8; ++k) {
        const std::string& omschrijving = a.ExtraTeksten[80 + k];
        const long double bedrag = a.BiljetArray[239 + k];
        if (omschrijving.empty() && bedrag == 0) continue;
        w.StartGroepXML("Grid");
        w.WriteStringXML(omschrijving, "Omsc");
        w.WriteFloatXML("Verlies", bedrag);
        w.EindGroepXML("Grid");
    }
    w.EindGroepXML("VoorlopigeAanslagen");
}

void TXQ_IOStream::SchrijfRecordsXml()
{
    const TAangifteData& a = Aangifte();
    TLijstSchrijver& w = *Writer();
    struct Veld {
        const char* Naam;
        std::size_t Offset;
        std::size_t Capaciteit;  // 0 for an amount
    };
    const auto grid = [&w](const auto& record, const auto& velden) {
        w.StartGroepXML("Grid");
        for (const Veld& v : velden) {
            if (v.Capaciteit == 0) {
                w.WriteFloatXML(v.Naam, RecordBedrag(record.data() + v.Offset));
            } else {
                w.WriteStringXML(LeesRecordTekst(record, v.Offset, v.Capaciteit), v.Naam);
            }
        }
        w.EindGroepXML("Grid");
    };

    namespace b = bestuurder;
    static const Veld bestuurderVelden[] = {
        {"Voorletter", b::Voorletter, 10}, {"Tussenvoegsel", b::Tussenvoegsel, 10},
        {"AchterNaam", b::AchterNaam, 40}, {"woonland", b::woonland, 10},
        {"Adres", b::Adres, 40}, {"huisnummer", b::huisnummer, 10},
        {"Toevoeging", b::Toevoeging, 10}, {"postcode", b::postcode, 40},
        {"woonplaats", b::woonplaats, 40}, {"gebdat", b::gebdat, 10},
        {"Sofi", b::Sofi, 10}, {"SalarisMetTantieme", b::SalarisMetTantieme, 0},
        {"UItbetaaldTantieme", b::UItbetaaldTantieme, 0}, {"Datumuitbetaling", b::Datumuitbetaling, 10},
        {"VastgestelTantieme", b::VastgestelTantieme, 0}, {"Catalogusprijs", b::Catalogusprijs, 0},
        {"Bouwjaar", b::Bouwjaar, 10}, {"MerkAuto", b::MerkAuto, 40},
        {"ModelAuto", b::ModelAuto, 40}, {"Autokostenvergoeding", b::Autokostenvergoeding, 0},
        {"Onkostenvergoeding", b::Onkostenvergoeding, 0}, {"SchuldBestuurder", b::SchuldBestuurder, 0},
        {"RentepercentageSchuld", b::RentepercentageSchuld, 0}, {"RenteSchuld", b::RenteSchuld, 0},
        {"VorderingBestuurder", b::VorderingBestuurder, 0},
        {"RentepercentageVordering", b::RentepercentageVordering, 0}, {"RenteVordering", b::RenteVordering, 0},
    };
    w.StartGroepXML("BestuurderEVC");
    for (const TBestuurderRecord& r : a.Bestuurders) {
        if (LeesRecordTekst(r, b::AchterNaam, 40).empty() && LeesRecordTekst(r, b::Sofi, 10).empty()) continue;
        grid(r, bestuurderVelden);
    }
    w.EindGroepXML("BestuurderEVC");

    namespace ab = abrecord;
    static const Veld abVelden[] = {
        {"NaamVennootschap", ab::NaamVennootschap, 70}, {"AdresAB", ab::AdresAB, 40},
        {"HuisnummerAB", ab::HuisnummerAB, 10}, {"ToevoegingAB", ab::ToevoegingAB, 10},
        {"PostcodeAB", ab::PostcodeAB, 10}, {"PlaatsAB", ab::PlaatsAB, 40},
        {"SoortAB", ab::SoortAB, 70}, {"MeldingAB", ab::MeldingAB, 40},
        {"NominaleWaardeAB", ab::NominaleWaardeAB, 0}, {"AantalAB", ab::AantalAB, 0},
        {"WinstAB", ab::WinstAB, 0}, {"OverigAB", ab::OverigAB, 0},
    };
    w.StartGroepXML("ABEVC");
    for (const TABRecord& r : a.ABRecords) {
        if (!LeesRecordTekst(r, ab::NaamVennootschap, 70).empty()) grid(r, abVelden);
    }
    w.EindGroepXML("ABEVC");

    namespace od = ondrecord;
    static const Veld ondVelden[] = {
        {"NaamOnd", od::NaamOnd, 70}, {"Adresond", od::Adresond, 40},
        {"Huisnummerond", od::Huisnummerond, 10}, {"Toevoegingond", od::Toevoegingond, 10},
        {"PostcodeOnd", od::PostcodeOnd, 10}, {"PlaatsOnd", od::PlaatsOnd, 40},
        {"ActiviteitenOND", od::ActiviteitenOND, 70},
    };
    w.StartGroepXML("OndEVC");
    for (const TOndRecord& r : a.OndRecords) {
        if (!LeesRecordTekst(r, od::NaamOnd, 70).empty()) grid(r, ondVelden);
    }
    w.EindGroepXML("OndEVC");
}

void TXQ_IOStream::SchrijfNotitiesXml()
{
    const std::int32_t id = HuidigAangifteID();
    if (id == 0) throw EHlvFouten("AAngifteID = 0");
    TLijstSchrijver& w = *Writer();
    const std::vector<TNotitieRij> notities = NotitieBron() ? NotitieBron()(id) : std::vector<TNotitieRij>{};
    w.StartGroepXML("Notities");
    for (const TNotitieRij& n : notities) {
        if (Trim(n.Tekst).empty() && n.Severity == 0) continue;
        w.StartGroepXML("Grid");
        w.WriteIntegerXML(n.AangifteID, "AangifteID");
        w.WriteStringXML(n.SubForm, "ChapterName");
        w.WriteIntegerXML(n.Pagina, "PageNumber");
        w.StartGroepXML("Contents");
        std::size_t begin = 0;
        while (begin <= n.Tekst.size()) {
            std::size_t eind = n.Tekst.find_first_of("\r\n", begin);
            if (eind == std::string::npos) eind = n.Tekst.size();
            const std::string regel = Trim(n.Tekst.substr(begin, eind - begin));
            if (!regel.empty()) w.WriteStringXML(regel, "line");
            if (eind < n.Tekst.size() && n.Tekst[eind] == '\r' && eind + 1 < n.Tekst.size() &&
                n.Tekst[eind + 1] == '\n') {
                ++eind;
            }
            begin = eind + 1;
        }
        w.EindGroepXML("Contents");
        w.WriteIntegerXML(n.Severity, "waarschuwingType");
        w.WriteStringXML(n.DatumDeadline, "deadline");
        w.EindGroepXML("Grid");
    }
    w.EindGroepXML("Notities");
}

} // namespace halvorin
